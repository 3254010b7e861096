/*
 * Runs short lists of instructions in a simulation to check the conversions between bits, symbols
 * and constellation points, and the summing and dumping of samples. The fixtures' tests run in
 * both modes and share sim, whose folder holds the constellation files. Single instructions go
 * through output or outputs. Tests of state kept between passes build a List, feed it a value or
 * block for each pass, and compare the tapped results after sim.run.
 */
#include <cmath>
#include <random>

#include "both_modes.h"
#include "constellations.h"

namespace vorlan::test {
namespace {

// The position in this list is the symbol: map turns 2 into {-1, -1}, and dmap turns it back.
const Signal qpsk = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

class Symbols : public InBothModes {
protected:
    Symbols() { sim.folder.write("QPSK.PRM", constellation_file(qpsk)); }

    // The file is overwritten on each call, so the leading 1, which makes the instruction load it,
    // is needed; with 0 a fresh run ends in no_state.
    Signal with_points(const char* mnemonic, const Signal& points, const Signal& block) {
        sim.folder.write("POINTS.PRM", constellation_file(points));
        return output(mnemonic, {1, "points"}, block);
    }
};
RUN_IN_BOTH_MODES(Symbols);

TEST_P(Symbols, GrpCarriesAnIncompleteSymbolOverUntilAReset) {
    List list = new_list();
    const Var reset = list.var("reset");
    list.passes(5, [&](Var) {
        list.feed(reset, {1, 0, 0, 0, 1});
        // At a width of 2, 1 0 1 1 0 gives 2 and 3 and keeps a 0. Then 1 1 gives 1 and keeps a 1,
        // and 0 1 gives 2 and keeps a 1. The last reset drops that bit, so 0 1 gives 1.
        list.feed("", {real({1, 0, 1, 1, 0}), {}, real({1, 1}), real({0, 1}), real({0, 1})});
        list.add("grp", {out(), in(), 2, reset}).tap();
    });
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, (Signals{real({2, 3}), {}, real({1}), real({2}), real({1})}));
}

TEST_P(Symbols, GrpAndDgrpUndoEachOtherAtEveryWidth) {
    std::mt19937 random(1);
    for (int width = 1; width <= 15; ++width) {
        // The extremes come first; at width 15 the larger is 32767. The count keeps the bits
        // within a block of 4096: width 15 gives 273 symbols and 4095 bits.
        Signal symbols = real({0, static_cast<float>((1 << width) - 1)}), bits;
        while (symbols.size() < 4096U / width) symbols.push_back({to_single(random() % (1 << width)), 0});
        for (const Sample& symbol : symbols) {
            for (int k = width; k-- > 0;)
                bits.push_back({to_single(static_cast<int>(symbol.re) >> k & 1), 0});
        }
        EXPECT_EQ(output("grp", {width, 1}, bits), symbols) << width;
        EXPECT_EQ(output("dgrp", {width}, symbols), bits) << width;
    }
}

TEST_P(Symbols, ValuesThatAreNotBitsOrSymbolsAreRoundedToEven) {
    // After every sample: 0.5 gives 0, and 0 + 1.5 gives 2; then 1, and 2 + 0.5 gives 2; then 3, and 6 - 7.
    EXPECT_EQ(output("grp", {2, 1}, {{0.5, 9}, {1.5, 9}, {1, 0}, {0.5, 0}, {3, 0}, {-7, 0}}),
              real({2, 2, -1}));
    // The halves round to 2 and 4. Of 13, binary 1101, only the low three bits come out, and a
    // negative symbol puts its sign on the bits that are set: -6 gives -1, -1, 0.
    EXPECT_EQ(output("dgrp", {3}, {{2.5, 9}, {3.5, 0}, {13, 0}, {-6, 0}}),
              real({0, 1, 0, 1, 0, 0, 1, 0, 1, -1, -1, 0}));
    EXPECT_EQ(output("map", {1, "qpsk"}, {{-0.5, 9}, {1.5, 0}, {2.5, 0}, {3.49F, 0}}),
              (Signal{qpsk[0], qpsk[2], qpsk[2], qpsk[3]}));
}

TEST_P(Symbols, RefusesWhatItCannotConvert) {
    // 241 symbols of 17 bits make 4097 samples, one more than a block holds, and 4096 of 16 bits
    // make 65536, which is 0 in a 16-bit count. In grp 20000 doubles to 40000, out of range
    // although adding -30000 would bring it back to 10000.
    const struct {
        const char* mnemonic;
        Signal block;
        std::vector<Arg> parameters;
        Error error;
    } cases[] = {
        {"grp", real({1}), {0, 1}, Error::bad_option},
        {"grp", real({1}), {16, 1}, Error::bad_option},
        {"grp", real({1}), {2, 0}, never_reset()},
        {"grp", real({20000, -30000}), {2, 1}, Error::value_out_of_range},
        {"dgrp", real({1}), {0}, Error::bad_option},
        {"dgrp", Signal(241), {17}, Error::output_too_long},
        {"dgrp", Signal(4096), {16}, Error::output_too_long},
        {"dgrp", real({32768}), {2}, Error::value_out_of_range},
        {"map", real({0, 3, 4}), {1, "qpsk"}, Error::not_in_constellation},
        {"map", real({-1}), {1, "qpsk"}, Error::not_in_constellation},
        {"map", real({1e30F}), {1, "qpsk"}, Error::not_in_constellation},
        {"map", real({0}), {0, "qpsk"}, Error::no_state},
        {"dmap", {{1, std::nextafter(1.0F, 2.0F)}}, {1, "qpsk"}, Error::not_in_constellation},
        {"mdet", real({1e20F}), {1, "qpsk"}, Error::unexpected},  // the distance overflows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        outputs(c.mnemonic, c.parameters, {c.block}, {c.error});
    }
}

TEST_P(Symbols, GrpRefusesAWidthThatItsIncompleteSymbolHasPassed) {
    List list = new_list();
    const Var width = list.var("width");
    list.passes(2, [&](Var first_pass) {
        list.feed(width, {4, 2});
        // Three samples at width 4 complete no symbol and are all held. The second pass has width
        // 2, less than what is already held.
        list.feed("", {Signal(3), Signal(8)});
        list.add("grp", {out(), in(), width, first_pass});
    });
    EXPECT_EQ(sim.run(list), Errors{Error::state_too_small});
}

// The number that opens a point's line is ignored: the line with 7 is point 0 and the one with 0
// is point 1. Lines that begin with an apostrophe are skipped.
TEST_P(Symbols, AConstellationCountsByTheOrderOfItsLines) {
    sim.folder.write("ODD.PRM",
                     "' two points\r\n 2\r\n7\t.5 -1E1\r\n  ' the other\r\n0 3 4 unread\r\nunread");
    EXPECT_EQ(output("map", {1, "odd"}, real({1, 0})), (Signal{{3, 4}, {0.5, -10}}));
}

TEST_P(Symbols, ReportsABadConstellationFile) {
    outputs("map", {1, "bad"}, Signals(1), {Error::cannot_open, Error::file_failed});
    for (const char* text : {"", "2\r\n", "2\r\n0 1 1\r\n", "1\r\n\r\n0 1 1\r\n", "1\r\n0 1\r\n",
                             "1\r\n0 1E99 1\r\n", "99999\r\n0 1 1\r\n"}) {
        sim.folder.write("BAD.PRM", text);
        SCOPED_TRACE(text);
        outputs("mdet", {1, "bad"}, Signals(1), {Error::file_failed});
        EXPECT_THAT(sim.log(), ::testing::HasSubstr("BAD.PRM"));
    }
    sim.folder.write("BAD.PRM", "0\r\n0 1 1\r\n");
    outputs("dmap", {1, "bad"}, Signals(1), {Error::state_size});
}

// Points 1 and 3 are equal, and {1, -0} must give 1; a comparison of bytes would match neither.
TEST_P(Symbols, DmapTakesTheFirstEqualPointWhateverTheSignOfZero) {
    EXPECT_EQ(with_points("dmap", {{1, 2}, {1, 0}, {2, 1}, {1, 0}}, {{2, 1}, {1, -0.0F}, {1, 2}}),
              real({2, 1, 0}));
}

TEST_P(Symbols, MdetGivesATieToTheEarlierPoint) {
    EXPECT_EQ(with_points("mdet", qpsk, {{-1, 0}, {0, -3}, {2, 0}, {0, 0}}),
              (Signal{qpsk[1], qpsk[2], qpsk[0], qpsk[0]}));

    // Ties that only rounding makes: in the difference, and in the sum of squares.
    const Signal two = {{-1, 0}, {1, 0}};
    // 1 + 2^-26 and 1 - 2^-26 both round to 1, a tie, while 2^-23 survives. At 8192² = 2^26
    // singles lie 8 apart, so 1.5625 and 0.5625 are lost; at 4096² = 2^24 they lie 2 apart, so a
    // difference of 4 still counts.
    EXPECT_EQ(with_points("mdet", two, {{0x1p-26F, 0}, {0x1p-23F, 0}, {0.25, 8192}, {1, 4096}}),
              (Signal{two[0], two[1], two[0], two[1]}));

    // The squares are not rounded: 4097² + 1 is a single, but 4097² alone would fall to the even 4097² - 1.
    const Signal far = {{4097, 1}, {4097, 0}};
    EXPECT_EQ(with_points("mdet", far, {{0, 0}}), Signal{far[1]});
}

// The first of the points at the least distance, straight from the definition.
Sample nearest(const Signal& points, Sample x) {
    return std::ranges::min(points, {}, [x](Sample point) {
        // The differences are taken in single precision before they are widened, and the sum is
        // rounded to a single once, in the return. Both roundings can make ties, which min gives
        // to the earliest point.
        const long double re = x.re - point.re, im = x.im - point.im;
        return static_cast<float>(re * re + im * im);
    });
}

TEST_P(Symbols, DetectionFollowsTheDefinitionOnAndBesideEveryBoundary) {
    std::mt19937 random(2);
    // Whole numbers from -9 to 9 hit the points and boundaries of constellations with odd
    // coordinates; the offsets then move a sample slightly to either side.
    const auto coordinate = [&] {
        const float whole = static_cast<float>(random() % 19) - 9;
        const float offsets[] = {0, 0x1p-24F, -0x1p-22F, 0x1p-20F, static_cast<float>(random()) * 0x1p-32F};
        return whole + offsets[random() % std::size(offsets)];
    };
    Signal block(1021), scattered(13);
    for (Sample& x : block) x = {coordinate(), coordinate()};
    for (Sample& x : scattered) x = {coordinate(), coordinate()};

    for (const Signal& points : {Signal{{1, 2}}, qpsk, psk(8), scattered, square_qam(4), square_qam(8)}) {
        Signal detected, symbols;
        for (const Sample& x : block) {
            detected.push_back(nearest(points, x));
            symbols.push_back({to_single(std::ranges::find(points, detected.back()) - points.begin()), 0});
        }
        EXPECT_EQ(with_points("mdet", points, block), detected) << points.size();
        EXPECT_EQ(with_points("dmap", points, detected), symbols) << points.size();
        EXPECT_EQ(with_points("map", points, symbols), detected) << points.size();
    }
}

TEST_P(Symbols, ASmallerConstellationReplacesALargerOneAltogether) {
    sim.folder.write("QAM.PRM", constellation_file(square_qam(4)));
    List list = new_list();
    const Var file = list.text_var("file", "qam");
    const Var load = list.var("load");
    list.passes(4, [&](Var first_pass) {
        list.feed(load, {1, 0, 1, 0});
        list.feed("x", Signals(4, {{3, -3}}));
        list.add("mdet", {out("y"), in("x"), load, file}).tap();
        list.feed("one", Signals(4, real({1})));
        list.add("grp", {out("z"), in("one"), 4, first_pass}).tap();  // its state lies above the table
        // The name changes after the first pass, but the old table serves until load is 1 again in
        // the third. The four ones must still add up to 15, which shows that loading left the
        // state of grp alone.
        list.let(file, "qpsk");
    });
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.joined_taps(), (Signal{{3, -3}, {3, -3}, {1, -1}, {1, -1}, {15, 0}}));
}

