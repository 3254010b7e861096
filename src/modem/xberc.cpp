// Counting errors.
#include <cstdint>

#include "modem/bits.h"
#include "modem/commands.h"
#include "platform/vectors.h"

namespace vorlan {
namespace {

// The flags may take the place of y.
void flag_differences(std::span<const Sample> x, std::span<const Sample> y, std::span<Sample> flags) {
    on_widest_vectors([=](auto) {
        for (std::size_t k = 0; k < x.size(); ++k) {
            const int differs = int{x[k].re != y[k].re} | int{x[k].im != y[k].im};
            flags[k].re = static_cast<float>(differs);
            flags[k].im = 0;
        }
    });
}

// The count is rounded after each flag, which shows only with flags that are not whole numbers.
std::int32_t add_flags(std::int32_t count, std::span<const Sample> flags) {
    if (const std::optional<int> ones = count_ones(flags))
        return to_int32(static_cast<double>(count) + *ones);
    for (const Sample& flag : flags) count = to_int32(count + double{flag.re});
    return count;
}

}  // namespace

void zcmpr(Step& step) {
    const std::span<Sample> flags = step.output(step.common_length());
    flag_differences(step.input(), step.second_input(), flags);
}

// Adds up error flags across executions and outputs the point (abscissa, error rate).
void zberc(Step& step) {
    enum Slot { reset = 2, abscissa, error_count, sample_count, error_rate };
    enum Row { errors_row, samples_row, rows };

    const bool restart = step.flag(reset);
    const State state = step.state(rows, restart);
    std::int32_t errors = restart ? 0 : pooled_count(step.run, state, errors_row);
    std::int32_t samples = restart ? 0 : pooled_count(step.run, state, samples_row);

    const std::span<const Sample> flags = step.input();
    errors = add_flags(errors, flags);
    samples = to_int32(samples + static_cast<double>(flags.size()));
    const float rate = samples > 0 ? to_single(static_cast<double>(errors) / samples) : 0;

    step.output(1).front() = {step.single(abscissa), rate};
    step.variable(error_count).set(errors);
    step.variable(sample_count).set(samples);
    step.variable(error_rate).set(rate);

    zlngpool(step.run, state, errors_row, errors);
    zlngpool(step.run, state, samples_row, samples);
    step.save_state(state);
}

}  // namespace vorlan
