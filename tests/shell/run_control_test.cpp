/*
 * Drives the window through whole runs of command lists and checks the status text, the enabled
 * menu items and the files that a run leaves behind. A test writes a list, calls start_up() and
 * hands play() a queue of moves, each of which waits for its state before it acts. The file
 * tick.log shows that the endless loop has been reached, and expect_clean_end() reads the log
 * after a run. Some tests put a shell script in the place of the companion program.
 */
#include <QFileDialog>
#include <QInputDialog>
#include <ctime>

#include "shell/qt_text.h"
#include "shell/window_fixture.h"

namespace vorlan::test {
namespace {

using enum Piece;

// These must match the status bar to the letter, since at() compares the whole text.
constexpr const char* running = "Command List Executing";
constexpr const char* paused = "Execution Paused; Choose CONTINUE (Ctrl+U) to Resume";
constexpr const char* waiting = "Printing Paused; Choose CONTINUE (Ctrl+U) to Resume";
constexpr const char* complete = "Execution Complete";
constexpr const char* halted = "Execution Halted by User";

class RunControl : public WindowTest {
protected:
    // Checks the state, and leaves it by a menu item.
    Move in_state(const char* text, const char* items, const char* caption) {
        // The items are checked before the trigger, which changes them. The lambda keeps only the
        // pointers, so the three texts must outlive the queue, as string literals do.
        return at(text, [=, this] {
            EXPECT_EQ(enabled(), items) << text;
            item(caption).trigger();
        });
    }

    void install_trev(std::string_view script) {
        // The window was given this folder as its program folder, and the script needs the right
        // to execute before it can be started there.
        program.write("trev", concat("#!/bin/sh\n", script, "\n"));
        std::filesystem::permissions(program.path / "trev", std::filesystem::perms::owner_all);
    }

    bool shows(std::string_view text) {
        // Searches the labels recorded in the first box, not its pixels.
        return std::ranges::any_of(marks_of<Label>(window.picPlot[0]),
                                   [&](const Label& label) { return contains(label.text, text); });
    }
};

TEST_F(RunControl, WalksThroughEveryState) {
    const std::filesystem::path path = write_list({plot, screen_table, endless_loop});
    window.start_up("  ");
    EXPECT_EQ(window.windowTitle(), "KELTO");
    // The status is the same for every page of the table, so the move after the first Continue
    // waits for the value 50, shown as 5.e+1, to know that the next page has come. At that point
    // the loop behind the table must not have started. Pause also opens a box with the status
    // text, which has to be dismissed before the next at() can match.
    play({
        in_state(idle, "O", "Open"),
        pick_file(path),
        in_state(paused, "CH", "Continue"),
        at(waiting, [&] { EXPECT_FALSE(shows(" 5.e+1")); }),
        in_state(waiting, "CX", "Continue"),
        {[&] { return shows(" 5.e+1"); }, [&] { EXPECT_FALSE(folder.exists("tick.log")); }},
        in_state(waiting, "CX", "Cancel Screen"),
        in_state(running, "PH", "Pause"),
        dismiss(paused),
        in_state(paused, "CH", "Continue"),
        in_state(running, "PH", "Halt"),
        in_state(halted, "O", "Exit"),
    });
    EXPECT_EQ(window.windowTitle(), from_path(path).toLower());
    expect_clean_end(folder);
}

TEST_F(RunControl, HaltsAPausedListAndRunsItAgain) {
    window.start_up(write_list({plot}).native());
    // The clean end is checked after both runs. As it wants exactly one normal ending in the log,
    // the second run must not append to the log of the first.
    play({
        at(paused, "Halt"),
        at(halted,
           [&] {
               expect_clean_end(folder);
               EXPECT_TRUE(window.picPlot[0].visible() && !window.picPlot[2].visible());
               EXPECT_TRUE(window.picPlot[2].marks().empty());
           }),
        in_state(halted, "O", "Open"),
        in_dialog<QFileDialog>(&QDialog::accept),  // it proposes the last list
        at(paused, "Continue"),
        in_state(complete, "O", "Exit"),
    });
    expect_clean_end(folder);
}

TEST_F(RunControl, DropsAChoiceThatAnEarlierOneHasDisabled) {
    window.start_up(write_list({plot}).native());
    // Both items are triggered in one move, with no return to the event loop between them. If
    // Continue still took effect, the list would resume and not end as halted.
    play({
        at(paused,
           [&] {
               item("Halt").trigger();
               item("Continue").trigger();
           }),
        in_state(halted, "O", "Exit"),
    });
}

// The parameters are the state in which the run is met and whether it is ended by the Exit item or
// by closing the window.
class Ending : public RunControl, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(Ending, FinishesTheRunOnce) {
    const std::string state = std::get<0>(GetParam());
    const bool by_menu = std::get<1>(GetParam());
    const Piece first = state == "running" ? endless_loop : state == "paused" ? plot : screen_table;

