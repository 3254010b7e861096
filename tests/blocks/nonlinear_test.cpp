// lmtr, qund and nlfn.
#include "block_support.h"

namespace vorlan::test {
namespace {

// The level plays no part in "hard" and "tanh", and a level of 0 makes "clip" cut at 1. "soft"
// gives x / sqrt(1 + (x / level)²), so 3 at level 4 becomes 3 / 1.25 = 2.4. "saw" wraps by twice
// the level, with ties going to the even multiple: at level 1, 3 becomes 3 - 4 = -1 but 5 becomes
// 5 - 4 = 1. "dead" takes the level off whatever exceeds it, so 2.5 at level 2 leaves 0.5.
TEST(Lmtr, AppliesEachCurve) {
    const struct {
        const char* curve;
        double level;
        std::vector<float> input, expected;
    } cases[] = {
        {"hard", 5, {0.3F, -2, 0}, {1, -1, 0}},
        {"CLIP", 0, {0.5, 1, 1.5, -3}, {0.5, 1, 1, -1}},
        {"clip", 2, {1.5, -3}, {1.5, -2}},
        {"soft", 4, {3, -3, 1e30F}, {2.4F, -2.4F, 4}},
        {"tanh", 5, {0, 1, -20, 1e30F}, {0, 0.761594156F, -1, 1}},
        {"chop", 2, {2, -1.5, 2.5, -3}, {2, -1.5, 0, 0}},
        {"saw", 1, {0.75, 1.25, -1.25, 1, 3, 5}, {0.75, -0.75, 0.75, 1, -1, 1}},
        {"dead", 2, {1.5, -2, 2.5, -3}, {0, 0, 0.5, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(output_of(once("lmtr", real(c.input), {c.curve, c.level, 0})), real(c.expected)) << c.curve;
    }
}

TEST(Lmtr, ActsOnTheChosenChannels) {
    // The last parameter picks the channel: 0 for I, 1 for Q and 2.5 for both; the other channel
    // passes unchanged.
    const auto clipped = [](double mode) { return output_of(once("lmtr", {{3, -4}}, {"clip", 1, mode})); };
    EXPECT_EQ(clipped(0), (Signal{{1, -4}}));
    EXPECT_EQ(clipped(1), (Signal{{3, -1}}));
    EXPECT_EQ(clipped(2.5), (Signal{{1, -1}}));

    // The curve is unknown in both of these runs, so the error for the mode of -1 is the one that
    // comes first. The empty input shows that neither check waits for a sample.
    EXPECT_EQ(errors_of(once("lmtr", {}, {"none", 1, -1})), Errors{Error::bad_option});
    EXPECT_EQ(errors_of(once("lmtr", {}, {"none", 1, 0})), Errors{Error::value_out_of_range});
    EXPECT_EQ(errors_of(once("lmtr", real({1e20F}), {"saw", 1, 0})), Errors{Error::value_out_of_range});
}

// Parameters are the lowest and highest output, the number of levels, the input range and a mode.
// In the first case cells are 2 / 4 = 0.5 wide and levels 1.5 / 3 = 0.5 apart: -0.2 lies 1.6 cells
// up, in cell 1, and gives -0.75 + 0.5 = -0.25. An input on a boundary belongs to the upper cell,
// and inputs past the range take the end level. Mode -1 moves the levels by half a step, so three
// levels from -1 to 1 become -1.5, -0.5, 0.5 and 1.5.
TEST(Qund, MapsCellsToLevels) {
    const struct {
        std::vector<Arg> parameters;
        Signal input, expected;
    } cases[] = {
        {{-0.75, 0.75, 4, -1, 1, 0},
         {{-0.9F, -0.2F}, {0.1F, 0.6F}, {-1, 1}, {0, 7}},
         {{-0.75, -0.25}, {0.25, 0.75}, {-0.75, 0.75}, {0.25, 0.75}}},
        {{-1, 1, 3, -1.5, 1.5, 2}, {{-1, 0}, {0.4F, 0.5}}, {{-1, 0}, {0, 1}}},
        {{-1, 1, 3, -1.5, 1.5, -1}, {{-1, 0}, {1.2F, -1.2F}}, {{-0.5, 0.5}, {1.5, -1.5}}},
        {{10, 40, 4, 1, 9, 0}, {{2.9F, 3}, {6, 8}}, {{10, 20}, {30, 40}}},
        {{10, 40, 4, -8.5, -0.5, 0}, {{-6.6F, -6.5}, {-3, -1}}, {{10, 20}, {30, 40}}},
    };
    for (const auto& c : cases) EXPECT_EQ(output_of(once("qund", c.input, c.parameters)), c.expected);

    // One level leaves no step between levels, and the other two sets have an empty output range
    // and an empty input range.
    const std::vector<Arg> degenerate[] = {{-1, 1, 1, -1, 1}, {1, 1, 4, -1, 1}, {-1, 1, 4, 1, 1}};
    for (const std::vector<Arg>& parameters : degenerate) {
        EXPECT_EQ(errors_of(once("qund", {}, parameters)), Errors{Error::value_out_of_range});
    }
}

// Points (k, k³, -k).
std::string cube_table(int points) {
    std::string text = std::to_string(points) + "\n";
    for (int k = 0; k < points; ++k) {
        text += concat(std::to_string(k), " ", std::to_string(k * k * k), " ", std::to_string(-k), "\n");
    }
    return text;
}

List nlfn(const char* kind, const Signal& x, const char* from = "i", const char* to = "i",
          const char* below = "term", const char* above = "term") {
    // The start flag of 1.4 still counts as 1, whereas 1.5 fails with no_state in the error cases
    // below.
    return once("nlfn", x, {kind, 1.4, "p", from, to, below, above});
}

TEST(Nlfn, InterpolatesATableByCubicsAndItsEndsByChords) {
    // In an order that sends the search far up and far down.
    EXPECT_EQ(output_of(nlfn("poly", real({0.5, 17.5, 1.5, 19, 18.5, 7, 7.5, 6.5, 0, 1})), cube_table(20)),
              real({0.5, 5359.375, 3.375, 6859, 6345.5, 343, 421.875, 274.625, 0, 1}));
    // Four points are needed for a cubic. Three points have only end segments, so 1.5 gives (1 +
    // 8) / 2 = 4.5 rather than 3.375.
    EXPECT_EQ(output_of(nlfn("poly", real({0.5, 1.5})), cube_table(3)), real({0.5, 4.5}));
    EXPECT_EQ(output_of(nlfn("poly", real({0})), cube_table(1)), real({0}));
}

// The second word picks both the table column and the channel that is replaced. From "q" to "i",
// the input 2.5 gives 2.5³ = 15.625 in I, and Q keeps its 2.5.
TEST(Nlfn, ReplacesOneChannelByAFunctionOfEither) {
    const auto result = [](const char* from, const char* to) {
        return output_of(nlfn("poly", {{2, 2.5}}, from, to), cube_table(5));
    };
    EXPECT_EQ(result("i", "i"), (Signal{{8, 2.5}}));
    EXPECT_EQ(result("i", "Q"), (Signal{{2, -2}}));
    EXPECT_EQ(result("q", "i"), (Signal{{15.625, 2.5}}));
    EXPECT_EQ(result("q", "q"), (Signal{{2, -2.5}}));
}

TEST(Nlfn, FollowsItsRulesOutsideTheTable) {
    const char* table = "2\n1 10 0\n2 20 0\n";
    // One sample below the table, one above it and one halfway, so that each run meets both end
    // rules.
    const Signal x = real({0, 3, 1.5});
    EXPECT_EQ(output_of(nlfn("poly", x, "i", "i", "sat", "zero"), table), real({10, 0, 15}));
    EXPECT_EQ(output_of(nlfn("poly", x, "i", "i", "zero", "sat"), table), real({0, 20, 15}));
    EXPECT_EQ(errors_of(nlfn("poly", x, "i", "i", "term", "sat"), table), Errors{Error::below_table});
    EXPECT_EQ(errors_of(nlfn("poly", x, "i", "i", "sat", "term"), table), Errors{Error::above_table});
}

// (x⁴ + 2x³ + 3x² + 4x + 5) / (x - 1) for I, and x / 2 for Q.
constexpr const char* ratios = "10\n1 0\n2 0\n3 0\n4 1\n5 -1\n0 0\n0 0\n0 0\n1 0\n0 2\n";

// x³ for I and x² for Q, on unequal segments.
constexpr const char* spline = "3\n0 0 0\n0 2\n1 1 1\n6 2\n5 125 25\n30 2\n";

TEST(Nlfn, EvaluatesEachKindFromItsFileAndThenFromItsState) {
    const struct {
        const char* kind;
        std::string file;
        const char* channel;
        Signal expected;
    } cases[] = {
        {"poly", cube_table(4), "i", real({0.5, 8})}, {"spln", spline, "i", real({0.125, 8})},
        {"spln", spline, "q", {{0.5, 0.25}, {2, 4}}}, {"ratl", ratios, "i", real({-16.125, 57})},
        {"ratl", ratios, "q", {{0.5, 0.25}, {2, 1}}},
    };
    for (const auto& c : cases) {
        const Parameters parameters = [&](Var first) {
            return std::vector<Arg>{c.kind, first, "p", "i", c.channel, "term", "term"};
        };
        for (const bool serial : {false, true}) {
            // The empty first block lets the start pass read the file without any samples, so both
            // results must come from the stored state.
            const Signals blocks = {{}, real({0.5}), real({2})};
            EXPECT_EQ(output_of(streaming("nlfn", blocks, parameters, serial), c.file), c.expected) << c.kind;
        }
    }
}

TEST(Nlfn, AShorterTableReplacesALongerOneEntirely) {
    List list;
    const Var source = list.var("source"), name = list.text_var("name", "long");
    // Pass one reads the long table, pass two the short one, and pass three reuses the state. The
    // input 4 is a point of the long table, 64, but lies above the short one, which saturates at
    // 2³ = 8. Points left over from the long table would show up as 64 again.
    list.passes(3, [&](Var) {
        list.feed(source, {1, 1, 0});
        list.feed("x", Signals(3, real({4})));
        list.add("nlfn", {out(), in(), "poly", source, name, "i", "i", "sat", "sat"}).tap();
        list.let(name, "short");
    });
    Simulation sim;
    sim.folder.write("LONG.PRM", cube_table(5));
    sim.folder.write("SHORT.PRM", cube_table(3));
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.joined_taps(), real({64, 8, 8}));
}

TEST(Nlfn, ReportsBadWordsFilesAndPoles) {
    const struct {
        List list;
        const char* file;
        Error expected;
    } cases[] = {
        {nlfn("none", {}, "x"), "", Error::bad_option},
        {nlfn("ratl", {}, "i", "i", "sat", ""), ratios, Error::bad_option},
        {nlfn("none", {}), "", Error::value_out_of_range},
        {nlfn("poly", {}), "", Error::file_failed},
        {nlfn("poly", {}), "0\n", Error::state_size},
        {nlfn("poly", {}), "2\n0 0 0\n1 1\n", Error::file_failed},
        {nlfn("poly", {}), "2\n1 0 0\n1 1 1\n", Error::file_failed},
        {nlfn("spln", {}), "1\n0 0 0\n", Error::file_failed},
        {nlfn("ratl", {}), spline, Error::file_failed},
        {nlfn("ratl", real({1})), ratios, Error::described},
        {nlfn("ratl", real({1e20F})), ratios, Error::unexpected},
        {once("nlfn", {}, {"ratl", 1.5, "p", "i", "i", "sat", "sat"}), ratios, Error::no_state},
        {once("nlfn", {}, {"spln", 0, "p", "i", "i", "sat", "sat"}), spline, Error::unexpected},
    };
    // The kinds repeat, so the index of the case is what identifies a failure.
    for (const auto& c : cases)
        EXPECT_EQ(errors_of(c.list, c.file), Errors{c.expected}) << "case " << &c - cases;
}

}  // namespace
}  // namespace vorlan::test
