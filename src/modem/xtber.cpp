// Theoretical error probabilities in white Gaussian noise. Throughout, gamma is the signal-to-noise ratio
// on the abscissa, and every constant of a curve is rounded to single precision.
#include <array>
#include <cmath>

#include "modem/commands.h"
#include "modem/conversions.h"

namespace vorlan {
namespace {

enum Slot { curve_type = 1, signal_points, probability_unit, energy_unit, first_db, last_db, step_db };

float zlog2(double x) {
    return to_single(std::log(x) / std::log(2.0));
}

// What every curve is asked for.
struct Request {
    double m;            // the number of signal points
    double divisor;      // log2 M for the probability of a bit error, 1 for that of a symbol error
    double energy_gain;  // Es/N0 over gamma: log2 M on an Eb/N0 axis, else 1
};

Request read_request(const Step& step) {
    const double m = step.int16(signal_points);
    if (m < 2) step.fail(Error::bad_option);
    const auto bits_if_asked = [&](int slot) { return step.keyword(slot) == "b" ? zlog2(m) : 1.0; };
    return {m, bits_if_asked(probability_unit), bits_if_asked(energy_unit)};
}

// Outputs the points (x, probability(gamma)). The abscissa x, in dB, accumulates in single precision.
template <class Curve>
void tabulate(Step& step, Curve probability) {
    const float first = step.single(first_db), last = step.single(last_db), stride = step.single(step_db);
    const std::span<Sample> out = step.output(step.max_length());
    std::size_t count = 0;
    for (float x = first; stride >= 0 ? x <= last : x >= last; x += stride) {
        if (count == out.size()) step.fail(Error::output_too_long);
        out[count++] = {x, to_single(probability(power_ratio(x)))};
    }
    step.output(static_cast<std::ptrdiff_t>(count));
}

// Closed forms

double tail(double x) {
    return zqfunc(to_single(x));
}

void tabulate_pam(Step& step, const Request& request) {
    const double m = request.m;
    const double c = to_single((2 * m - 2) / (m * request.divisor));
    const double k = to_single(6 * request.energy_gain / (m * m - 1));
    tabulate(step, [=](double gamma) { return c * tail(std::sqrt(k * gamma)); });
}

// 1 - (1 - 2 s q)², multiplied out so that a small q is not lost.
void tabulate_square_qam(Step& step, const Request& request) {
    const double side = std::sqrt(request.m);
    const double s = to_single((side - 1) / side);
    const double c = to_single(4 * s / request.divisor);
    const double k = to_single(3 * request.energy_gain / (request.m - 1));
    tabulate(step, [=](double gamma) {
        const double q = tail(std::sqrt(k * gamma));
        return (1 - s * q) * (q * c);
    });
}

// The union bound over the two neighbours.
void tabulate_psk_bound(Step& step, const Request& request) {
    const double c = to_single(2 / request.divisor);
    const double k = to_single(2 * request.energy_gain);
    const double sine = to_single(std::sin(pi / request.m));
    tabulate(step, [=](double gamma) { return c * tail(sine * std::sqrt(k * gamma)); });
}

// Integrals over an angle

struct Interval {
    float left;
    float right;
    float length;  // rounded on its own, so not always right - left
};

// Romberg integration in single precision, until two rows in a row change the estimate by less than 0.1 %.
// One such row alone proves little: two poor estimates can agree by chance.
template <class Integrand>
float zromberg(Integrand f, Interval interval) {
    constexpr int last_row = 14;
    constexpr float tolerance = 1e-3F;
    int settled = 0;  // rows in a row whose diagonal value changed by less than the tolerance

    // Row n of the table: the trapezoid sum over 2^n panels, and its n extrapolations.
    std::array<float, last_row + 1> row{};
    float h = interval.length;
    row[0] = to_single((double{f(interval.left)} + f(interval.right)) * h / 2);

    for (int n = 1; n <= last_row; ++n) {
        const auto above = row;
        float sum = 0, theta = interval.left + h / 2;
        for (int panel = 0; panel < 1 << (n - 1); ++panel, theta += h) sum += f(theta);
        row[0] = to_single((above[0] + double{h} * sum) / 2);
        h /= 2;

        for (int m = 1; m <= n; ++m) {
            const double weight = 1 << (2 * m);
            row[m] = to_single((row[m - 1] * weight - above[m - 1]) / (weight - 1));
        }

        const double before = above[n - 1];
        if (n < 2 || before == 0) {
            settled = 0;
            continue;
        }
        settled = to_single(std::abs((row[n] - before) / before)) < tolerance ? settled + 1 : 0;
        if (settled == 2) return row[n];
    }
    return row[last_row];
}

float zcohint(double gamma, double k, double theta) {
    const double cosine = std::cos(theta);
    return to_single(std::exp(-gamma * k / (cosine * cosine)));
}

float zdiffint(double gamma, double c, double theta) {
    const double u = to_single(1 - c * std::cos(theta));
    return to_single(std::exp(-gamma * u) / u);
}

// Craig's form.
void tabulate_coherent_psk(Step& step, const Request& request) {
    const double half_sector = pi / request.m;
    const double sine = to_single(std::sin(double{to_single(half_sector)}));
    const double k = to_single(request.energy_gain * (sine * sine));
    const double factor = to_single(1 / (pi * request.divisor));
    const Interval angles{to_single(-pi / 2), to_single(pi / 2 - half_sector), to_single(pi - half_sector)};
    tabulate(step, [=](double gamma) {
        return factor * zromberg([=](float theta) { return zcohint(gamma, k, theta); }, angles);
    });
}

// Pawula's form.
void tabulate_differential_psk(Step& step, const Request& request) {
    if (request.m == 2) return tabulate(step, [](double gamma) { return std::exp(-gamma) / 2; });

    const double half_sector = pi / request.m;
    const double factor = to_single(std::sin(half_sector) / (pi * request.divisor));
    const double c = to_single(std::cos(half_sector));
    const Interval angles{0, to_single(pi / 2), to_single(pi / 2)};
    tabulate(step, [=](double gamma) {
        const double es_n0 = to_single(request.energy_gain * gamma);
        return factor * zromberg([=](float theta) { return zdiffint(es_n0, c, theta); }, angles);
    });
}

using Tabulator = void (*)(Step&, const Request&);

}  // namespace

void ztber(Step& step) {
    static constexpr Keyword<Tabulator> curves[] = {
        {"1d", tabulate_pam}, {"q", tabulate_square_qam}, {"m", tabulate_psk_bound}};
    const Tabulator tabulator = step.choice(curve_type, curves, Error::unknown_name);
    tabulator(step, read_request(step));
}

void ztder(Step& step) {
    static constexpr Keyword<Tabulator> curves[] = {{"coh", tabulate_coherent_psk},
                                                    {"diff", tabulate_differential_psk}};
    const Tabulator tabulator = step.choice(curve_type, curves, Error::unknown_name);
    tabulator(step, read_request(step));
}

}  // namespace vorlan
