// nlcd, salh and spln.
#include <sstream>

#include "block_support.h"

namespace vorlan::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The numbers of the table T.PRM, from its count on.
std::vector<double> table_numbers(const Simulation& sim) {
    std::vector<double> numbers;
    for (const std::string& line : sim.folder.lines("T.PRM")) {
        std::istringstream fields(line);
        // Reading stops at the first field that is no number, so a line that opens with an
        // apostrophe adds nothing. That drops the history and leaves the row count as the first
        // number.
        for (double number = 0; fields >> number;) numbers.push_back(number);
    }
    return numbers;
}

// Pointwise also compares the lengths, so a missing or extra row fails even when the other numbers
// agree.
auto are_near(const std::vector<double>& expected, double tolerance = 2e-6) {
    return ::testing::Pointwise(::testing::DoubleNear(tolerance), expected);
}

// The points end at the empty line.
constexpr const char* measured = "' a tube\n-10 0 0\n' saturating\n0 9 10\n10 14 30\n\n20 15 40\n";

// One call of nlcd with its defaults. A test overrides them with designated initializers, which
// must keep the order of the fields.
struct Nlcd {
    int no_zero_point = 0;
    double zero_phase = 0;
    double gain_db = 0;
    int absolute = 0;
    double reference_db = 0;
    const char* device = measured;

    Errors run(Simulation& sim) const {
        List list;
        const Var gain = list.empty_var("gain");
        list.add("nlcd",
                 {"t", "tube", no_zero_point, zero_phase, gain_db, absolute, reference_db, gain.index});
        list.watch(gain);
        sim.folder.write("TUBE.DEV", device);
        return sim.run(list);
    }
};

// The row at input 0 dB is the reference. Input -10 dB becomes 10^(-10/20) = .3162278, and output
// 0 dB, which lies 9 dB below the reference output, becomes .3548134. The added zero row takes the
// -90 degrees in radians and raises the count to 4.
TEST(Nlcd, WritesANormalisedTableUnderItsHistory) {
    Simulation sim;
    EXPECT_EQ(Nlcd{.zero_phase = -90}.run(sim), Errors{});
    EXPECT_THAT(
        sim.folder.lines("T.PRM"),
        ElementsAre("          ' Output File: t           ", "          ' Input File: tube        ",
                    "          ' Command List: test.run", "          ' 03-07-2026     09:05",
                    "          'Command Name: nlcd",
                    "               'Device gain, Y(1,ref) / X(ref):  2.818383", "          '", "' a tube",
                    " 4 ", " 0             0            -1.570796 ", " .3162278      .3548134      0 ",
                    " 1             1             .1745329 ", " 3.162278      1.778279      .5235988 "));
}

// At 5 dB the rows at 0 and 10 are equally near and the lower one wins, so the gain is 9 - 0 + 6 =
// 15 dB. At 5.5 dB the row at 10 is taken, which gives 14 - 10 = 4 dB. With absolute levels the
// reference 99 is not used, and the -20 dB go into the outputs: 9 - 20 = -11 dB, or 0.2818383.
TEST(Nlcd, ChoosesTheReferenceAndAppliesTheGain) {
    const struct {
        Nlcd command;
        double gain_db;
        std::vector<double> table;
    } cases[] = {
        {{.no_zero_point = 1, .gain_db = 6, .reference_db = 5},  // a tie
         15,
         {3, 0.3162278, 0.3548134, 0, 1, 1, 0.1745329, 3.162278, 1.778279, 0.5235988}},
        {{.no_zero_point = 1, .reference_db = 5.5},
         4,
         {3, 0.1, 0.1995262, 0, 0.3162278, 0.5623413, 0.1745329, 1, 1, 0.5235988}},
        {{.no_zero_point = 1, .gain_db = -20, .absolute = 1, .reference_db = 99},
         0,
         {3, 0.3162278, 0.1, 0, 1, 0.2818383, 0.1745329, 3.162278, 0.5011872, 0.5235988}},
    };
    for (const auto& c : cases) {
        Simulation sim;
        ASSERT_EQ(c.command.run(sim), Errors{});
        EXPECT_NEAR(20 * std::log10(sim.watched.at(0).value()), c.gain_db, 1e-5);
        EXPECT_THAT(table_numbers(sim), are_near(c.table));
    }
}

TEST(Nlcd, NeedsPointsAroundTheReference) {
    Simulation sim;
    EXPECT_EQ(Nlcd{.reference_db = -10.5}.run(sim), Errors{Error::reference_level_outside});
    EXPECT_EQ(Nlcd{.reference_db = 10.5}.run(sim), Errors{Error::reference_level_outside});
    EXPECT_EQ(Nlcd{.device = "' nothing\n1 2\n"}.run(sim), Errors{Error::file_failed});
    EXPECT_THAT(sim.log(), HasSubstr("TUBE.DEV"));
}

