/*
 * Checks the commands that scale, rotate, convert, add, multiply and select arrays of complex
 * samples. The parameterised tests build a List, run it on the fixture's Simulation and compare
 * the tapped arrays, once in block mode and once in a serial section. The two TwoInputs tests make
 * their own Simulation, because they are about entries that move while two of them are in use. The
 * last of them goes below the command level and drives a Step by hand on the state that a finished
 * run has left.
 */
#include "both_modes.h"
#include "engine/math.h"
#include "engine/xdatamgr.h"

namespace vorlan::test {
namespace {

using Arithmetic = InBothModes;
RUN_IN_BOTH_MODES(Arithmetic);

// With a last parameter of 1, gain takes its factor in decibels, so 20 becomes 10 and {1, 2}
// becomes {10, 20}. For rtat, 1 turns forwards and 2 backwards: a quarter turn takes {1, 2} to
// {-2, 1} or to {2, -1}.
TEST_P(Arithmetic, ScalesRotatesAndChangesCoordinates) {
    const Signal x = {{1, 2}, {-4, 0}, {0, 0}};
    const struct {
        const char* mnemonic;
        std::vector<Arg> parameters;
        Signal expected;
    } cases[] = {
        {"gain", {20, 0}, {{20, 40}, {-80, 0}, {0, 0}}},
        {"gain", {20, 1}, {{10, 20}, {-40, 0}, {0, 0}}},
        {"rtat", {pi / 2, 1}, {{-2, 1}, {0, -4}, {0, 0}}},
        {"rtat", {pi / 2, 2}, {{2, -1}, {0, 4}, {0, 0}}},
        {"polr", {}, {{2.2360680F, 1.1071487F}, {4, 3.1415927F}, {0, 0}}},
        {"rect", {}, {{-0.41614684F, 0.90929743F}, {-4, 0}, {0, 0}}},
    };
    // The empty second block must come out as an empty array, not as an error or a repeat of the
    // first.
    for (const auto& [mnemonic, parameters, expected] : cases) {
        SCOPED_TRACE(mnemonic);
        EXPECT_THAT(outputs(mnemonic, parameters, {x, {}}),
                    ::testing::ElementsAre(near(expected, 2e-7), Signal{}));
    }
}

TEST_P(Arithmetic, RoundsOnlyItsResults) {
    // 4097² - 4096² = 8193, but 4097² is not a single-precision number.
    List list = new_list();
    list.feed("", {{{4097, 4096}}});
    list.add("mult", {out(), in(), in()}).tap();
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.joined_taps(), (Signal{{8193, 2 * 4097 * 4096}}));

    // A 3-4-5 triangle scaled by 2^100. The squares are near 2^204, far beyond single precision,
    // so the magnitude is right only if they are formed in a wider type.
    EXPECT_EQ(output("polr", {}, {{0x3p100, 0x4p100}}).at(0).re, 0x5p100);

