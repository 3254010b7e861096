// The analog biquad, and its six lines in a device file: the gain, the numerator and the denominator,
// first their real parts and then their imaginary parts.
#pragma once

#include <string_view>

#include "engine/step.h"
#include "engine/text_files.h"

namespace vorlan {

// H(s) = g (b2 s² + b1 s + b0) / (a2 s² + a1 s + a0), with complex coefficients.
struct AnalogSection {
    Sample g{};
    Sample b2{}, b1{}, b0{};
    Sample a2{}, a1{}, a0{};

    bool is_real() const;
};

void write_section(OutputFile& output, const AnalogSection& h);
AnalogSection read_section(InputFile& input);

// Three of the six lines: those of `part`, which is &Sample::re or &Sample::im.
void read_part(InputFile& input, AnalogSection& h, float Sample::*part);

// Fails with a message that names the section, counted from 1.
[[noreturn]] void reject_section(const Step& step, int number, std::string_view reason = "");

}  // namespace vorlan
