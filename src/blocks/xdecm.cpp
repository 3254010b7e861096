/*
 * Thins a stream by a counter of the samples since the last kept one, which is saved in the state
 * so that block boundaries do not disturb the spacing.
 */
#include "blocks/commands.h"

namespace vorlan {

// Keeps one sample in every so many, counting on across executions.
void zdecm(Step& step) {
    enum Slot { produced = 2, offset, factor, start };

    const int period = step.int16(factor);
    const bool starting = step.flag(start);
    if (starting && step.number(offset) <= 0) step.fail(Error::bad_option);

    const State state = step.state(1, starting);
    // With a factor of 4 and an offset of 2 the count starts at 2, so the second sample is kept
    // first.
    int since_kept = to_int16(starting ? period - step.number(offset) : state[0].re);

    const std::span<const Sample> in = step.input();
    const std::span<Sample> out = step.output(std::ssize(in));
    int kept = 0;
    for (const Sample& x : in) {
        if (++since_kept < period) continue;
        out[kept++] = x;
        since_kept = 0;
    }
    // Cuts the output, first sized for the whole input, to the samples kept.
    step.output(kept);

    state[0].re = static_cast<float>(since_kept);
    step.save_state(state);
    step.variable(produced).set(kept > 0 ? 1 : 0);
}

}  // namespace vorlan
