// Waveforms and spectra.
#include "engine/math.h"
#include "plot_support.h"

namespace vorlan::test {
namespace {

Rows spectrum(const Signal& signal, const char* format, int side = 1, double smooth = 0) {
    return rows_of(printed(showing(signal, "prfd", {format, 1, 0, side, "auto", 0, 0, smooth, "file", "t"})));
}

TEST(Curves, EveryFormatDerivesItsValues) {
    const Signal block = {{3, 4}, {0, 0}, {-10, 0}, {0, -1}};
    using Values = std::vector<double>;
    const Values re = {3, 0, -10, 0}, im = {4, 0, 0, -1}, size = {5, 0, 10, 1};
    const Values level = {13.9794, -20000, 20, 0}, angle = {53.1301, 0, 180, -90};
    // Delay is minus the imaginary part of slope over value, divided by 2 pi. At -10 the slope is
    // (-i - 0) / 2, which gives -0.05 / (2 pi). The ends use their one neighbour, so the last is
    // (10 - i) / -i. A value of 0 gets a delay of 0.
    const Values delay = {0, 0, -0.1 / (4 * pi), -10 / (2 * pi)};
    const struct {
        const char* format;
        std::vector<Values> columns;
    } cases[] = {
        {"real", {re}},
        {"imag", {im}},
        {"Rect", {re, im}},
        {"mag", {size}},
        {"dbmag", {level}},
        {"phase", {angle}},
        {"polar", {size, angle}},
        {"dbpolar", {level, angle}},
        {"delay", {delay}},
        {"magdly", {size, delay}},
        {"dbdelay", {level, delay}},
        {"spec", {{25, 0, 100, 1}}},
        {"dbspec", {{13.9794, -10000, 20, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const Rows rows = spectrum(block, c.format);
        ASSERT_EQ(rows.at(0).size(), c.columns.size() + 1);
        for (std::size_t k = 0; k < c.columns.size(); ++k)
            EXPECT_THAT(column(rows, k + 1), values_near(c.columns[k]));
    }
}

TEST(Curves, TheDelayOfAPureDelayIsFlatAcrossTheWrap) {
    constexpr int length = 64;
    const double turn = 2 * pi * 3 / length;  // from bin to bin, for a delay of 3 samples
    Signal response;
    for (int k = 0; k < length; ++k)
        response.push_back({to_single(cos(turn * k)), to_single(-sin(turn * k))});

    const List list = showing(response, "prfd", {"delay", length, 0, 0, "auto", 0, 0, 0, "file", "t"});
    // The slope between both neighbours yields sin(turn) in place of turn, so the result is about
    // 2.957 and not 3. The ends match too because the phase makes 3 whole turns over the 64 bins
    // and the neighbours wrap around.
    EXPECT_THAT(column(rows_of(printed(list)), 1), values_near(std::vector(length, 3 * sin(turn) / turn)));
}

TEST(Curves, ACentredSpectrumBeginsInTheUpperHalf) {
    // The upper bins move in front with negative x; of 4 bins, bin 2 stands at -2 and not at 2.
    EXPECT_EQ(spectrum(ramp(5), "real", 0), (Rows{{-2, 3}, {-1, 4}, {0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(spectrum(ramp(4), "real", 0), (Rows{{-2, 2}, {-1, 3}, {0, 0}, {1, 1}}));
}

// With -1 the mean covers a value and its neighbours on both sides, as far as they exist: (4 + 9)
// / 2, then (4 + 9 + 0) / 3.
TEST(Curves, SmoothingNarrowsTowardsTheEnds) {
    // The powers, in the order shown, are 4, 9, 0 and 1.
    EXPECT_THAT(column(spectrum(ramp(4), "spec", 0, -1), 1), values_near({6.5, 13 / 3.0, 10 / 3.0, 0.5}));
    // A width beyond the block gives the mean of the whole, 14 / 4.
    EXPECT_THAT(column(spectrum(ramp(4), "spec", 0, 32767), 1), values_near({3.5, 3.5, 3.5, 3.5}));
}

TEST(Curves, APrintedValueStandsBesideItsOwnX) {
    const auto between = [](double xmin, double xmax) {
        return rows_of(printed(showing(ramp(4), "prtd", {"real", 2, 10, "fixed", xmin, xmax, "file", "t"})));
    };
    EXPECT_EQ(between(0, 100), (Rows{{10, 0}, {10.5, 1}, {11, 2}, {11.5, 3}}));
    // Sample k stands at 10 + k / 2. Each limit goes down to the sample at or before it, 10.7 to
    // 10.5 and 11.3 to 11.
    EXPECT_EQ(between(10.7, 11.3), (Rows{{10.5, 1}, {11, 2}}));
}

// (10.2 - 10) * 10 comes out just below 2 in binary, and a plain cut would start at sample 1. Yet
// 4.99 must still select 4, so the tolerance stays under a hundredth of a sample.
TEST(Curves, ALimitOnASampleSelectsThatSample) {
    const struct {
        double rate, origin, xmin, xmax;
        int first, last;
    } cases[] = {{1000, 0, 0.005, 0.01, 5, 10},
                 {100, 0, 0.53, 0.59, 53, 59},
                 {10, 10, 10.2, 10.7, 2, 7},
                 {1000, 0, 0.00499, 0.00999, 4, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xmin);
        const Rows rows = rows_of(printed(
            showing(ramp(64), "prtd", {"real", c.rate, c.origin, "fixed", c.xmin, c.xmax, "file", "t"})));
        EXPECT_EQ(rows.at(0).at(1), c.first);
        EXPECT_EQ(rows.back().at(1), c.last);
    }
}

TEST(CurveChart, FrameLabelsAndGrid) {
    // The samples lie at 0, .5 and 1, and the frame spans 500 to 10500 across and 100 to 4100
    // down, so .1 falls at 1500 and 4 at 500.
    const Signal block = real({-5, 5, 0});
    Plot plot(showing(block, "pltd", {"real", 2, 0, "auto", 0, 0, 0, 0, 0, "Gridlines"}));
    EXPECT_EQ(plot.x_labels(), (Texts{".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8", ".9"}));
    EXPECT_EQ(plot.y_labels(),
              (Texts{"    4", "    3", "    2", "    1", "    0", "   -1", "   -2", "   -3", "   -4"}));
    EXPECT_EQ(plot.place_of(".1"), (Point{1400, 4400}));
    EXPECT_EQ(plot.place_of("    4"), (Point{0, 400}));
    EXPECT_TRUE(plot.has_line({1500, 4005}, {1500, 4195}));
    EXPECT_TRUE(plot.has_line({455, 500}, {545, 500}));
    EXPECT_TRUE(plot.has_line({1500, 100}, {1500, 4100}, LineStyle::dotted));
    EXPECT_EQ(plot.count(LineStyle::dotted), 20);
    EXPECT_FALSE(plot.has_line({10500, 100}, {10500, 4100}));
    EXPECT_THAT(plot.last_path(), runs_through({{500, 4100}, {5500, 100}, {10500, 2100}}));

    const auto labels_at_width = [&](int columns) {
        // Seven columns of 100 go to the margins. As the rest shrinks, the step between labels
        // grows from .1 to .25 and .5, until no label is left.
        const Size size{static_cast<float>(100 * (columns + 7)), 4900};
        return Plot(showing(block, "pltd", {"real", 2, 0, "auto"}), size).x_labels();
    };
    EXPECT_EQ(labels_at_width(55).size(), 9);
    EXPECT_EQ(labels_at_width(54), (Texts{".25", ".5", ".75"}));
    EXPECT_EQ(labels_at_width(21), Texts{".5"});
    EXPECT_EQ(labels_at_width(6), Texts{});
}

TEST(CurveChart, AYLabelHasFourCharacters) {
    const std::pair<float, const char*> cases[] = {{-2.5F, " -2.5"},  {1000, " 1000"},   {12.34F, "12.3"},
                                                   {-12.34F, "-12."}, {-0.789F, "-.78"}, {999.5F, "    "},
                                                   {3e7F, "    "}};
    for (const auto& [value, label] : cases) {
        // Equal values leave no range, so the value is put in the middle, at the fifth of nine
        // labels. Digits that do not fit are cut, not rounded: -.789 becomes -.78.
        Plot flat(showing(real({value, value}), "pltd", {"real", 1, 0, "auto"}));
        EXPECT_EQ(flat.y_labels().at(4), label);
        EXPECT_NEAR(flat.last_path().at(0).y, 2100, 0.05);
    }
}

TEST(CurveChart, ExplicitLimitsStretchTheAxisAndClipTheValues) {
    Plot plot(showing({{9, 0}, {0.5F, -9}, {-9, 1}}, "pltd", {"rect", 1, 0, "fixed", -2, 8, -1, 1}));
    // Values past the limits are drawn on the frame's edge, 9 at 100 and -9 at 4100.
    EXPECT_THAT(plot.last_path(2), runs_through({{2500, 100}, {3500, 1100}, {4500, 4100}}));
    EXPECT_THAT(plot.last_path(), runs_through({{2500, 2100}, {3500, 4100}, {4500, 100}}));
    EXPECT_EQ(plot.strokes().back().style, LineStyle::dashed);
    EXPECT_TRUE(plot.has_line({10500, 100}, {10500, 4100}));
}

TEST(CurveChart, OnlyAnImaginaryPartEntersTheRangeOfTheFirstCurve) {
    const auto drawn = [](const char* format) {
        return Plot(showing({{1, 0}, {0, 4}, {-2, 0}}, "pltd", {format, 1, 0, "auto"})).last_path();
    };
    const Points phases = {{500, 2100}, {5500, 1100}, {10500, 100}};
    EXPECT_THAT(drawn("phase"), runs_through(phases));
    EXPECT_THAT(drawn("polar"), runs_through(phases));
    // The range runs from -2 of the real part to 4 of the imaginary part, so 0 lies at 100 + 4 / 6
    // * 4000.
    EXPECT_THAT(drawn("rect"), runs_through({{500, 2766.67F}, {5500, 100}, {10500, 2766.67F}}));
}

TEST(CurveChart, PointsWithoutADelayAreBridged) {
    // The delays are -2, -1, 0, 1 and 2 times 1 / (4 pi); the magnitudes 1, 1, 0, 1 and 1.
    const Signal block = {{1, 0}, {0, 1}, {0, 0}, {0, 1}, {1, 0}};
    Plot plot(showing(block, "plfd", {"magdly", 1, 0, 1, "auto"}));
    // The third point has no vertex in either curve, so the line runs straight from 3000 to 8000.
    EXPECT_THAT(plot.last_path(2), runs_through({{500, 100}, {3000, 100}, {8000, 100}, {10500, 100}}));
    EXPECT_THAT(plot.last_path(), runs_through({{500, 4100}, {3000, 3100}, {8000, 1100}, {10500, 100}}));
    EXPECT_EQ(plot.count(LineStyle::dashed), 0);

    Plot flat(showing({{1, 0}, {0, 1}, {-1, 0}}, "plfd", {"dbdelay", 1, 0, 1, "auto"}));
    EXPECT_THAT(flat.last_path(), runs_through({{500, 2100}, {5500, 2100}, {10500, 2100}}));

    // A constant phase gives a delay of 0, which counts as none: no curve is drawn, and the last
    // path is the tick at the right edge.
    Plot none(showing(real({1, 2, 3}), "plfd", {"delay", 1, 0, 1, "auto"}));
    EXPECT_THAT(none.last_path(), runs_through({{10500, 4005}, {10500, 4195}}));
}

}  // namespace
}  // namespace vorlan::test