    window.start_up(write_list({first, endless_loop}).native());
    // Continue is enabled while the list is paused or a page waits; for the running case the first
    // tick is the sign. The cast to void gives both branches of the conditional the same type.
    play({{[&] { return enabled().find('C') != std::string::npos || folder.exists("tick.log"); },
           [&] { by_menu ? item("Exit").trigger() : void(window.close()); }}});
    expect_clean_end(folder);
    // Behind a plot or a table, the loop must not begin once the end has been chosen.
    EXPECT_EQ(folder.exists("tick.log"), first == endless_loop);
}

INSTANTIATE_TEST_SUITE_P(ExitOrClose, Ending,
                         ::testing::Combine(::testing::Values("running", "paused", "waiting"),
                                            ::testing::Bool()));

TEST_F(RunControl, SleepsWhilePausedAndWhileAPageWaits) {
    window.start_up(write_list({plot, screen_table}).native());

    std::clock_t processor = 0;
    QElapsedTimer wall;
    const auto begin = [&] {
        display();  // the first painting loads the fonts
        processor = std::clock();
        wall.start();
    };
    // std::clock() counts the processor time of the process, so 600 ms of rest may cost at most
    // 300 ms of work, the polling by next_move() included. A busy wait would use about all 600.
    const Move rest{[&] { return wall.hasExpired(600); },
                    [&] { EXPECT_LT(std::clock() - processor, CLOCKS_PER_SEC * 3 / 10) << status(); }};
    play({at(paused, begin), rest, at(paused, "Continue"), at(waiting, begin), rest, at(waiting, "Exit")});
}

TEST_F(RunControl, RefusesWhatIsNoListAndGoesOn) {
    folder.write("notes.txt", "text");
    window.start_up((folder.path / "notes.txt").native());
    // The window must survive the error and run a proper list afterwards. The final check finds no
    // error in the log, so the second run has to start it afresh.
    play({
        dismiss("Error Exit:  see messages in kelto.log"),
        in_state(complete, "O", "Open"),
        pick_file(write_list({plot})),
        at(paused, "Exit"),
    });
    expect_clean_end(folder);
}

TEST_F(RunControl, AsksForAValue) {
    List list;
    const Var x = list.var("x", 7);
    for (int k = 0; k < 2; ++k) list.let(x, 0, "?", "x");
    list.add("msg", {3, "x", x});

    const auto answer = [](const char* text, QDialog::DialogCode button) {
        return in_dialog<QInputDialog>([=](QInputDialog& dialog) {
            dialog.setTextValue(text);
            dialog.done(button);
        });
    };
    window.start_up(write_list(list).native());
    // x starts as 7, the first answer makes it 2.5, and the cancelled 9 must leave it at that.
    play({answer("2.5", QDialog::Accepted), answer("9", QDialog::Rejected), at(complete, "Exit")});
    EXPECT_THAT(folder.lines("x.log"), ::testing::Contains("2.5 "));
}

TEST_F(RunControl, HaltsALoopThatOpensADialogInEveryPass) {
    // Each list loops over a different dialog: an obsolete command's message, a question for a
    // value, and the print dialog of a table.
    List message, question, table = list_of(folder, {printed_table});
    message.repeat_while(1, "=", 1, [&] { message.add("colr"); });
    const Var x = question.var("x");
    question.repeat_while(1, "=", 1, [&] { question.let(x, 0, "?", "x"); });
    table.add("goto", {1});

    std::vector<Move> moves;
    for (const List* list : {&message, &question, &table}) {
        // Every list adds six moves, so the names are 0.RUN, 6.RUN and 12.RUN. The first is opened
        // from idle, the later ones from the halted state.
        const std::string name = std::to_string(moves.size()) + ".RUN";
        folder.write(name, list->bytes());
        moves.push_back(at(moves.empty() ? idle : halted, "Open"));
        moves.push_back(pick_file(folder.path / name));
        moves.push_back(in_dialog<QDialog>(&QDialog::reject));
        moves.push_back(in_dialog<QDialog>([](QDialog&) {}));  // that of the next pass stays open
        moves.push_back(in_state(running, "PH", "Halt"));
        moves.push_back(at(halted, [&] { expect_clean_end(folder); }));
    }
    moves.push_back(at(halted, "Exit"));
    window.start_up("");
    play(moves);
}

TEST_F(RunControl, ClosingUnderAFailureMessageStillLogsTheFailure) {
    window.start_up(write_list(List().add("user")).native());
    // The message is not answered; closing the window alone must bring the run to its end.
    play({in_dialog<QDialog>([&](QDialog&) { window.close(); })});
    EXPECT_THAT(folder.read(log_name), ::testing::HasSubstr("The run ended with an error"));
}

TEST_F(RunControl, LeavesTheArithmeticFlagsToTheList) {
    window.start_up("");
    // The flag is raised by an event handler that runs inside wait_for_events(), after the flags
    // were cleared. It must be gone when the list's arithmetic is checked.
    QTimer::singleShot(0, &window, [] { std::feraiseexcept(FE_DIVBYZERO); });
    clear_arithmetic_faults();
    window.wait_for_events();
    EXPECT_NO_THROW(check_arithmetic());
}

TEST_F(RunControl, RunsTheListThatTheCompanionIsStillTranslating) {
    const std::string path = write_list({}).native();
    folder.write("new", list_of(folder, {plot}).bytes());
    // The list already at this path has no plot. If it were read before the script replaces it,
    // the run would complete without the pause that the move waits for.
    install_trev(concat("sleep 0.2; mv ", (folder.path / "new").native(), " ", path));
    window.start_up(path);
    play({at(paused, "Exit")});
}

TEST_F(RunControl, StartsTheCompanionWhereTheUserPoints) {
    install_trev("pwd -P >> " + (program.path / "starts").native());
    folder.write("a.cmp", "");
    const auto started_in = [&](const std::filesystem::path& place) {
        // "pwd -P" prints the path with symbolic links resolved, so the expected one is made
        // canonical too.
        const std::string line = std::filesystem::canonical(place).native() + "\n";
        return [=, this] { return program.exists("starts") && program.read("starts").ends_with(line); };
    };
    const auto cancel_in = [](const std::filesystem::path& place) {
        return in_dialog<QFileDialog>([=](QFileDialog& dialog) {
            EXPECT_EQ(dialog.directory().path(), from_path(place));
            dialog.reject();
        });
    };

    window.start_up("");
    // The companion starts first in the current folder and then in that of the chosen file, which
    // the next dialog proposes. Once PROCPARM.BB is there, choosing Trev must bring the message
    // and no third start.
    play({
        {started_in("."), [&] { item("Open").trigger(); }},
        cancel_in(program.path),
        in_state(idle, "O", "Trev"),
        pick_file(folder.path / "a.cmp"),
        {started_in(folder.path), [&] { program.write("PROCPARM.BB", ""); }},
        at(idle, "Trev"),
        cancel_in(folder.path),
        dismiss("TREV is already running"),
        at(idle, "Exit"),
    });
    EXPECT_EQ(count_of("\n", program.read("starts")), 2);
    EXPECT_EQ(window.windowTitle(), "KELTO");
}

}  // namespace
}  // namespace vorlan::test
