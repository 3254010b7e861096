/*
 * Checks the commands that compare, count, average, search and correlate signals, with and without
 * the serial mode. The fixture's helpers build a list, feed the input blocks, run it and return
 * the errors; the samples are then in `sim.taps` and the variables in `sim.watched`, which a
 * further run replaces. Results of several passes follow one another in `sim.watched`, so with
 * three variables the second pass begins at index 3. Many expected values are exact, because the
 * order and the precision of the rounding are part of what is checked.
 */
#include <cmath>
#include <complex>
#include <numbers>

#include "both_modes.h"

namespace vorlan::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Optional;

class Measurements : public InBothModes {
protected:
    using Arguments = std::function<std::vector<Arg>(Var reset)>;

    // Runs a command on block after block. It is to write the variables 0 to `results` - 1, which start
    // without a value and are watched after each execution.
    Errors measure(std::string_view mnemonic, int results, const Signals& blocks,
                   const Arguments& arguments) {
        List list = new_list();
        std::vector<Var> variables;
        // Made before `passes` adds anything to the list, because the argument lists below refer
        // to the results by the bare indexes 0, 1, 2 and so on.
        for (int i = 0; i < results; ++i) variables.push_back(list.empty_var("v" + std::to_string(i)));
        list.passes(static_cast<int>(blocks.size()), [&](Var reset) {
            list.feed("", blocks);
            list.add(mnemonic, arguments(reset)).tap();
            for (const Var& variable : variables) list.watch(variable);
        });
        return sim.run(list);
    }

    Errors berc(const Signals& blocks) {
        return measure("berc", 3, blocks,
                       [](Var reset) { return std::vector<Arg>{out(), in(), reset, 7.5, 0, 1, 2}; });
    }
    Errors powr(const Signals& blocks, double exponent, double root) {
        return measure("powr", 2, blocks,
                       [=](Var reset) { return std::vector<Arg>{in(), exponent, root, 0, 1, reset}; });
    }
    Errors extr(const Signals& blocks, const char* direction, const char* quantity) {
        return measure("extr", 3, blocks, [=](Var reset) {
            return std::vector<Arg>{in(), direction, quantity, reset, 0, 1, 2};
        });
    }

    // Runs a command with two inputs; it may write three variables.
    Errors compare(std::string_view mnemonic, const Signal& x, const Signal& y, std::vector<Arg> parameters) {
        List list = new_list();
        const Var variables[] = {list.empty_var("lag"), list.empty_var("peak"), list.empty_var("phase")};
        list.feed("x", {x});
        list.feed("y", {y});
        // Goes in front, so callers pass just what follows the two inputs. Where variables are
        // written, their indexes 0, 1 and 2 mean lag, peak and phase, in the order of their
        // creation above.
        parameters.insert(parameters.begin(), {out(), in("x"), in("y")});
        list.add(mnemonic, parameters).tap();
        for (const Var& variable : variables) list.watch(variable);
        return sim.run(list);
    }
    Errors corf(const Signal& x, const Signal& y, double rate = 1) {
        return compare("corf", x, y, {rate, 0, 1, 2});
    }
    Errors cort(const Signal& x, const Signal& y, double first_lag, double last_lag, double rate = 1) {
        return compare("cort", x, y, {first_lag, last_lag, rate, 0, 1, 2});
    }
};
RUN_IN_BOTH_MODES(Measurements);

TEST_P(Measurements, CmprFlagsEveryDifferenceInEitherPart) {
    // Compared as numbers, not as bit patterns: 0 equals -0, while one step above 1 and the
    // smallest denormal against 0 both count as different.
    const Signal x = {{1, 2}, {1, 2}, {1, 2}, {0, -0.0F}, {0, 0}};
    const Signal y = {{1, 2}, {std::nextafter(1.0F, 2.0F), 2}, {1, 3}, {-0.0F, 0}, {0, 1e-45F}};
    const Signal flags = real({0, 1, 1, 0, 1});
    Signal long_x, long_y, long_flags;
    // 4093 is odd, so a loop that takes the samples in groups of two, four or eight has a
    // remainder to deal with, and the pattern of five falls differently into such groups.
    for (int k = 0; k < 4093; ++k) {
        long_x.push_back(x[k % 5]);
        long_y.push_back(y[k % 5]);
        long_flags.push_back(flags[k % 5]);
    }
    EXPECT_EQ(compare("cmpr", long_x, long_y, {}), Errors{});
    EXPECT_EQ(sim.taps, Signals{long_flags});

    EXPECT_EQ(compare("cmpr", x, long_y, {}), Errors{Error::lengths_differ});
}

