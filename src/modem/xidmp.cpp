// Integrate and dump.
#include <utility>

#include "engine/math.h"
#include "modem/commands.h"

namespace vorlan {

// With a period of 0 it only integrates. With a negative one the list decides: a reset dumps the stored
// sum and integrates the block, and without a reset every sample is dumped.
void zidmp(Step& step) {
    enum Slot { samples_per_dump = 2, reset, dumped, offset };
    enum Row { phase_row, sum_row, rows };

    const int period = step.int16(samples_per_dump);
    const bool restart = step.flag(reset);
    const State state = step.state(rows, restart && period >= 0);

    Sample sum = state[sum_row];
    int phase = restart ? 0 : to_int16(state[phase_row].re);  // samples since the last dump
    if (restart && period > 0 && step.number(offset) != 0) phase = to_int16(period - step.number(offset));

    const std::span<Sample> out = step.output(step.max_length());
    int dumps = 0;
    const auto dump = [&] {
        if (dumps == std::ssize(out)) step.fail(Error::output_too_long);
        out[dumps++] = std::exchange(sum, {});
        phase = 0;
    };

    if (period < 0 && restart) dump();
    const bool every_sample = period < 0 && !restart;
    for (const Sample& x : step.input()) {
        sum = zcadd(sum, x);
        phase = to_int16(phase + 1);
        if (every_sample || (period > 0 && phase >= period)) dump();
    }
    step.output(dumps);
    step.variable(dumped).set(dumps > 0 ? 1 : 0);

    state[phase_row] = {static_cast<float>(phase), 0};
    state[sum_row] = sum;
    step.save_state(state);
}

}  // namespace vorlan
