// bqad and its complex arithmetic.
#include <cmath>
#include <functional>

#include "design_bench.h"
#include "filters/complex_math.h"
#include "platform/number_text.h"

namespace vorlan::test {
namespace {

using ::testing::HasSubstr;

// The exact comparisons matter: a root of a real number must have a true zero as its other part,
// not a small residue. The general case is checked to a tolerance: (1 - 2j)² = -3 - 4j.
TEST(ComplexMath, RootsOfRealNumbersLieExactlyOnAnAxis) {
    EXPECT_EQ(zcsqrt({-4, 0}), (Sample{0, 2}));
    EXPECT_EQ(zcsqrt({4, 0}), (Sample{2, 0}));
    EXPECT_THAT(Signal{zcsqrt({-3, -4})}, near({{1, -2}}, 1e-6));

    // The coefficients come constant term first, so this is 2s² + 4s + 10 with roots -1 ± 2j. `sd`
    // is their difference r2 - r1 = 4j, and `ch` and `sh` are cosh and sinh of sd·T/2, which is j
    // for T = 0.5.
    const QuadraticRoots roots = zquadroots(0.5, {10}, {4}, {2});
    EXPECT_EQ((Signal{roots.sd, roots.r1, roots.r2}), (Signal{{0, 4}, {-1, -2}, {-1, 2}}));
    EXPECT_THAT((Signal{roots.ch, roots.sh}), near({sample(std::cos(1)), sample(j * std::sin(1))}, 1e-7));
}

// The five coefficients that bqad makes of one section.
Signal digital(const std::string& analog, const char* method, double interval) {
    DesignBench bench;
    bench.folder.write("IN.DEV", "1\n" + analog);
    // The sampling interval is 1 / (symbol rate · samples per symbol · scale), here 0.5 / scale.
    // An interval of 0.25 thus needs a scale of 2: 1 / (0.5 · 4 · 2) = 0.25.
    bench.must("bqad", {"out", "in", method, 0.5, 4, 0.5 / interval});
    const Rows rows = bench.rows("OUT.PRM");
    EXPECT_EQ(rows.at(0), std::vector{1.0});
    Signal coefficients;
    // After the section count comes one coefficient per line, real part then imaginary part, in
    // the order b0, b1, b2, a1, a2. The leading denominator coefficient is 1 and is not written.
    for (std::size_t line = 1; line < rows.size(); ++line)
        coefficients.push_back(sample({rows[line].at(0), rows[line].at(1)}));
    return coefficients;
}

// Widens to double so that the checks add next to no rounding of their own to the single-precision
// coefficients.
Complex wide(Sample x) {
    return {x.re, x.im};
}

// The difference equation, on an input that is 1 and then stays at `level`.
Signal time_response(const Signal& c, double level, int length) {
    Signal output;
    // All four start at zero: the filter is at rest before the first sample.
    Complex x1, x2, y1, y2;
    for (int n = 0; n < length; ++n) {
        // A level of 0 makes the input an impulse, a level of 1 a step.
        const Complex x = n == 0 ? 1 : level;
        const Complex y =
            wide(c.at(0)) * x + wide(c[1]) * x1 + wide(c[2]) * x2 - wide(c[3]) * y1 - wide(c[4]) * y2;
        // exchange stores the new value and returns the old one, so both delays shift in one
        // statement. This has to follow the computation of y, which needs the old values.
        x2 = std::exchange(x1, x);
        y2 = std::exchange(y1, y);
        output.push_back(sample(y));
    }
    return output;
}

Signal sampled(const std::function<Complex(double)>& f, double interval, int length) {
    Signal samples;
    for (int n = 0; n < length; ++n) samples.push_back(sample(f(n * interval)));
    return samples;
}

// 2j (s + 3) / ((s + 1 - 2j)(s + 2 + j)).
const std::string complex_section = "0\n0 1 3\n1 3 4\n2\n0 0 0\n0 -1 -3\n";
constexpr Complex p1 = {-1, 2}, p2 = {-2, -1};
// Partial fractions: the section equals residue1 / (s - p1) + residue2 / (s - p2). The values are
// 0.8 + 1.6j and -0.8 + 0.4j; their sum is 2j, the leading numerator coefficient.
const Complex residue1 = 2.0 * j * (p1 + 3.0) / (p1 - p2), residue2 = 2.0 * j * (p2 + 3.0) / (p2 - p1);

using TimeCase = std::pair<std::string, std::function<Complex(double)>>;

// The inverse transform of each section, worked out by hand, is compared with the output of the
// digital filter for an impulse. The cases cover one real pole, a conjugate pair, two real poles,
// a double pole at -1, and complex poles without conjugates.
TEST(Bqad, ImpulseInvarianceSamplesTheImpulseResponse) {
    using std::cos, std::exp, std::sin;
    const TimeCase cases[] = {
        {section("3", "0 0 2", "0 2 4"), [](double t) { return 3 * exp(-2 * t); }},
        {section("2", "0 1 3", "2 4 10"), [](double t) { return exp(-t) * (cos(2 * t) + sin(2 * t)); }},
        {section("1", "0 0 1", "1 3 2"), [](double t) { return exp(-t) - exp(-2 * t); }},
        {section("1", "0 1 3", "1 2 1"), [](double t) { return (1 + 2 * t) * exp(-t); }},
        {complex_section, [](double t) { return residue1 * exp(p1 * t) + residue2 * exp(p2 * t); }},
    };
    for (const auto& [analog, h] : cases) {
        // The design multiplies the impulse response by the interval, hence the factor 0.25: the
        // first case starts at 0.25 · 3 = 0.75.
        const Signal expected = sampled([&h = h](double t) { return 0.25 * h(t); }, 0.25, 16);
        EXPECT_THAT(time_response(digital(analog, "ii", 0.25), 0, 16), near(expected, 1e-5)) << analog;
    }
}

// Here each function is the inverse transform of H(s) / s and the input is a step, with no factor
// for the interval. The first two sections have numerators of the same degree as their
// denominators, so their responses jump at t = 0, to 3 and to 2.
TEST(Bqad, StepInvarianceSamplesTheStepResponse) {
    using std::cos, std::exp, std::sin;
    const TimeCase cases[] = {
        {section("3", "0 2 2", "0 2 4"), [](double t) { return 1.5 + 1.5 * exp(-2 * t); }},
        {section("2", "2 3 5", "2 4 10"), [](double t) { return 1 + exp(-t) * cos(2 * t); }},
        {section("1", "0 0 2", "1 3 2"), [](double t) { return 1 - 2 * exp(-t) + exp(-2 * t); }},
        {section("1", "0 0 1", "1 2 1"), [](double t) { return 1 - (1 + t) * exp(-t); }},
        {complex_section,
         [](double t) { return residue1 / p1 * (exp(p1 * t) - 1.0) + residue2 / p2 * (exp(p2 * t) - 1.0); }},
    };
    for (const auto& [analog, response] : cases) {
        EXPECT_THAT(time_response(digital(analog, "si", 0.25), 1, 16),
                    near(sampled(response, 0.25, 16), 3e-5))
            << analog;
    }

    // The second case again, a million times faster.
    EXPECT_THAT(time_response(digital(section("2", "2E-12 3E-6 5", "2E-12 4E-6 10"), "si", 0.25e-6), 1, 16),
                near(sampled(cases[1].second, 0.25, 16), 3e-5));
}

TEST(Bqad, BilinearWarpsTheFrequencyAxis) {
    const std::pair<std::string, std::function<Complex(Complex)>> cases[] = {
        {section("3", "0 2 5", "0 2 4"), [](Complex s) { return 3.0 * (2.0 * s + 5.0) / (2.0 * s + 4.0); }},
        {section("2", "1 3 5", "2 4 10"),
         [](Complex s) { return (s * s + 3.0 * s + 5.0) / (s * s + 2.0 * s + 5.0); }},
        {complex_section, [](Complex s) { return residue1 / (s - p1) + residue2 / (s - p2); }},
    };
    for (const auto& [analog, h] : cases) {
        // The capitals and the trailing blank are deliberate input: the keyword has to be accepted
        // in this form too.
        const Signal c = digital(analog, "BI ", 0.5);
        // Angles are in radians per sample. Negative ones are needed because the response of the
        // complex section is not symmetric about zero.
        for (const double angle : {-2.0, -0.5, 0.0, 1.0, 3.0}) {
            const Complex w = std::polar(1.0, -angle);
            const Complex response = (wide(c.at(0)) + w * (wide(c[1]) + w * wide(c[2]))) /
                                     (1.0 + w * (wide(c[3]) + w * wide(c[4])));
            // The bilinear rule replaces s by (2 / T) · (1 - w) / (1 + w), which on the unit
            // circle is (2 / T) · j · tan(angle / 2), and 2 / T is 4 here. At an angle of 1 the
            // analog response is therefore taken at about 2.185j, not at 2j.
            EXPECT_LT(std::abs(response - h(4.0 * j * std::tan(angle / 2))), 1e-5) << analog << angle;
        }
    }
}

// A real second-order section worked out by hand in single precision: each operation rounds, T² among them,
// and a quotient p / q is p·q over q², as for complex values.
TEST(Bqad, BilinearRoundsEveryStepToSinglePrecision) {
    const auto quotient = [](float p, float q) { return p * q / (q * q); };
    // digital() reads its coefficients back from text, so the expected values must make the same
    // trip through number_text before an exact comparison.
    const auto printed = [](float x) { return to_single(std::stod(number_text(x))); };
    const struct {
        float g, b2, b1, b0, a2, a1, a0;
    } cases[] = {{1, 0, 0, 3, 2, 1, 20}, {1, 1, 0, 3, 2, 1, 20}, {2, 3, 5, 7, 2, 3, 4}};
    for (const auto& [g, b2, b1, b0, a2, a1, a0] : cases) {
        // The integer factors and the F suffix keep the arithmetic in float; a double constant
        // such as 2.0 would widen it and change the last digits.
        const float T = 0.1F, square = T * T;
        // For the first case alpha is about 800, beta 20 and a0 20, which makes the 840 of the
        // check at the end.
        const float alpha = 4 * a2 / square, beta = 2 * a1 / T, d = alpha + beta + a0;
        const float alpha_b = 4 * b2 / square, beta_b = 2 * b1 / T;
        // The order of operations is part of what is tested. Moving the gain or the factor 2 into
        // another place can change a rounding, and the comparison below allows no difference.
        const Signal expected = real(
            {printed(quotient(g * (alpha_b + beta_b + b0), d)), printed(2 * quotient((b0 - alpha_b) * g, d)),
             printed(quotient((alpha_b - beta_b + b0) * g, d)), printed(2 * quotient(a0 - alpha, d)),
             printed(quotient(alpha - beta + a0, d))});
        const auto line = [](float x2, float x1, float x0) {
            return concat(bare_number_text(x2), " ", bare_number_text(x1), " ", bare_number_text(x0));
        };
        const std::string analog = section(bare_number_text(g), line(b2, b1, b0), line(a2, a1, a0));
        EXPECT_EQ(digital(analog, "bi", T), expected) << analog;
    }
    // For the first: 6/840, where T² held in double precision gives 7.142857E-03.
    EXPECT_EQ(number_text(digital(section("1", "0 0 3", "2 1 20"), "bi", 0.1F).at(1).re), " 7.142858E-03");
}

// Each finite root r becomes e^(rT), with T = 0.5, and the gain is then set from `level`. Roots at
// infinity are left out, so a numerator of lower degree gives b1 or b2 equal to zero.
TEST(Bqad, MatchedZMapsEveryFinitePoleAndZero) {
    struct Case {
        std::string analog;
        std::vector<Complex> zeros, poles;
        Complex level;  // at zero frequency; with a zero there, the ratio of the leading coefficients
    };
    const std::vector<Complex> pair = {{-1, 2}, {-1, -2}};
    const Case cases[] = {
        {section("3", "1 4 13", "2 4 10"), {{-2, 3}, {-2, -3}}, pair, 3.9},
        {section("3", "2 6 0", "2 4 10"), {0, -3}, pair, 3},
        {section("3", "0 4 0", "2 4 10"), {0}, pair, 6},
        {section("3", "0 2 6", "2 4 10"), {-3}, pair, 1.8},
        {section("3", "0 0 5", "2 4 10"), {}, pair, 1.5},
        {section("3", "0 2 6", "0 2 4"), {-3}, {-2}, 4.5},
        {section("3", "0 0 6", "0 2 4"), {}, {-2}, 4.5},
        {section("3", "0 4 0", "0 2 4"), {0}, {-2}, 6},
        {complex_section, {-3}, {p1, p2}, 6.0 * j / (p1 * p2)},
    };
    // Multiplies out the factors 1 - e^(root/2)·w, lowest power first. For two roots with images
    // E1 and E2, c goes from {1, 0, 0} to {1, -E1, 0} to {1, -E1 - E2, E1·E2}. The right-hand side
    // is built from the old c before it is assigned.
    const auto polynomial = [](const std::vector<Complex>& roots) {
        std::array<Complex, 3> c = {1};
        for (const Complex root : roots) c = {1, c[1] - std::exp(root / 2.0), -c[1] * std::exp(root / 2.0)};
        return c;
    };
    for (const Case& c : cases) {
        const auto b = polynomial(c.zeros), a = polynomial(c.poles);
        // Looks only at the first entry, so a zero at s = 0 must be listed first in the table
        // above.
        const bool blocks_dc = !c.zeros.empty() && c.zeros[0] == 0.0;
        // The gain makes both filters agree at zero frequency: for a level of 4.5, no zeros and a
        // pole at -2 it is 4.5 · (1 - e^-1), about 2.845. A zero at s = 0 maps to 1 and makes the
        // sum of b vanish, so there the level itself is the gain.
        const Complex gain = blocks_dc ? c.level : c.level * (a[0] + a[1] + a[2]) / (b[0] + b[1] + b[2]);
        EXPECT_THAT(
            digital(c.analog, "mz", 0.5),
            near({sample(gain), sample(gain * b[1]), sample(gain * b[2]), sample(a[1]), sample(a[2])}, 3e-6))
            << c.analog;
    }
}

// The cutoff scales both the analog design and the sampling rate, so the digital filter should not
// depend on it. At zero frequency the response is the sum of b over the sum of a, and the check
// asks for equal sums, a gain of 1.
TEST(Bqad, DesignsKeepTheirGainInAnyUnitOfFrequency) {
    DesignBench bench;
    for (const double cutoff : {1e-6, 1.0, 1e6}) {
        bench.must("bqst", {"lp", "butt", 2, 0, 1 / cutoff});
        for (const char* method : {"bi", "si", "mz"}) {
            bench.must("bqad", {"lp", "lp", method, cutoff, 10, 1});
            const Rows c = bench.rows("LP.PRM");
            EXPECT_NEAR(c.at(1)[0] + c.at(2)[0] + c.at(3)[0], 1 + c.at(4)[0] + c.at(5)[0], 2e-6)
                << method << cutoff;
        }
    }
}

TEST(Bqad, FeedsIirTheFilterThatBqfrPredicts) {
    constexpr double rate = 8;
    Signal impulse(512);
    impulse[0] = {1, 0};
    List list;
    list.add("bqst", {"lp", "cheb", 5, 0.5, 1}).add("bqad", {"lp", "lp", "bi", 1, rate, 1});
    list.feed("x", {impulse});
    list.add("iir", {out("y"), in("x"), 1, "lp", 1}).tap();
    DesignBench bench;
    ASSERT_EQ(bench.run(list), Errors{});
    // A copy, so that it does not depend on the further runs that points() makes in the loop.
    const Signal response = bench.taps.at(0);

    for (const double frequency : {0.2, 0.7, 0.95, 1.2, 2.0}) {
        // Fourier sum of the measured impulse response at one frequency; it covers 512 samples, so
        // the tail beyond them must be negligible.
        Complex measured;
        for (int n = 0; n < std::ssize(response); ++n) {
            measured += wide(response[n]) * std::polar(1.0, -2 * pi * frequency * n / rate);
        }
        // Bin 1 of 3 lies at the symbol rate.
        const double warped = rate / pi * std::tan(pi * frequency / rate);
        // bqfr evaluates the analog file LP.DEV, so it is asked for the warped frequency: at 2 the
        // tangent is 1 and the analog frequency 8 / pi, about 2.546.
        const Sample predicted = bench.points("bqfr", {"lp", 3, 3, warped, 1, 0, 0, 1}).at(1);
        EXPECT_LT(std::abs(measured - wide(predicted)), 2e-5) << frequency;
    }
}

TEST(Bqad, NamesTheSectionThatItCannotTransform) {
    const std::string invalid = " has an invalid coefficient", unfit = " is not valid",
                      aliased = "; time sampling interval is too large";
    // The roots are -1 ± 4j. With an interval of 1 that is a turn of 4 radians per sample, more
    // than pi, so sampling cannot represent it. fast_pole has just the one pole at -1 + 4j.
    const std::string fast_pair = section("1", "0 0 1", "1 2 17");
    const std::string fast_pole = "1\n0 0 1\n0 1 1\n0\n0 0 0\n0 0 -4\n";
    const std::tuple<std::string, const char*, std::string> cases[] = {
        {section("0", "0 0 1", "1 1 1"), "bi", invalid},
        {section("1", "0 0 1", "1 1 0"), "bi", invalid},
        {section("1", "1 0 1", "0 1 1"), "bi", invalid},
        {section("1", "0 0 1", "0 0 1"), "bi", unfit},
        {section("1", "1 0 1", "1 1 1"), "ii", unfit},
        {section("1", "0 1 1", "0 1 2"), "ii", unfit},
        {section("1", "0 0 0", "1 2 17"), "mz", unfit},
        {fast_pair, "ii", aliased},
        {fast_pair, "si", aliased},
        {fast_pair, "mz", aliased},
        {fast_pole, "si", aliased},
        {section("1", "1 2 17", "1 1 1"), "mz", aliased},
    };
    for (const auto& [second, method, reason] : cases) {
        DesignBench bench;
        // The first section has the real poles -10 and -20 and passes with each method, so the
        // message must name section 2.
        bench.folder.write("IN.DEV", "2\n" + section("1", "0 0 1", "1 30 200") + second);
        EXPECT_EQ(bench.command("bqad", {"out", "in", method, 1, 1, 1}), Errors{Error::described}) << second;
        EXPECT_THAT(bench.log(), HasSubstr("Error: biquad #2" + reason + "\r\n"));
        // The count and the five coefficients of the first section are already in the file when
        // the second one fails.
        EXPECT_EQ(bench.rows("OUT.PRM").size(), 6);
    }
}

TEST(Bqad, ReportsABadKeywordAndADivisionByZero) {
    DesignBench bench;
    // The pole at s = 2 meets the bilinear rule at an interval of 1, where the denominator 2 / T +
    // a0 is 2 - 2 = 0.
    bench.folder.write("IN.DEV", "1\n" + section("1", "0 0 1", "0 1 -2"));
    EXPECT_EQ(bench.command("bqad", {"out", "in", "bi", 0, 1, 1}), Errors{Error::unexpected});
    // A symbol rate of 0 fails before the output is created. This check has to come before the
    // last command, which does leave a file.
    EXPECT_FALSE(bench.folder.exists("OUT.PRM"));
    EXPECT_EQ(bench.command("bqad", {"out", "in", "xx", 1, 1, 1}), Errors{Error::bad_option});
    EXPECT_EQ(bench.command("bqad", {"out", "in", "bi", 1, 1, 1}), Errors{Error::unexpected});
    // The section count was written before the division failed.
    EXPECT_EQ(bench.rows("OUT.PRM"), Rows{{1}});
}

}  // namespace
}  // namespace vorlan::test
