/*
 * Derives the constants by which Quantiser maps a number to a level, after read_quantiser() has
 * rejected zero widths and steps, by which the constructor would divide.
 */
#include "blocks/quantiser.h"

namespace vorlan {
namespace {

// Stays in [0, 1) for a negative x too: -0.25 gives 0.75.
double fractional_part(double x) {
    return x - std::floor(x);
}

}  // namespace

// Later members use earlier ones, so their declaration order matters. With both ranges from -1 to
// 1 and 4 levels, the base level is 1.5 + 1 - 2 = 0.5.
Quantiser::Quantiser(Range input, Range output, std::int32_t levels, Alignment alignment)
    : input_(input),
      output_(output),
      cell_width_((input.high - input.low) / levels),
      level_step_((output.high - output.low) / (levels - 1.0)),
      edge_offset_(alignment == Alignment::zero ? 0 : fractional_part(input.high / cell_width_)),
      base_level_(output.high / level_step_ + 1 - input.high / cell_width_ + edge_offset_) {}

Quantiser read_quantiser(const Step& step) {
    enum Slot { output_low = 2, output_high, level_count, input_low, input_high, align_to_zero };

    const Quantiser::Range input = {step.number(input_low), step.number(input_high)};
    const Quantiser::Range output = {step.number(output_low), step.number(output_high)};
    const std::int32_t levels = step.int32(level_count);
    if (levels < 2 || input.low == input.high || output.low == output.high) {
        step.fail(Error::value_out_of_range);
    }
    const bool at_zero = std::abs(step.number(align_to_zero)) == 1;
    return {input, output, levels, at_zero ? Quantiser::Alignment::zero : Quantiser::Alignment::top};
}

}  // namespace vorlan