TEST_P(Symbols, AChainRunsBitByBit) {
    const Signal bits = real({1, 0, 0, 1, 1, 1});
    Signals blocks;
    // With one bit a block, grp gives an empty block on passes 1, 3 and 5, so the constellation is
    // loaded on a pass without samples.
    for (const Sample& bit : bits) blocks.push_back({bit});

    List list = new_list();
    list.passes(6, [&](Var start) {
        list.feed("bits", blocks);
        list.add("grp", {out("symbols"), in("bits"), 2, start});
        list.add("map", {out("points"), in("symbols"), start, "qpsk"});
        list.add("mdet", {out(), in("points"), start, "qpsk"});
        list.add("dmap", {out(), in(), start, "qpsk"});
        list.add("dgrp", {out(), in(), 2}).tap();
    });
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.joined_taps(), bits);
}

using IntegrateAndDump = InBothModes;
RUN_IN_BOTH_MODES(IntegrateAndDump);

TEST_P(IntegrateAndDump, DumpsByPeriodOrOnCommand) {
    struct Execution {
        double period, reset, offset;
        Signal in, out;
    };
    // State runs on from row to row. The first leaves {2, -4}, which two ones complete to {4, -4}.
    // An offset of 6 makes the first sum six samples long, and -3 acts as 1. A period of 0 only
    // adds up, to {5, 2}; -1 with a reset dumps that and begins again with 1 + 2, and -1 without
    // one dumps after each sample, starting with 3 + 1.
    const Execution executions[] = {
        {4, 1, 0, Signal(10, {1, -2}), {{4, -8}, {4, -8}}},
        {4, 0, 3, {}, {}},
        {4, 0, 3, real({1, 1, 7}), {{4, -4}}},  // the offset counts only with a reset
        {4, 1, 1, Signal(6, {1, 0}), real({1, 4})},
        {4, 1, 6, Signal(10, {1, 0}), real({6, 4})},
        {4, 1, -3, Signal(5, {1, 0}), real({1, 4})},
        {3, 1, 0, real({0x1p24, 1, 1}), real({0x1p24})},  // rounded after each addition
        {0, 1, 0, {{2, 2}, {1, 0}}, {}},
        {0, 0, 0, real({2}), {}},
        {-1, 1, 0, real({1, 2}), {{5, 2}}},
        {-1, 0, 0, {{1, 1}, {2, 2}}, {{4, 1}, {2, 2}}},
    };
    Values periods, resets, offsets, flags;
    Signals inputs, dumps;
    for (const Execution& e : executions) {
        periods.push_back(e.period);
        resets.push_back(e.reset);
        offsets.push_back(e.offset);
        inputs.push_back(e.in);
        dumps.push_back(e.out);
        flags.push_back(e.out.empty() ? 0 : 1);
    }

    List list = new_list();
    const Var period = list.var("period"), reset = list.var("reset"), offset = list.var("offset");
    const Var dumped = list.empty_var("dumped");
    list.passes(std::size(executions), [&](Var) {
        list.feed(period, periods);
        list.feed(reset, resets);
        list.feed(offset, offsets);
        list.feed("", inputs);
        list.add("i&d", {out(), in(), period, reset, dumped.index, offset}).tap();
        list.watch(dumped);
    });
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.taps, dumps);
    EXPECT_EQ(sim.watched, flags);
}

TEST_P(IntegrateAndDump, NeedsASumToDumpAndAPhaseThatFits) {
    outputs("i&d", {-1, 1}, {real({1})}, {never_reset()});
    outputs("i&d", {4, 0}, {real({1})}, {never_reset()});
    outputs("i&d", {4, 1, 0, -32763}, {real({1})}, {Error::unexpected});
}

TEST(ShrunkenWorkArea, TakesNoMoreDumpsThanFitABlock) {
    List list;
    // A period of 1 dumps every sample, so this block asks for 4096 dumps, which no longer fit
    // after dim with 5000.
    list.feed("", {Signal(4096)});
    list.add("dim", {5000}).add("i&d", {out(), in(), 1, 1});
    EXPECT_EQ(Simulation().run(list), Errors{Error::output_too_long});
}

}  // namespace
}  // namespace vorlan::test
