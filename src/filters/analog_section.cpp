/*
 * Moves the coefficients of an analog section to and from text and tests whether they are real.
 * read_section is two calls of read_part, which a caller can also make itself to judge the real
 * parts first.
 */
#include "filters/analog_section.h"

#include <algorithm>
#include <array>

namespace vorlan {

bool AnalogSection::is_real() const {
    // The comparison is exact: however small, an imaginary part other than zero makes the section
    // complex.
    return std::ranges::all_of(std::array{g, b2, b1, b0, a2, a1, a0}, [](Sample c) { return c.im == 0; });
}

void write_section(OutputFile& output, const AnalogSection& h) {
    for (const auto part : {&Sample::re, &Sample::im}) {
        output.write(h.g.*part);
        output.write(h.b2.*part, h.b1.*part, h.b0.*part);
        output.write(h.a2.*part, h.a1.*part, h.a0.*part);
    }
}

void read_part(InputFile& input, AnalogSection& h, float Sample::*part) {
    input.read(h.g.*part);
    input.read(h.b2.*part, h.b1.*part, h.b0.*part);
    input.read(h.a2.*part, h.a1.*part, h.a0.*part);
}

AnalogSection read_section(InputFile& input) {
    AnalogSection h;
    read_part(input, h, &Sample::re);
    read_part(input, h, &Sample::im);
    return h;
}

void reject_section(const Step& step, int number, std::string_view reason) {
    // The reason follows the number directly, so it must bring its own leading space or
    // punctuation.
    step.fail(Error::described, concat("Error: biquad #", bare_number_text(number), reason));
}

}  // namespace vorlan
