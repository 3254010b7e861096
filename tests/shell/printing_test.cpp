/*
 * Checks how the boxes are placed on a sheet, then prints through the menu and the real dialogs
 * into PDF files, which pdftotext and pdfinfo read back. Each test queues its moves for play(),
 * which performs them one by one as the window reaches the awaited state. A print dialog follows
 * at once on a display, but only after the choice of a file on a listing.
 */
#include <QFileDialog>
#include <QPrintDialog>

#include "shell/printer.h"
#include "shell/qt_text.h"
#include "shell/window_fixture.h"

namespace vorlan::test {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

TEST(DisplaySheet, FitsTheBoxesIntoTheFrame) {
    const auto places = [](Size display, int window) {
        RecordingDesktop desktop;
        desktop.lay_out(display);
        desktop.select_box(window);
        std::vector<QRect> found;
        for (const Figure& figure : display_sheet(desktop, {15000, 10000}))
            found.push_back(figure.place.toRect());
        return found;
    };
    using Places = std::vector<QRect>;
    // The expected margin is a tenth of the sheet on each side, which leaves 12000 by 8000. A
    // display of 2000 by 1000 grows by the smaller of 12000 / 2000 = 6 and 8000 / 1000 = 8, hence
    // 12000 by 6000; a square one grows by 8.
    EXPECT_EQ(places({2000, 1000}, 0), (Places{{1500, 1000, 12000, 6000}}));
    EXPECT_EQ(places({1000, 1000}, 0), (Places{{1500, 1000, 8000, 8000}}));
    // With a single box selected, all four are placed, each in a cell of 6000 by 4000. That is why
    // the lower row starts at 1000 + 4000 although the boxes are only 3000 high.
    EXPECT_EQ(places({2000, 1000}, 3), (Places{{1500, 1000, 6000, 3000},
                                               {7500, 1000, 6000, 3000},
                                               {1500, 5000, 6000, 3000},
                                               {7500, 5000, 6000, 3000}}));
}

class Printing : public WindowTest {
protected:
    Printing() { window.start_up(""); }

    Move print_to(const std::filesystem::path& name, int copies = 1) {
        // The lambda runs long after print_to has returned, so it copies the name and the number
        // of copies. The page size is fixed because the tests compare the size in points that
        // pdfinfo reports.
        return in_dialog<QPrintDialog>([=, this](QPrintDialog& dialog) {
            dialog.printer()->setOutputFileName(from_path(folder.path / name));
            dialog.printer()->setPageSize(QPageSize(QPageSize::A4));
            dialog.printer()->setCopyCount(copies);
            dialog.done(QDialog::Accepted);
        });
    }

    std::string text_of(const char* name) {
        return output_of("pdftotext", {"-layout", from_path(folder.path / name), "-"});
    }
    std::string facts_of(const char* name) { return output_of("pdfinfo", {from_path(folder.path / name)}); }

    // The first is a status that at() waits for, the second the text of a message box that
    // dismiss() compares.
    static constexpr const char* completed = "Printing Completed";
    static constexpr const char* failed = "Error during printing";
};

TEST_F(Printing, TheDisplayInLandscapeAndThenAListingUpright) {
    clear_arithmetic_faults();
    window.select_box(4).text({100, 100}, "spectrum");
    std::string source;
    // Each line has 1 + 69 + 3 = 73 characters and ends in "end", so a line cut at the right
    // margin would lose its "-end".
    for (int k = 0; k < 60; ++k) source += "'" + std::string(69, '-') + "end\n";
    folder.write("a.cmd", source + "Noise\nawgn\n1\nname\nout\nx\n");

    play({at(idle, "Print display"), print_to("display.pdf", 3), at(idle, "Print Short"),
          pick_file(folder.path / "a.cmd"), print_to("listing.pdf"), at(completed, "Exit")});

    EXPECT_THAT(facts_of("display.pdf"), AllOf(ContainsRegex("Pages: +3"), HasSubstr("842 x 595")));
    EXPECT_EQ(count_of("spectrum", text_of("display.pdf")), 3);
    EXPECT_THAT(facts_of("listing.pdf"), AllOf(ContainsRegex("Pages: +2"), HasSubstr("595 x 842")));
    EXPECT_THAT(text_of("listing.pdf"), AllOf(HasSubstr("Page 2"), HasSubstr("output name: x")));
    EXPECT_EQ(count_of("-end", text_of("listing.pdf")), 60);  // the longest lines are not cut off
}

TEST_F(Printing, AFailureIsReportedAndTheWindowGoesOn) {
    folder.write("good.cmd", "Noise\nawgn\n1\nthe name\nout\nx\n");
    folder.write("cut.cmd", "Noise\nawgn\n1\n");
    // The folder "missing" does not exist, so that file cannot be opened. "/dev/full" is absolute
    // and therefore replaces the folder in the joined path; it opens, but writing to it fails. The
    // cut listing fails before any print dialog appears.
    play({
        at(idle, "Print display"),
        print_to("missing/a.pdf"),
        dismiss(failed),  //
        at(idle, "Print display"),
        print_to("/dev/full"),
        dismiss(failed),  //
        at(idle, "Print Long"),
        pick_file(folder.path / "cut.cmd"),
        dismiss(failed),  //
        at(completed, "Print Long"),
        pick_file(folder.path / "good.cmd"),
        print_to("missing/a.pdf"),
        dismiss(failed),  //
        at(completed, "Print Long"),
        in_dialog<QFileDialog>(&QDialog::accept),
        print_to("a.pdf"),  //
        at(completed, "Exit"),
    });
    EXPECT_THAT(text_of("a.pdf"), ContainsRegex("x +:the name"));
}

TEST_F(Printing, ATableOfARunningList) {
    const std::filesystem::path list = write_list({Piece::printed_table, Piece::printed_table});
    // The first table is printed and the second fails, which ends the run with an error message.
    // The last value of the ramp, 99, appears as 9.9e+1.
    play({at(idle, "Open"), pick_file(list), print_to("table.pdf"), print_to("missing/a.pdf"),
          dismiss("Error Exit:  see messages in kelto.log"), at("Execution Complete", "Exit")});
    EXPECT_THAT(text_of("table.pdf"), AllOf(HasSubstr("Time Waveform - test.run"), HasSubstr("9.9e+1")));
}

TEST_F(Printing, CancellingLeavesTheStatusAsItWas) {
    folder.write("a.cmd", "'\n");
    // The user can back out at three points: the print dialog of the display, the choice of a
    // file, and the print dialog that follows that choice.
    play({at(idle, "Print display"), in_dialog<QPrintDialog>(&QDialog::reject),  //
          at(idle, "Print Short"), in_dialog<QFileDialog>(&QDialog::reject),     //
          at(idle, "Print Short"), pick_file(folder.path / "a.cmd"),
          in_dialog<QPrintDialog>(&QDialog::reject), at(idle, "Exit")});
}

}  // namespace
}  // namespace vorlan::test
