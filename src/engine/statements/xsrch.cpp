// The search for an extremum of a function that the list evaluates, one value per execution. It first
// walks with growing strides until three points enclose an extremum, then narrows them by golden section.
#include <cmath>
#include <optional>
#include <utility>

#include "engine/statements/statements.h"

namespace vorlan {
namespace {

// Takes one function value per execution and answers with the x at which the list is to evaluate
// the function next. zsrch rebuilds a Search from the saved rows, lets advance make one step and
// stores the rows again, since the object itself does not outlast the execution. bracket works
// until b is no worse than a and c on either side of it; section then shrinks that interval.
// finish reports the outcome and ends the search.
enum Slot {
    x_variable,
    function_value,
    find_minimum,
    start,
    best_variable,
    tolerance,
    width_variable,
    growth,
    max_bracketing_steps,
    max_section_steps,
    phase_variable,
    finished_variable,
    code_variable,
    restart
};

// The position is the number that the list receives, from 0 for converged to 4 for not_unimodal,
// so the order must stay.
enum class EndCode { converged, no_bracket, flat, out_of_steps, not_unimodal };

struct Probe {
    float x = 0;
    float f = 0;  // the function's value there
};

float distance(const Probe& p, const Probe& q) {
    return std::abs(p.x - q.x);
}

class Search {
public:
    static constexpr int rows = 5;

    // Mirrors the layout in store. Rows of zeros make a search that has not begun.
    Search(const Step& step, State state)
        : step_(step),
          minimum_(step.int16(find_minimum) == 1),
          a_{state[0].re, state[0].im},
          b_{state[1].re, state[1].im},
          c_{state[2].re, state[2].im},
          steps_(to_int16(state[3].re)),
          bracketed_(state[3].im == 1),
          h_(state[4].re),
          done_(state[4].im == 1) {}

    void advance(float y) {
        if (done_) step_.fail(Error::search_finished);
        if (!bracketed_) bracket(y);
        // Not an else: the value that completes the bracket goes straight on to section, which
        // then sets the first trial point.
        if (bracketed_) section(y);
        // finish has already set the variables; next_ must not overwrite its x.
        if (done_) return;
        zsrchout(next_, distance(c_, a_));
        step_.variable(finished_variable).set(0);
    }

    void store(State state) const {
        state[0] = {a_.x, a_.f};
        state[1] = {b_.x, b_.f};
        state[2] = {c_.x, c_.f};
        state[3] = {static_cast<float>(steps_), static_cast<float>(bracketed_)};
        state[4] = {h_, static_cast<float>(done_)};
    }

private:
    // Strict, so equal values are not better in either direction.
    bool better(float f, float than) const { return minimum_ ? f < than : f > than; }

    void bracket(float y) {
        const float factor = step_.single(growth);
        if (factor < 1) step_.fail(Error::bad_option);
        const int max_steps = step_.int16(max_bracketing_steps);

        if (++steps_ == 1) {
            // The first value must belong to start, since no x has been handed out yet.
            a_ = {step_.single(start), y};
            h_ = 1;
            next_ = b_.x = a_.x + h_;
        } else if (steps_ == 2) {
            b_.f = y;
            // If a start of 10 is better than 11, the two change places and the walk goes down, to
            // 9. Otherwise it goes on upwards, with a growth of 2 to 13.
            const bool wrong_way = better(a_.f, b_.f);
            if (wrong_way) std::swap(a_, b_);
            h_ = wrong_way ? -1 : h_ * factor;
            next_ = c_.x = b_.x + h_;
        } else {
            c_.f = y;
            examine_three_points(factor);
        }
        if (!bracketed_ && steps_ >= max_steps) finish(EndCode::no_bracket, c_.x, distance(a_, b_));
    }

    void examine_three_points(float factor) {
        if (a_.f == b_.f && a_.f == c_.f) {
            finish(EndCode::flat, c_.x, distance(a_, c_));
        } else if (!better(a_.f, b_.f) && !better(c_.f, b_.f)) {
            bracketed_ = true;
            steps_ = 0;
            // A downward walk leaves a above c, but narrow needs a on the lower side.
            if (a_.x > c_.x) std::swap(a_, c_);
        } else {
            // The three points move on by one. From 0 with a growth of 2 the walk visits 0, 1, 3,
            // 7, 15.
            a_ = std::exchange(b_, c_);
            h_ *= factor;
            next_ = c_.x = b_.x + h_;
        }
    }

    void section(float y) {
        const int max_steps = step_.int16(max_section_steps);
        // On the first pass y belongs to c and h_ is still a stride, so there is no trial point to
        // judge.
        if (++steps_ > 1) narrow({h_, y});

        const float width = distance(c_, a_);
        if (step_.single(tolerance) > width) {
            finish(EndCode::converged, b_.x, width);
        } else if (steps_ > max_steps) {
            finish(EndCode::out_of_steps, b_.x, width);
        } else {
            const Probe& far_end = distance(c_, b_) > distance(b_, a_) ? c_ : a_;
            // The trial point lies in the wider part: a = 0, b = 4, c = 10 give about 6.29.
            next_ = h_ = to_single(double{0.6180339F} * b_.x + double{0.3819661F} * far_end.x);
        }
    }

    // The better of the trial point and b stays inside; the other becomes the end on its side.
    void narrow(Probe trial) {
        if (better(a_.f, trial.f) && better(c_.f, trial.f))
            finish(EndCode::not_unimodal, b_.x, distance(c_, a_));
        // After the swap trial is the worse point. If 6.29 beats b = 4, the interval becomes 4 to
        // 10, otherwise 0 to 6.29.
        if (better(trial.f, b_.f)) std::swap(trial, b_);
        (trial.x < b_.x ? a_ : c_) = trial;
    }

    void zsrchout(float x, float width) const {
        step_.variable(x_variable).set(x);
        step_.variable(width_variable).set(width);
        step_.variable(phase_variable).set(bracketed_);
    }

    void finish(EndCode code, float x, float width) {
        zsrchout(x, width);
        if (code == EndCode::converged) step_.variable(best_variable).set(b_.f);
        step_.variable(finished_variable).set(1);
        step_.variable(code_variable).set(static_cast<int>(code));
        // Stored with the state, so a further execution without a restart fails in advance.
        done_ = true;
    }

    const Step& step_;
    bool minimum_;
    Probe a_, b_, c_;
    int steps_;  // taken in the present phase
    bool bracketed_;
    float h_;  // the stride while bracketing, then the trial point
    bool done_;
    // Not stored, since each step that continues the search sets it anew.
    float next_ = 0;  // where the list is to evaluate the function next
};

}  // namespace

void zsrch(Step& step) {
    const float y = step.single(function_value);
    const State state = step.state(Search::rows, step.flag(restart));
    Search search(step, state);
    search.advance(y);
    search.store(state);
    step.save_unnamed_state(state);
}

}  // namespace vorlan