TEST_P(Measurements, BercAddsUpFlagsAndRoundsAfterEach) {
    EXPECT_EQ(berc({{}, real({0.5, 0.5}), {{1, 5}, {0, 5}, {0.5, 0}, {0.5, 0}}}), Errors{});
    // Halves round to even after each addition. The second block gives 0 + 0.5 = 0 twice, where a
    // sum rounded at the end would give 1. The third goes 1, 1, 1.5 = 2, 2.5 = 2, which makes 2
    // errors in 6 samples. Imaginary parts are ignored, and an empty block yields a ratio of 0,
    // not 0 / 0.
    EXPECT_EQ(sim.watched, (Values{0, 0, 0, 0, 2, 0, 2, 6, 1.0F / 3}));
    EXPECT_EQ(sim.joined_taps(), (Signal{{7.5, 0}, {7.5, 0}, {7.5, 1.0F / 3}}));
}

TEST_P(Measurements, BercCountsExactlyUpToThirtyTwoBits) {
    // The count reaches 2^30 + 1, then 2^30 + 2. The third block would make it 2^31 + 2, beyond a
    // signed 32-bit integer, and is reported.
    EXPECT_EQ(berc({real({0x1p30, 1}), real({1}), real({0x1p30})}), Errors{Error::unexpected});
    // Single precision has steps of 128 at this size, so the variable must hold the count in more
    // than that.
    EXPECT_EQ(sim.watched.at(3), 0x1p30 + 2);
}

TEST_P(Measurements, ResetsStartAfreshAndTakeNoNewPoolSlots) {
    // Eight slots are just enough for the four commands, as seven already fail. Both passes reset
    // them, so a reset that took new slots instead of using the old ones would overflow eight in
    // the second pass.
    for (const int pool_slots : {8, 7}) {
        List list = new_list();
        list.add("dim", {0, 0, 0, 0, pool_slots});
        const Var count = list.var("count"), unused = list.var("unused");
        const int c = count.index, u = unused.index;
        list.passes(2, [&](Var) {
            list.feed("x", {real({5, 5, 5}), real({1, 1})});
            list.add("berc", {out("rate"), in("x"), 1, 0, c, u, u}).watch(count);
            list.add("powr", {in("x"), 1, 0, u, c, 1}).watch(count);
            list.add("suma", {in("x"), 1, u, u, u, u, c}).watch(count);
            list.add("extr", {in("x"), "max", "i", 1, u, u, c}).watch(count);
        });
        if (pool_slots == 8) {
            EXPECT_EQ(sim.run(list), Errors{});
            // 15 is the sum of three fives, the next three values count three samples. Without the
            // reset, the second pass would show 17 and 5 for the first two.
            EXPECT_EQ(sim.watched, (Values{15, 3, 3, 3, 2, 2, 2, 2}));
        } else {
            EXPECT_EQ(sim.run(list), Errors{Error::pool_full});
        }
    }
}

TEST_P(Measurements, ContinuingNeedsAnEarlierExecution) {
    // Leaves out the reset argument, which counts as no reset. With 0 results nothing is watched,
    // and the errors alone matter.
    const auto without_reset = [&](const char* mnemonic, const std::vector<Arg>& arguments) {
        return measure(mnemonic, 0, Signals(1), [&](Var) { return arguments; });
    };
    EXPECT_EQ(without_reset("berc", {out(), in()}), Errors{never_reset()});
    EXPECT_EQ(without_reset("powr", {in()}), Errors{Error::no_state});
    EXPECT_EQ(without_reset("suma", {in()}), Errors{Error::no_state});
    EXPECT_EQ(without_reset("extr", {in(), "max", "i"}), Errors{Error::no_state});
}

TEST_P(Measurements, PowrDividesTheEnergyByAPowerOfTheCount) {
    const Signals blocks = {{}, {{3, 4}}, {{1, 0}, {0, -1}, {3, 0}}};
    // The total energy is 25 after the second block and 25 + 1 + 1 + 9 = 36 after the third, over
    // 4 samples. Exponent 1 with the root gives sqrt(36 / 4) = 3, exponent 2 without it 36 / 16 =
    // 2.25.
    EXPECT_EQ(powr(blocks, 0, 0), Errors{});
    EXPECT_EQ(sim.watched, (Values{0, 0, 25, 1, 36, 4}));
    powr(blocks, 1, 1);
    EXPECT_EQ(sim.watched, (Values{0, 0, 5, 1, 3, 4}));
    powr(blocks, 2, 0);
    EXPECT_EQ(sim.watched, (Values{0, 0, 25, 1, 2.25, 4}));

    // Rounded once for each sample: at 2^24 an energy of 1 is lost, but 1 + 1 is not.
    powr({{{4096, 0}, {1, 0}, {0, 1}, {1, 1}}}, 0, 0);
    EXPECT_EQ(sim.watched, (Values{0x1p24 + 2, 4}));

    EXPECT_EQ(powr(blocks, 3, 0), Errors{Error::bad_option});
    EXPECT_EQ(powr(blocks, -1, 0), Errors{Error::bad_option});
}

