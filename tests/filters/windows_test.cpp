// frnq and wndw.
#include <cmath>

#include "design_bench.h"

namespace vorlan::test {
namespace {

// Folded at the symbol rate of N/p bins, the squared spectrum adds up to p everywhere. The outer edge
// (1 + alpha) N / (2p) falls on a whole bin, or at a fraction of one below or above a half.
TEST(Frnq, SquaredMeetsTheNyquistCondition) {
    // In all ten cases samples_per_symbol divides bins, which the folding below needs: the images
    // of a bin then lie exactly bins / p apart.
    const struct {
        int bins, samples_per_symbol;
        double rolloff;
    } cases[] = {{160, 4, 0.25}, {160, 4, 0.35}, {160, 4, 1},  {21, 3, 1},    {200, 8, 0.22},
                 {200, 8, 0.5},  {21, 3, 0.3},   {96, 4, 0.1}, {64, 4, 0.35}, {50, 2, 0.3}};
    DesignBench bench;
    for (const auto& [bins, p, rolloff] : cases) {
        const Signal spectrum = bench.points("frnq", {bins, p, rolloff});
        ASSERT_EQ(spectrum.size(), bins);
        const int symbol_rate = bins / p;
        // For 21 bins and 3 per symbol the symbol rate is 7, so bin 0 adds up bins 0, 7 and 14,
        // and bin 6 adds up 6, 13 and 20. Each bin of the spectrum is counted once.
        for (int bin = 0; bin < symbol_rate; ++bin) {
            double sum = 0;
            for (int image = bin; image < bins; image += symbol_rate)
                sum += squared_magnitude(spectrum[image]);
            EXPECT_NEAR(sum / p, 1, 1e-5)
                << bins << " bins, " << p << " per symbol, roll-off " << rolloff << ", bin " << bin;
        }
    }
}

TEST(Frnq, ListsBinsInTransformOrderUpToTheOuterEdge) {
    DesignBench bench;
    const float flat = std::sqrt(2.0F);
    // The symbol rate is 4 bins and the outer edge 1.5 * 8 / 4 = 3. The band is flat at sqrt(p) up
    // to bin 1, falls to sqrt(2) * cos(pi / 4) = 1 at bin 2, and is 0 from bin 3. The negative
    // bins follow bin 4, nearest to zero last.
    EXPECT_THAT(bench.points("frnq", {8, 2, 0.5}), near(real({flat, flat, 1, 0, 0, 0, 1, flat}), 1e-6));

    // With 5 bins the outer edge is 2.5, so bins 2 and -2 lie inside it.
    const float first = to_single(flat * std::cos(pi / 5)), second = to_single(flat * std::cos(2 * pi / 5));
    EXPECT_THAT(bench.points("frnq", {5, 2, 1}), near(real({flat, first, second, second, first}), 1e-6));

    // With 21 the edge is 10.5: bins 10 and -10 are the last inside it.
    const Signal wide = bench.points("frnq", {21, 2, 1});
    // This is about 0.106, far above the tolerance, so an edge rounded down to 10 would show up as
    // a zero here.
    const float last = to_single(flat * std::cos(10 * pi / 21));
    EXPECT_THAT((Signal{wide.at(10), wide.at(11)}), near(real({last, last}), 1e-6));
    EXPECT_EQ(bench.points("frnq", {-3, 2, 1}), Signal{});
}

TEST(Wndw, WritesEachPeriodicShape) {
    // Periodic means that the sample which would repeat the first is left out. The peak is at n /
    // 2: index 2 of 4 samples, but between indices 2 and 3 of 5, where the triangle reaches only
    // 0.8.
    const std::tuple<const char*, double, std::vector<float>> cases[] = {
        {"rect", -1, {1, 1, 1}},
        {"tri", 0, {0, 0.5, 1, 0.5}},
        {"tri", 0, {0, 0.4F, 0.8F, 0.8F, 0.4F}},
        {"cosa", 2, {0, 0.5, 1, 0.5}},
        {"sinc", 2, {0, 0.6366198F, 1, 0.6366198F}},
        {"HAMM", 0, {0.08F, 0.54F, 1, 0.54F}},
        {"blkm", 0, {0, 0.34F, 1, 0.34F}},
        {"bh3", 0, {0.0049F, 0.34401F, 1, 0.34401F}},
        {"nt3", 0, {0, 0.31794F, 1, 0.31794F}},
        {"bh4", 0, {0.00006F, 0.055645F, 0.520575F, 1, 0.520575F, 0.055645F}},
        {"nt4", 0, {0, 0.0354595F, 0.4813785F, 1, 0.4813785F, 0.0354595F}},
    };
    DesignBench bench;
    for (const auto& [kind, a, samples] : cases) {
        EXPECT_THAT(bench.points("wndw", {kind, samples.size(), a}), near(real(samples), 1e-6)) << kind;
    }
}

TEST(Wndw, KaiserBesselFollowsTheBesselFunction) {
    const auto i0 = [](double x) {
        double sum = 1, term = 1;
        // Each term is the one before times x^2 / (4 k^2). The largest x is 3.5 pi, about 11, so
        // the terms shrink from k = 6 on and are negligible long before 60.
        for (int k = 1; k < 60; ++k) sum += term *= x * x / (4 * k * k);
        return sum;
    };
    DesignBench bench;
    for (const double a : {1.0, 2.0, 3.5}) {
        Signal expected;
        for (int i = 0; i < 32; ++i) {
            // i / 16 - 1 runs from -1 to 15/16. The root is 0 at i = 0, which leaves 1 / i0(pi *
            // a), and 1 at i = 16, which gives the peak of 1.
            expected.push_back(sample(i0(pi * a * std::sqrt(1 - std::pow(i / 16.0 - 1, 2))) / i0(pi * a)));
        }
        EXPECT_THAT(bench.points("wndw", {"kb", 32, a}), near(expected, 1e-6)) << a;
    }
}

TEST(Windows, RefuseBadParameters) {
    const std::tuple<const char*, std::vector<Arg>, Error, bool> cases[] = {
        {"frnq", {"out", 8, 2, 0}, Error::bad_option, false},
        {"frnq", {"out", 8, 2, 1.5}, Error::bad_option, false},
        {"frnq", {"out", 8, 0, 0.5}, Error::unexpected, false},
        {"frnq", {"out", 8, -2, 0.5}, Error::unexpected, false},
        {"wndw", {"out", "rect", 0}, Error::bad_length, false},
        {"wndw", {"out", "hann", 8, 1}, Error::bad_option, true},
        {"wndw", {"out", "cosa", 8, 0}, Error::bad_option, true},
        {"wndw", {"out", "kb", 8, -1}, Error::bad_option, true},
        {"wndw", {"out", "sinc", 8, 0}, Error::bad_option, true},
        {"wndw", {"out", "kb", 8, 300}, Error::unexpected, true},
    };
    for (const auto& [mnemonic, args, error, leaves_header] : cases) {
        // A fresh bench for each case keeps an OUT.PRM from an earlier case out of the check
        // below.
        DesignBench bench;
        EXPECT_EQ(bench.command(mnemonic, args), Errors{error})
            << mnemonic << ' ' << args[1].pstring.trimmed();
        ASSERT_EQ(bench.folder.exists("OUT.PRM"), leaves_header);
        EXPECT_TRUE(!leaves_header || bench.rows("OUT.PRM").empty());
    }
}

}  // namespace
}  // namespace vorlan::test
