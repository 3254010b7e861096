// Analog sections into digital ones, each by itself. T is the sampling interval.
#include <cmath>

#include "engine/design_files.h"
#include "filters/analog_section.h"
#include "filters/commands.h"
#include "filters/complex_math.h"

namespace vorlan {
namespace {

// Every operation in the formulas below rounds, so their order is part of the result.
// clang-format off
Sample operator+(Sample p, Sample q) { return zcadd(p, q); }
Sample operator-(Sample p, Sample q) { return zcsub(p, q); }
Sample operator*(Sample p, Sample q) { return zcmul(p, q); }
Sample operator/(Sample p, Sample q) { return zcdiv(p, q); }
Sample operator-(Sample p)           { return {-p.re, -p.im}; }
Sample operator*(double k, Sample p) { return scaled(k, p); }
Sample operator/(Sample p, double k) { return rounded(p.re / k, p.im / k); }
// clang-format on

constexpr Sample zero = {0, 0};
constexpr Sample one = {1, 0};

// H(z) = (bz0 + bz1 / z + bz2 / z²) / (1 + az1 / z + az2 / z²).
struct DigitalSection {
    Sample bz0, bz1, bz2;
    Sample az1, az2;
};

// Thrown by a transformation that cannot take a section.
struct Unfit {
    std::string_view reason;
};
constexpr Unfit wrong_shape = {" is not valid"};
constexpr Unfit aliased = {"; time sampling interval is too large"};

void require_below_nyquist(Sample root, float T) {
    if (std::abs(root.im) * T >= to_single(pi)) throw aliased;
}

// exp(rT) for the root r of x1 s + x0.
Sample sampled_root(Sample x1, Sample x0, float T) {
    require_below_nyquist(x0 / x1, T);
    return zcexp(-T * x0 / x1);
}

QuadraticRoots checked_roots(Sample x2, Sample x1, Sample x0, float T) {
    const QuadraticRoots roots = zquadroots(T, x0, x1, x2);
    require_below_nyquist(roots.r1, T);
    require_below_nyquist(roots.r2, T);
    return roots;
}

// The two modes of a second-order section, one sample after they start.
struct Modes : QuadraticRoots, PolePair {
    Sample decay;  // exp(T (r1 + r2) / 2)
    Sample F;      // sh / sd, or its limit for a double pole
};

Modes sampled_modes(const AnalogSection& h, float T) {
    const QuadraticRoots roots = checked_roots(h.a2, h.a1, h.a0, T);
    const Sample sum = -T * roots.c1;
    return {roots, zpolepair(sum, roots.ch), zcexp(sum / 2),
            roots.sd != zero ? roots.sh / roots.sd : Sample{T / 2}};
}

// s = (2 / T) (z - 1) / (z + 1), without prewarping.
DigitalSection bilinear(const AnalogSection& h, float T) {
    const auto& [g, b2, b1, b0, a2, a1, a0] = h;
    const Sample a1_term = 2 * a1 / T, b1_term = 2 * b1 / T;
    if (a2 == zero) {
        const Sample d = a0 + a1_term;
        return {g * (b0 + b1_term) / d, g * (b0 - b1_term) / d, zero, (a0 - a1_term) / d, zero};
    }

    const float square = T * T;
    const Sample a2_term = 4 * a2 / square, b2_term = 4 * b2 / square;
    const Sample d = a2_term + a1_term + a0;
    return {.bz0 = g * (b2_term + b1_term + b0) / d,
            .bz1 = 2 * ((b0 - b2_term) * g / d),
            .bz2 = (b2_term - b1_term + b0) * g / d,
            .az1 = 2 * ((a0 - a2_term) / d),
            .az2 = (a2_term - a1_term + a0) / d};
}

// The impulse response is T times the analog one, sampled. The analog one must not itself hold an impulse,
// so the numerator has to be of lower degree than the denominator.
DigitalSection impulse_invariant(const AnalogSection& h, float T) {
    const auto& [g, b2, b1, b0, a2, a1, a0] = h;
    if ((a2 == zero ? b1 : b2) != zero) throw wrong_shape;
    if (a2 == zero) {
        const Sample pole = sampled_root(a1, a0, T);
        return {T * (g * b0 / a1), zero, zero, -pole, zero};
    }

    const Sample u1 = g * b1 / a2, u0 = g * b0 / a2;
    const Modes m = sampled_modes(h, T);
    return {T * u1, -T * m.decay * ((u1 * m.c1 - 2 * u0) * m.F + u1 * m.ch), zero, m.az1, m.az2};
}

// The step response is the analog one, sampled.
DigitalSection step_invariant(const AnalogSection& h, float T) {
    const auto& [g, b2, b1, b0, a2, a1, a0] = h;
    if (a2 == zero) {
        const Sample pole = sampled_root(a1, a0, T);
        return {g * b1 / a1, g * (b0 / a0 - b1 / a1) - g * b0 * pole / a0, zero, -pole, zero};
    }

    // H(s) = direct + (q1 s + q0) / (s² + c1 s + c2). Dividing by a2 twice keeps a divisor in range whose
    // square would underflow for any cut-off above some 10 kHz.
    const Sample direct = g * b2 / a2;
    const Sample q1 = g * b1 / a2 - g * b2 * a1 / a2 / a2;
    const Sample q0 = g * b0 / a2 - g * b2 * a0 / a2 / a2;
    const Modes m = sampled_modes(h, T);
    const Sample rise = q0 / m.c2;
    const Sample swing = 2 * q1 - q0 * m.c1 / m.c2;
    return {.bz0 = direct,
            .bz1 = rise + m.decay * (swing * m.F - (2 * direct + rise) * m.ch),
            .bz2 = (direct + rise) * m.az2 + m.decay * (-swing * m.F - rise * m.ch),
            .az1 = m.az1,
            .az2 = m.az2};
}

// The polynomial in 1 / z that has the root exp(rT) for each root r of x2 s² + x1 s + x0.
PolePair matched_roots(Sample x2, Sample x1, Sample x0, float T) {
    if (x2 != zero) return zpolepair(-T * x1 / x2, checked_roots(x2, x1, x0, T).ch);
    if (x1 != zero) return {-sampled_root(x1, x0, T), zero};
    return {};
}

// Every finite pole and zero r goes to exp(rT). The gain at zero frequency stays as it is; where that is
// nothing, the ratio of the leading coefficients does.
DigitalSection matched_z(const AnalogSection& h, float T) {
    const auto& [g, b2, b1, b0, a2, a1, a0] = h;
    if (b2 == zero && b1 == zero && b0 == zero) throw wrong_shape;
    const auto [az1, az2] = matched_roots(a2, a1, a0, T);

    if (b0 != zero) {
        const auto [n1, n2] = matched_roots(b2, b1, b0, T);
        const Sample gain = g * b0 * (one + az1 + az2) / (a0 * (one + n1 + n2));
        return {gain, gain * n1, gain * n2, az1, az2};
    }
    if (b2 != zero) {
        const Sample other_zero = sampled_root(b2, b1, T);
        const Sample gain = g * b2 / a2;
        return {gain, -gain * (one + other_zero), gain * other_zero, az1, az2};
    }
    const Sample gain = g * b1 / (a2 != zero ? a2 : a1);
    return {gain, -gain, zero, az1, az2};
}

using Transformation = DigitalSection (*)(const AnalogSection&, float);

constexpr Keyword<Transformation> transformations[] = {
    {"si", step_invariant}, {"mz", matched_z}, {"bi", bilinear}, {"ii", impulse_invariant}};

enum Slot { method = 2, symbol_rate, samples_per_symbol, scale_factor };

DigitalSection transform(const Step& step, int number, const AnalogSection& h, float T) {
    if (h.g == zero || h.a0 == zero || (h.b2 != zero && h.a2 == zero)) {
        reject_section(step, number, " has an invalid coefficient");
    }
    const Transformation transformation = step.choice(method, transformations, Error::bad_option);
    try {
        if (h.a2 == zero && h.a1 == zero) throw wrong_shape;
        return transformation(h, T);
    } catch (const Unfit& unfit) {
        reject_section(step, number, unfit.reason);
    }
}

}  // namespace

void zbqad(Step& step) {
    const double scale = step.single(scale_factor);
    const float T = to_single(1 / (scale * step.single(samples_per_symbol) * step.single(symbol_rate)));
    finite_value(T);  // before an older output is emptied

    const HeaderLines parameters = {header_line("Transformation type: ", step.text(method)),
                                    header_line("Symbol rate: ", step.number(symbol_rate)),
                                    header_line("Samples per symbol: ", step.number(samples_per_symbol)),
                                    header_line("Scale factor: ", step.number(scale_factor))};

    Derivation files(step, {devext}, {prmext});
    const int sections = files.write_header_and_read_count(parameters);
    files.output.write(sections);
    for (int number = 1; number <= sections; ++number) {
        const DigitalSection d = transform(step, number, read_section(files.input), T);
        for (const Sample coefficient : {d.bz0, d.bz1, d.bz2, d.az1, d.az2}) files.output.write(coefficient);
    }
    files.output.close();
}

}  // namespace vorlan
