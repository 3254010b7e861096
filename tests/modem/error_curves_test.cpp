/*
 * Checks the commands that compute error probabilities against formulas and integrals worked out
 * here. Theory runs tber and tder, which need only a modulation and a range in decibels, while
 * SemiAnalytic runs qa, which also takes received and sent symbols and a constellation file. A
 * curve is an array whose real parts are the abscissas in dB and whose imaginary parts are the
 * probabilities. expect_curve() compares such a curve with an exact function of the linear ratio.
 */
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "both_modes.h"
#include "constellations.h"

namespace vorlan::test {
namespace {

using std::numbers::pi;

// Expects probabilities within a relative tolerance of a function of the ratio on the abscissa.
void expect_curve(const Signal& curve, const std::function<double(double)>& exact, double tolerance) {
    // Without this, an empty curve would pass, since the loop would check nothing.
    EXPECT_FALSE(curve.empty());
    for (const Sample& point : curve) {
        // The quotient is compared with 1 because the probabilities span many powers of ten, where
        // one absolute tolerance would let small values pass unchecked.
        EXPECT_NEAR(point.im / exact(from_db(point.re)), 1, tolerance) << "at " << point.re << " dB";
    }
}

// Clears the probabilities, so that the abscissas can be compared with real() or counted.
Signal abscissas(Signal curve) {
    for (Sample& point : curve) point.im = 0;
    return curve;
}

class Theory : public InBothModes {
protected:
    // Puts the output in front and returns the errors, for tests that expect a refusal; curve() is
    // for requests that must succeed.
    Errors run(std::string_view mnemonic, std::vector<Arg> parameters) {
        parameters.insert(parameters.begin(), out());
        List list = new_list();
        list.add(mnemonic, parameters).tap();
        return sim.run(list);
    }
    Signal curve(std::string_view mnemonic, const std::vector<Arg>& parameters) {
        EXPECT_EQ(run(mnemonic, parameters), Errors{});
        return sim.joined_taps();
    }
};
RUN_IN_BOTH_MODES(Theory);

// The probability that noise turns a unit vector by more than pi / M: the density of its phase, summed.
double psk_symbol_errors(int m, double es_n0) {
    constexpr int panels = 20000;
    // Midpoint rule over one side only, from pi / m to pi. The density is symmetric, so its factor
    // 1 / (2 pi) becomes the 1 / pi in the result.
    const double width = (pi - pi / m) / panels;
    double sum = 0;
    for (int k = 0; k < panels; ++k) {
        const double along = std::sqrt(es_n0) * std::cos(pi / m + (k + 0.5) * width);
        // `along` squared is at most es_n0, so joining the two exponents keeps the exponential at
        // 1 or less, where separate factors could overflow.
        sum += std::exp(-es_n0) + std::sqrt(pi) * along * std::exp(along * along - es_n0) * std::erfc(-along);
    }
    return sum * width / pi;
}

// Pawula's integral for differential detection in its second form, whose integrand has no pole.
double dpsk_symbol_errors(int m, double es_n0) {
    constexpr int panels = 20000;
    const double width = (pi - pi / m) / panels;
    double sum = 0;
    for (int k = 0; k < panels; ++k) {
        // The denominator never falls below sin²(pi / m). For m = 2 the integrand is the constant
        // exp(-es_n0) over half of the range, which gives the known exp(-es_n0) / 2.
        sum += std::exp(-es_n0 * std::pow(std::sin(pi / m), 2) /
                        (1 + std::cos(pi / m) * std::cos((k + 0.5) * width)));
    }
    return sum * width / pi;
}

TEST_P(Theory, CurvesMatchTheirFormulasOnBothAxesForSymbolsAndBits) {
    // For m = 2 this is the tail at sqrt(2 g), the exact result for two opposite levels.
    const auto pam = [](int m, double g) {
        return (2 - 2.0 / m) * gaussian_tail(std::sqrt(6 * g / (m * m - 1)));
    };
    // Adds the tails beyond both sector edges. For m = 2 the edges coincide and the sum is twice
    // the true value, so tber and tder differ there by design of the formulas.
    const auto bound = [](int m, double g) { return 2 * gaussian_tail(std::sqrt(2 * g) * std::sin(pi / m)); };
    const struct {
        const char *mnemonic, *type;
        std::vector<int> sizes;
        double (*symbol_errors)(int m, double es_n0);
    } families[] = {{"tber", "1d", {2, 8, 256}, pam},
                    {"tber", "Q", {4, 64}, qam_symbol_errors},
                    {"tber", "m", {2, 8}, bound},
                    {"tder", "Coh", {2, 4, 16}, psk_symbol_errors},
                    {"tder", "diff", {2, 4, 8}, dpsk_symbol_errors}};

    for (const auto& f : families) {
        for (const int m : f.sizes) {
            SCOPED_TRACE(std::string(f.type) + " " + std::to_string(m));
            const double bits = std::log2(m);
            // The first letter chooses what is counted, the second the abscissa. Here bit errors
            // are drawn over Es/N0, so the symbol error rate is divided by the bits; below, symbol
            // errors are drawn over Eb/N0, so the abscissa is multiplied by them.
            expect_curve(
                curve(f.mnemonic, {f.type, m, "B", "s", 0, 12, 3}),
                [&](double es_n0) { return f.symbol_errors(m, es_n0) / bits; }, tail_accuracy);
            expect_curve(
                curve(f.mnemonic, {f.type, m, "s", "B", 0, 12, 3}),
                [&](double eb_n0) { return f.symbol_errors(m, bits * eb_n0); }, tail_accuracy);
        }
    }
}

// Worked out separately, one rounding step at a time.
TEST_P(Theory, EveryRoundingStepCounts) {
    // A curve of one point, at 13 dB. 24 is neither a square nor a power of two, so the root and
    // the logarithm are both inexact and have to be rounded.
    const auto probability = [&](const char* mnemonic, const char* type) {
        return curve(mnemonic, {type, 24, "b", "b", 13, 13, 1}).at(0).im;
    };
    // Compared exactly: a changed order of operations or a wider intermediate type can fail here
    // while staying well inside the tolerance of the other tests.
    EXPECT_EQ(probability("tber", "1d"), 0.0686285794F);
    EXPECT_EQ(probability("tber", "q"), 0.000191950632F);
    EXPECT_EQ(probability("tber", "m"), 0.0169322174F);
    EXPECT_EQ(probability("tder", "coh"), 0.0168967564F);
    EXPECT_EQ(probability("tder", "diff"), 0.0461342856F);
}

// Gauss-Legendre quadrature of order 12 on each of 64 equal panels, in double: far finer than any row of the
// program's own table. The nodes are the roots of the Legendre polynomial, found by Newton's method.
double quadrature(const std::function<double(double)>& f, double left, double right) {
    constexpr int order = 12, panels = 64;
    // Worked out once, at the first call, and then shared by all calls.
    static const auto rule = [] {
        std::array<std::pair<double, double>, order> nodes;  // (node, weight) on [-1, 1]
        for (int i = 0; i < order; ++i) {
            // The usual starting guess for root i, close enough for Newton's method to reach that
            // root and not a neighbour.
            double x = std::cos(pi * (i + 0.75) / (order + 0.5)), slope = 0;
            for (int iteration = 0; iteration < 8; ++iteration) {
                double p = x, below = 1;  // P(order) and P(order - 1) at x
                // The three-term recurrence. The new value is computed from the old p and `below`
                // before exchange() moves p down.
                for (int n = 2; n <= order; ++n)
                    below = std::exchange(p, ((2 * n - 1) * x * p - (n - 1) * below) / n);
                // The derivative follows from the last two polynomials. The divisor is not 0,
                // because the roots lie strictly between -1 and 1.
                slope = order * (x * p - below) / (x * x - 1);
                x -= p / slope;
            }
            // The slope dates from just before the last correction, which is negligible by then.
            nodes[i] = {x, 2 / ((1 - x * x) * slope * slope)};
        }
        return nodes;
    }();
    const double half_width = (right - left) / (2 * panels);
    double sum = 0;
    for (int panel = 0; panel < panels; ++panel) {
        const double middle = left + (2 * panel + 1) * half_width;
        // Maps [-1, 1] onto the panel. The nodes lie strictly inside, so f is never asked for its
        // value at a limit of the integral.
        for (const auto& [node, weight] : rule) sum += weight * f(middle + half_width * node);
    }
    return sum * half_width;
}

// The two integrals that tder stands for, with exact constants.
double coherent_psk_integral(int m, double es_n0) {
    const double k = es_n0 * std::pow(std::sin(pi / m), 2);
    // At -pi / 2 the cosine is 0 and the quotient would have no finite value; the quadrature never
    // evaluates that point.
    return quadrature([&](double theta) { return std::exp(-k / std::pow(std::cos(theta), 2)); }, -pi / 2,
                      pi / 2 - pi / m) /
           pi;
}

double differential_psk_integral(int m, double es_n0) {
    const double c = std::cos(pi / m);
    return std::sin(pi / m) / pi *
           quadrature(
               [&](double theta) {
                   // For large m, u gets small near theta = 0: with m = 64 it is only about
                   // 0.0012. The integrand then has a narrow peak, which the many panels have to
                   // resolve.
                   const double u = 1 - c * std::cos(theta);
                   return std::exp(-es_n0 * u) / u;
               },
               0, pi / 2);
}

// Every point of the curves that an engineer draws, against the integral that it stands for. Where the
// integral lies below the smallest normal single-precision number, only its size is checked.
TEST(Tder, HoldsItsToleranceAtEveryPoint) {
    const struct {
        const char* type;
        int smallest_m;
        double (*integral)(int m, double es_n0);
    } families[] = {{"coh", 2, coherent_psk_integral}, {"diff", 4, differential_psk_integral}};
    constexpr float normal = std::numeric_limits<float>::min();

    Simulation sim;
    for (const auto& f : families) {
        for (int m = f.smallest_m; m <= 64; m *= 2) {
            List list;
            list.add("tder", {out(), f.type, m, "s", "s", -5, 30, 0.05}).tap();
            ASSERT_EQ(sim.run(list), Errors{});
            const Signal points = sim.joined_taps();
            // 35 dB in steps of 0.05 are 700 steps, and both ends belong to the curve.
            EXPECT_EQ(points.size(), 701);
            for (const Sample& point : points) {
                // Uses the abscissa that was given out, so that its accumulated rounding is not
                // counted as an error of the probability.
                const double exact = f.integral(m, from_db(point.re));
                const auto where = [&] {
                    return std::string(f.type) + " " + std::to_string(m) + " at " + std::to_string(point.re);
                };
                if (exact < normal) {
                    EXPECT_LE(point.im, normal) << where();
                } else {
                    EXPECT_NEAR(point.im / exact, 1, 1e-3) << where();
                }
            }
        }
    }
}

TEST_P(Theory, FarOutTheIntegralsVanishWithoutAFault) {
    for (const char* type : {"coh", "diff"}) {
        for (const int m : {2, 3, 8}) {
            // At 40 dB the ratio is 10000, and even for m = 8 the exponentials are too small for
            // double precision. The last of the 105 points must therefore be exactly 0. The
            // comparison with 0 also catches NaN.
            const Signal points = curve("tder", {type, m, "s", "s", 14, 40, 0.25});
            for (const Sample& point : points) EXPECT_GE(point.im, 0) << type << m << " at " << point.re;
            EXPECT_EQ(points.at(104), (Sample{40, 0}));
        }
    }
}

TEST_P(Theory, TheAbscissaAccumulatesInSinglePrecision) {
    const auto range = [&](double from, double to, double step) {
        return abscissas(curve("tber", {"m", 4, "s", "s", from, to, step}));
    };
    // A negative step runs downwards, and a step that leads away from the end gives an empty
    // curve, not an error.
    EXPECT_EQ(range(10, 0, -5), real({10, 5, 0}));
    EXPECT_EQ(range(10, 0, 1), Signal{});
    EXPECT_EQ(range(0, 1, 0.1).size(), 10);  // ten steps of 0.1 pass 1
    // Steps of 1/256 are exact in binary, so this fills the longest output, 4096 points. One step
    // more is refused in the next test.
    EXPECT_EQ(range(0, 4095 / 256.0, 1 / 256.0).size(), 4096);
}

TEST_P(Theory, RefusesBadRequests) {
    EXPECT_EQ(run("tber", {"m", 4, "s", "s", 0, 16, 1 / 256.0}), Errors{Error::output_too_long});
    // A step of 0 never reaches the end and is caught by the limit on the output.
    EXPECT_EQ(run("tder", {"diff", 2, "s", "s", 0, 1, 0}), Errors{Error::output_too_long});
    // Each command knows only its own types: "coh" belongs to tder and "m" to tber.
    EXPECT_EQ(run("tber", {"coh", 4, "s", "s", 0, 1, 1}), Errors{Error::unknown_name});
    EXPECT_EQ(run("tder", {"m", 4, "s", "s", 0, 1, 1}), Errors{Error::unknown_name});
    EXPECT_EQ(run("tber", {"q", 1, "s", "s", 0, 1, 1}), Errors{Error::bad_option});
}

// Holds the request in members, so that a test changes only what it is about and leaves the rest
// at a valid default.
class SemiAnalytic : public InBothModes {
protected:
    // Runs qa twice, loading and then restoring, and expects the same of both executions.
    Errors run(const char* mode, const Signal& points, const Signal& received, const Signal& sent) {
        // The file is written anew for each run, because the first pass loads the constellation
        // from it.
        sim.folder.write("POINTS.PRM", constellation_file(points));
        List list = new_list();
        const Var wrong_side = list.empty_var("wrong");
        // `load` is 1 in the first pass and 0 in the second, which has to do with the saved state.
        list.passes(2, [&](Var load) {
            list.feed("received", {received, received});
            list.feed("sent", {sent, sent});
            list.add("qa", {out(), in("received"), in("sent"), load, "points", energy, 4, 0.25, axis,
                            first_db, last_db, step_db, unit, mode, bits, wrong_side.index});
            list.tap();
            list.watch(wrong_side);
        });
        const Errors errors = sim.run(list);
        // After an error, `curve` and `crossings` still hold the results of the last run that
        // succeeded.
        if (errors.empty()) {
            curve = sim.taps.at(0);
            crossings = sim.watched.at(0);
            EXPECT_EQ(sim.taps.at(1), curve);
            EXPECT_EQ(sim.watched.at(1), crossings);
        }
        return errors;
    }

