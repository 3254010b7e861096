// The real window, off screen, and a user who works it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/main_window.h"
#include "support/simulation.h"

namespace vorlan::test {

enum class Piece {
    plot,           // in the top right quadrant
    screen_table,   // of several pages
    printed_table,  // the same on the printer
    endless_loop,   // each pass rewrites the file tick.log
};

// A list that loads a ramp into the file "array" and goes on with the pieces.
List list_of(const TemporaryFolder& folder, std::initializer_list<Piece> pieces);
// The run has deleted that file and logged one closing entry, and no error.
void expect_clean_end(const TemporaryFolder& folder);

// What a program writes to its standard output. If it cannot run or fails, the test fails with all that it
// printed.
std::string output_of(const QString& program, const QStringList& arguments,
                      const QStringList& environment = {});

int count_of(std::string_view part, std::string_view text);

class WindowTest : public ::testing::Test {
protected:
    // Something that the user does as soon as a condition holds.
    struct Move {
        std::function<bool()> when;
        std::function<void()> act;
    };

    WindowTest();

    // Makes the moves in turn, from inside whatever event loop is running, and ends with the program.
    void play(std::vector<Move> moves);

    // A move for when the status bar shows this text and no dialog blocks the menus.
    Move at(std::string text, std::function<void()> act);
    Move at(std::string text, const char* caption);  // chooses a menu item
    Move dismiss(std::string message);
    Move pick_file(std::filesystem::path path);

    template <class Dialog>
    static Move in_dialog(std::function<void(Dialog&)> act) {
        const auto dialog = [] { return qobject_cast<Dialog*>(QApplication::activeWindow()); };
        return {[=] { return dialog() && dialog()->isVisible(); }, [=] { act(*dialog()); }};
    }

    std::filesystem::path write_list(const List& list);  // as Test.RUN
    std::filesystem::path write_list(std::initializer_list<Piece> pieces);
    QAction& item(const char* caption);
    std::string status();
    std::string enabled();  // the first letters of Open, Pause, Continue and Halt, and X for Cancel
    QImage display();

    static constexpr const char* idle = "Open a Command List (Ctrl+O)";

    QApplication application;
    TemporaryFolder folder, program;
    frmKelto window;

private:
    void next_move();

    std::deque<Move> moves_;
    QElapsedTimer waiting_;
};

}  // namespace vorlan::test