// After the count 10 come pairs of numerator and denominator coefficients, from the fourth power
// down to the constant, five for the amplitude and five for the phase. The row at r = 1 with phase
// 0 has the right amplitude, but the model's phase there is 2.4, so the fit succeeds only if zeros
// are left out.
TEST(Salh, RecoversTheModelFromRowsThatAreNotZero) {
    std::ostringstream data;
    data.precision(9);
    data << "' a tube\n6 rows\n0 0 0\n1 1.33333333 0\n";
    for (const double r : {0.5, 1.0, 1.5, 2.0}) {
        data << r << ' ' << 2 * r / (1 + 0.5 * r * r) << ' ' << 3 * r * r / (1 + 0.25 * r * r) << '\n';
    }

    Simulation sim;
    sim.folder.write("P.PRM", data.str());
    EXPECT_EQ(sim.run(List().add("salh", {"t", "p"})), Errors{});
    EXPECT_THAT(table_numbers(sim),
                are_near({10, 0, 0, 0, 0, 0, 0.5, 2, 0, 0, 1, 0, 0, 0, 0, 3, 0.25, 0, 0, 0, 1}, 1e-5));
}

TEST(Spln, WritesTheNaturalSplineThatNlfnReads) {
    List list;
    list.add("spln", {"t", "p"});
    list.feed("x", {real({0, 1, 2, 3, 4})});
    list.add("nlfn", {out(), in(), "spln", 1, "t", "i", "i", "term", "term"}).tap();

    // By hand: 6·m1 + 2·m2 = -12 and 2·m1 + 6·m2 = 24. The second column is a straight line.
    Simulation sim;
    sim.folder.write("P.PRM", "4\n0 0 1\n1 1 3\n' between\n3 -1 7\n4 2 9\n");
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_THAT(table_numbers(sim),
                are_near({4, 0, 0, 1, 0, 0, 1, 1, 3, -3.75, 0, 3, -1, 7, 5.25, 0, 4, 2, 9, 0, 0}));
    // At x = 2, midway between the knots 1 and 3, the chord gives 0 and the curvature takes off
    // 2^2 / 16 * (-3.75 + 5.25) = 0.375.
    EXPECT_THAT(sim.joined_taps(), near(real({0, 1, -0.375, -1, 2}), 1e-6));

    // Two knots have no inner equation to solve, so the spline is the straight line of slope 2.
    sim.folder.write("P.PRM", "2\n0 0 0\n4 8 0\n");
    EXPECT_EQ(sim.run(list), Errors{});
    EXPECT_EQ(sim.joined_taps(), real({0, 2, 4, 6, 8}));
}

TEST(TableBuilders, ReportDataThatTheyCannotUse) {
    // The closing \r pins the end of the padded name, so a longer file name would not match.
    const char* data_file = "file: P           \r";
    const struct {
        const char* mnemonic;
        const char* data;
        Errors expected;
        const char* logged;
    } cases[] = {
        {"salh", "' only a comment\n", {Error::file_failed, Error::file_failed}, "file: T.PRM"},
        {"salh", "3\n1 1 1\n2 2 2\n", {Error::file_failed}, data_file},
        {"salh", "1e10\n", {Error::unexpected}, "salh"},
        {"salh", "0\n", {Error::described}, "amplitude"},
        {"salh", "2\n.3 .7 .1\n.3 .9 .2\n", {Error::described}, "amplitude"},
        {"salh", "2\n1 1 0\n2 1.5 1\n", {Error::described}, "phase"},
        {"spln", "1\n0 0 0\n1 1 1\n", {Error::file_failed}, data_file},
        {"spln", "2000000000\n0 0 0\n1 1 1\n", {Error::file_failed}, data_file},
        {"spln", "3\n0 0 0\n2 1 1\n1 2 2\n", {Error::file_failed}, data_file},
    };
    // For salh, two rows with the same input do not determine the amplitude, and a phase of 0 in
    // one of two rows leaves too few for the phase. For spln, the inputs must ascend and the count
    // must not exceed the rows that follow.
    for (const auto& c : cases) {
        Simulation sim;
        sim.folder.write("P.PRM", c.data);
        EXPECT_EQ(sim.run(List().add(c.mnemonic, {"t", "p"})), c.expected) << c.data;
        EXPECT_THAT(sim.log(), HasSubstr(c.logged));
    }
}

// The two spellings reach one file through another case and through a relative path. With an
// absent input the old output must survive too, so the command may not empty its output before the
// input has been opened.
TEST(TableBuilders, DestroyNeitherTheirDataNorATableThatTheyCannotReplace) {
    for (const char* mnemonic : {"nlcd", "salh", "spln"}) {
        Simulation sim;
        sim.folder.write("a.prm.dev", measured);
        for (const char* output : {"A.prm.dev", "./a.prm.dev"}) {
            EXPECT_EQ(sim.run(List().add(mnemonic, {output, "a.prm.dev"})), Errors{Error::output_is_input});
        }
        EXPECT_EQ(sim.run(List().add(mnemonic, {"a.prm.dev", "absent"})),
                  (Errors{Error::cannot_open, Error::file_failed}));
        EXPECT_EQ(sim.folder.read("a.prm.dev"), measured) << mnemonic;
    }
}

}  // namespace
}  // namespace vorlan::test
