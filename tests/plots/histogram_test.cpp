/*
 * Checks how samples are sorted into bins, through the table of prhs, and how the counts are drawn
 * as bars, through plhs. The table tests read the counts or the summary back from the print file;
 * the chart tests make samples with known counts per bin and compare the outline of single bars.
 * Counts add up over the passes of a list, starting with the pass whose flag is set, so a test
 * with several passes has to hand that flag on to the command.
 */
#include "plot_support.h"

namespace vorlan::test {
namespace {

// The 1 after the format marks a first pass, so counting starts from zero. Automatic display
// limits list each bin, and the third column of the table is the count.
std::vector<double> counts(const Signal& signal, const char* format, int bins, double low, double high,
                           bool end_bins = false) {
    const List list =
        showing(signal, "prhs", {format, 1, bins, "fixed", low, high, end_bins, "auto", 0, 0, "file", "t"});
    return column(rows_of(printed(list)), 2);
}

// So many samples in each of the bins 0 to 1, 1 to 2, and so on.
Signal with_counts(const std::vector<int>& wanted) {
    Signal signal;
    // The value is the lower edge of its bin, and a lower edge belongs to the bin above it.
    for (std::size_t bin = 0; bin < wanted.size(); ++bin)
        signal.insert(signal.end(), wanted[bin], {static_cast<float>(bin), 0});
    return signal;
}

// A bar is one closed stroke from its upper left corner and back, with its foot on the frame's
// bottom at 4100. A bar without height has its tip there too.
auto is_bar(float left, float right, float tip) {
    return runs_through({{left, tip}, {right, tip}, {right, 4100}, {left, 4100}, {left, tip}});
}

TEST(Histogram, Counting) {
    const Signal values = real({0, 0.25F, 0.999F, 1, -1e30F, 1e30F});
    // Bins are .25 wide. The value 1 gives 1 / .25 = 4, one past the last index, and is not
    // counted unless the end bins take what lies outside.
    EXPECT_THAT(counts(values, "real", 4, 0, 1), values_near({1, 1, 0, 1}));
    EXPECT_THAT(counts(values, "real", 4, 0, 1, true), values_near({2, 1, 0, 3}));
    EXPECT_EQ(counts(real({1}), "real", 10, 0, 1).back(), 1);  // the width is a hair above .1

    const Signal block = {{-30, 0}, {0, 0}, {3, 40}};
    EXPECT_THAT(counts(block, "imag", 3, -10, 50), values_near({2, 0, 1}));
    EXPECT_THAT(counts(block, "mag", 3, -10, 50), values_near({1, 0, 2}));
    // Decibels are 20 log10 of the signed part: 3 gives 9.5 and falls in the first bin, while -30
    // and 0 have no logarithm and are not counted. The magnitude 30 does count below, as 29.5.
    EXPECT_THAT(counts(block, "dbre", 3, 0, 45), values_near({1, 0, 0}));
    EXPECT_THAT(counts(block, "dbim", 3, 0, 45), values_near({0, 0, 1}));
    EXPECT_THAT(counts(block, "dbmag", 3, 0, 45), values_near({0, 1, 1}));
    EXPECT_THAT(counts(block, "phase", 3, -10, 200), values_near({1, 1, 1}));
}

TEST(Histogram, PassesAddUpAndTheSummaryAccountsForEverySample) {
    List list;
    list.passes(3, [&](Var first) {
        list.feed("x", {real({0, 1, 1.5F}), real({0.5F, 1, 9}), real({1.4F})});
        list.add("prhs", {in("x"), "real", first, 4, "automatic", 0, 2, 0, "fixed", 0.6, 1.2, "file", "t"});
    });
    // The bins are .5 wide, and the display limits .6 and 1.2 pick the two that contain them.
    // Samples in bins left out of the table are reported as not counted, along with the 9: 7 - (1
    // + 3) = 3.
    EXPECT_EQ(printed(list),
              (Texts{blanks(76), "Histogram - test.run", "03-07-2026     09:05", "",
                     "Quantizer upper limit on input, x(max): 2", "Quantizer lower limit on input, x(min): 0",
                     "Number of quantizer bins (L):  4 ", "[x(max) - x(min)] / L: .5",
                     "Total input elements processed: 7", "Number of elements not counted: 3", "",
                     "                bin              quantized              bin",
                     "               index               real                count",
                     "          ---------------     ---------------     ---------------",
                     "            1.e+0,              5.e-1,              1.e+0",
                     "            2.e+0,              1.e+0,              3.e+0"}));
}

TEST(Histogram, TheSummaryStaysExactBeyondSinglePrecision) {
    List list;
    list.feed("x", {Signal(4095)});
    list.passes(4099, [&](Var first) {
        list.add("prhs", {in("x"), "real", first, 1, "fixed", 0, 1, 0, "auto", 0, 0, "file", "t"});
    });
    const Texts lines = printed(list);
    // 4095 * 4099 is odd and above 2^24 = 16777216, where single precision holds only even
    // numbers.
    EXPECT_EQ(lines.at(8), "Total input elements processed: 16785405");
    EXPECT_EQ(lines.at(9), "Number of elements not counted: 0");
}

TEST(HistogramChart, AutomaticScale) {
    Plot plot(showing(with_counts({37, 0, 0, 10}), "plhs", {"real", 1, 4, "fixed", 0, 4, 0, "auto"}));
    EXPECT_EQ(plot.x_labels(), (Texts{"0", "1", "2", "3"}));
    EXPECT_EQ(plot.y_labels(),
              (Texts{" 3.7", " 7.4", " 11.1", " 14.8", " 18.5", " 22.2", " 25.9", " 29.6", " 33.3"}));
    EXPECT_EQ(plot.count(LineStyle::dotted), 5 + 10);

    // Five slots of 2000 twips; a bar takes 5/8 of one.
    EXPECT_THAT(plot.last_path(3), is_bar(1875, 3125, 100));
    EXPECT_THAT(plot.last_path(0), is_bar(7875, 9125, 4100 - 4000 * 10 / 37.0F));
}

TEST(HistogramChart, LogarithmicCounts) {
    Plot plot(showing(with_counts({500, 1, 0, 10}), "plhs",
                      {"real", 1, 4, "fixed", 0, 4, 0, "auto", "log", 0, 0, 0, 0, "grid"}));
    // 500 needs three decades, up to 1000. A count of 1 has logarithm 0 and looks just like an
    // empty bin.
    EXPECT_EQ(plot.y_labels(), (Texts{" 1", " 2"}));
    EXPECT_EQ(plot.count(LineStyle::dashed), 24);
    EXPECT_TRUE(plot.has_line({500, 101}, {10500, 101}));  // three decades of 1333 twips
    EXPECT_THAT(plot.last_path(1), is_bar(5875, 7125, 4100));
    EXPECT_THAT(plot.last_path(0), is_bar(7875, 9125, 2767));
}

TEST(HistogramChart, ExplicitLimits) {
    const auto chart = [](double top, int bins = 4) {
        return Plot(showing(with_counts({9, 35, 5, 9}), "plhs",
                            {"real", 1, bins, "fixed", 0, 4, 0, "fixed", "linear", 1, 2.99, top, 0, "grid"}));
    };
    Plot plot = chart(20);
    EXPECT_EQ(plot.y_labels().back(), " 18");
    EXPECT_EQ(plot.count(LineStyle::dashed), 0);
    // The count 35 is cut off at the limit of 20. The bar is centred on the left edge of the
    // frame, at 500, so half of it lies outside.
    EXPECT_THAT(plot.last_path(2), is_bar(-125, 1125, 100));
    EXPECT_THAT(plot.last_path(0), is_bar(19875, 21125, 4100));

    EXPECT_EQ(chart(20, 96).x_labels().size(), 16);  // every third of 47 slots
    EXPECT_THAT(chart(-5).last_path(2), is_bar(-125, 1125, 4100));
    // Numbers too long for the label turn to exponents, and their digits are cut, not rounded:
    // 17500 shows as 1.7E4.
    EXPECT_EQ(chart(25000).y_labels(),
              (Texts{" 2500", " 5000", " 7500", "1E4", "1.2E4", "1.5E4", "1.7E4", "2E4", "2.2E4"}));
}

}  // namespace
}  // namespace vorlan::test
