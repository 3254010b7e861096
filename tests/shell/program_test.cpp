// The built program, on an X server of its own with no window manager. Its screen is wider than
// 16 bits of twips.
#include <QProcess>
#include <QScopeGuard>
#include <thread>

#include "shell/qt_text.h"
#include "shell/window_fixture.h"

namespace vorlan::test {
namespace {

using namespace std::chrono_literals;

bool within(std::chrono::milliseconds time, const std::function<bool()>& condition) {
    for (; time > 0ms && !condition(); time -= 50ms) std::this_thread::sleep_for(50ms);
    return condition();
}

TEST(Program, RunsAListAndObeysTheKeyboard) {
    const TemporaryFolder folder;
    folder.write("My List.RUN", list_of(folder, {Piece::plot, Piece::endless_loop}).bytes());

    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "2560x1440x24", "-nolisten", "tcp", "-noreset"});
    const QScopeGuard stop_server([&] {
        server.terminate();
        server.waitForFinished();
    });
    ASSERT_TRUE(server.waitForReadyRead()) << "Xvfb did not start";
    const QStringList environment{"DISPLAY=:" + server.readLine().trimmed(), "QT_QPA_PLATFORM=xcb"};

    // For a sanitized build: the desktop's message bus library leaks a block of its own.
    folder.write("leaks", "leak:libdbus-1.so\n");
    QProcess vorlan;
    vorlan.setEnvironment(QProcess::systemEnvironment() + environment << "LSAN_OPTIONS=suppressions=leaks");
    vorlan.setWorkingDirectory(from_path(folder.path));
    vorlan.start(VORLAN_PROGRAM_FOLDER "/vorlan", {"My", "List"});

    // A key that comes too early is lost, so it is pressed until it has its effect.
    const auto press_until = [&](const char* key, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 60 && !done(); ++attempt) {
            output_of("xdotool", {"key", key}, environment);
            within(300ms, done);
        }
        return done();
    };
    const auto message_shown = [&] {
        return !output_of("sh", {"-c", "xdotool search --onlyvisible --name ^Vorlan$ || true"}, environment)
                    .empty();
    };
    const auto ticks = [&] { return folder.exists("tick.log"); };

    ASSERT_TRUE(within(60s, [&] { return folder.exists("array"); }));
    EXPECT_FALSE(within(200ms, ticks));  // the plot has paused the list
    ASSERT_TRUE(press_until("ctrl+u", ticks));
    ASSERT_TRUE(press_until("ctrl+a", message_shown));
    ASSERT_TRUE(press_until("Return", std::not_fn(message_shown)));
    std::filesystem::remove(folder.path / "tick.log");
    EXPECT_FALSE(within(200ms, ticks));
    ASSERT_TRUE(press_until("ctrl+u", ticks));
    ASSERT_TRUE(press_until(
        "ctrl+x", [&] { return vorlan.state() == QProcess::NotRunning || vorlan.waitForFinished(1); }));

    EXPECT_EQ(vorlan.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vorlan.exitCode(), 0) << vorlan.readAllStandardError().toStdString();
    expect_clean_end(folder);
}

}  // namespace
}  // namespace vorlan::test
