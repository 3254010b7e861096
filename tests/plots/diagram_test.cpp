// Eye patterns and I/Q diagrams.
#include "plot_support.h"

namespace vorlan::test {
namespace {

// Keeps the positions of the Dot marks alone, in the order drawn; frame and grid lines are strokes
// and drop out.
Points dots(Plot&& plot) {
    Points points;
    for (const Dot& dot : marks_of<Dot>(plot.desktop.current_box())) points.push_back(dot.at);
    return points;
}

TEST(Eye, TracesOverlapByHalfASymbolOnEitherSide) {
    // Sample k lies 50 k twips above the bottom; the last one is beyond the last whole symbol.
    Plot plot(showing(ramp(81), "pley", {"real", 0, 8}), {4700, 4900});
    // The frame is 4000 twips wide and holds two symbols of 8 samples, so a sample takes 250. The
    // first trace starts half a symbol in, at 500 + 4 * 250 = 1500; the next begins again with
    // sample 4, at the left edge.
    const auto trace = [](int first, int count, int x) {
        Points points;
        for (int k = 0; k < count; ++k)
            points.push_back({to_single(x + 250 * k), to_single(4100 - 50 * (first + k))});
        return runs_through(points);
    };

    EXPECT_THAT(plot.last_path(9), trace(0, 12, 1500));
    EXPECT_THAT(plot.last_path(8), trace(4, 16, 500));
    EXPECT_THAT(plot.last_path(1), trace(60, 16, 500));
    EXPECT_THAT(plot.last_path(0), trace(68, 12, 500));
    EXPECT_TRUE(plot.has_line({1500, 100}, {1500, 4100}, LineStyle::dotted));
    EXPECT_TRUE(plot.has_line({3500, 100}, {3500, 4100}, LineStyle::dotted));
    EXPECT_EQ(plot.place_of("-T/2"), (Point{1400, 4400}));
    EXPECT_EQ(plot.place_of("+T/2"), (Point{3300, 4400}));

    // Half of five samples is no whole number, and the first trace starts two steps of 1000 twips
    // in, at 2500. A ramp has no imaginary part, and a range without height lies in mid-frame, at
    // 2100.
    Plot odd(showing(ramp(15), "pley", {"imag", 0, 5}));
    EXPECT_EQ(odd.last_path(1).size(), 9);
    EXPECT_EQ(odd.last_path(2).front(), (Point{2500, 2100}));
}

TEST(Eye, TheTopLabelNeverMisleads) {
    const std::pair<float, const char*> cases[] = {{0.75F, " .75"},       {-0.5F, "-.5"},   {1.25F, " 1.2"},
                                                   {999, " 999"},         {999.5F, "XXXX"}, {2e10F, "XXXX"},
                                                   {0.01234567F, " .01"}, {1e-9F, " 0"}};
    // A label has four places, the first for the sign. Decimals may be cut, so 1.25 gives " 1.2",
    // but digits before the point may not: 999.5 becomes XXXX.
    for (const auto& [top, label] : cases) {
        Plot plot(showing(real({top, -1, -1, -1, -1, -1}), "pley", {"real", 0, 2}));
        EXPECT_EQ(plot.y_labels(), Texts{label});
    }
}

TEST(Iq, ScaleModes) {
    const Signal block = {{-1, -0.1F}, {1, 0.1F}, {0.5F, 0}};
    EXPECT_THAT(dots(Plot(showing(block, "pliq", {"auto"}))),
                runs_through({{500, 4100}, {10500, 100}, {8000, 2100}}));
    // Both axes now share the range -1 to 1, so -0.1 lies 200 twips below the middle instead of on
    // the bottom edge.
    EXPECT_THAT(dots(Plot(showing(block, "pliq", {"Equal"}))),
                runs_through({{500, 2300}, {10500, 1900}, {8000, 2100}}));
    // The point at -1 is outside the limits and is left out, not moved to the edge.
    EXPECT_THAT(dots(Plot(showing(block, "pliq", {"fixed", 0, 1, 0, 0.2}))),
                runs_through({{10500, 2100}, {5500, 4100}}));
    EXPECT_THAT(dots(Plot(showing({{0.5F, -0.5F}, {0.5F, -0.5F}}, "pliq", {"auto"}))),
                runs_through({{5500, 2100}, {5500, 2100}}));
}

TEST(Iq, LabelsAndGrid) {
    Plot plot(showing({{-40000, 0}, {40000, 1}}, "pliq", {"auto", 0, 0, 0, 0, 0, "", "grid"}), {4700, 4900});
    EXPECT_EQ(plot.x_labels(), (Texts{"-20000", "0", "20000"}));
    EXPECT_EQ(plot.y_labels(), (Texts{".75", ".5", ".25"}));
    EXPECT_EQ(plot.place_of("20000"), (Point{3300, 4400}));
    EXPECT_EQ(plot.count(LineStyle::dotted), 8);

    // Each step of 1000.5 twips is rounded by itself.
    Plot drifting(showing({{0, 0}, {0.0123F, 1}}, "pliq", {"auto"}), {10705, 4900});
    // Nine tenths of 0.0123 is .01107. The tick belonging to it stands at 500 + 9 * 1000, not at
    // 9504.5.
    EXPECT_EQ(drifting.x_labels().back(), ".011");
    EXPECT_TRUE(drifting.has_line({9500, 4005}, {9500, 4195}));
    EXPECT_EQ(drifting.count(LineStyle::dotted), 0);
}

TEST(Iq, ALinkToAFarPointKeepsItsDirection) {
    Plot plot(
        showing({{2, 0}, {0, 0}, {3e38F, 3e38F}, {0, 1}}, "pliq", {"fixed", -1, 1, -1, 1, 0, "linked"}));
    const Points path = plot.last_path();
    ASSERT_EQ(path.size(), 4);
    EXPECT_THAT((Points{path[0], path[1], path.back()}),
                runs_through({{15500, 2100}, {5500, 2100}, {5500, 100}}));

    const auto slope = [](Point from, Point to) { return (to.y - from.y) / (to.x - from.x); };
    // One unit is 5000 twips across and 2000 up, hence -0.4. The links start 2000 twips apart in
    // height, so both slopes can hold to 1e-6 only if the far point stays at least 1e9 twips away.
    EXPECT_NEAR(slope(path[1], path[2]), -0.4, 1e-6);
    EXPECT_NEAR(slope(path.back(), path[2]), -0.4, 1e-6);
}

}  // namespace
}  // namespace vorlan::test
