/*
 * Checks the commands that work on single control values, one per pass, where a value may be
 * missing. Most tests go through respond(), which feeds a reset and an input in each pass and
 * collects the main output and a side output. The expected lists show what a missing sample does
 * to the output, to the state and to the side variable. The phase-locked loop at the end joins
 * several of these commands with array commands in one feedback loop.
 */
#include <cmath>

#include "both_modes.h"
#include "engine/math.h"

namespace vorlan::test {
namespace {

// Stands for a missing sample, both in what is fed and in what is expected.
constexpr std::nullopt_t none = std::nullopt;

// The tests pass `reset` and `side` as parameters before any list exists, so both are fixed
// indices, 0 and 1.
class ControlSignals : public InBothModes {
protected:
    // The outputs of a command with one input. `reset` follows `resets` and then stays 0; what the command
    // writes to the variable `side` is left in `sides`.
    Values respond(const char* mnemonic, std::vector<Arg> parameters, const Values& inputs,
                   Values resets = {1}, const Errors& expected = {}) {
        // "reset" and "side" must be declared first and in this order, or they would not get the
        // indices that the members below assume.
        List list = new_list();
        list.var("reset");
        // 99 stays visible in `sides` until the command writes there, which tells "not written"
        // from "written as 0".
        list.var("side", 99);
        const Var x = list.var("x"), y = list.var("y");
        parameters.insert(parameters.begin(), {y.index, x.index});
        // The default {1} becomes 1, 0, 0 and so on: a reset in the first pass only. An empty list
        // means that the command is never reset.
        resets.resize(inputs.size(), 0);
        list.passes(static_cast<int>(inputs.size()), [&](Var) {
            list.feed(reset, resets);
            list.feed(x, inputs);
            list.add(mnemonic, parameters).watch(y);
            list.watch(side);
        });
        EXPECT_EQ(sim.run(list), expected) << mnemonic;

        Values results;
        sides.clear();
        // Each pass watches y and then side, so even positions are outputs and odd ones are side
        // values.
        for (std::size_t i = 0; i < sim.watched.size(); ++i)
            (i % 2 ? sides : results).push_back(sim.watched[i]);
        return results;
    }

