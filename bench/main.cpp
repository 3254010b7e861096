// Times every workload, as a list and with its peers, and prints the ratios as a Markdown table.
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

#include "commands/all_commands.h"
#include "support/simulation.h"
#include "workloads.h"

namespace vorlan::bench {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr const char* bare = "Vorlan";
constexpr const char* windowed = "window";

template <class Action>
Seconds time_of(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::steady_clock::now() - start;
}

// A folder with a workload's list and its data files.
struct ListFolder : test::TemporaryFolder {
    explicit ListFolder(const Workload& work) {
        for (const auto& [name, text] : work.files) write(name, text);
        write("BENCH.RUN", work.list.bytes());
    }

    bool logged(std::string_view text) const { return exists(log_name) && contains(read(log_name), text); }
    void require_success() const {
        if (!logged("The run ended normally")) throw std::runtime_error(read(log_name));
    }

    std::string runfile = path / "BENCH.RUN";
};

Seconds run_bare(const Workload& work) {
    struct : test::RecordingDesktop {
        void yield() override {}
    } desktop;
    const ListFolder folder(work);
    Executor executor({desktop, VORLAN_PROGRAM_FOLDER}, all_commands());
    executor.run.runfile = folder.runfile;

    const Seconds time = time_of([&] { executor.zexec(ExecMode::start); });
    folder.require_success();
    return time;
}

// The real program, timed from the first entry in its log to the last.
Seconds run_in_window(const Workload& work) {
    ListFolder folder(work);
    std::string program = VORLAN_PROGRAM_FOLDER "/vorlan";
    char* const arguments[] = {program.data(), folder.runfile.data(), nullptr};
    pid_t vorlan = 0;
    if (posix_spawn(&vorlan, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        throw std::runtime_error("cannot start " + program);

    const auto wait_for_entry = [&](std::string_view text) {
        while (!folder.logged(text)) {
            if (waitpid(vorlan, nullptr, WNOHANG) != 0) throw std::runtime_error("vorlan ended early");
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    };
    wait_for_entry("Started");
    const Seconds time = time_of([&] { wait_for_entry("The run ended"); });
    kill(vorlan, SIGTERM);
    waitpid(vorlan, nullptr, 0);
    folder.require_success();
    return time;
}

std::string title(const Workload& work, const std::string& contender) {
    return work.name + "/" + contender;
}

// An iteration is one unit of the work, so that is what the times are given for.
void enter(const Workload& work, const std::string& contender, const std::function<Seconds()>& run) {
    const int units = work.passes * work.units_per_pass;
    const auto measure = [=](benchmark::State& state) {
        while (state.KeepRunningBatch(units)) state.SetIterationTime(run().count());
    };
    benchmark::RegisterBenchmark(title(work, contender).c_str(), measure)->Iterations(units)->UseManualTime();
}

// Keeps each contender's best time, which is the one that other programs disturbed least.
class Scoreboard : public benchmark::ConsoleReporter {
public:
    Scoreboard() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string& name = run.run_name.function_name;
            times_[name] = std::fmin(best(name), run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print_table(const std::vector<Workload>& all) const {
        std::puts("\n| work | ns a | Vorlan | in its window | peers | speed against the faster | goal |");
        std::puts("|---|---|---|---|---|---|---|");
        for (const Workload& work : all) {
            if (times_.contains(title(work, bare))) print_row(work);
        }
    }

private:
    // Not a number for one that was filtered out.
    double best(const std::string& name) const { return times_.contains(name) ? times_.at(name) : NAN; }

    void print_row(const Workload& work) const {
        const double ours = best(title(work, bare));
        std::printf("| %s | %s | %.1f | %.1f |", work.name.c_str(), work.unit.c_str(), ours,
                    best(title(work, windowed)));

        double fastest = NAN;
        for (const Peer& peer : work.peers) {
            const double theirs = best(title(work, peer.name));
            std::printf("%s %s %.1f", &peer == &work.peers.front() ? "" : ",", peer.name.c_str(), theirs);
            fastest = std::fmin(fastest, theirs);
        }
        const double ratio = fastest / ours;
        std::printf(" | %.2f × | %.2g ×%s |\n", ratio, work.goal, ratio < work.goal ? ", missed" : "");
    }

    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace vorlan::bench

int main(int argc, char** argv) {
    using namespace vorlan::bench;
    benchmark::Initialize(&argc, argv);

    const std::vector<Workload> all = workloads();
    for (const Workload& work : all) {
        enter(work, bare, [&] { return run_bare(work); });
        enter(work, windowed, [&] { return run_in_window(work); });
        for (const Peer& peer : work.peers)
            enter(work, peer.name, [&] { return time_of([&] { peer.run(work.passes); }); });
    }

    Scoreboard scoreboard;
    benchmark::RunSpecifiedBenchmarks(&scoreboard);
    scoreboard.print_table(all);
    benchmark::Shutdown();
}
