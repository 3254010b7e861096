/*
 * Checks the commands that move samples: shifts within a block, delays of a spectrum, delays and
 * sliding sums that go on from block to block, upsampling, and feedback from a later command.
 * Expected outputs are written out by hand or computed here by the plain definition. Where a
 * command keeps state, `first` or a pass flag resets it in the first pass, while a constant 1
 * resets it in each pass and so cuts the link between blocks.
 */
#include <complex>
#include <random>

#include "both_modes.h"
#include "engine/math.h"

namespace vorlan::test {
namespace {

using Shifts = InBothModes;
RUN_IN_BOTH_MODES(Shifts);

TEST_P(Shifts, ShiftsLinearlyCircularlyAndInTransformOrder) {
    const struct {
        double shift;
        int circular, fft_order;
        std::vector<float> expected;
    } cases[] = {
        {2, 0, 0, {0, 0, 1, 2, 3}},       {-2, 0, 0, {3, 4, 5, 0, 0}},  {1e9, 0, 0, {0, 0, 0, 0, 0}},
        {-7, 0, 0, {0, 0, 0, 0, 0}},      {2.5, 0, 0, {0, 0, 1, 2, 3}}, {2, 1, 1, {4, 5, 1, 2, 3}},
        {-100001, 1, 0, {2, 3, 4, 5, 1}}, {1, 0, 1, {5, 1, 2, 0, 4}},   {-1, 0, 1, {2, 3, 0, 5, 1}},
        {1, 0, 1, {4, 1, 0, 3}},          {-3, 0, 1, {0, 0, 2, 0}},     {1, 1, 0, {}},
    };
    for (const auto& [shift, circular, fft_order, expected] : cases) {
        Signal x = real({1, 2, 3, 4, 5});
        x.resize(expected.size());
        EXPECT_EQ(output("shft", {shift, circular, fft_order}, x), real(expected)) << shift;
    }
}

TEST_P(Shifts, DelaysASpectrumByEachBinsSignedFrequency) {
    const double tau = 0.75;
    for (const int n : {0, 1, 5, 8}) {
        Signal expected;
        for (int k = 0; k < n; ++k) {
            const int f = 2 * k < n ? k : k - n;
            const std::complex factor =
                2 * k == n ? std::cos(pi * tau) : std::polar(1.0, -2 * pi * f * tau / n);
            const std::complex y = factor * std::complex(1.0, 2.0);
            expected.push_back({to_single(y.real()), to_single(y.imag())});
        }
        EXPECT_THAT(output("dlya", {3, 0.25}, Signal(n, {1, 2})), near(expected, 1e-6)) << n;
    }
}

TEST_P(Shifts, DelaysAcrossBlocksOfAnyLength) {
    EXPECT_EQ(outputs("dlyd", {-2, first}, {real({1, 2, 3}), {}, {{4, -4}}, real({5, 6, 7, 8, 9})}),
              (Signals{real({0, 0, 1}), {}, real({2}), {{3, 0}, {4, -4}, {5, 0}, {6, 0}, {7, 0}}}));
    EXPECT_EQ(outputs("dlyd", {1, 1}, {real({1, 2}), real({3, 4})}), (Signals{real({0, 1}), real({0, 3})}));
}

TEST_P(Shifts, SumsAndAveragesAWindow) {
    const Signal x = real({1, 2, 3, 4});
    EXPECT_EQ(output("summ", {0, 3, 1, 0}, x), real({1, 3, 6, 9}));
    // Divides by the full length of 3 even while the window is still filling.
    EXPECT_EQ(output("summ", {0, 3, 1, 1}, x), real({1.0F / 3, 1, 2, 3}));
    // With a first argument of 1 the window starts with the end of the block, as if that came
    // before it: 3 + 4 + 1 = 8. The next block continues with 3 + 4 + 10 = 17.
    EXPECT_EQ(outputs("summ", {1, 3, first}, {x, real({10})}), (Signals{real({8, 7, 6, 9}), real({17})}));
    // A block shorter than the window is repeated backwards: four ones and three tens make 34.
    EXPECT_EQ(output("summ", {1, 7, 1}, real({1, 10})), real({34, 43}));
    EXPECT_EQ(outputs("summ", {1, 3, first}, {{}, real({5})}), (Signals{{}, real({5})}));
}

TEST_P(Shifts, AddsTheWindowInTheOrderOfItsRows) {
    std::mt19937 generator(1);
    std::normal_distribution<float> noise;
    Signals blocks;
    Signal window(13), expected;
    for (const int length : {5, 1, 40, 6, 13}) {
        for (Sample& x : blocks.emplace_back(length)) {
            // The window is a ring, and the index must be taken before `expected` grows.
            window[expected.size() % window.size()] = x = {noise(generator), noise(generator)};
            Sample& sum = expected.emplace_back();
            // Added from row 0, not from the oldest sample. In single precision another order can
            // change the last bits, and the comparison below is exact.
            for (const Sample& row : window) sum = {sum.re + row.re, sum.im + row.im};
        }
    }
    outputs("summ", {0, window.size(), first}, blocks);
    EXPECT_EQ(sim.joined_taps(), expected);
}

TEST_P(Shifts, UpsamplesWithAnOffsetBetweenIAndQ) {
    const Signal x = {{1, 2}, {3, 4}};
    EXPECT_EQ(output("tmbs", {3, 0, 4}, x), (Signal{{1, 4}, {1, 2}, {1, 2}, {3, 2}, {3, 4}, {3, 4}}));
    EXPECT_EQ(output("tmbs", {3, 1, -2}, x), (Signal{{0, 2}, {0, 0}, {1, 0}, {0, 4}, {0, 0}, {3, 0}}));
    EXPECT_EQ(outputs("tmbs", {3, 0, 1}, {Signal{}}), Signals(1));
}

TEST_P(Shifts, FeedsBackWhatALaterCommandProduces) {
    List list = new_list();
    list.passes(3, [&](Var first_pass) {
        // In the first pass "later" has not been written yet, so the start value (1, -3) is put
        // out in its place.
        list.add("fbd", {out(), in("later"), first_pass, 1, -3}).tap();
        list.add("gain", {out("later"), in(), 2});
    });
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.joined_taps(), (Signal{{1, -3}, {2, -6}, {4, -12}}));
}

TEST_P(Shifts, RefusesBadLengths) {
    const Signals x = {Signal(1000)};
    outputs("dlyd", {0.5, 1}, x, {Error::value_out_of_range});
    outputs("dlyd", {32767, 1}, x, {Error::state_size});
    outputs("dlyd", {2, 0}, x, {never_reset()});
    outputs("summ", {0, 0, 1}, x, {Error::bad_window_length});
    outputs("summ", {0, 2, 0}, x, {never_reset()});
    outputs("tmbs", {5}, x, {Error::output_too_long});
    outputs("tmbs", {0}, x, {Error::value_out_of_range});
}

TEST_P(Shifts, ADelayChangedWithoutAResetIsReported) {
    for (const int later : {1, 3}) {
        List list = new_list();
        const Var delay = list.var("delay", 2);
        list.passes(2, [&](Var first_pass) {
            list.feed("", {real({50, 60}), real({70})});
            // The change comes after the command, so the first pass still runs with 2. A smaller
            // delay is reported just like a larger one.
            list.add("dlyd", {out(), in(), delay, first_pass}).let(delay, later);
        });
        EXPECT_EQ(sim.run(list), Errors{Error::state_too_small});
    }
}

}  // namespace
}  // namespace vorlan::test
