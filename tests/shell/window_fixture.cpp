/*
 * Supplies what the window tests share: ready-made lists, checks of the log, calls of outside
 * tools, and a fixture that plays a user. The fixture holds an application without a screen and
 * the window. play() starts the event loop, in which next_move() runs every few milliseconds and
 * performs the front move once its condition holds. The makers of moves, such as at() and
 * pick_file(), only build such pairs of condition and action, so nothing happens until play() runs
 * them.
 */
#include "shell/window_fixture.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <cstdlib>
#include <iostream>

#include "commands/all_commands.h"
#include "shell/qt_text.h"

namespace vorlan::test {
namespace {

// QApplication keeps references to the argument count and array, so they must live as long as it
// does.
int argument_count = 1;
char program_name[] = "window_tests";

char** offscreen_arguments() {
    // Qt reads this when the application is constructed. It is set in time because this function
    // supplies an argument of that constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LPDEST", "no-such-printer");  // or a list's table would go to the developer's default printer
    static char* arguments[] = {program_name, nullptr};
    return arguments;
}

}  // namespace

List list_of(const TemporaryFolder& folder, std::initializer_list<Piece> pieces) {
    std::string ramp;
    // The rows run from "0 0" to "99 0"; tests look for 50 and 99 in the printed tables.
    for (int k = 0; k < 100; ++k) ramp += std::to_string(k) + " 0\n";
    folder.write("ramp.prm", ramp);

    List list;
    list.add("load", {out("array"), "ramp.prm", 100, 1});
    for (const Piece piece : pieces) {
        if (piece == Piece::plot) {
            list.add("pltd", {in("array"), "real", 1, 0, "auto", 0, 0, 0, 0, 2});
        } else if (piece == Piece::endless_loop) {
            // The condition 1 = 1 holds forever, and each pass logs to tick.log.
            list.repeat_while(1, "=", 1, [&] { list.add("msg", {3, "tick"}); });
        } else {
            const char* destination = piece == Piece::screen_table ? "screen" : "printer";
            list.add("prtd", {in("array"), "real", 1, 0, "auto", 0, 0, destination});
        }
    }
    return list;
}

void expect_clean_end(const TemporaryFolder& folder) {
    const std::string log = folder.read(log_name);
    EXPECT_FALSE(folder.exists("array"));
    EXPECT_EQ(count_of("The run ended normally.", log), 1) << log;
    // "rror" finds both "Error" and "error".
    EXPECT_EQ(count_of("rror", log), 0) << log;
}

std::string output_of(const QString& program, const QStringList& arguments, const QStringList& environment) {
    QProcess process;
    process.setEnvironment(QProcess::systemEnvironment() + environment);
    process.start(program, arguments);
    // A program that could not start or did not finish in time has no exit code to report, so the
    // message then gives the error of the process. The output is returned even after a failure.
    const bool ended = process.waitForFinished() && process.exitStatus() == QProcess::NormalExit;
    const std::string output = process.readAllStandardOutput().toStdString();
    EXPECT_TRUE(ended && process.exitCode() == 0)
        << program.toStdString() << " failed: "
        << (ended ? "exit code " + std::to_string(process.exitCode()) : process.errorString().toStdString())
        << "; it printed:\n"
        << output << process.readAllStandardError().toStdString();
    return output;
}

int count_of(std::string_view part, std::string_view text) {
    // Overlapping matches count too: "aa" occurs twice in "aaa".
    return static_cast<int>(QByteArrayView(text).count(QByteArrayView(part)));
}

WindowTest::WindowTest()
    : application(argument_count, offscreen_arguments()), window(all_commands(), program.path, {1000, 800}) {
    for (const char* name : {"errmsg.dat", "TREV.DAT", "libnudrel.so"})
        std::filesystem::copy(std::filesystem::path(VORLAN_PROGRAM_FOLDER) / name, program.path);
}

void WindowTest::play(std::vector<Move> moves) {
    moves_.assign(moves.begin(), moves.end());
    waiting_.start();
    next_move();
    QApplication::exec();
    EXPECT_TRUE(moves_.empty()) << "the program ended " << moves_.size() << " moves early";
}

void WindowTest::next_move() {
    // The next call is scheduled before anything else, since an action may open a dialog and not
    // return until it closes. The timer then goes on firing in the dialog's own event loop, where
    // the later moves can answer it.
    QTimer::singleShot(5, &window, [this] { next_move(); });
    if (waiting_.hasExpired(60'000)) {
        std::cerr << "Stuck at \"" << status() << "\" with " << moves_.size() << " moves left\n";
        std::abort();  // there is no other way out of the nested event loops
    }
    if (moves_.empty() || !moves_.front().when()) return;

    // The move leaves the queue before it acts, because nested calls take the following moves from
    // the front meanwhile.
    const Move move = std::move(moves_.front());
    moves_.pop_front();
    waiting_.restart();
    move.act();
}

WindowTest::Move WindowTest::at(std::string text, std::function<void()> act) {
    // An open dialog holds the move back even if the status already fits.
    return {[this, text] { return status() == text && !QApplication::activeModalWidget(); }, std::move(act)};
}

WindowTest::Move WindowTest::at(std::string text, const char* caption) {
    return at(std::move(text), [this, caption] { item(caption).trigger(); });
}

WindowTest::Move WindowTest::dismiss(std::string message) {
    return in_dialog<QMessageBox>([message](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), message);
        box.accept();
    });
}

WindowTest::Move WindowTest::pick_file(std::filesystem::path path) {
    // The parameter is a plain QDialog because accept() is protected in QFileDialog; the virtual
    // call still reaches the file dialog's version. The line edit is found by the name that Qt's
    // own dialog gives it.
    return in_dialog<QFileDialog>([path](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(from_path(path));
        dialog.accept();
    });
}

std::filesystem::path WindowTest::write_list(std::initializer_list<Piece> pieces) {
    return write_list(list_of(folder, pieces));
}

std::filesystem::path WindowTest::write_list(const List& list) {
    // The name is fixed, so a second list in one test overwrites the first.
    folder.write("Test.RUN", list.bytes());
    return folder.path / "Test.RUN";
}

QAction& WindowTest::item(const char* caption) {
    for (QAction* action : window.findChildren<QAction*>()) {
        // The ampersands that mark shortcut letters are removed, and the beginning of the text
        // suffices. The first match wins.
        if (action->text().remove('&').startsWith(caption)) return *action;
    }
    throw std::invalid_argument(caption);
}

std::string WindowTest::status() {
    return window.statusBar()->findChild<QLabel*>()->text().toStdString();
}

std::string WindowTest::enabled() {
    for (const char* always : {"Print display", "Print Short", "Print Long", "Exit", "Trev"})
        EXPECT_TRUE(item(always).isEnabled()) << always;

    // The letters come in this fixed order, with X last for Cancel Screen: "PH" while a list runs,
    // "CX" while a page waits.
    std::string letters;
    for (const char* caption : {"Open", "Pause", "Continue", "Halt"}) {
        if (item(caption).isEnabled()) letters += caption[0];
    }
    return item("Cancel Screen").isEnabled() ? letters + 'X' : letters;
}

QImage WindowTest::display() {
    return window.centralWidget()->grab().toImage();
}

}  // namespace vorlan::test
