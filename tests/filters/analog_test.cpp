// bqst, bqcv and bqfr.
#include <cmath>

#include "design_bench.h"

namespace vorlan::test {
namespace {

using ::testing::HasSubstr;

TEST(Bqst, ButterworthIsMaximallyFlatAndThreeDecibelsDownAtItsCutOff) {
    DesignBench bench;
    for (const int poles : {1, 2, 3, 6, 15}) {
        // The last parameter divides the frequency scale: 0.001 puts the cut-off at 1000, hence
        // the 1000 * x below. The type is accepted in capitals.
        bench.must("bqst", {"lp", "BUTT", poles, 0, 0.001});
        for (const double x : {0.0, 0.5, 1.0, 1.2}) {
            // At x = 1 the power is one half for any number of poles. At 1.2 it falls with the
            // order, for 15 poles to about 1 / 238.
            EXPECT_NEAR(std::norm(bench.analog_response("LP.DEV", 1000 * x)),
                        1 / (1 + std::pow(x, 2 * poles)), 1e-5)
                << poles << " poles at " << x;
        }
    }
}

TEST(Bqst, ChebyshevKeepsToItsRipple) {
    DesignBench bench;
    for (const auto& [poles, ripple] : {std::pair{1, 3.0}, {2, 1.0}, {5, 0.1}, {8, 0.5}}) {
        bench.must("bqst", {"lp", "cheb", poles, ripple, 1});
        for (int tenths = 0; tenths <= 15; ++tenths) {
            const double x = tenths / 10.0;
            // The complex arc cosine carries the polynomial beyond x = 1, where the real one is
            // undefined: for two poles at 1.5 it gives 2 * 2.25 - 1 = 3.5.
            const double chebyshev = std::cos(double(poles) * std::acos(Complex(x))).real();
            // The peak of the ripple is 1, not the value at 0. With an even order the response
            // starts in a trough: two poles and 1 dB give a power of 0.794 there.
            EXPECT_NEAR(std::norm(bench.analog_response("LP.DEV", x)),
                        1 / (1 + (std::pow(10, ripple / 10) - 1) * chebyshev * chebyshev), 3e-5)
                << poles << " poles at " << x;
        }
    }
}

TEST(Bqst, BesselIsTheReciprocalOfItsPolynomial) {
    // Frequency scales for 1 to 11 poles that bring the half-power point close to x = 1. For two
    // poles, 1 + 1.36j - 1.36^2 / 3 has a squared magnitude of 1.997.
    const double corners[] = {1, 1.36, 1.75, 2.13, 2.42, 2.7, 2.95, 3.17, 3.39, 3.58, 3.77};
    DesignBench bench;
    for (int poles = 1; poles <= 11; ++poles) {
        bench.must("bqst", {"lp", "besl", poles, 0, 2});
        for (const double x : {0.5, 1.0, 2.0}) {
            Complex polynomial = 0, term = 1;
            for (int k = 0; k <= poles; ++k) {
                // Sums the normalized Bessel polynomial from the ratio of neighbouring terms. For
                // two poles the factors are 1 and 1/3, which gives 1 + s + s^2 / 3.
                polynomial += term;
                if (k < poles)
                    term *= j * x * corners[poles - 1] * (2.0 * (poles - k) / ((2 * poles - k) * (k + 1)));
            }
            EXPECT_LT(std::abs(bench.analog_response("LP.DEV", x / 2) * polynomial - 1.0), 2e-5) << poles;
        }
    }
}

TEST(Bqst, WritesTheFirstOrderSectionFirst) {
    DesignBench bench;
    bench.must("bqst", {"lp.dev", "butt", 3, 0, 1});
    // The coefficients belong to powers of s in radians, highest first, while the cut-off is 1
    // cycle. The division by 2 pi joins the two.
    const double a = 1 / (2 * pi);
    // After the number of sections, a section takes six rows: gain, numerator and denominator,
    // first their real and then their imaginary parts.
    EXPECT_THAT(bench.rows("LP.DEV"), near_rows({{2},
                                                 {1},
                                                 {0, 0, 1},
                                                 {0, a, 1},
                                                 {0},
                                                 {0, 0, 0},
                                                 {0, 0, 0},
                                                 {1},
                                                 {0, 0, 1},
                                                 {a * a, a, 1},
                                                 {0},
                                                 {0, 0, 0},
                                                 {0, 0, 0}},
                                                1e-7));
}

TEST(Bqst, RefusesWhatItCannotDesign) {
    DesignBench bench;
    // Half a pole is refused before the output is opened, so no file appears.
    EXPECT_EQ(bench.command("bqst", {"lp", "butt", 0.5, 0, 1}), Errors{Error::bad_option});
    EXPECT_FALSE(bench.folder.exists("LP.DEV"));

    // An unknown type, more poles than the 11 that besl can have, and ripples outside the range
    // above 0 and up to 3 dB. Here the number of sections, 12 / 2 = 6, is written before the
    // refusal.
    for (const auto& [type, ripple] :
         {std::pair{"ellp", 1.0}, {"besl", 1.0}, {"cheb", 0.0}, {"cheb", 3.1}, {"cheb", 1e6}}) {
        EXPECT_EQ(bench.command("bqst", {"lp", type, 12, ripple, 1}), Errors{Error::bad_option}) << type;
        EXPECT_EQ(bench.rows("LP.DEV"), Rows{{6}});
    }
    // The coefficient of s^2 would be (1e30 / (2 pi))^2, about 2.5e58, which is beyond a float.
    EXPECT_EQ(bench.command("bqst", {"lp", "butt", 2, 0, 1e30}), Errors{Error::unexpected});
    EXPECT_EQ(bench.rows("LP.DEV"), Rows{{1}});
}

TEST(Bqcv, ShiftsRealPolesAndHalvesTheResponse) {
    DesignBench bench;
    bench.folder.write("IN.DEV",
                       "2\r\n2\r\n0 3 5\r\n0 4 7\r\n0\r\n0 0 0\r\n0 0 0\r\n"
                       "3\r\n1 2 5\r\n2 9 4\r\n0\r\n0 0 0\r\n0 0 0\r\n");
    bench.must("bqcv", {"out", "in", 0.25, 2});
    for (const double x : {-0.2, 0.0, 0.3}) {
        // Both sections have real poles only, and each is halved, so the product is divided by 4.
        // The frequency is shifted by 0.25 and stretched by 2.
        const Complex expected = bench.analog_response("IN.DEV", 0.25 + 2 * x) / 4.0;
        EXPECT_LT(std::abs(bench.analog_response("OUT.DEV", x) - expected), 1e-5) << x;
    }
}

TEST(Bqcv, KeepsThePartialFractionOfTheUpperPole) {
    DesignBench bench;
    bench.folder.write("IN.DEV", "1\n" + section("3", "1 5 7", "2 4 10"));
    bench.must("bqcv", {"out", "in", 0.25, 2});

    // The upper root of 2s^2 + 4s + 10, that is of s^2 + 2s + 5.
    const Complex pole = {-1, 2};
    // The residue at that pole: the numerator there, divided by the leading 2 and by the distance
    // to the conjugate pole.
    const Complex residue = 3.0 * (pole * pole + 5.0 * pole + 7.0) / (2.0 * (pole - std::conj(pole)));
    for (const double x : {-0.2, 0.0, 0.3}) {
        // Far from the poles the section tends to 3 * 1 / 2 = 1.5. Half of it, 0.75, stays with
        // the upper pole and the other half belongs to the dropped conjugate.
        const Complex expected = 0.75 + residue / (2 * pi * (0.25 + 2 * x) * j - pole);
        EXPECT_LT(std::abs(bench.analog_response("OUT.DEV", x) - expected), 1e-5) << x;
    }
    // The gain of 3 has moved into the coefficients, which leaves a gain of 1.
    EXPECT_EQ(bench.rows("OUT.DEV")[1], std::vector{1.0});
}

TEST(Bqcv, NamesTheSectionThatItCannotConvert) {
    const std::tuple<std::string, Error, std::string> cases[] = {
        {section("1", "1 0 0", "0 1 1"), Error::improper_biquad, ""},
        {section("1", "0 1 0", "0 0 1"), Error::improper_biquad, ""},
        {section("1", "0 0 1", "0 0 0"), Error::improper_biquad, ""},
        {"1\n0 0 1\n1 1 0\n", Error::described, "Error: biquad #2\r\n"},
        {section("1", "0 0 1", "0 0 1"), Error::described, "Error: biquad #2\r\n"},
        {"1\n0 0 1\n1 1 1\n.5\n0 0 0\n0 0 0\n", Error::described, "Error: biquad #2 is complex already\r\n"},
    };
    for (const auto& [second, error, text] : cases) {
        DesignBench bench;
        // The first section is always convertible, so the error must come from the second and,
        // where a text is expected, name it as #2.
        bench.folder.write("IN.DEV", "2\n" + section("1", "0 0 1", "0 1 1") + second);
        EXPECT_EQ(bench.command("bqcv", {"out", "in", 1, 1}), Errors{error}) << second;
        EXPECT_THAT(bench.log(), HasSubstr(text));
        // The count and the six rows of the first section are already written when the second
        // fails.
        EXPECT_EQ(bench.rows("OUT.DEV").size(), 7);
    }
}

TEST(Bqfr, ListsTheResponseOfComplexSectionsInTransformOrder) {
    DesignBench bench;
    bench.folder.write("IN.DEV",
                       "2\r\n-2\r\n1 2 3\r\n2 5 4\r\n1\r\n.5 -1 2\r\n-1 3 .5\r\n"
                       "1\r\n0 0 1\r\n0 .5 1\r\n0\r\n0 0 0\r\n0 0 2\r\n");
    // Transform order puts the negative frequencies last. With an even number of bins the middle
    // one counts as negative: 4 bins run 0, 1, -2, -1.
    for (const std::vector<int>& bins : {std::vector{0}, {0, 1, -2, -1}, {0, 1, 2, -2, -1}}) {
        Signal expected;
        for (const int bin : bins)
            expected.push_back(sample(bench.analog_response("IN.DEV", 3 * bin * 0.8 / bins.size())));
        // The 0.8 in the expected frequency is 4 * 2 * 0.1, the span of all bins, and the 3 is the
        // dilation. With 4 bins the spacing is 0.2 before dilation.
        EXPECT_THAT(bench.points("bqfr", {"in", bins.size(), 4, 2, 3, 0, 0, 0.1}), near(expected, 1e-5));
    }
}

TEST(Bqfr, EvaluatesWhatBqcvMakesOfAPolePair) {
    DesignBench bench;
    bench.must("bqst", {"lp", "butt", 2, 0, 1});
    bench.must("bqcv", {"in", "lp", 1, 1});

    // The partial fraction of the upper pole, in units of the cut-off.
    const Complex pole = std::polar(1.0, 0.75 * pi);
    // The conversion with a shift and a scale of 1 moves the pole's frequency axis, so the table
    // at x is the low-pass term at 1 + x.
    const auto h = [&](double x) { return sample(1.0 / (pole - std::conj(pole)) / (j * (1 + x) - pole)); };
    EXPECT_THAT(bench.points("bqfr", {"in", 3, 3, 1, 1, 0, 0, 1}), near({h(0), h(1), h(-1)}, 1e-6));
    // A translation of 1 moves bins 0 and 1 to 1 and 2. The negative bin has no counterpart then
    // and comes out as zero.
    EXPECT_THAT(bench.points("bqfr", {"in", 3, 3, 1, 1, 0, 1, 1}), near({h(1), h(2), {0, 0}}, 1e-6));
}

TEST(Bqfr, MapsToABandPassAndTranslates) {
    DesignBench bench;
    bench.must("bqst", {"lp", "butt", 3, 0, 1});
    const auto h = [&](double frequency) { return sample(bench.analog_response("LP.DEV", frequency)); };
    // The band-pass mapping takes f to 0.5 * (f - 4 / f) around a centre of 2, so f = 1 gives -1.5
    // and f = 2 gives 0. Bin 0 goes to infinity, where a low-pass is zero.
    const Sample none = {0, 0};

    // The dilation is 0.5 and the bins are 1 apart.
    EXPECT_THAT(bench.points("bqfr", {"lp", 5, 5, 1, 0.5, 2, 0, 1}),
                near({none, h(-1.5), h(0), h(0), h(1.5)}, 1e-6));
    EXPECT_THAT(bench.points("bqfr", {"lp", 5, 5, 1, 0.5, 0, 1, 1}),
                near({h(0.5), h(1), h(1.5), none, none}, 1e-6));
    // Translation comes first and the mapping second: bin 1 becomes f = 3 and then 0.5 * (3 - 4 /
    // 3) = 5/6. Bin -2 lands on f = 0, the singular point.
    EXPECT_THAT(bench.points("bqfr", {"lp", 5, 5, 1, 0.5, 2, 2, 1}),
                near({h(0), h(5 / 6.0), h(1.5), none, h(-1.5)}, 1e-6));

    // At the singular bin, high-pass sections have the ratio of their leading coefficients.
    bench.folder.write("HP.DEV", "2\n" + section("2", "3 1 1", "4 1 1") + section("-1", "0 4 1", "0 2 1"));
    // The leading ratios with their gains are 2 * 3 / 4 = 1.5 and -1 * 4 / 2 = -2, and their
    // product is -3.
    EXPECT_THAT(bench.points("bqfr", {"hp", 1, 1, 1, 1, 2, 0, 1}), near({{-3, 0}}, 1e-6));
}

TEST(Bqfr, LeavesOnlyTheHeaderWhenItFails) {
    const std::string low_pass = section("1", "0 0 1", "0 1 1");
    const std::tuple<std::string, int, double, Error> cases[] = {
        {"1\n1\n0 0 1\n0 1 1\n0\n0 0 0\n0 0 1\n", 4, 1, Error::complex_coefficients},
        {"2\n" + low_pass + section("1", "0 0 0", "1 1 1"), 4, 1, Error::improper_biquad},
        {"1\n" + section("1", "1 0 0", "0 1 1"), 4, 1, Error::improper_biquad},
        {"1\n" + section("1", "0 0 1", "0 0 1"), 4, 1, Error::singular_biquad},
        {"3\n" + low_pass + low_pass, 4, 1, Error::file_failed},
        {"none\n" + low_pass, 4, 1, Error::file_failed},
        {"-1\n" + low_pass, 4, 1, Error::file_failed},
        {"1\n" + low_pass, 0, 1, Error::unexpected},
        {"1\n" + low_pass, 4, 0, Error::unexpected},
    };
    // The centre of 2 selects the band-pass mapping. The device files go wrong in their
    // coefficients or in their count, such as 3 sections announced and 2 present; the last two
    // cases have a good file but no bins or a scale of zero.
    for (const auto& [device, bins, scale, error] : cases) {
        DesignBench bench;
        bench.folder.write("IN.DEV", device);
        EXPECT_EQ(bench.command("bqfr", {"out", "in", bins, 4, 1, 1, 2, 0, scale}), Errors{error}) << device;
        EXPECT_EQ(bench.rows("OUT.PRM"), Rows{});
    }

    DesignBench bench;
    // No IN.DEV has been written for this bench yet, so the negative translation must be refused
    // by its value alone.
    EXPECT_EQ(bench.command("bqfr", {"out", "in", 4, 4, 1, 1, 0, -1, 1}), Errors{Error::bad_option});
    bench.folder.write("IN.DEV", "1\n" + section("1", "0 0 1", "0 1 0"));
    EXPECT_EQ(bench.command("bqfr", {"out", "in", 4, 4, 1, 1, 0, 0, 1}), Errors{Error::unexpected});
    EXPECT_EQ(bench.rows("OUT.PRM"), Rows{}) << "an integrator has no finite value at bin 0";
}

}  // namespace
}  // namespace vorlan::test
