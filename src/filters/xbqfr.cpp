// The frequency response of a cascade of analog sections. The sections are combined by adding their
// logarithms, so that no partial product leaves the range of single precision.
#include <algorithm>
#include <cmath>
#include <vector>

#include "filters/analog_section.h"
#include "filters/commands.h"
#include "filters/complex_math.h"
#include "filters/frequency_bins.h"

namespace vorlan {
namespace {

// The natural logarithm of a magnitude, and a phase in radians.
using Logarithm = Sample;

// The natural logarithm; -1000 stands for that of zero.
float zln(float x) {
    return x > 0 ? to_single(std::log(double{x})) : -1000;
}

double log_power(Sample x) {
    return zln(to_single(squared_magnitude(x)));
}

double phase(Sample x) {
    return zatan2(x.re, x.im);
}

// x2 s² + x1 s + x0 at s = j omega.
Sample quadratic_at(double omega, Sample x2, Sample x1, Sample x0) {
    const double square = to_single(omega * omega);
    return rounded(x0.re - x1.im * omega - x2.re * square, x1.re * omega + x0.im - x2.im * square);
}

Logarithm response_at(const AnalogSection& h, double frequency) {
    const float omega = to_single(2 * pi * frequency);
    const Sample numerator = quadratic_at(omega, h.b2, h.b1, h.b0);
    const Sample denominator = quadratic_at(omega, h.a2, h.a1, h.a0);
    return rounded((log_power(h.g) + log_power(numerator) - log_power(denominator)) / 2,
                   phase(h.g) + phase(numerator) - phase(denominator));
}

// Both of these look at the real parts alone; a polynomial that is zero has the degree -1.
int degree(Sample x2, Sample x1, Sample x0) {
    return x2.re != 0 ? 2 : x1.re != 0 ? 1 : x0.re != 0 ? 0 : -1;
}
double leading_coefficient(Sample x2, Sample x1, Sample x0) {
    return x2.re != 0 ? x2.re : x1.re != 0 ? x1.re : x0.re;
}

// A constant numerator may also be purely imaginary: bqcv makes one of every pole pair without zeros.
int zero_count(const AnalogSection& h) {
    const bool constant = h.b2 == Sample{} && h.b1 == Sample{} && h.b0 != Sample{};
    return constant ? 0 : degree(h.b2, h.b1, h.b0);
}

// The limit as the frequency goes to minus infinity, of a section with `excess` more poles than zeros.
Logarithm response_at_infinity(const AnalogSection& h, int excess) {
    const double g = h.g.re;
    const double b = leading_coefficient(h.b2, h.b1, h.b0), a = leading_coefficient(h.a2, h.a1, h.a0);
    if (excess > 0) return rounded(zln(0) / 2, pi / 2 * (sign(g * b / a) + (excess - 1)));
    return {zln(to_single(g * g * (b * b) / (a * a))) / 2, zatan2(to_single(g * b / a), 0)};
}

// The sum of the sections' logarithms, for each line of the output.
std::vector<Logarithm> add_up_sections(const Step& step, const ResponseRequest& request, int sections,
                                       InputFile& input) {
    const FrequencyGrid grid(request);
    if (sections < 1) input.fail();

    std::vector<Logarithm> sums(std::max(request.bins, 0));
    for (int number = 1; number <= sections; ++number) {
        const AnalogSection h = read_section(input);
        if (request.centre != 0 && !h.is_real()) step.fail(Error::complex_coefficients);
        const int zeros = zero_count(h), poles = degree(h.a2, h.a1, h.a0);
        if (zeros < 0 || zeros > poles) step.fail(Error::improper_biquad);

        for (int line = 0; line < request.bins; ++line) {
            const int bin = bin_on_line(line, request.bins);

            // A translation keeps the positive frequencies only.
            const bool singular = request.translation != 0 ? bin <= grid.origin() : grid.is_singular(bin);
            if (singular && poles == 0) step.fail(Error::singular_biquad);
            const Logarithm term =
                singular ? response_at_infinity(h, poles - zeros) : response_at(h, grid.frequency(bin));
            sums[line] = zcadd(term, sums[line]);
        }
    }
    return sums;
}

}  // namespace

void zbqfr(Step& step) {
    const ResponseRequest request(step);
    if (request.translation < 0) step.fail(Error::bad_option);

    Derivation files(step, {devext}, {prmext});
    const int sections = files.write_header_and_read_count(request.header_lines);
    for (const Logarithm sum : add_up_sections(step, request, sections, files.input)) {
        files.output.write(from_polar(to_single(std::exp(double{sum.re})), sum.im));
    }
    files.output.close();
}

}  // namespace vorlan
