// Windows. All are periodic: sample N, which would repeat sample 0, is left out.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/design_files.h"
#include "engine/math.h"
#include "filters/commands.h"

namespace vorlan {
namespace {

// What a shape depends on besides the number i of the sample.
struct Window {
    // The number N of samples, held as a double so that the shapes divide without truncation. It
    // is at least 1.
    double length;
    double a;                    // the parameter of an adjustable shape
    std::array<float, 4> terms;  // the coefficients of a cosine sum
};

double rectangle(const Window&, double) {
    return 1;
}

// Rises from 0 at sample 0 to 1 at N / 2 and falls again: N = 4 gives 0, 0.5, 1, 0.5. An odd N has
// no sample on the peak, so N = 5 gives 0, 0.4, 0.8, 0.8, 0.4.
double triangle(const Window& window, double i) {
    const double middle = to_single(window.length / 2);
    return 2 * i <= window.length ? i / middle : 2 - i / middle;
}

double sine_power(const Window& window, double i) {
    const double theta = to_single(pi / window.length);
    return std::pow(std::sin(theta * i), window.a);
}

double cosine_sum(const Window& window, double i) {
    const double theta = to_single(2 * pi / window.length);
    const auto [c0, c1, c2, c3] = window.terms;
    return c0 - c1 * std::cos(theta * i) + c2 * std::cos(2 * theta * i) - c3 * std::cos(3 * theta * i);
}

// The peak is at N / 2 and the zeros lie at multiples of a samples from it. At the peak itself the
// quotient would be 0 / 0, so its limit 1 is returned.
double sinc(const Window& window, double i) {
    const double x = to_single((i - to_single(window.length / 2)) * to_single(pi / window.a));
    return x == 0 ? 1 : std::sin(x) / x;
}

// Coefficient k belongs to the power k; at x = 0 the sum is the first coefficient, because pow(0,
// 0) is 1.
double power_series(std::span<const double> coefficients, double x) {
    double sum = 0;
    for (std::size_t k = 0; k < coefficients.size(); ++k) sum += coefficients[k] * std::pow(x, k);
    return sum;
}

// The modified Bessel function I0 for x >= 0: Abramowitz and Stegun 9.8.1 and 9.8.2, good to 2e-7.
double bessel_i0(double x) {
    constexpr double small[] = {1, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
    constexpr double large[] = {0.39894228,  0.01328592, 0.00225319,  -0.00157565, 0.00916281,
                                -0.02057706, 0.02635537, -0.01647633, 0.00392377};
    // Each series is used where its argument is at most 1. This one gives only a correction to
    // exp(x) / sqrt(x).
    if (x > 3.75) return std::exp(x) / std::sqrt(x) * power_series(large, 3.75 / x);
    const float t = to_single(x / 3.75);
    // Only even powers of t occur, hence the square as argument.
    return power_series(small, t * t);
}

// The argument of I0 is beta times 2 sqrt(i (N - i)) / N, a half ellipse over the window: for N =
// 8 and i = 2 the factor is 2 sqrt(12) / 8 = 0.866. Dividing by I0(beta) makes the peak 1, and
// sample 0 becomes 1 / I0(beta).
double kaiser_bessel(const Window& window, double i) {
    const double beta = to_single(pi * window.a);
    const std::int32_t product = to_int32(i * (window.length - i));
    return bessel_i0(to_single(2 * beta * std::sqrt(product) / window.length)) / bessel_i0(beta);
}

struct WindowKind {
    double (*shape)(const Window&, double i);
    std::array<float, 4> terms{};
    bool adjustable = false;
};

constexpr Keyword<WindowKind> kinds[] = {
    {"rect", {rectangle}},
    {"tri", {triangle}},
    {"hamm", {cosine_sum, {0.54F, 0.46F}}},                               // Hamming
    {"blkm", {cosine_sum, {0.42F, 0.5F, 0.08F}}},                         // Blackman
    {"bh3", {cosine_sum, {0.42323F, 0.49755F, 0.07922F}}},                // Blackman-Harris
    {"bh4", {cosine_sum, {0.35875F, 0.48829F, 0.14128F, 0.01168F}}},      // Blackman-Harris
    {"nt3", {cosine_sum, {0.40897F, 0.5F, 0.09103F}}},                    // Nuttall
    {"nt4", {cosine_sum, {0.338946F, 0.481973F, 0.161054F, 0.018027F}}},  // Nuttall
    {"cosa", {.shape = sine_power, .adjustable = true}},
    {"kb", {.shape = kaiser_bessel, .adjustable = true}},
    {"sinc", {.shape = sinc, .adjustable = true}},
};

}  // namespace

void zwndw(Step& step) {
    enum Slot { option = 1, length, parameter };

    const std::int32_t samples = step.int32(length);
    if (samples < 1) step.fail(Error::bad_length);

    const HeaderLines parameters = {header_line("Window option: ", step.text(option)),
                                    header_line("Output elements: ", step.number(length)),
                                    header_line("Parameter a: ", step.number(parameter))};
    OutputFile output = begin_design(step, prmext, parameters);
    const WindowKind kind = step.choice(option, kinds, Error::bad_option);
    // The parameter is converted only for an adjustable shape; the others get 0 and do not look at
    // it.
    const Window window = {static_cast<double>(samples), kind.adjustable ? step.single(parameter) : 0,
                           kind.terms};
    // A zero would make sinc divide by zero, and a negative power would make the sine window
    // infinite at sample 0.
    if (kind.adjustable && window.a <= 0) step.fail(Error::bad_option);
    for (std::int32_t i = 0; i < samples; ++i) output.write(Sample{to_single(kind.shape(window, i))});
    output.close();
}

}  // namespace vorlan
