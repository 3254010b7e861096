// Signals that reach from one execution into the next: the delay line, the moving sum and feedback.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math.h"
#include "modem/commands.h"
#include "modem/stored_count.h"

namespace vorlan {
namespace {

// Takes a block through a ring in stretches that end where the ring wraps, and leaves the position
// reached in the state's last row. `kernel(ring, position, in, out)` handles one stretch.
template <class Kernel>
std::span<Sample> pass_through_ring(Step& step, State state, Kernel kernel) {
    const int length = state.size() - 1;
    const std::span<Sample> ring = state.rows(0, length);
    std::size_t position = stored_count(step, state[length].re, length);

    const std::span<const Sample> in = step.input();
    const std::span<Sample> out = step.output(std::ssize(in));
    for (std::size_t done = 0; done < in.size();) {
        const std::size_t count = std::min(in.size() - done, ring.size() - position);
        kernel(ring, position, in.subspan(done, count), out.subspan(done, count));
        done += count;
        position = position + count == ring.size() ? 0 : position + count;
    }

    state[length].re = static_cast<float>(position);
    return out;
}

void exchange_oldest(std::span<Sample> line, std::size_t oldest, std::span<const Sample> in,
                     std::span<Sample> out) {
    for (std::size_t k = 0; k < in.size(); ++k) out[k] = std::exchange(line[oldest + k], in[k]);
}

// Each output is the whole window, added up in single precision from its first row to its last, just
// after that output's sample has gone in. A running sum would drift; instead the sums of a stretch share
// the rows before their own and take the later ones side by side.
void moving_sums(std::span<Sample> window, std::size_t oldest, std::span<const Sample> in,
                 std::span<Sample> out) {
    const auto add_to_each = [](std::span<Sample> sums, Sample x) {
        for (Sample& sum : sums) sum = zcadd(sum, x);
    };

    Sample leading;
    for (const Sample& x : window.first(oldest)) leading = zcadd(leading, x);
    for (std::size_t k = 0; k < in.size(); ++k) {
        add_to_each(out.first(k), std::exchange(window[oldest + k], in[k]));
        leading = zcadd(leading, in[k]);
        out[k] = leading;
    }
    for (const Sample& x : window.subspan(oldest + in.size())) add_to_each(out, x);
}

// Fills the window as if the block had been repeating for ever.
void fill_periodically(std::span<Sample> window, std::span<const Sample> block) {
    if (block.empty()) return;
    for (std::size_t i = 0; i < window.size(); ++i) window.rbegin()[i] = block.rbegin()[i % block.size()];
}

}  // namespace

// Delays the input by a whole number of samples.
void zdlyd(Step& step) {
    enum Slot { delay = 2, reset };

    const int length = to_int16(std::abs(step.number(delay)));
    if (length < 1) step.fail(Error::value_out_of_range);

    const State line = step.state(length + 1, step.flag(reset));
    pass_through_ring(step, line, exchange_oldest);
    step.save_state(line);
}

// The sum, or the mean, of each sample and those before it.
void zsumm(Step& step) {
    enum Slot { prefill = 2, window_length, reset, average };

    const int length = step.int16(window_length);
    if (length < 1) step.fail(Error::bad_window_length);

    const State window = step.state(length + 1, step.flag(reset));
    if (step.flag(reset) && step.flag(prefill)) fill_periodically(window.rows(0, length), step.input());

    const std::span<Sample> sums = pass_through_ring(step, window, moving_sums);
    if (step.flag(average)) {
        const float count = static_cast<float>(length);
        for (Sample& sum : sums) sum = {sum.re / count, sum.im / count};
    }
    step.save_state(window);
}

// The feedback point of a signal loop: a start sample in the first pass, and then the input.
void zfbd(Step& step) {
    enum Slot { first_pass = 2, start_i, start_q };

    if (step.flag(first_pass)) {
        step.output(1).front() = {step.single(start_i), step.single(start_q)};
    } else {
        const std::span<const Sample> in = step.input();
        std::ranges::copy(in, step.output(std::ssize(in)).begin());
    }
}

}  // namespace vorlan
