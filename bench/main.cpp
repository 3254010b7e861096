// Times every workload, as a list and with its peers, and each scaling at its two sizes, and prints the
// ratios as Markdown tables.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "commands/all_commands.h"
#include "support/simulation.h"
#include "workloads.h"

namespace vorlan::bench {
namespace {

using Stopwatch = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr const char* bare = "Vorlan";
constexpr const char* windowed = "window";

template <class Action>
Seconds time_of(Action action) {
    const auto start = Stopwatch::now();
    action();
    return Stopwatch::now() - start;
}

// A folder with a workload's list and its data files.
struct ListFolder : test::TemporaryFolder {
    // Files go in before the run starts, because the commands in the list read their parameters
    // from this folder by name.
    explicit ListFolder(const Workload& work) {
        for (const auto& [name, text] : work.files) write(name, text);
        write("BENCH.RUN", work.list.bytes());
    }

    // False while there is no log yet, so it can be polled as soon as the program has been
    // started. Each call reads the whole file again.
    bool logged(std::string_view text) const { return exists(log_name) && contains(read(log_name), text); }
    // The text of the exception is the whole log, so a list that stops with an error shows what it
    // logged instead of yielding a time.
    void require_success() const {
        if (!logged("The run ended normally")) throw std::runtime_error(read(log_name));
    }