    const Var reset = {0, "dnr"}, side = {1, "dnr"};
    Values sides;
};
RUN_IN_BOTH_MODES(ControlSignals);

TEST_P(ControlSignals, AccumulatesGroupsOfSamples) {
    // Missing samples do not count towards the group of 3: 1 + 2 + 3 comes out in the fourth pass.
    // The side variable is 1 exactly when a sum is given.
    EXPECT_EQ(respond("accm", {3, reset, side.index}, {1, 2, none, 3, 4, 5, 6}),
              (Values{none, none, none, 6, none, none, 15}));
    EXPECT_EQ(sides, (Values{0, 0, 0, 1, 0, 0, 1}));

    // A later reset gives out the partial sum, unless its own sample is a whole group.
    EXPECT_EQ(
        respond("accm", {3, reset, side.index}, {1, 2, 5, 6, 7, 8, none, none}, {1, 0, 1, 0, 0, 0, 1, 1}),
        (Values{none, none, 3, none, 18, none, 8, 0}));
    EXPECT_EQ(sides, (Values{0, 0, 1, 0, 1, 0, 1, 1}));
    // A group length of 0 acts like 1, and the reset in the second pass gives 2 rather than a
    // partial sum.
    EXPECT_EQ(respond("accm", {0, reset, side.index}, {1, 2, 3}, {1, 1}), (Values{1, 2, 3}));
}

// Input and output are the same variable. In the second pass the old sum 1 is written over the
// sample 20, so the sample has to be read first: the next sum is 20 + 300 = 320.
TEST_P(ControlSignals, AccumulatesInPlaceThroughAReset) {
    List list = new_list();
    const Var x = list.var("x"), restart = list.var("restart"), ready = list.var("ready");
    list.passes(3, [&](Var) {
        list.feed(restart, {1, 1, 0});
        list.feed(x, {1, 20, 300});
        list.add("accm", {x.index, x.index, 2, restart, ready.index}).watch(x);
    });
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.watched, (Values{none, 1, 320}));
}

// The integrator starts at 1 and gives 1 + 0.5 · 2 = 2. Its reset in the fourth pass arrives with
// a missing sample and must still take effect, so the last output is 2 again. The filter gives
// 0.25 · 4 + 0.75 · 8 = 7, then 1 + 0.75 · 7 = 6.25.
TEST_P(ControlSignals, IntegratesAndFiltersInDoublePrecision) {
    EXPECT_EQ(respond("intg", {0.5, reset, 1}, {2, none, 0x1p-40, none, 2}, {1, 0, 0, 1}),
              (Values{2, none, 2 + 0x1p-41, none, 2}));
    EXPECT_EQ(respond("lpfc", {0.25, reset, 8}, {4, none, 4, 0}, {1, 0, 0, 1}), (Values{7, none, 6.25, 6}));

    // 0.75 x takes 54 bits, and its last one is all that would be lost in double precision.
    EXPECT_EQ(respond("lpfc", {0.75, reset, -3}, {1 + 0x1p-52}), Values{0x3p-54});
}

// The phase is kept in [0, 1) and given after the increment: 0.875 + 0.25 wraps to 0.125 with a
// carry of 1. The carry tells only the direction, so 0.875 + 2.125 = 3 gives 0 and a carry of 1,
// not 3. A missing increment leaves the carry variable alone, hence 99 at first and the repeated
// -1.
TEST_P(ControlSignals, OscillatesWithACarry) {
    const Values increments = {none, 0.25, 0.25, -0.5, none, 2.125, -1.25};
    EXPECT_EQ(respond("nco", {1, side.index, reset, 0.875}, increments),
              (Values{none, 0.125, 0.375, 0.875, none, 0, 0.75}));
    EXPECT_EQ(sides, (Values{99, 1, 0, -1, -1, 1, -1}));
    // With a first parameter of 0 the phase comes out in radians: a quarter of a cycle is pi / 2.
    EXPECT_EQ(respond("nco", {0, side.index, reset}, {0.25, 0.25}), (Values{pi / 2, pi}));
}

TEST_P(ControlSignals, DelaysAndHoldsAcrossMissingSamples) {
    // The delay line starts with 7 and 8 and moves only when a sample arrives, so the gap in the
    // third pass costs no stored value. A reset fills it again, and the last output is 7.
    EXPECT_EQ(respond("dlyc", {2, reset, 7, 8}, {1, 2, none, 3, 4, 5, 6}, {1, 0, 0, 0, 0, 0, 1}),
              (Values{7, 8, none, 1, 2, 3, 7}));
    Values ramp;
    for (int k = 1; k <= 17; ++k) ramp.push_back(k);
    EXPECT_EQ(respond("dlyc", {16, reset}, ramp).back(), 1);

    // A reset brings back 9 only when no sample comes with it; the 6 in the last pass wins over
    // its own reset.
    EXPECT_EQ(respond("hold", {reset, 9}, {5, none, none, none, 6}, {0, 0, 1, 0, 1}),
              (Values{5, 5, 9, 9, 6}));
}

TEST_P(ControlSignals, Quantises) {
    // The range from -4 to 4 is cut into 4 cells of width 2 with the outputs -3, -1, 1 and 3. A
    // value on an edge belongs to the cell above, so 0 gives 1, and values beyond the range take
    // the outermost output.
    EXPECT_EQ(respond("qunc", {-3, 3, 4, -4, 4}, {-5, -3, -0.1, none, 0, 3.9, 4}),
              (Values{-3, -3, -1, none, 1, 3, 3}));
    EXPECT_EQ(respond("qunc", {-3, 3, 4, -3, 5, 0}, {-1.1, -0.9, 4.5}), (Values{-3, -1, 3}));
    // With -1 the outputs here are the input rounded down to a multiple of the cell width (5 + 3)
    // / 4 = 2. The 4 shows that they are not held to the upper output of 3.
    EXPECT_EQ(respond("qunc", {-3, 3, 4, -3, 5, -1}, {-0.1, 0.1, 4.5}), (Values{-2, 0, 4}));
}

TEST_P(ControlSignals, SwitchesAndFeedsBack) {
    // Selector 1 takes the input and 2 takes `side`, which still holds 99. A missing value is
    // passed on as missing.
    EXPECT_EQ(respond("swc", {side.index, reset}, {1, 2, none}, {1, 2, 1}), (Values{1, 99, none}));
    EXPECT_EQ(respond("fbc", {reset, 7}, {1, 2, none}), (Values{7, 2, none}));
}

TEST_P(ControlSignals, CrossesToArraysAndBack) {
    List list = new_list();
    const Var i = list.var("i"), q = list.var("q");
    list.passes(2, [&](Var) {
        // d2c takes only the first sample of a block. The empty block of the second pass makes
        // both variables missing, so c2d gives an empty array, yet the number 2 remains stored in
        // q.
        list.feed("", {{{1, 2}, {3, 4}}, {}});
        list.add("d2c", {in(), i.index, q.index}).watch(i);
        list.add("c2d", {out(), q.index}).tap();
    });
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.watched, (Values{1, none}));
    EXPECT_EQ(sim.taps, (Signals{real({2}), {}}));
    EXPECT_EQ(sim.value(q), 2);
}

