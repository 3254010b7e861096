/*
 * Checks the error curve as a chart, pler, and as a table, prer. A point holds the signal to noise
 * ratio in its real part and the probability in its imaginary part, which is drawn by its
 * logarithm. Most charts come from a list with one command that opens a new frame; the test of
 * later passes builds its own list, because there the second curve has to land in the frame left
 * by the first.
 */
#include "plot_support.h"

namespace vorlan::test {
namespace {

const Signal waterfall = {{0, 1e-1F}, {10, 1e-2F}, {20, 1e-5F}};

// The closing 1 marks the first pass, which sets the limits and draws the frame.
List fresh(const Signal& points) {
    return showing(points, "pler", {"auto", 0, 0, "bit", "dB", 0, 1});
}

TEST(ErrorCurve, FrameOfWholeUnitsAndDecades) {
    Plot plot(fresh(waterfall), {10719, 4903});  // 19 and 3 twips are left over
    EXPECT_EQ(plot.lower_title(), "Error Curve - Eb/No dB - test.run  (Mar/7/26  9:05)");
    EXPECT_EQ(plot.x_labels().size(), 20);
    EXPECT_EQ(plot.place_of("1"), (Point{900, 4400}));
    EXPECT_EQ(plot.place_of("20"), (Point{10400, 4400}));
    EXPECT_EQ(plot.y_labels(), (Texts{" -4", " -3", " -2", " -1"}));
    EXPECT_TRUE(plot.has_line({500, 103}, {10500, 103}, LineStyle::dashed));
    EXPECT_EQ(plot.count(LineStyle::dotted), 20 + 4 * 8);
    // The last grid line drawn before the curve: log10(0.1 / 0.09) is 0.04576 of a decade, or
    // 45.76 twips below the top at 103.
    EXPECT_THAT(plot.last_path(1), runs_through({{500, 148.76F}, {10500, 148.76F}}));  // at 0.09
    EXPECT_THAT(plot.last_path(), runs_through({{500, 103}, {5500, 1103}, {10500, 4103}}));
}

TEST(ErrorCurve, LimitsFromTheData) {
    Plot plot(fresh({{0.2F, 0.02F}, {29, 0.01F}, {30.4F, 0.002F}}));
    EXPECT_EQ(plot.x_labels().size(), 15);
    EXPECT_EQ(plot.x_labels().back(), "29");
    EXPECT_EQ(plot.y_labels(), (Texts{" -2", " -1"}));
    // One of the three points is lost: 30.4 lies beyond the upper limit, which is 30.
    EXPECT_EQ(plot.last_path().size(), 2);

    Plot with_zero(fresh({{0, 0.1F}, {1, 0}}));
    // A probability of zero has no logarithm, and the scale then runs down through 999 labelled
    // decades. Most have no room for a text, so the first label is blank.
    EXPECT_EQ(with_zero.y_labels().size(), 999);
    EXPECT_EQ(with_zero.y_labels().front(), " ");
    EXPECT_LT(with_zero.count(LineStyle::dotted), 50 * 8);  // single precision ends near 1e-45
}

TEST(ErrorCurve, LaterPassesAddToTheFrameOfTheFirst) {
    List list;
    list.passes(2, [&](Var first) {
        list.feed("x", {waterfall, {{-1, 0.5F}, {5, 1}, {15, 1e-3F}, {21, 1e-9F}}});
        list.add("pler", {in("x"), "auto", 0, 0, "symbol", "linear", 2, first});
    });
    Plot plot(list, {21400, 9800});
    const std::size_t marks = plot.desktop.picPlot[2].marks().size();
    plot.resume();

    EXPECT_EQ(plot.lower_title(), "Error Curve - Es/No linear  (Mar/7/26  9:05)");
    EXPECT_EQ(plot.desktop.picPlot[2].marks().size(), marks + 1);
    // The limits are still 0 to 20, so the points at -1 and 21 drop out. A probability of 1 is one
    // decade above the top of the frame, 100 - 1000 = -900, and is kept.
    EXPECT_THAT(plot.last_path(), runs_through({{3000, -900}, {8000, 2100}}));
}

TEST(ErrorCurve, TableNumbersThePointsWithinTheLimits) {
    const auto table = [](const char* curve, const char* axis) {
        return printed(showing(waterfall, "prer", {"fixed", 5, 25, curve, axis, "file", "t"}));
    };
    const Texts bits = table("Bit", "dB");
    // The first four lines are titles and date. The point at 0 dB is below the limit of 5, and the
    // numbering starts with the first point that is listed.
    EXPECT_EQ(Texts(bits.begin() + 4, bits.end()),
              (Texts{"                                   Eb/No             Bit Error",
                     "                 #                (in dB)           Probability",
                     "          ---------------     ---------------     ---------------",
                     "                1,              1.e+1,              1.e-2",
                     "                2,              2.e+1,              1.e-5"}));

    const Texts other = table("other", "linear");
    EXPECT_EQ(trim(other[1]), "Error Curve - test.run");
    EXPECT_EQ(trim(other[4]), "SNR            Symbol Error");
    EXPECT_EQ(trim(table("symbol", "linear")[4]), "Es/No           Symbol Error");
}

}  // namespace
}  // namespace vorlan::test
