// The calculator for arrays.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math.h"
#include "engine/statements/statements.h"

namespace vorlan {
namespace {

enum Slot { operation = 2, for_i, for_q, parts };
enum Parts { i_only, q_only, both };

// What the functions, "^" and "rss" store in place of a result that a sample cannot hold: the largest
// sample of the result's sign. The other operations fault on such a result instead.
double saturated(double x) {
    constexpr double most = std::numeric_limits<float>::max();
    return std::clamp(x, -most, most);
}

// x to the power c. A result beyond the range of doubles is an infinity of its sign, without the
// overflow that would end the run; a negative x with an exponent that is not whole still faults.
double power(double x, double c) {
    // The doubles reach to 2^1024, and the base-2 logarithm of a sample other than 0 lies within ±149,
    // so the logarithm is needed for large exponents only.
    constexpr double widest_exponent = 1000;
    const bool beyond_doubles =
        std::abs(c) * 149 > widest_exponent && x != 0 && c * std::log2(std::abs(x)) > widest_exponent;
    if (!beyond_doubles) return std::pow(x, c);

    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double parity = std::fmod(c, 2);
    if (x > 0 || parity == 0) return infinity;
    if (std::abs(parity) == 1) return -infinity;
    return std::pow(x, c);
}

// Operations that make a real number of the two parts of a sample.
constexpr Keyword<double (*)(double, double)> combinations[] = {
    {"i+q", [](double i, double q) { return i + q; }},
    {"i-q", [](double i, double q) { return i - q; }},
    {"i*q", [](double i, double q) { return i * q; }},
    {"i/q", [](double i, double q) { return i / q; }},
    {"ssq", [](double i, double q) { return i * i + q * q; }},
    {"rss", [](double i, double q) { return saturated(std::sqrt(i * i + q * q)); }},
    // The angle whose tangent is I/Q, which is not the phase.
    {"arctan", [](double i, double q) -> double { return zatan2(to_single(q), to_single(i)); }},
};

// Operations on one part, with that part's constant.
constexpr Keyword<double (*)(double, double)> operators[] = {
    {"+", [](double x, double c) { return x + c; }},
    {"-", [](double x, double c) { return x - c; }},
    {"*", [](double x, double c) { return x * c; }},
    {"/", [](double x, double c) { return x / c; }},
    {"=", [](double, double c) { return c; }},
    {"^", [](double x, double c) { return saturated(power(x, c)); }},
};

// Operations on one part alone.
constexpr Keyword<double (*)(double)> functions[] = {
    {"sgn", [](double x) { return sign(x); }},
    {"sin", [](double x) { return std::sin(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"pwr10", [](double x) { return std::pow(10.0, x); }},
    {"ln", [](double x) { return x > 0 ? std::log(x) : -1000; }},
    {"log", [](double x) -> double { return zlog10(to_single(x)); }},
    {"exp", [](double x) { return std::exp(x); }},
    {"abs", [](double x) { return std::abs(x); }},
};

// A number of samples at one end of an array. More than any array holds is as good as any larger number.
int margin(double samples) {
    return to_int32(std::clamp(std::floor(samples), 0.0, 32768.0));
}

void chop(Step& step, std::span<const Sample> in) {
    const int length = static_cast<int>(in.size());
    const int leading = std::min(margin(step.single(for_i)), length);
    const int kept = std::max(length - leading - margin(step.single(for_q)), 0);
    std::ranges::copy(in.subspan(leading, kept), step.output(kept).begin());
}

void pad(Step& step, std::span<const Sample> in) {
    const int leading = margin(step.number(for_i));
    const std::span<Sample> out = step.output(leading + std::ssize(in) + margin(step.number(for_q)));
    std::ranges::fill(out, Sample{});
    std::ranges::copy(in, out.begin() + leading);
}

}  // namespace

void zlets(Step& step) {
    const std::span<const Sample> in = step.input();
    const int mode = step.int16(parts);
    if (mode < i_only || mode > both) step.fail(Error::bad_option);

    const Name word = step.keyword(operation);
    if (word == "chop") return chop(step, in);
    if (word == "pad") return pad(step, in);
    if (word == "swiq") return step.transform_input([](Sample x) { return Sample{x.im, x.re}; });
    if (const auto combine = step.find_keyword(operation, combinations)) {
        return step.transform_input([&](Sample x) { return Sample{to_single((*combine)(x.re, x.im)), 0}; });
    }

    const auto each_part = [&](auto of_i, auto of_q) {
        step.transform_input([&](Sample x) {
            if (mode != q_only) x.re = to_single(of_i(x.re));
            if (mode != i_only) x.im = to_single(of_q(x.im));
            return x;
        });
    };
    if (const auto function = step.find_keyword(operation, functions)) {
        const auto stored = [f = *function](double x) { return saturated(f(x)); };
        return each_part(stored, stored);
    }

    const auto apply = step.choice(operation, operators, Error::bad_option);
    const Sample constant{step.single(for_i), step.single(for_q)};
    each_part([&](double i) { return apply(i, constant.re); },
              [&](double q) { return apply(q, constant.im); });
}

}  // namespace vorlan
