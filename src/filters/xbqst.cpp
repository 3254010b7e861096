// Analog low-pass prototypes. Before scaling, each has its cut-off at the frequency 1.
#include <algorithm>
#include <cmath>
#include <complex>
#include <iterator>
#include <vector>

#include "engine/design_files.h"
#include "engine/math.h"
#include "filters/analog_section.h"
#include "filters/commands.h"

namespace vorlan {
namespace {

using Cascade = std::vector<AnalogSection>;

constexpr double cutoff = to_single(2 * pi);  // in radians per second

AnalogSection all_pole_section(double a2, double a1) {
    return {.g = {1}, .b0 = {1}, .a2 = {to_single(a2)}, .a1 = {to_single(a1)}, .a0 = {1}};
}

// The section with the poles (-x ± jy) / scale.
AnalogSection pole_pair(float x, float y, double scale) {
    const double c = to_single(1 / squared_magnitude({x, y}));
    return all_pole_section(c * (scale * scale), 2 * c * x * scale);
}

// Poles at equal angles on the left half of an ellipse, whose half-axes are given in units of the cut-off.
Cascade poles_on_ellipse(int poles, double real_axis, double imaginary_axis, double scale) {
    const bool odd = poles % 2 == 1;
    Cascade cascade;
    if (odd) cascade.push_back(all_pole_section(0, scale / (real_axis * cutoff)));
    for (int i = 1; i <= poles / 2; ++i) {
        const double angle = (odd ? i : i - 0.5) * pi / poles;
        cascade.push_back(pole_pair(to_single(real_axis * cutoff * std::cos(angle)),
                                    to_single(imaginary_axis * cutoff * std::sin(angle)), scale));
    }
    return cascade;
}

Cascade butterworth(int poles, double scale) {
    return poles_on_ellipse(poles, 1, 1, scale);
}

// Empty unless the ripple lies between 0 and 3.01 dB.
Cascade chebyshev(int poles, double ripple_db, double scale) {
    const double power_ratio = to_single(std::pow(10.0, std::min(ripple_db / 10, 1.0)));
    if (power_ratio <= 1 || power_ratio >= 2) return {};

    const double epsilon = to_single(std::sqrt(power_ratio - 1));
    const double a = to_single(std::log(1 / epsilon + std::sqrt(1 / (epsilon * epsilon) + 1)) / poles);
    Cascade cascade = poles_on_ellipse(poles, to_single((std::exp(a) - std::exp(-a)) / 2),
                                       to_single((std::exp(a) + std::exp(-a)) / 2), scale);

    // An even order starts at the bottom of the ripple.
    if (poles % 2 == 0) cascade.front().g.re = to_single(amplitude_ratio(-ripple_db));
    return cascade;
}

// The roots of a reverse Bessel polynomial.
struct BesselRoots {
    float corner;  // about the 3 dB frequency, by which the roots are divided
    double real;   // of an odd order
    std::complex<double> pairs[5];
};

// Two roots are off by up to 1e-5 of their size: the last of order 9 and the third of order 11. That is far
// less than the error of the corners, and they stay so that a design keeps its coefficients.
// clang-format off
constexpr BesselRoots bessel_roots[] = {
    {1.00F, -1.0,       {}},
    {1.36F, 0,          {{-1.5, 0.8660254}}},
    {1.75F, -2.3221854, {{-1.8389073, 1.754381}}},
    {2.13F, 0,          {{-2.8962106, 0.8672341}, {-2.1037894, 2.657418}}},
    {2.42F, -3.6467386, {{-3.3519564, 1.7426614}, {-2.3246743, 3.5710229}}},
    {2.70F, 0,          {{-4.2483594, 0.8675097}, {-3.7357084, 2.6262723}, {-2.5159322, 4.492673}}},
    {2.95F, -4.9717869, {{-4.7582905, 1.7392861}, {-4.0701392, 3.517174},  {-2.6856769, 5.4206941}}},
    {3.17F, 0,          {{-5.587886,  0.8676144}, {-2.838984,  6.3539113}, {-4.3682892, 4.4144425},
                         {-5.2048408, 2.6161751}}},
    {3.39F, -6.2970193, {{-6.1293679, 1.7378484}, {-5.6044218, 3.4981573}, {-4.6384399, 5.3172717},
                         {-2.9792608, 7.291437}}},
    {3.58F, 0,          {{-6.9220449, 0.8676651}, {-3.1089162, 8.2326995}, {-6.6152916, 2.6115683},
                         {-5.9675282, 4.3849471}, {-4.8862195, 6.2249855}}},
    {3.77F, -7.6223398, {{-6.3013375, 5.2761917}, {-5.1156483, 7.1370208}, {-7.4842299, 1.737028},
                         {-7.0578924, 3.4890145}, {-3.2297221, 9.1771116}}},
};
// clang-format on

// Empty for an order beyond the table.
Cascade bessel(int poles, double scale) {
    if (poles > std::ssize(bessel_roots)) return {};

    const BesselRoots& roots = bessel_roots[poles - 1];
    Cascade cascade;
    if (poles % 2 == 1)
        cascade.push_back(all_pole_section(0, -(roots.corner * scale) / (cutoff * roots.real)));
    for (const std::complex<double> root : std::span(roots.pairs).first(poles / 2)) {
        cascade.push_back(pole_pair(to_single(-cutoff * root.real() / roots.corner),
                                    to_single(cutoff * root.imag() / roots.corner), scale));
    }
    return cascade;
}

}  // namespace

void zbqst(Step& step) {
    enum Slot { type = 1, order, ripple, scale_factor };

    const int poles = step.int16(order);
    if (poles < 1) step.fail(Error::bad_option);
    const double scale = step.single(scale_factor);
    const Name family = step.keyword(type);

    HeaderLines parameters = {header_line("Filter type: ", step.text(type)),
                              header_line("# of poles: ", step.number(order))};
    if (family == "cheb") parameters.push_back(header_line("Rp: ", step.number(ripple)));
    parameters.push_back(header_line("Scale factor: ", step.number(scale_factor)));

    OutputFile output = begin_design(step, devext, parameters);
    output.write((poles + 1) / 2);
    const Cascade cascade = family == "butt"   ? butterworth(poles, scale)
                            : family == "cheb" ? chebyshev(poles, step.number(ripple), scale)
                            : family == "besl" ? bessel(poles, scale)
                                               : Cascade();
    if (cascade.empty()) step.fail(Error::bad_option);
    for (const AnalogSection& section : cascade) write_section(output, section);
    output.close();
}

}  // namespace vorlan