TEST_P(Measurements, SumaWritesOnlyTheCountForAnEmptyBlock) {
    const auto none = std::nullopt;
    EXPECT_EQ(measure("suma", 5, {{}, {{1, 0x1p24}, {2, 1}}, {{4, 1}}},
                      [](Var reset) { return std::vector<Arg>{in(), reset, 0, 1, 2, 3, 4}; }),
              Errors{});
    // Each row is one pass: both sums, both means, the count. The imaginary sum is rounded to
    // single precision after each addition, so 2^24 + 1 stays 2^24, in the third pass too, while
    // the means are double quotients.
    EXPECT_EQ(sim.watched, (Values{none, none, none, none, 0,  //
                                   3, 0x1p24, 1.5, 0x1p23, 2,  //
                                   7, 0x1p24, 7.0 / 3, 0x1p24 / 3, 3}));
}

TEST_P(Measurements, ExtrFindsTheFirstExtremumAndCountsItsRepeats) {
    EXPECT_EQ(extr({real({1, 3, 3, 2}), real({3}), real({3, 4})}, "max", "i"), Errors{});
    // Value, position and repeats, carried over from block to block. Positions start at 1 and
    // count the samples of earlier blocks: the 4 is number 4 + 1 + 2 = 7, and a new extremum sets
    // the repeats back to 1.
    EXPECT_EQ(sim.watched, (Values{3, 2, 2, 3, 2, 3, 4, 7, 1}));

    const Signal block = {{3, -4}, {2, -1}, {5, 0}, {2, -2}};
    const struct {
        const char *direction, *quantity;
        Values results;
    } cases[] = {{"MINIMUM", "I", {2, 2, 2}},
                 {"min", "q", {-4, 1, 1}},
                 {"minmax", "magsq", {25, 1, 2}},
                 {"max", "qi", {5, 3, 1}}};
    for (const auto& c : cases) {
        extr({block}, c.direction, c.quantity);
        EXPECT_EQ(sim.watched, c.results) << c.direction << ' ' << c.quantity;
    }

    EXPECT_EQ(extr({block}, "max", "mag"), Errors{Error::bad_option});
    EXPECT_EQ(extr({block}, "top", "i"), Errors{Error::bad_option});
}

TEST_P(Measurements, SnrGivesTheDeviationOfEachPartOfTheNoise) {
    List list = new_list();
    const Var sigma = list.empty_var("sigma");
    list.add("snr", {sigma.index, 1, 1, 1, 0}).watch(sigma);
    list.add("snr", {sigma.index, 3, 0.1, 4, 20}).watch(sigma);
    list.add("snr", {sigma.index, 1, 1, 0, 0});
    EXPECT_EQ(sim.run(list), Errors{Error::unexpected});
    // The deviation is factor * sqrt(energy / (2 * bits * ratio)): 20 dB is a ratio of 100, so the
    // divisor is 2 * 4 * 100 = 800. The energy arrives in single precision, hence 0.1F.
    EXPECT_EQ(sim.watched, (Values{std::sqrt(0.5), 3 * std::sqrt(double{0.1F} / 800)}));
}

using Complex = std::complex<double>;

Sample sample(Complex z) {
    return {to_single(z.real()), to_single(z.imag())};
}

// Direct transform without scaling, summed in double precision and rounded once per bin, so its
// own error stays far below the tolerance of 1e-5.
Signal spectrum(const std::vector<Complex>& x) {
    Signal bins;
    for (std::size_t k = 0; k < x.size(); ++k) {
        Complex sum;
        for (std::size_t m = 0; m < x.size(); ++m) {
            sum += x[m] * std::polar(1.0, -2 * std::numbers::pi * k * m / x.size());
        }
        bins.push_back(sample(sum));
    }
    return bins;
}

