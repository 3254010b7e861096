// Real analog sections into their complex low-pass equivalents about a conversion frequency.
#include <cmath>
#include <optional>

#include "engine/design_files.h"
#include "filters/analog_section.h"
#include "filters/commands.h"
#include "filters/complex_math.h"

namespace vorlan {
namespace {

// The substitution of scale · s + j omega for s.
struct Shift {
    double omega;
    double scale;
};

// The real parts of a section, as the formulas take them.
struct RealSection {
    explicit RealSection(const AnalogSection& h)
        : g(h.g.re), b2(h.b2.re), b1(h.b1.re), b0(h.b0.re), a2(h.a2.re), a1(h.a1.re), a0(h.a0.re) {}

    bool is_proper() const { return a2 != 0 || (b2 == 0 && (a1 != 0 || (b1 == 0 && a0 != 0))); }

    double g, b2, b1, b0, a2, a1, a0;
};

// Half the shifted response.
AnalogSection shift_first_order(const RealSection& h, const Shift& shift) {
    const auto [g, b2, b1, b0, a2, a1, a0] = h;
    const auto [omega, scale] = shift;
    return {.g = {1},
            .b1 = rounded(scale * g * b1 / (2 * a1), 0),
            .b0 = rounded(g * b0 / (2 * a1), g * omega * b1 / (2 * a1)),
            .a1 = rounded(scale, 0),
            .a0 = rounded(a0 / a1, omega)};
}

// Half the shifted response.
AnalogSection shift_real_poles(const RealSection& h, const Shift& shift) {
    const auto [g, b2, b1, b0, a2, a1, a0] = h;
    const auto [omega, scale] = shift;
    return {.g = {1},
            .b2 = rounded(scale * scale * g * b2 / (2 * a2), 0),
            .b1 = rounded(scale * g * b1 / (2 * a2), scale * g * b2 * omega / a2),
            .b0 = rounded((g * b0 - g * b2 * omega * omega) / (2 * a2), g * omega * b1 / (2 * a2)),
            .a2 = rounded(scale * scale, 0),
            .a1 = rounded(scale * a1 / a2, scale * 2 * omega),
            .a0 = rounded(a0 / a2 - omega * omega, omega * a1 / a2)};
}

// The partial fraction of one pole of the pair, shifted, plus half the response at infinite frequency.
// `root` is the square root of 4 a2 a0 - a1².
AnalogSection shift_upper_pole(const RealSection& h, const Shift& shift, double root) {
    const auto [g, b2, b1, b0, a2, a1, a0] = h;
    const auto [omega, scale] = shift;
    const float resonance = to_single(root / (2 * a2));
    return {.g = {1},
            .b1 = rounded(scale * g * b2 / (2 * a2), 0),
            .b0 = rounded(g * b1 / (2 * a2) - g * b2 * a1 / (4 * a2 * a2),
                          g * (b1 * a1 - 2 * b0 * a2 - b2 * (a1 * a1) / (2 * a2)) / (2 * root * a2) +
                              g * b2 * omega / (2 * a2)),
            .a1 = rounded(scale, 0),
            .a0 = rounded(a1 / (2 * a2), omega - resonance)};
}

// Nothing for a section that has a pole at s = 0, or no pole at all.
std::optional<AnalogSection> low_pass_equivalent(const RealSection& h, const Shift& shift) {
    const double v = to_single(4 * h.a2 * h.a0 - h.a1 * h.a1);
    if (h.a0 == 0 || (h.a2 == 0 && h.a1 == 0)) return std::nullopt;
    if (h.a2 == 0) return shift_first_order(h, shift);
    return v > 0 ? shift_upper_pole(h, shift, std::sqrt(v)) : shift_real_poles(h, shift);
}

// The real parts are judged before the imaginary ones are read.
AnalogSection convert_next(const Step& step, int number, InputFile& input, const Shift& shift) {
    AnalogSection section;
    read_part(input, section, &Sample::re);
    const RealSection real(section);
    if (!real.is_proper()) step.fail(Error::improper_biquad);

    const std::optional<AnalogSection> equivalent = low_pass_equivalent(real, shift);
    if (!equivalent) reject_section(step, number);

    read_part(input, section, &Sample::im);
    if (!section.is_real()) reject_section(step, number, " is complex already");
    return *equivalent;
}

}  // namespace

void zbqcv(Step& step) {
    enum Slot { frequency = 2, scale_factor };

    const Shift shift = {to_single(2 * pi * step.single(frequency)), step.single(scale_factor)};
    const HeaderLines parameters = {
        header_line("Conversion frequency: ", step.number(frequency) * step.number(scale_factor)),
        header_line("Scale factor: ", step.number(scale_factor))};

    Derivation files(step, {devext}, {devext});
    const int sections = files.write_header_and_read_count(parameters);
    files.output.write(sections);
    for (int number = 1; number <= sections; ++number) {
        write_section(files.output, convert_next(step, number, files.input, shift));
    }
    files.output.close();
}

}  // namespace vorlan