    // With an energy of 2, the noise has the deviation 1 / sqrt(Es/N0).
    void expect(const std::function<double(double per_sigma)>& exact) {
        expect_curve(
            curve, [&](double es_n0) { return exact(std::sqrt(es_n0)); }, tail_accuracy);
    }

    double energy = 2, first_db = 0, last_db = 12, step_db = 6, bits = 0;
    const char *axis = "s", *unit = "s";
    const Signal grid = {{1, 3}, {-3, -1}, {3, 1}, {-1, 1}};  // I from -3 to 3, Q from -1 to 3

    Signal curve;
    std::optional<double> crossings;
};
RUN_IN_BOTH_MODES(SemiAnalytic);

TEST_P(SemiAnalytic, OuterLevelsHaveOneBoundaryAndInnerLevelsTwo) {
    const auto q = gaussian_tail;
    const Signal sent = {{-3, 1}, {-1, -1}, {3, 1}};
    const Signal received = {{-2.5, 1}, {-1.25, -1.5}, {3.5, 1}};
    EXPECT_EQ(run("I", grid, received, sent), Errors{});
    EXPECT_EQ(abscissas(curve), real({0, 6, 12}));
    EXPECT_EQ(crossings, 0);
    expect([&](double r) { return (q(0.5 * r) + q(0.75 * r) + q(1.25 * r) + q(1.5 * r)) / 3; });

    run("q", grid, received, sent);
    // On Q the levels are -1, 1 and 3, so here 1 is an inner level: two symbols lie at distance 1
    // from both boundaries, and the third at 1.5 from its only one.
    expect([&](double r) { return (4 * q(r) + q(1.5 * r)) / 3; });

    run("p", grid, {{-2.5, 1}}, {{-3, 1}});
    // A point is right only if both axes are, so the probabilities of being right are multiplied.
    expect([&](double r) { return 1 - (1 - q(0.5 * r)) * (1 - 2 * q(r)); });
}

TEST_P(SemiAnalytic, CountsEachCrossedBoundaryOnce) {
    run("p", grid, {{1.5, 0.5}, {2, 0}}, {{3, -1}, {3, -1}});  // beyond both boundaries, and on both
    EXPECT_EQ(crossings, 2);
    // The first symbol lies 0.5 beyond both boundaries and is right with the probability of the
    // tail squared. The second lies on both, is right in one case out of four, and adds 0.75.
    expect([](double r) { return (1 - std::pow(gaussian_tail(0.5 * r), 2) + 0.75) / 2; });
}

TEST_P(SemiAnalytic, SectorsKeepTheirNumberWhenTheExtentIsRestored) {
    // The sent symbols are given as numbers, not as points. Symbol 1 lies in the second quadrant
    // and symbol 3 in the fourth, so the axes are the boundaries and each coordinate is a
    // distance.
    EXPECT_EQ(run("m", psk(4), {{-2, 0.5}, {1, -1}}, real({1, 3})), Errors{});
    expect(
        [](double r) { return (gaussian_tail(2 * r) + gaussian_tail(0.5 * r) + 2 * gaussian_tail(r)) / 2; });
}

TEST_P(SemiAnalytic, TakesAFullBlockOfEightBitSymbols) {
    const Signal points = square_qam(16);
    Signal block;
    while (block.size() < 4096) block.insert(block.end(), points.begin(), points.end());
    // The mean energy of this constellation, 2 · (256 - 1) / 3. The qam formula holds only if the
    // noise is scaled by it.
    energy = 170;
    bits = 8;
    axis = unit = "B";
    EXPECT_EQ(run("p", points, block, block), Errors{});
    expect_curve(
        curve, [](double eb_n0) { return qam_symbol_errors(256, 8 * eb_n0) / 8; }, tail_accuracy);
}

TEST_P(SemiAnalytic, GivesNoPointsOrAsManyAsFit) {
    // With nothing received, qa succeeds without looking at the mode, the empty constellation or
    // the unequal lengths.
    EXPECT_EQ(run("unread", {}, {}, real({1})), Errors{});
    EXPECT_EQ(curve, Signal{});
    EXPECT_EQ(crossings, std::nullopt);

    // 0 to 12 dB in steps of 0.001 would be 12001 points. qa stops at 4096, where tber refuses the
    // request.
    step_db = 1e-3;
    EXPECT_EQ(run("i", grid, real({0}), real({3})), Errors{});
    EXPECT_EQ(curve.size(), 4096);

    first_db = 13;
    EXPECT_EQ(run("i", grid, real({0}), real({3})), Errors{});
    EXPECT_EQ(curve, Signal{});
    // The result is 0 rather than missing, although the received 0 lies beyond the boundary at 2.
    EXPECT_EQ(crossings, 0);
}

TEST_P(SemiAnalytic, RefusesBadRequests) {
    const Signal one = real({1});
    EXPECT_EQ(run("i", grid, one, real({1, 1})), Errors{Error::lengths_differ});
    EXPECT_EQ(run("i", {}, one, one), Errors{Error::file_failed});
    EXPECT_EQ(run("iq", grid, one, one), Errors{Error::unknown_name});

    // Puts the good value back afterwards, so that each bad value is tried alone.
    const auto expect_refused = [&](auto& parameter, auto value) {
        const auto good = std::exchange(parameter, value);
        EXPECT_EQ(run("i", grid, one, one), Errors{Error::bad_option}) << value;
        parameter = good;
    };
    // Starting at 1 matters for the step of 1e-9: in single precision 1 + 1e-9 is 1 again, while a
    // start at 0 would move.
    first_db = 1;
    for (const double stuck : {0.0, -1.0, 1e-9}) expect_refused(step_db, stuck);
    expect_refused(energy, 0);
    expect_refused(axis, "b");  // with 0 bits in a symbol
    expect_refused(unit, "b");
}

}  // namespace
}  // namespace vorlan::test
