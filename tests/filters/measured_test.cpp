// frpc and frnp.
#include <cmath>

#include "design_bench.h"

namespace vorlan::test {
namespace {

// Runs frpc on a measurement and returns the number lines of its result: the count of zero points,
// the zero points, the count of points, then frequency, level and phase for each.
Rows table(const std::string& measurement, int mirrored = 0, double scale = 1) {
    DesignBench bench;
    bench.folder.write("amp.txt", measurement);
    bench.must("frpc", {"amp", "amp.txt", mirrored, scale});
    return bench.rows("AMP.DEV");
}

TEST(Frpc, NormalisesLevelsAndPhases) {
    // The first line is the reference for delays, unused with phases; then come the two counts and
    // their entries. The remark between two points must be skipped.
    const std::string data = "0 0 0 0\n0\n2\n1 -1 90\n' remark\n2 -3 180\n";
    EXPECT_THAT(table("Gain (dB)\ndegrees\n" + data),
                near_rows({{0}, {2}, {1, -1, pi / 2}, {2, -3, pi}}, 1e-6));
    // With "loss" both level and phase change sign, so -1 and 90 become 1 and -90. RAD leaves the
    // size of the phase alone, and the scale multiplies the frequencies.
    EXPECT_EQ(table("loss\nphase (RAD)\n" + data, 0, 1000),
              (Rows{{0}, {2}, {1000, 1, -90}, {2000, 3, -180}}));
    EXPECT_EQ(table("gain\nphase\n0 0 0 0\n0\n0\n"), (Rows{{0}, {0}}));
}

// The reference line holds a phase, the frequency where it applies, and two factors for the
// delays; .5 · .2 turns the listed delay f into f / 10. The first point of a delay table does not
// appear in the result, so five points give four.
TEST(Frpc, IntegratesDelaysFromTheReferenceAndAddsTheJumps) {
    // The delay f / 10 gives the phase -pi f² / 10, here moved to be 1 at f = 2.
    const auto phase = [](double f) { return 1 - pi * (f * f - 4) / 10; };
    // The expected rows carry the added pi at 40 and 60, but not at 30, for the zero point at 25.
    EXPECT_THAT(table("loss\nDelay, rad\n1 2 .5 .2\n1\n2.5 1\n5\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n6 5 6\n", 0, 10),
                near_rows({{1},
                           {25, 1},
                           {4},
                           {20, -2, 1},
                           {30, -3, phase(3)},
                           {40, -4, phase(4) + pi},
                           {60, -5, phase(6) + pi}},
                          3e-6));
    // A constant delay of a quarter gives the phase -pi / 2 at 1, and its mirror image the
    // opposite at -1. The point at 0 is the first of the table and drops out.
    EXPECT_THAT(table("gain\ndelay\n0 0 1 1\n0\n2\n0 0 .25\n1 0 .25\n", 1),
                near_rows({{0}, {2}, {-1, 0, pi / 2}, {1, 0, -pi / 2}}, 1e-6));
}

TEST(Frpc, MirrorsTheTableAsItsConjugate) {
    // Mirroring keeps the level, negates the phase and copies the second field of a zero point
    // unchanged. An entry at frequency 0 is not doubled, so two zero points become three and three
    // points become five.
    EXPECT_EQ(table("gain\nrad\n0 0 0 0\n2\n0 1\n3 -1\n3\n0 1 .5\n1 2 1\n2 3 2\n", 1, 2), (Rows{{3},
                                                                                                {-6, -1},
                                                                                                {0, 1},
                                                                                                {6, -1},
                                                                                                {5},
                                                                                                {-4, 3, -2},
                                                                                                {-2, 2, -1},
                                                                                                {0, 1, 0.5},
                                                                                                {2, 2, 1},
                                                                                                {4, 3, 2}}));
}

TEST(Frpc, RefusesABadMeasurement) {
    const Error file = Error::file_failed;
    // The whole list of errors is compared, in order: some faults report a specific error followed
    // by file_failed, others just one of them. In the last case 3E38 still fits in single
    // precision, but the integral of the delay does not.
    const std::pair<std::string, Errors> cases[] = {
        {"' nothing but comments\n", {file, file}},
        {"gain\n \n0 0 0 0\n0\n0\n", {file}},
        {"gain\nphase\n0 0 0\n0\n0\n", {file}},
        {"gain\nphase\n0 0 0 0\n-1\n0\n", {file}},
        {"gain\nphase\n0 0 0 0\n0\n-1\n", {file}},
        {"gain\nphase\n0 0 0 0\n0\n2\n1 0 0\n", {file}},
        {"gain\nphase\n0 0 0 0\n2\n1 1\n1 1\n0\n", {Error::frequencies_not_increasing, file}},
        {"gain\nphase\n0 0 0 0\n0\n2\n2 0 0\n1 0 0\n", {Error::frequencies_not_increasing, file}},
        {"gain\ndelay\n0 1.5 1 1\n0\n2\n1 0 0\n2 0 0\n", {Error::reference_frequency_outside, file}},
        {"gain\ndelay\n0 0 1 1\n0\n0\n", {Error::reference_frequency_outside, file}},
        {"gain\nphase\n0 0 0 0\n1\n-1 1\n0\n", {Error::negative_frequency}},
        {"gain\nphase\n0 0 0 0\n0\n2\n-1 0 0\n1 0 0\n", {Error::negative_frequency}},
        {"gain\ndelay\n0 1 1 1\n0\n2\n1 0 3E38\n2 0 3E38\n", {Error::unexpected}},
    };
    for (const auto& [measurement, errors] : cases) {
        DesignBench bench;
        bench.folder.write("AMP", measurement);
        // Mirroring is on for every case, which is what makes negative frequencies an error. Input
        // AMP and output AMP.DEV are different files, so sharing a name is allowed.
        EXPECT_EQ(bench.command("frpc", {"amp", "amp", 1, 1}), errors) << measurement;
    }
}

// Five points that lose 6 dB and a radian for each unit of frequency.
const std::string slope = "5\n0 0 0\n1 -6 -1\n2 -12 -2\n3 -18 -3\n4 -24 -4\n";

// A loss of 6 dB per unit is a factor of 10^(-6x / 20).
double level(double x) {
    return std::pow(10, -0.3 * x);
}
Complex turn(double x) {
    return std::polar(1.0, -x);
}
Complex point(double x) {
    return level(x) * turn(x);
}

// The cubic through four equally spaced values, halfway between the middle two.
Complex midway(Complex a, Complex b, Complex c, Complex d) {
    // The weights -1/16, 9/16, 9/16, -1/16 add up to 1, so four equal values give that value back.
    return (9.0 * (b + c) - a - d) / 16.0;
}

TEST(Frnp, InterpolatesByTheRuleOfEachInterval) {
    const std::tuple<std::string, double, Complex> cases[] = {
        {"0\n" + slope, -0.5, 0},
        {"0\n" + slope, 0, 1},
        {"0\n" + slope, 0.25, level(0.25) * (0.75 + 0.25 * turn(1))},
        {"0\n" + slope, 1, point(1)},
        {"0\n" + slope, 1.5, level(1.5) * midway(1, turn(1), turn(2), turn(3))},
        {"0\n" + slope, 2.5, level(2.5) * midway(turn(1), turn(2), turn(3), turn(4))},
        {"0\n" + slope, 3, point(3)},
        {"0\n" + slope, 3.75, level(3.75) * (0.25 * turn(3) + 0.75 * turn(4))},
        {"0\n" + slope, 4, point(4)},
        {"0\n" + slope, 4.25, 0},
        // Zero points: between points, in place of one, and beyond the ends.
        {"1\n2.5 1\n" + slope, 2.25, midway(point(1), point(2), 0, point(3))},
        {"1\n2.5 1\n" + slope, 2.5, 0},
        {"1\n0 1\n" + slope, 0, 0},
        {"1\n0 1\n" + slope, 0.25, 0.25 * point(1)},
        {"1\n4 1\n" + slope, 3.25, 0.75 * point(3)},
        {"1\n-1 1\n" + slope, -0.5, 0},
        {"1\n-1 1\n" + slope, 0.5, midway(0, 1, point(1), point(2))},
        {"1\n5 1\n" + slope, 4.5, 0},
        {"2\n5 1\n6 1\n" + slope, 4.5, midway(point(3), point(4), 0, 0)},
        // Too few nodes for a cubic.
        {"0\n2\n1 -6 -1\n2 -12 -2\n", 2, point(2)},
        {"0\n2\n1 -6 -1\n2 -12 -2\n", 2.5, 0},
        {"0\n3\n1 -6 -1\n2 -12 -2\n3 -18 -3\n", 2.5, level(2.5) * (turn(2) + turn(3)) / 2.0},
        // The phase wraps.
        {"0\n2\n0 0 -3\n1 0 3\n", 0.5, std::cos(3)},
    };
    DesignBench bench;
    for (const auto& [device, x, expected] : cases) {
        bench.folder.write("IN.DEV", device);
        // 64 elements at 16 samples per symbol and a symbol rate of 1 lie 16 / 64 = 0.25 apart,
        // hence the name.
        const Signal quarters = bench.points("frnp", {"in", 64, 16, 1, 1, 0, 0, 1});
        // Negative frequencies fill the upper half of the signal: x = -0.5 gives -2 + 64 = 62.
        EXPECT_THAT(Signal{quarters.at((std::lrint(4 * x) + 64) % 64)}, near({sample(expected)}, 1e-6))
            << device << x;
    }
}

TEST(Frnp, DilatesMapsAndTranslatesTheTableOfFrpc) {
    DesignBench bench;
    bench.folder.write("AMP", "gain\nrad\n0 0 0 0\n0\n" + slope);
    bench.must("frpc", {"in", "amp", 1, 1});
    // The mirrored table has an even level and an odd phase, which turn(x) already gives for
    // negative x.
    const auto h = [](double x) { return sample(level(std::abs(x)) * turn(x)); };
    const Sample none = {0, 0};

    // The bins stand for 0, 1, 2, -2 and -1, and the dilation of 2 doubles each of them.
    EXPECT_THAT(bench.points("frnp", {"in", 5, 5, 1, 2, 0, 0, 1}),
                near({h(0), h(2), h(4), h(-4), h(-2)}, 1e-6));
    // The bins 0, 2, -4 and -2 are halved and moved up by 1, to 1, 2, -1 and 0. With a translation
    // the negative side gives nothing, although the table has a value at -1.
    EXPECT_THAT(bench.points("frnp", {"in", 4, 4, 2, 1, 0, 1, 0.5}), near({h(1), h(2), none, h(0)}, 1e-6));
    // A centre c maps f to f - c² / f: 1 goes to 1 - 4 = -3, both 2 and -2 go to 0, and 0 has no
    // image.
    EXPECT_THAT(bench.points("frnp", {"in", 5, 5, 1, 1, 2, 0, 1}),
                near({none, h(-3), h(0), h(0), h(3)}, 1e-6));
    // Translation comes first: bins 0 and 1 move to 1 and 2, which map to -3 and 0. The other two
    // move to -1 and 0 and give nothing.
    EXPECT_THAT(bench.points("frnp", {"in", 4, 4, 1, 1, 2, 1, 1}), near({h(-3), h(0), none, none}, 1e-6));
}

TEST(Frnp, RefusesBadParametersAndTables) {
    DesignBench bench;
    // IN.DEV does not exist yet, so bad_option alone shows that the parameters are checked before
    // the input is opened.
    for (const auto& [dilation, centre, translation] : {std::tuple{0, 0, 0}, {1, -1, 0}, {1, 0, -1}}) {
        EXPECT_EQ(bench.command("frnp", {"out", "in", 8, 8, 1, dilation, centre, translation, 1}),
                  Errors{Error::bad_option});
    }
    // The table with six declared points has only five, since substr(2) drops the count from
    // `slope`. In the last case 1000 dB is a factor of 10^50, beyond the range of single
    // precision.
    const std::tuple<std::string, double, Error> cases[] = {
        {"0\n1\n0 0 0\n", 1, Error::bad_table_or_scale},     {"-1\n" + slope, 1, Error::file_failed},
        {"0\n6\n" + slope.substr(2), 1, Error::file_failed}, {"0\n" + slope, 0, Error::unexpected},
        {"0\n2\n0 0 0\n2 1000 0\n", 1, Error::unexpected},
    };
    for (const auto& [device, scale, error] : cases) {
        bench.folder.write("IN.DEV", device);
        EXPECT_EQ(bench.command("frnp", {"out", "in", 8, 8, 1, 1, 0, 0, scale}), Errors{error}) << device;
        // No number may reach the output when the table or the scale is refused.
        EXPECT_EQ(bench.rows("OUT.PRM"), Rows{});
    }
}

}  // namespace
}  // namespace vorlan::test