    // rtat's factors are rounded first; from cos 1 in double, 3·cos 1 would round one step higher.
    const float c = to_single(std::cos(1.0)), s = to_single(std::sin(1.0));
    // Makes sure that the example can tell the two orders of rounding apart; otherwise the next
    // check would prove nothing.
    ASSERT_NE(to_single(3 * std::cos(1.0)), to_single(3.0 * c));
    EXPECT_EQ(output("rtat", {1, 1}, {{3, 0}}), (Signal{{to_single(3.0 * c), to_single(3.0 * s)}}));
    // 1e30 times 1e30 fits in double but not in the single-precision result, and this has to be
    // reported.
    outputs("gain", {1e30}, {real({1e30F})}, {Error::unexpected});
}

// An empty name means the latest array. With y fed last, the names "" and "x" therefore give y +
// x, and swd gives y when on and x when off. In the last two pairs both inputs are the same array,
// so {3, -1} is doubled to {6, -2} and squared to {8, -6}.
TEST_P(Arithmetic, FindsTwoInputsWhereverTheyLie) {
    const Signal x = {{1, 2}, {2, 0}}, y = {{3, -1}, {0, 1}};
    const Signal sum = {{4, 1}, {2, 1}}, product = {{5, 5}, {0, 2}};
    const Signal twice = {{6, -2}, {0, 2}}, squared = {{8, -6}, {-1, 0}};
    const struct {
        const char *latest, *one, *other;
        Signals expected;  // of add, mult, swd on and swd off
    } cases[] = {
        {"y", "x", "y", {sum, product, x, y}}, {"y", "x", "", {sum, product, x, y}},
        {"y", "", "x", {sum, product, y, x}},  {"y", "", "", {twice, squared, y, y}},
        {"w", "x", "y", {sum, product, x, y}}, {"w", "y", "y", {twice, squared, y, y}},
    };
    const std::pair<const char*, int> commands[] = {{"add", 0}, {"mult", 0}, {"swd", 1}, {"swd", 0}};

    for (const auto& [latest, one, other, expected] : cases) {
        for (const bool upper_half : {false, true}) {
            List list = new_list();
            list.feed("x", {x});
            list.feed("y", {y});
            for (const auto& [mnemonic, selector] : commands) {
                // Each command's own output becomes the latest array, so y has to be stored again
                // before the next command.
                list.feed(upper_half ? "" : latest, {y});
                // The second round has gain by 1 produce the latest array from an unnamed one,
                // with the same values but another history.
                if (upper_half) list.add("gain", {out(latest), in(), 1});
                list.add(mnemonic, {out(), in(one), in(other), selector}).tap();
            }
            EXPECT_EQ(sim.run(list), Errors{});
            EXPECT_EQ(sim.taps, expected) << '"' << one << "\" and \"" << other << "\" after " << latest;
        }
    }
}

// The two swd taps come first and must survive in the results, although the add or mult after them
// stops the run.
TEST_P(Arithmetic, OnlyTheSwitchTakesInputsOfDifferentLengths) {
    for (const char* mnemonic : {"add", "mult"}) {
        List list = new_list();
        list.feed("x", {real({1})});
        list.feed("y", {real({2, 3})});
        list.add("swd", {out(), in("x"), in("y"), 1}).tap();
        list.add("swd", {out(), in("x"), in("y"), 0}).tap();
        list.add(mnemonic, {out(), in("x"), in("y")});
        EXPECT_EQ(sim.run(list), Errors{Error::lengths_differ});
        EXPECT_EQ(sim.taps, (Signals{real({1}), real({2, 3})}));
    }
}

// The entries before x and y get longer in each pass: "grows" holds 1, 3 and 6 samples, and the
// delay is 3, 9 and 27. Since x and y are fed only in the first pass, they have to keep their
// contents through this. The sum goes back into x, so 1 becomes 11, 21 and 31.
TEST(TwoInputs, SurviveTheGrowthOfEntriesBelowThem) {
    List list;
    const Var delay = list.var("delay", 1);
    list.add("sp").passes(3, [&](Var first) {
        list.feed("grows", {real({9}), real({9, 9, 9}), real({9, 9, 9, 9, 9, 9})});
        list.let(delay, delay, "*", 3);
        list.add("dlyd", {out(), in(), delay, 1});
        list.when(first, "=", 1, [&] {
            list.feed("x", {real({1, 2})});
            list.feed("y", {real({10, 20})});
        });
        list.add("add", {out("x"), in("x"), in("y")}).tap();
    });
    Simulation sim;
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, (Signals{real({11, 22}), real({21, 42}), real({31, 62})}));
}

TEST(TwoInputs, AreFollowedWhenTheCommandsOwnStateMovesThem) {
    List list;
    list.add("sp");
    list.feed("z", {real({0})});
    list.feed("x", {real({1, 2})});
    list.feed("y", {real({3})});
    Simulation sim;
    ASSERT_EQ(sim.run(list), Errors{});

    // Works on the run that the list has left behind, where z, x and y still exist. The parameters
    // have to be resolved before the Step is made.
    vorlan::Run& run = sim.executor.run;
    run.param = {out("z"), in("x"), in()};
    zdatamgr::find(run, find_array_parameters(run.param));
    Step step(run);
    // Saving a state for z can shift the entries after it. The inputs are read only afterwards,
    // and their different lengths show at once if one is mistaken for the other.
    step.save_state(step.new_state(7));
    EXPECT_THAT(step.input(), ::testing::ElementsAreArray(real({1, 2})));
    EXPECT_THAT(step.second_input(), ::testing::ElementsAreArray(real({3})));
}

}  // namespace
}  // namespace vorlan::test
