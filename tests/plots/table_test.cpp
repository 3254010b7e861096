// The layout of a table in a file, on the screen and on paper.
#include "plot_support.h"

namespace vorlan::test {
namespace {

using ::testing::ElementsAre;

// Row k of the table shows k as its time and as its value, so the text of a row tells which sample
// it is. The file name matters only when the destination is a file.
List table_to(const char* destination, int rows, const char* file = "t") {
    List list;
    list.add("titl", {"Ramp"}).feed("x", {ramp(rows)});
    return list.add("prtd", {in("x"), "real", 1, 0, "auto", 0, 0, destination, file});
}

// The lines of a page by their number, down to the last that has a text.
Texts lines_on(const Canvas& page) {
    Texts lines;
    for (const Label& label : marks_of<Label>(page)) {
        lines.resize(static_cast<std::size_t>(label.at.y / RecordingDesktop::cell_height));
        lines.push_back(label.text);
    }
    return lines;
}

// A user who answers every page of a screen printout alike.
struct Reader : Simulation {
    // The handler holds a pointer to this object, so a Reader must stay where it was built.
    explicit Reader(PrintPause answer, float lines = 20) {
        desktop.lay_out({12000, lines * RecordingDesktop::cell_height});
        desktop.on_wait = [this, answer] {
            EXPECT_EQ(desktop.states.back(), RunState::printout_waiting);
            // Each page is therefore waited for twice. The command has to go on waiting after an
            // event that brings no answer, and must not take it for the next page.
            if (++events % 2 == 1) return;  // something else happened
            // A copy, because the same box is cleared and reused for the next page.
            pages.push_back(desktop.current_box());
            executor.run.printpause = answer;
        };
    }