TEST_P(Measurements, CorfFindsACircularDelayAndAPhase) {
    const std::vector<Complex> sent = {{1, 2}, {-1, 0}, {0, 1}, {2, -1}, {0, 0}, {1, 1}, {-2, 0}, {1, 0}};
    std::vector<Complex> received(8);
    for (int m = 0; m < 8; ++m) received[(m + 3) % 8] = sent[m] * std::polar(1.0, 0.5);

    Signal expected;
    for (int lag = 0; lag < 8; ++lag) {
        Complex sum;
        for (int m = 0; m < 8; ++m) sum += received[(m + lag) % 8] * std::conj(sent[m]);
        expected.push_back(sample({std::abs(sum), std::arg(sum)}));
    }

    const auto about = [](double x) { return Optional(DoubleNear(x, 1e-5)); };
    EXPECT_EQ(corf(spectrum(received), spectrum(sent), 4), Errors{});
    EXPECT_THAT(sim.joined_taps(), near(expected, 1e-5));
    // The energy of `sent` is 5 + 1 + 1 + 5 + 0 + 2 + 4 + 1 = 19, which is the peak. The lag of 3
    // samples is divided by the rate of 4.
    EXPECT_THAT(sim.watched, ElementsAre(0.75, about(19), about(0.5)));
    corf(spectrum(sent), spectrum(received));
    // With the inputs exchanged the lag is -3, which is reported modulo the length as 5, not as a
    // negative number.
    EXPECT_THAT(sim.watched, ElementsAre(5, about(19), about(-0.5)));
}

TEST_P(Measurements, CortPutsTheNegativeLagsLast) {
    // By hand, from lag -2 to 1: -3j, -7j, -j, 2j.
    const Signal x = real({1, 2}), y = {{0, -1}, {0, 1}, {0, 3}};
    constexpr float right_angle = std::numbers::pi_v<float> / 2;
    // A lag moves x against the conjugate of y: at -1, x[0] meets y[1] and x[1] meets y[2], so 1 *
    // -j + 2 * -3j = -7j. Each sample holds the magnitude and the phase.
    const Sample at_m2{3, -right_angle}, at_m1{7, -right_angle}, at_0{1, -right_angle}, at_1{2, right_angle};

    EXPECT_EQ(cort(x, y, -2, 2, 4), Errors{});
    EXPECT_EQ(sim.joined_taps(), (Signal{at_0, at_1, {0, 0}, at_m2, at_m1}));
    EXPECT_EQ(sim.watched, (Values{-0.25, 7, -right_angle}));
    cort(x, y, 1, 1);
    EXPECT_EQ(sim.joined_taps(), Signal{at_1});
    cort(x, y, -3, -2);
    EXPECT_EQ(sim.joined_taps(), (Signal{{0, 0}, at_m2}));

    cort(real({1}), real({2, 0, 2}), -2, 2);  // a tie between the lags 0 and -2
    // Lag 0 wins the tie although the range begins at -2.
    EXPECT_EQ(sim.watched, (Values{0, 2, 0}));
    cort(real({0x1p24, 1, 1}), real({1, 1, 1}), 0, 0);  // rounded after each term
    // One rounding at the end would give 2^24 + 2 instead.
    EXPECT_EQ(sim.watched, (Values{0, 0x1p24, 0}));
}

TEST_P(Measurements, CortSeeksThePeakAmongLagsThatDoNotFitTheOutput) {
    // There are 65,536 lags for an output of 4096 samples. The negative ones come after 32,768
    // others, so the peak at -2 lies outside the output and is still found, without an error.
    EXPECT_EQ(cort(real({1}), real({1, 0, 5}), -32768, 32767), Errors{});
    EXPECT_EQ(sim.joined_taps().size(), 4096);
    EXPECT_EQ(sim.watched, (Values{-2, 5, 0}));
}

TEST_P(Measurements, CorrelationOfNothingIsZeroAndBadInputsAreRefused) {
    const Signal x = real({1, 2, 3});
    const auto expect_nothing = [&](const Errors& errors) {
        EXPECT_EQ(errors, Errors{});
        EXPECT_EQ(sim.taps, Signals(1));
        EXPECT_EQ(sim.watched, (Values{0, 0, 0}));
    };
    expect_nothing(corf({}, {}));
    // With an empty input `cort` accepts a rate of 0, which it refuses below for real data; `corf`
    // refuses it even for empty inputs.
    expect_nothing(cort(x, {}, -1, 1, 0));
    expect_nothing(cort(x, x, 5, 2));

    EXPECT_EQ(corf(x, real({1, 2})), Errors{Error::lengths_differ});
    EXPECT_EQ(corf(x, x), Errors{Error::not_power_of_two});
    EXPECT_EQ(corf({}, {}, 0), Errors{Error::unexpected});
    EXPECT_EQ(cort(x, x, 0, 1, 0), Errors{Error::unexpected});
}

}  // namespace
}  // namespace vorlan::test
