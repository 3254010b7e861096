// What all plot and print commands share: their checks, the display boxes and the titles.
#include "plot_support.h"

namespace vorlan::test {
namespace {

// Real parts are the ratios and imaginary parts the probabilities of a valid error curve; the rows
// that use it fail because of their arguments alone.
const Signal falling = {{0, 0.1F}, {1, 0.01F}, {2, 0.001F}};

// One command with its arguments, less the input, which showing puts in front.
struct Use {
    const char* mnemonic;
    std::vector<Arg> args;  // the bypass slot is the next
};

// Each row must be complete up to the bypass slot, because the test appends the bypass flag by
// position. One argument too few would turn the flag into the value of another parameter, and the
// bypassed case would no longer be bypassed.
const std::vector<Use> valid_uses = {
    {"pltd", {"rect", 1, 0, "fixed", 1, 4, 0, 1, 0, ""}},
    {"plfd", {"dbdelay", 1, 0, 0, "auto", 0, 0, 0, 0, 0, 0, ""}},
    {"pley", {"imag", 0, 2}},
    {"pliq", {"fixed", 1, 2, 0, 1, 0, "", ""}},
    {"pler", {"fixed", 1, 2, "bit", "db", 0, 1}},
    {"plhs", {"dbmag", 1, 4, "auto", 0, 0, 0, "auto", "", 0, 0, 0, 0, ""}},
    {"prtd", {"polar", 1, 0, "auto", 0, 0, "file", "t"}},
    {"prfd", {"spec", 1, 0, 0, "auto", 0, 0, 1, "file", "t"}},
    {"prer", {"fixed", 1, 2, "bit", "db", "file", "t"}},
    {"prhs", {"phase", 1, 4, "auto", 0, 0, 0, "auto", 0, 0, "file", "t"}},
};

TEST(PlotRequest, PlotsPauseEvenWhenThereIsNothingToShow) {
    // One block has to suit all ten commands: six samples are the three symbols that pley needs at
    // 2 samples each, and the imaginary parts are falling probabilities for pler and prer.
    const Signal block = {{0, 0.1F}, {1, 0.01F}, {2, 0.001F}, {3, 1e-4F}, {4, 1e-5F}, {5, 1e-6F}};
    // Left unscoped so that a case converts to a number for the trace.
    enum Case { shown, bypassed, empty };
    for (const Use& use : valid_uses) {
        for (const Case how : {shown, bypassed, empty}) {
            SCOPED_TRACE(concat(use.mnemonic, " case ", std::to_string(how)));
            std::vector<Arg> args = use.args;
            args.emplace_back(how == bypassed);
            Plot plot(showing(how == empty ? Signal{} : block, use.mnemonic, args));

            EXPECT_EQ(plot.errors(), Errors{});
            // The second letter tells the two families apart: pl commands draw and hold the run,
            // even when bypassed or without input, while pr commands let it finish.
            EXPECT_EQ(plot.executor.active(), use.mnemonic[1] == 'l');
            // Output means strokes on the screen or a print file, so one condition serves both
            // families. The bypassed and empty cases must leave neither.
            EXPECT_EQ(!plot.strokes().empty() || plot.folder.exists("T.PRT"), how == shown);
            if (how == shown) {
                // The input sits in the first six rows of the pool. A command may convert samples
                // for display, but must leave them there unchanged for the commands that follow.
                const auto input = plot.executor.run.a.rows(0, 6);
                EXPECT_EQ(Signal(input.begin(), input.end()), block);
            }
        }
    }
}

TEST(PlotRequest, BadInputGetsItsEntry) {
    // Rows stop at the last argument that matters. Some set the bypass slot, as pltd does with its
    // second argument at 0: these checks come before the bypass. An eye needs three symbols, so 23
    // samples at 8 each are one short of 24. For pliq, limits of 3 to 0 count as a lack of points
    // when only dots are drawn, and as reversed limits when the points are linked.
    const struct {
        Signal signal;
        Use use;
        Error error;
    } cases[] = {
        {ramp(4), {"pltd", {"spec", 0}}, Error::bad_option},
        {ramp(4), {"pltd", {"real", 0, 0, "auto", 0, 0, 0, 0, 0, "", 1}}, Error::value_out_of_range},
        {ramp(4), {"prfd", {"spec", -1}}, Error::value_out_of_range},
        {ramp(4), {"plfd", {"power", 1, 0, 1, "auto"}}, Error::described},
        {ramp(4), {"pltd", {"real", 1, 0, "auto", 0, 0, 0, 0, 40000}}, Error::unexpected},
        {ramp(1), {"pltd", {"real", 1, 0, "auto"}}, Error::bad_length},
        {ramp(4), {"prtd", {"real", 1, 0, "fixed", 3, 9}}, Error::bad_length},
        {ramp(4), {"pltd", {"real", 1, 0, "fixed", 3, 0}}, Error::bad_length},
        {ramp(4), {"pltd", {"real", 1, 0, "fixed", 0, 40000}}, Error::unexpected},
        {ramp(4), {"pltd", {"real", 1, 0, "fixed", 0, 3, 1, -1}}, Error::limits_reversed},
        {ramp(24), {"pley", {"real", 0, 0, 1}}, Error::eye_too_short},
        {ramp(24), {"pley", {"real", 0, 1.4}}, Error::eye_too_short},
        {ramp(23), {"pley", {"real", 0, 8}}, Error::eye_too_short},
        {ramp(24), {"pley", {"mag", 0, 8}}, Error::described},
        {ramp(1), {"pliq", {"auto"}}, Error::bad_length},
        {ramp(4), {"pliq", {"fixed", 3, 9, -1, 1}}, Error::bad_length},
        {ramp(4), {"pliq", {"fixed", 3, 0, -1, 1}}, Error::bad_length},
        {ramp(4), {"pliq", {"fixed", 3, 0, -1, 1, 0, "link"}}, Error::limits_reversed},
        {{{1, 0.5F}}, {"prer", {"fixed", 0, 9}}, Error::bad_table_or_scale},
        {{{1, 0.01F}, {2, 0.01F}}, {"prer", {"auto"}}, Error::bad_table_or_scale},
        {falling, {"prer", {"fixed", 2, 2.9}}, Error::bad_table_or_scale},
        {falling, {"prer", {"fixed", 2, 5}}, Error::bad_length},
        {falling, {"pler", {"auto", 0, 0, "", "", 0, 0}}, Error::no_state},
        {ramp(4), {"plhs", {"rect", 1, 4}}, Error::described},
        {ramp(4), {"plhs", {"real", 0, 4, "auto"}}, Error::no_state},
        {ramp(4), {"plhs", {"real", 1, -1, "auto"}}, Error::state_size},
        {ramp(4), {"plhs", {"real", 1, 0, "auto"}}, Error::unexpected},
        {ramp(4), {"prhs", {"imag", 1, 4, "auto", 0, 0, 0, "auto"}}, Error::unexpected},
        {ramp(4), {"prhs", {"real", 1, 4, "auto", 0, 0, 0, "fixed", 0, 1e6}}, Error::unexpected},
        {ramp(4), {"plhs", {"real", 1, 100, "auto", 0, 0, 0, "auto"}}, Error::pool_full},
        {ramp(4), {"plhs", {"real", 1, 4097, "auto", 0, 0, 0, "auto"}}, Error::unexpected},
        {ramp(4), {"prhs", {"real", 1, 4097, "auto", 0, 0, 0, "auto"}}, Error::unexpected},
        {ramp(4), {"plhs", {"real", 1, 4, "auto", 0, 0, 0, "fixed", "", 0, 3, 0.5}}, Error::unexpected},
        {ramp(4), {"plhs", {"real", 1, 4, "auto", 0, 0, 0, "fixed", "", 0, 0.1, 5}}, Error::unexpected},
    };
    for (const auto& c : cases) {
        // c has to stay a reference: its distance from the start of the array is the row number.
        SCOPED_TRACE(concat(c.use.mnemonic, " in row ", std::to_string(&c - cases)));
        // A new simulation for each row keeps pool, state and error list from carrying over. The
        // comparison is with the whole list, so a second entry fails as well.
        EXPECT_EQ(Simulation().run(showing(c.signal, c.use.mnemonic, c.use.args)), Errors{c.error});
    }

    List serial;
    // The command has no arguments at all, yet the one entry is about its place in the list.
    serial.serial([&] { serial.add("prtd"); });
    EXPECT_EQ(Simulation().run(serial), Errors{Error::plot_in_serial_section});
}

TEST(PlotWindow, QuadrantsAccumulateAndTheWholeAreaHidesThem) {
    List list;
    list.feed("x", {ramp(4)});
    for (const int window : {1, 4, 7, 0})
        list.add("pltd", {in("x"), "real", 1, 0, "auto", 0, 0, 0, 0, window});
    Plot plot(list);
    // One character per box, the whole area first and then the four quadrants: '-' hidden, 'o'
    // visible but empty, 'X' visible with marks. Visibility is asked first, so marks in a hidden
    // box do not show up.
    const auto shown = [&] {
        std::string boxes;
        for (const DisplayBox& box : plot.desktop.picPlot)
            boxes += !box.visible() ? '-' : box.marks().empty() ? 'o' : 'X';
        return boxes;
    };

    EXPECT_EQ(shown(), "-Xooo");
    plot.resume();
    EXPECT_EQ(shown(), "-XooX");
    plot.resume();
    // Window 7 is none of the quadrants and falls back to the whole area, but its title still
    // lacks the name of the run, which window 0 adds.
    EXPECT_EQ(shown(), "X----");
    EXPECT_EQ(plot.lower_title(), "Time Waveform  (Mar/7/26  9:05)");
    plot.resume();
    EXPECT_EQ(plot.lower_title(), "Time Waveform - test.run  (Mar/7/26  9:05)");
}

TEST(PlotWindow, TitlesAreCentredRightAlignedOrCut) {
    // In the title, "%%" parts the upper text from the lower one, and the pieces on either side
    // are joined with blanks.
    const auto titled = [](std::vector<Arg> title, float width) {
        List list;
        list.add("titl", std::move(title)).feed("x", {ramp(4)});
        list.add("pltd", {in("x"), "real", 1, 0, "auto"});
        return Plot(list, {width, 3000});
    };

    Plot both = titled({"Upper", "%%", "lower", "one"}, 4000);
    // Five characters of 100 twips are centred on 1900, half of the width less 200. The lower text
    // is 900 wide and ends at 3800, the right edge of the frame.
    EXPECT_EQ(both.place_of("Upper"), (Point{1650, 50}));
    EXPECT_EQ(both.place_of("lower one"), (Point{2900, 2560}));
    EXPECT_THAT(both.last_path(),
                runs_through({{500, 2200}, {1600, 1566.67F}, {2700, 933.33F}, {3800, 300}}));

    Plot narrow = titled({"abcdefghijkl", "mnopqrstuvwx"}, 2050);
    // A width of 2050 has room for 20 characters, so the joined title of 25 is cut. The lower
    // title gives up its date and time first.
    EXPECT_EQ(narrow.place_of("abcdefghijkl mnopqrs"), (Point{-75, 50}));
    EXPECT_EQ(narrow.lower_title(), "Time Waveform - test.run");

    // With nothing after "%%", no label at all may be placed on the lower line.
    for (const Label& label : titled({"Upper", "%%"}, 4000).labels()) EXPECT_NE(label.at.y, 2560);
}

TEST(PlotWindow, AVeryWideScreenIsFilled) {
    Plot plot(showing(real({0, 1}), "pltd", {"real", 1, 0, "auto"}), {115'200, 64'800});
    // The frame keeps its usual margins, 115200 - 200 and 64800 - 800. Both edges lie beyond the
    // range of signed 16-bit numbers.
    EXPECT_THAT(plot.last_path(), runs_through({{500, 64'000}, {115'000, 100}}));
}

}  // namespace
}  // namespace vorlan::test