    // Counts waits, not pages; zero shows that the command never stopped.
    int events = 0;
    std::vector<Canvas> pages;
};

TEST(PrintFile, Layout) {
    List list;
    list.add("titl", {"Two", "points"}).feed("x", {{{1234.5F, -1e-10F}, {-0.12345678F, 0}}});
    // With 4 samples to the unit and a start of -1, the second row is at -1 + 1/4 = -.75. Values
    // keep seven digits, so -0.12345678 is rounded to -1.234568e-1.
    list.add("prtd", {in("x"), "rect", 4, -1, "auto", 0, 0, "File", "t"});
    EXPECT_EQ(printed(list), (Texts{"Two points" + blanks(66), "Time Waveform - test.run" + blanks(21),
                                    "03-07-2026     09:05", "",
                                    "               time                real              imaginary",
                                    "              (units)            component           component",
                                    "          ---------------     ---------------     ---------------",
                                    "           -1.e+0,              1.2345e+3,         -1.e-10",
                                    "           -7.5e-1,            -1.234568e-1,        0.e+0"}));

    // A format with a single value leaves the third column of the heading blank, and its rows end
    // without a comma. The value 10 is 20 dB.
    const Texts two =
        printed(showing(real({1, 10}), "prfd", {"dbspec", 1, 0, 1, "auto", 0, 0, 0, "file", "t"}));
    EXPECT_EQ(Texts(two.begin() + 4, two.end()),
              (Texts{"             frequency           spectrum                ",
                     "              (units)              (dB)                  ",
                     "          ---------------     ---------------     ",
                     "            0.e+0,              0.e+0", "            1.e+0,              2.e+1"}));
}

TEST(PrintFile, Names) {
    // Names are put in capitals, get .PRT if they have no extension, and end after 12 characters:
    // ABCDEFGHI.PRT has 13 and loses its T.
    for (const auto& [given, made] : {std::pair{"res.prt", "RES.PRT"}, {"abcdefghi", "ABCDEFGHI.PR"}}) {
        Simulation simulation;
        simulation.run(table_to("file", 2, given));
        EXPECT_TRUE(simulation.folder.exists(made)) << made;
    }
    EXPECT_EQ(Simulation().run(table_to("file", 2, "no/such")), Errors{Error::unexpected});
    // An unknown destination is no error.
    EXPECT_EQ(Simulation().run(table_to("plotter", 2)), Errors{});
}

TEST(Printout, ALongCaptionIsKeptWhole) {
    for (const auto& [length, gap] : {std::pair{45, ""}, {46, " "}}) {
        // "Time Waveform - " has 16 characters and ".run" has 4, so the caption comes out exactly
        // as long as asked. At 45 it fills its column and the date follows at once; at 46 it runs
        // over, and one blank keeps the two apart.
        const std::string name = std::string(length - 20, 'n') + ".run";
        Simulation simulation;
        simulation.desktop.on_yield = [&] { simulation.executor.run.listname = name; };
        EXPECT_EQ(simulation.run(table_to("printer", 2)), Errors{});
        EXPECT_EQ(trim(lines_on(simulation.desktop.documents.at(0).at(0)).at(4)),
                  concat("Time Waveform - ", name, gap, "03-07-2026     09:05"));
    }
}

TEST(ScreenPrintout, EveryPageWaits) {
    Reader reader(PrintPause::none);
    List list = table_to("screen", 25);
    // The last argument bypasses the eye pattern: it stops the run but draws nothing. The box can
    // thus be examined as the printout left it, cleared and with its former font.
    reader.start(list.add("pley", {in("x"), "real", 0, 2, 1}));

    // 25 rows at 12 to a page make 12 + 12 + 1.
    ASSERT_EQ(reader.pages.size(), 3);  // 7 lines of head and 12 rows fill all but the last line
    EXPECT_EQ(lines_on(reader.pages[1]).size(), 19);
    EXPECT_EQ(
        lines_on(reader.pages[2]),
        (Texts{"Ramp", "          Time Waveform - test.run                     03-07-2026     09:05", "",
               "               time                real", "              (units)            component",
               "          ---------------     ---------------", "",
               "            2.4e+1              2.4e+1"}));
    EXPECT_EQ(marks_of<Label>(reader.pages[0]).front(), (Label{{5700, 0}, "Ramp", {"Courier", 9.75F}}));

    EXPECT_TRUE(reader.desktop.current_box().marks().empty());
    EXPECT_EQ(reader.desktop.current_box().font().name, "MS Sans Serif");
}

TEST(ScreenPrintout, CancelEndsOnlyThePrintout) {
    Reader reader(PrintPause::cancelled);
    List list = table_to("screen", 25);
    reader.start(list.add("pley", {in("x"), "real", 0, 2, 1}));
    EXPECT_EQ(reader.pages.size(), 1);
    // The run has gone on to the plot after the table and stopped there. The answer is also reset,
    // or the next printout would be cancelled before anyone had seen it.
    EXPECT_TRUE(reader.executor.active());
    EXPECT_EQ(reader.executor.run.printpause, PrintPause::none);
}

TEST(ScreenPrintout, ClosingTheWindowEndsTheRun) {
    Simulation simulation;
    // No page gets an answer here, so the quit, which arrives while the command is still waiting,
    // has to end the wait by itself. The font must be put back on this way out too.
    simulation.desktop.on_wait = [&] { simulation.executor.zexec(ExecMode::quit); };
    EXPECT_EQ(simulation.run(table_to("screen", 99)), Errors{});
    EXPECT_EQ(simulation.desktop.current_box().font().name, "MS Sans Serif");
}

TEST(ScreenPrintout, AHistogramHasItsSummaryOnTheFirstPageOnly) {
    const auto listing = [](double from) {
        return showing(ramp(8), "prhs", {"real", 1, 8, "fixed", 0, 8, 0, "fixed", from, 20, "screen"});
    };
    Reader reader(PrintPause::none);
    reader.run(listing(0));
    ASSERT_EQ(reader.pages.size(), 2);
    EXPECT_EQ(lines_on(reader.pages[0]).at(9), "          Number of elements not counted: 0");
    // Eight bins are listed: four fit below the summary, and the other four follow here under the
    // 7 lines of head.
    EXPECT_EQ(lines_on(reader.pages[1]).size(), 7 + 4);

    // No bin lies between 10 and 20, so no page is shown and nothing waits. A window of 16 lines
    // lacks the four lines that held rows above; the printout must end after that page instead of
    // producing pages without rows.
    Reader without_rows(PrintPause::none), without_room(PrintPause::none, 16);
    EXPECT_EQ(without_rows.run(listing(10)), Errors{});
    EXPECT_EQ(without_rows.events, 0);
    without_room.run(listing(0));
    EXPECT_EQ(without_room.pages.size(), 1);
}

TEST(PaperPrintout, ALastRowGetsNoSheetToItself) {
    const auto lines_per_sheet = [](int rows) {
        Simulation simulation;
        simulation.run(table_to("printer", rows));
        std::vector<std::size_t> counts;
        for (const Canvas& sheet : simulation.desktop.documents.at(0)) {
            EXPECT_EQ(marks_of<Label>(sheet).front(), (Label{{5800, 600}, "Ramp", {"Courier", 12}}));
            EXPECT_EQ(lines_on(sheet).at(8), "          _______________     _______________");
            counts.push_back(lines_on(sheet).size());
        }
        return counts;
    };
    // 10 + 54 is one line too many, and the last row is squeezed in below. With 55 rows two are
    // left over, so the first sheet stops at 53 rows and the second has 10 + 2 lines.
    EXPECT_THAT(lines_per_sheet(54), ElementsAre(64));  // 63 lines are in use, 10 of them for the head
    EXPECT_THAT(lines_per_sheet(55), ElementsAre(63, 12));

    Simulation offline;
    offline.desktop.printer_fails = true;
    EXPECT_EQ(offline.run(table_to("printer", 2)), Errors{Error::unexpected});
}

}  // namespace
}  // namespace vorlan::test