TEST_P(ControlSignals, ReportsMistakes) {
    for (const char* mnemonic : {"accm", "dlyc", "hold", "intg", "lpfc", "nco"}) {
        respond(mnemonic, {2}, {none}, {}, {Error::no_state});
    }
    // 0 and 17 lie just outside the allowed delays; 1 and 16 are used elsewhere in these tests.
    for (const int delay : {0, 17}) respond("dlyc", {delay, 1}, {1}, {}, {Error::value_out_of_range});
    respond("qunc", {-1, 1, 1, -1, 1}, {1}, {}, {Error::value_out_of_range});
    respond("nco", {1, 250, 1}, {1}, {}, {Error::unexpected});
    // The first sum is given out; the second, 2e308, is beyond double precision and stops the run.
    EXPECT_EQ(respond("intg", {1, reset}, {1e308, 1e308}, {1}, {Error::unexpected}), Values{1e308});

    // Each delay takes 17 of the pool's 100 slots, whatever its length.
    List list = new_list();
    for (int i = 0; i < 5; ++i) list.add("dlyc", {0, 0, 1, 1});
    EXPECT_EQ(sim.run(list), Errors{});
    // Five delays take 85 slots, and a sixth would need 102.
    EXPECT_EQ(sim.run(list.add("dlyc", {0, 0, 1, 1})), Errors{Error::pool_full});
}

// A second-order loop, which has to find both the frequency and the phase of a tone.
TEST(PhaseLockedLoop, LocksOnAnOffsetTone) {
    constexpr int length = 2000;
    constexpr double offset = 0.013;  // cycles per sample
    Signal tone;
    for (int k = 0; k < length; ++k) {
        const double angle = 2 * pi * offset * k + 2;
        tone.push_back({to_single(std::cos(angle)), to_single(std::sin(angle))});
    }

    List list;
    const Var first = list.var("first", 1), end = list.var("end"), carry = list.var("carry");
    const Var phase = list.var("phase"), next_phase = list.var("next"), in_phase = list.var("i");
    const Var error = list.var("error"), frequency = list.var("frequency"), increment = list.var("increment");
    list.feed("tone", {tone});
    list.serial([&] {
        list.repeat_while(end, "=", 0, [&] {
            // Closes the loop: the phase is 0 in the first turn and afterwards what nco computed
            // at the end of the turn before.
            list.add("fbc", {phase.index, next_phase.index, first, 0});
            list.add("b2sp", {out(), in("tone"), first, end.index});
            list.add("rtat", {out("baseband"), in(), phase, 0});
            list.add("cltd", {out("locked"), in(), 256, end, first});
            // Once the rotated tone is near {1, 0}, its imaginary part is close to the remaining
            // phase error in radians.
            list.add("d2c", {in("baseband"), in_phase.index, error.index});
            // The integral path remembers the frequency, so the phase error can settle at 0
            // although the tone keeps turning. The proportional path below damps the loop.
            list.add("intg", {frequency.index, error.index, 0.0004, first, 0});
            list.let(increment, error, "*", 0.012);
            list.let(increment, increment, "+", frequency);
            list.add("nco", {next_phase.index, increment.index, 0, carry.index, first, 0});
            // Has to come last, because every stateful command in the turn uses `first` as its
            // reset.
            list.let(first, 0);
        });
    });
    list.tap("locked");

    Simulation sim;
    ASSERT_EQ(sim.run(list), Errors{});
    const Signal baseband = sim.joined_taps();
    ASSERT_EQ(baseband.size(), tone.size());
    // The first sample is turned by phase 0 and so passes unchanged.
    EXPECT_EQ(baseband.front(), tone.front());
    EXPECT_THAT(Signal(baseband.end() - 1000, baseband.end()), near(Signal(1000, {1, 0}), 1e-5));
    // The increments are in cycles per sample, and with no error left the integral alone supplies
    // them.
    EXPECT_NEAR(sim.value(frequency), offset, 1e-8);
}

}  // namespace
}  // namespace vorlan::test