    std::string runfile = path / "BENCH.RUN";
};

// Runs the list inside this process. The clock starts at the list's beep, which leaves out the
// folder, the executor and the idle loop. A list has to beep exactly once: a second beep would
// restart the clock, and without one the time would count from the clock's epoch.
Seconds run_bare(const Workload& work) {
    struct : test::RecordingDesktop {
        void yield() override {}
        void beep() override { start = Stopwatch::now(); }
        Stopwatch::time_point start;
    } desktop;
    const ListFolder folder(work);
    Executor executor({desktop, VORLAN_PROGRAM_FOLDER}, all_commands());
    executor.run.runfile = folder.runfile;

    executor.zexec(ExecMode::start);
    // Taken before the log is read, so that the check adds nothing to the time.
    const Seconds time = Stopwatch::now() - desktop.start;
    folder.require_success();
    return time;
}

// The real program, timed from the list's signal to the last entry in its log.
Seconds run_in_window(const Workload& work) {
    ListFolder folder(work);
    std::string program = VORLAN_PROGRAM_FOLDER "/vorlan";
    char* const arguments[] = {program.data(), folder.runfile.data(), nullptr};
    pid_t vorlan = 0;
    if (posix_spawn(&vorlan, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        throw std::runtime_error("cannot start " + program);

    // Looks about every 0.5 ms, which limits how finely a run can be timed. waitpid returns 0
    // while the program is running; anything else means it has gone, and without this check the
    // loop would wait for ever.
    const auto wait_until = [&](auto condition) {
        while (!condition()) {
            if (waitpid(vorlan, nullptr, WNOHANG) != 0) throw std::runtime_error("vorlan ended early");
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    };
    const auto ended = [&] { return folder.logged("The run ended"); };
    // A list that fails before its signal still gets past this line through its log. The time is
    // then next to nothing, but require_success throws before it is returned.
    wait_until([&] { return folder.exists(start_signal) || ended(); });
    const Seconds time = time_of([&] { wait_until(ended); });
    kill(vorlan, SIGTERM);
    // Collects the exit status, so that no zombie is left and the next run does not overlap with
    // this one.
    waitpid(vorlan, nullptr, 0);
    folder.require_success();
    return time;
}

std::string title(const Workload& work, const std::string& contender) {
    return work.name + "/" + contender;
}

std::string title(const Scaling& scaling, const std::string& size) {
    return scaling.name + "/" + size;
}

// An iteration is one unit of the work, so that is what the times are given for.
void enter(const std::string& title, const Workload& work, const std::function<Seconds()>& run) {
    const int units = work.passes * work.units_per_pass;
    // The batch is as large as the fixed number of iterations below, so the loop body runs once
    // and run() does all the units. Copies are captured, since the benchmark runs after enter has
    // returned.
    const auto measure = [=](benchmark::State& state) {
        while (state.KeepRunningBatch(units)) state.SetIterationTime(run().count());
    };
    benchmark::RegisterBenchmark(title.c_str(), measure)->Iterations(units)->UseManualTime();
}

// Keeps each contender's best time, which is the one that other programs disturbed least.
class Scoreboard : public benchmark::ConsoleReporter {
public:
    Scoreboard() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips aggregates such as the mean and the median, which come with repetitions.
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string& name = run.run_name.function_name;
            // The right side is evaluated first, so best() still finds no entry for a new name and
            // gives NAN, which fmin ignores in favour of the first time.
            times_[name] = std::fmin(best(name), run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // A row needs the time of the run in this process; other times that were filtered out show as
    // nan. The exchange hands the heading to the first row and null to later ones, so a table
    // without rows has no heading.
    void print_table(const std::vector<Workload>& all, const std::vector<Scaling>& scalings) const {
        const char* heading =
            "\n| work | ns a | Vorlan | in its window | peers | speed against the faster | goal |\n"
            "|---|---|---|---|---|---|---|";
        for (const Workload& work : all) {
            if (times_.contains(title(work, bare))) print_row(std::exchange(heading, nullptr), work);
        }

        heading =
            "\n| work | µs a | smaller | larger | larger against smaller | bar |\n|---|---|---|---|---|---|";
        for (const Scaling& scaling : scalings) {
            if (times_.contains(title(scaling, scaling.smaller_size)))
                print_row(std::exchange(heading, nullptr), scaling);
        }
    }

private:
    // Not a number for one that was filtered out.
    double best(const std::string& name) const { return times_.contains(name) ? times_.at(name) : NAN; }

    // Prints the heading first, unless it is null.
    void print_row(const char* heading, const Workload& work) const {
        if (heading) std::puts(heading);
        const double ours = best(title(work, bare));
        std::printf("| %s | %s | %.1f | %.1f |", work.name.c_str(), work.unit.c_str(), ours,
                    best(title(work, windowed)));

        double fastest = NAN;
        for (const Peer& peer : work.peers) {
            const double theirs = best(title(work, peer.name));
            std::printf("%s %s %.1f", &peer == &work.peers.front() ? "" : ",", peer.name.c_str(), theirs);
            fastest = std::fmin(fastest, theirs);
        }
        // With 2 ns for ours and peers at 6 and 4 ns this is 4 / 2 = 2.00, so higher is better.
        // fmin passes over peers without a time, and if none has one the ratio is NAN, which does
        // not count as missed.
        const double ratio = fastest / ours;
        std::printf(" | %.2f × | %.2g ×%s |\n", ratio, work.goal, ratio < work.goal ? ", missed" : "");
    }

    void print_row(const char* heading, const Scaling& scaling) const {
        if (heading) std::puts(heading);
        const double smaller = best(title(scaling, scaling.smaller_size)) / 1000;
        const double larger = best(title(scaling, scaling.larger_size)) / 1000;
        // Lower is better here: 150 µs against 100 µs is 1.50, which still meets a bar of 1.5.
        const double ratio = larger / smaller;
        std::printf("| %s | %s | %s: %.1f | %s: %.1f | %.2f × | %.2g ×%s |\n", scaling.name.c_str(),
                    scaling.smaller.unit.c_str(), scaling.smaller_size.c_str(), smaller,
                    scaling.larger_size.c_str(), larger, ratio, scaling.bar,
                    ratio > scaling.bar ? ", missed" : "");
    }

    // Nanoseconds per unit of work, by title.
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace vorlan::bench

int main(int argc, char** argv) {
    using namespace vorlan::bench;
    benchmark::Initialize(&argc, argv);

    // The lambdas registered below refer to elements of all and scalings, so neither vector may
    // change or go away before the benchmarks have run.
    const std::vector<Workload> all = workloads();
    for (const Workload& work : all) {
        enter(title(work, bare), work, [&] { return run_bare(work); });
        enter(title(work, windowed), work, [&] { return run_in_window(work); });
        for (const Peer& peer : work.peers)
            enter(title(work, peer.name), work, [&] { return time_of([&] { peer.run(work.passes); }); });
    }
    // Qualified, because the new variable already hides the function of the same name.
    const std::vector<Scaling> scalings = vorlan::bench::scalings();
    for (const Scaling& scaling : scalings) {
        enter(title(scaling, scaling.smaller_size), scaling.smaller,
              [&] { return run_bare(scaling.smaller); });
        enter(title(scaling, scaling.larger_size), scaling.larger, [&] { return run_bare(scaling.larger); });
    }

    Scoreboard scoreboard;
    benchmark::RunSpecifiedBenchmarks(&scoreboard);
    scoreboard.print_table(all, scalings);
    benchmark::Shutdown();
}
