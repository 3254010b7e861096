// Resampling by cubic interpolation. A value at phase mu lags the newest input by 2 - mu samples.
#include <cmath>

#include "blocks/commands.h"
#include "blocks/interpolation.h"

namespace vorlan {
namespace {

// The last four input samples. They take the first five rows of a state: a ring, and its write index.
class Window {
public:
    static constexpr int rows = 5;

    explicit Window(State state) : state_(state), next_(to_int16(state[index_row].re)) {}

    void push(Sample newest) {
        state_[next_] = newest;
        next_ = (next_ + 1) % 4;
        state_[index_row].re = static_cast<float>(next_);
    }

    CubicNodes nodes() const {
        return {state_[next_], state_[(next_ + 1) % 4], state_[(next_ + 2) % 4], state_[(next_ + 3) % 4]};
    }

private:
    static constexpr int index_row = 4;

    State state_;
    int next_;
};

}  // namespace

// Changes the sample rate: successive outputs lie a given number of input samples apart.
void zchrt(Step& step) {
    enum Slot { spacing = 2, produced, reset, start_phase };
    constexpr int timing_row = Window::rows, rows = Window::rows + 1;

    const float stride = step.single(spacing);
    if (stride <= 0) step.fail(Error::bad_interpolation);

    const State state = step.state(rows, step.flag(reset));
    if (step.flag(reset)) state[timing_row] = {1, step.single(start_phase)};
    Window window(state);
    int countdown = to_int16(state[timing_row].re);  // inputs until the next output; negative for never
    float phase = state[timing_row].im;

    const std::span<Sample> out = step.output(step.max_length());
    int count = 0;
    for (const Sample& x : step.input()) {
        window.push(x);
        if (countdown > 0) --countdown;
        while (countdown == 0) {
            if (count == std::ssize(out)) step.fail(Error::output_too_long);
            out[count++] = zinterp(phase, window.nodes());
            const float next_time = stride + phase;
            countdown = to_int16(std::floor(next_time));
            phase = next_time - static_cast<float>(countdown);
        }
    }
    step.output(count);

    state[timing_row] = {static_cast<float>(countdown), phase};
    step.save_state(state);
    step.variable(produced).set(count > 0 ? 1 : 0);
}

// Delays by a fraction of a sample. With its gate closed it only takes the input in.
void zintp(Step& step) {
    enum Slot { fraction = 2, gate, reset };

    const bool open = step.int16(gate) == 1;
    const float phase = step.single(fraction);
    if (phase < 0 || phase >= 1) step.fail(Error::bad_interpolation);

    const State state = step.state(Window::rows, step.flag(reset));
    Window window(state);
    const CubicWeights weights = cubic_weights(phase);

    const std::span<const Sample> in = step.input();
    const std::span<Sample> out = step.output(open ? std::ssize(in) : 0);
    for (std::size_t k = 0; k < in.size(); ++k) {
        window.push(in[k]);
        if (open) out[k] = zinterp(weights, window.nodes());
    }
    step.save_state(state);
}

}  // namespace vorlan
