// Times every workload, as a list and with its peers, and prints the ratios as a Markdown table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "commands/all_commands.h"
#include "support/simulation.h"
#include "workloads.h"

namespace vorlan::bench {
namespace {

struct NoWindow final : test::RecordingDesktop {
    void yield() override {}
};

// Runs a workload's list, from a folder of its own, through the real executor.
Passes list_runner(const Workload& work) {
    auto folder = std::make_shared<test::TemporaryFolder>();
    for (const auto& [name, text] : work.files) folder->write(name, text);
    folder->write("BENCH.RUN", work.list.bytes());

    return [folder](int) {
        NoWindow desktop;
        Executor executor({desktop, VORLAN_PROGRAM_FOLDER}, all_commands());
        executor.run.runfile = folder->path / "BENCH.RUN";
        executor.zexec(ExecMode::start);
        if (executor.run.errortrapped) throw std::runtime_error(folder->read(log_name));
    };
}

std::string title(const Workload& work, const std::string& contender) {
    return work.name + "/" + contender;
}

void enter(const Workload& work, const Peer& contender) {
    benchmark::RegisterBenchmark(title(work, contender.name).c_str(),
                                 [&work, contender](benchmark::State& state) {
                                     while (state.KeepRunningBatch(work.passes * work.units_per_pass))
                                         contender.run(work.passes);
                                 });
}

// Keeps each contender's best time, which is the one that other programs disturbed least.
class Scoreboard : public benchmark::ConsoleReporter {
public:
    Scoreboard() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            double& best = times_.try_emplace(run.benchmark_name(), run.GetAdjustedRealTime()).first->second;
            best = std::min(best, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print_row(const Workload& work) const {
        const auto ours = times_.find(title(work, "Vorlan"));
        if (ours == times_.end()) return;
        std::printf("| %s | ns a %s | %.1f |", work.name.c_str(), work.unit.c_str(), ours->second);

        double fastest = std::numeric_limits<double>::infinity();
        for (const Peer& peer : work.peers) {
            const auto theirs = times_.find(title(work, peer.name));
            if (theirs == times_.end()) continue;
            std::printf("%s %s %.1f", &peer == &work.peers.front() ? "" : ",", peer.name.c_str(),
                        theirs->second);
            fastest = std::min(fastest, theirs->second);
        }
        const double ratio = fastest / ours->second;
        std::printf(" | %.2f | %.2f%s |\n", ratio, work.goal, ratio < work.goal ? ", missed" : "");
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace vorlan::bench

int main(int argc, char** argv) {
    using namespace vorlan::bench;
    benchmark::Initialize(&argc, argv);

    const std::vector<Workload> all = workloads();
    for (const Workload& work : all) {
        enter(work, {"Vorlan", list_runner(work)});
        for (const Peer& peer : work.peers) enter(work, peer);
    }

    Scoreboard scoreboard;
    benchmark::RunSpecifiedBenchmarks(&scoreboard);
    std::puts("\n| work | unit | Vorlan | peers | times as fast | goal |\n|---|---|---|---|---|---|");
    for (const Workload& work : all) scoreboard.print_row(work);
    benchmark::Shutdown();
}
