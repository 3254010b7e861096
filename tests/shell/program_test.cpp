// The built program, on an X server of its own with no window manager. Its screen is wider than
// 16 bits of twips.
#include <sys/resource.h>

#include <QProcess>
#include <QScopeGuard>
#include <csignal>
#include <fstream>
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

// Starts the built program off screen on the list Test.RUN in the folder. The terminating signals get their
// default actions back, since a shell sets some of them aside for a job in the background. `prepare` runs in
// the new process before the program does.
void start_off_screen(QProcess& vorlan, const TemporaryFolder& folder,
                      const std::function<void()>& prepare = {}) {
    vorlan.setEnvironment(QProcess::systemEnvironment() << "QT_QPA_PLATFORM=offscreen");
    vorlan.setWorkingDirectory(from_path(folder.path));
    vorlan.setChildProcessModifier([prepare] {
        for (const int number : {SIGTERM, SIGHUP, SIGINT}) std::signal(number, SIG_DFL);
        if (prepare) prepare();
    });
    vorlan.start(VORLAN_PROGRAM_FOLDER "/vorlan", {"Test.RUN"});
}

// The state of each thread of the process, and how often it has been on a processor.
std::string activity(qint64 process) {
    std::string lines;
    std::error_code gone;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", gone)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("State:") || line.find("ctxt_switches") != std::string::npos)
                lines += line + '\n';
        }
    }
    return lines;
}

// The program waits for the user once all its threads have slept from one look to the next. A thread
// that only waits for a processor does not sleep, so a busy machine cannot mislead this.
bool comes_to_rest(qint64 process) {
    std::string before;
    for (int look = 0; look < 400; ++look) {
        const std::string now = activity(process);
        if (now == before && count_of("State:\tS", now) == count_of("State:", now)) return true;
        before = now;
        std::this_thread::sleep_for(150ms);
    }
    return false;
}

bool log_ended(const TemporaryFolder& folder) {
    return folder.exists(log_name) && contains(folder.read(log_name), "The run ended");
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
    ASSERT_TRUE(server.waitForReadyRead())
        << "Xvfb did not start: " << server.readAllStandardError().toStdString();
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

// Where a shutdown, a closed terminal or Ctrl+C finds the run.
enum class Moment { running, paused, message_waiting, printout_waiting };

class EndedFromOutside : public ::testing::TestWithParam<std::tuple<int, Moment>> {};

std::string name_of_case(const ::testing::TestParamInfo<EndedFromOutside::ParamType>& info) {
    constexpr const char* moments[] = {"Running", "Paused", "Message", "Printout"};
    return concat(sigabbrev_np(std::get<0>(info.param)), moments[static_cast<int>(std::get<1>(info.param))]);
}

TEST_P(EndedFromOutside, EndsTheRunAsClosingTheWindowDoes) {
    const auto [signal_number, moment] = GetParam();
    const TemporaryFolder folder;
    List list = list_of(folder, {});
    if (moment == Moment::paused) list = list_of(folder, {Piece::plot});
    if (moment == Moment::printout_waiting) list = list_of(folder, {Piece::screen_table});
    if (moment == Moment::message_waiting) list.add("colr");  // an obsolete command, which says so in a box
    list.repeat_while(1, "=", 1, [&] { list.add("msg", {3, "tick"}); });
    folder.write("Test.RUN", list.bytes());

    QProcess vorlan;
    start_off_screen(vorlan, folder);
    if (moment == Moment::running) {
        ASSERT_TRUE(within(60s, [&] { return folder.exists("tick.log"); }));
    } else {
        ASSERT_TRUE(within(60s, [&] { return folder.exists("array"); }));
        ASSERT_TRUE(comes_to_rest(vorlan.processId()));
        EXPECT_FALSE(folder.exists("tick.log"));
    }
    ::kill(static_cast<pid_t>(vorlan.processId()), signal_number);

    ASSERT_TRUE(vorlan.waitForFinished(30'000));
    EXPECT_EQ(vorlan.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vorlan.exitCode(), 0) << vorlan.readAllStandardError().toStdString();
    expect_clean_end(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedFromOutside,
                         ::testing::Combine(::testing::Values(SIGTERM, SIGHUP, SIGINT),
                                            ::testing::Values(Moment::running, Moment::paused,
                                                              Moment::message_waiting,
                                                              Moment::printout_waiting)),
                         name_of_case);

TEST(Program, FailsAWritePastTheFileSizeLimitLikeAnyOther) {
    const TemporaryFolder folder;
    List list = list_of(folder, {});
    const Var pass = list.var("pass");
    list.loop(pass, 1, 1000, 1, [&] { list.add("save", {in("array"), "big", 1}); });
    folder.write("Test.RUN", list.bytes());

    QProcess vorlan;
    start_off_screen(vorlan, folder, [] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 39 * 1024;  // as "ulimit -f 39"
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    const QScopeGuard stop([&] {
        vorlan.kill();  // it shows the error exit's message
        vorlan.waitForFinished();
    });
    ASSERT_TRUE(within(60s, [&] {
        return log_ended(folder) || vorlan.state() == QProcess::NotRunning || vorlan.waitForFinished(1);
    }));

    EXPECT_EQ(vorlan.state(), QProcess::Running)
        << vorlan.exitCode() << vorlan.readAllStandardError().toStdString();
    const std::string log = folder.read(log_name);
    EXPECT_THAT(log, ::testing::HasSubstr("Error 2400"));
    EXPECT_THAT(log, ::testing::HasSubstr("BIG.SAV"));
    EXPECT_THAT(log, ::testing::HasSubstr("The run ended with an error"));
    EXPECT_FALSE(folder.exists("array"));
    EXPECT_LE(std::filesystem::file_size(folder.path / "BIG.SAV"), 39 * 1024);
}

}  // namespace
}  // namespace vorlan::test
