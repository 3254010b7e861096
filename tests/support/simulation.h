// Runs lists through the real executor in a temporary folder, and shows what a user could see of them.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exec.h"
#include "support/list_builder.h"
#include "support/recording_desktop.h"

namespace vorlan {

void PrintTo(Error error, std::ostream* stream);
void PrintTo(const Sample& sample, std::ostream* stream);

}  // namespace vorlan

namespace vorlan::test {

using Errors = std::vector<Error>;
using Signals = std::vector<Signal>;
using Values = std::vector<std::optional<double>>;

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // These take a name exactly as it is given.
    void write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;
    std::vector<std::string> lines(std::string_view name) const;  // expects every line to end in CR LF
    bool exists(std::string_view name) const;
    std::vector<std::string> names() const;  // sorted

    const std::filesystem::path path;
};

// Makes `folder` and copies the program into it, file by file as it is installed. Never the whole of the
// program's folder: any trev that runs from there keeps a marker beside itself while it translates.
void copy_program(const std::filesystem::path& folder);

// Counts the times that a folder is opened, as it is to read the names in it. The system reports openings
// that follow each other with nothing else between as one.
class FolderOpenings {
public:
    explicit FolderOpenings(const std::filesystem::path& folder);
    ~FolderOpenings();
    FolderOpenings(const FolderOpenings&) = delete;
    FolderOpenings& operator=(const FolderOpenings&) = delete;

    int count();  // since this object was made

private:
    int watch_;
    int count_ = 0;
};

// The clock always reads 03-07-2026 09:05:02.
class Simulation {
public:
    explicit Simulation(FileSystem& files = host_file_system(),
                        const std::filesystem::path& apppath = VORLAN_PROGRAM_FOLDER);

    // Runs the list, as Test.RUN, to its end and through any pauses. Returns errors().
    Errors run(const List& list);
    // Runs it up to its first pause.
    void start(const List& list);
    void start_file(std::string_view bytes);
    void resume() { executor.zexec(ExecMode::resume); }

    std::string log() const { return folder.read(log_name); }
    Errors errors() const;  // the entries of the log, without the first and the closing one
    bool failed() const;    // the run ended with the error exit

    const ControlSig& variable(const Var& var) { return executor.run.ctrl.at(var.index); }
    double value(const Var& var) { return variable(var).value; }
    Signal joined_taps() const;

    TemporaryFolder folder;
    RecordingDesktop desktop;
    Executor executor;
    Signals taps;    // what List::tap recorded, in order
    Values watched;  // what List::watch recorded, in order

private:
    static CommandTable commands_with_probes();
    static Simulation& of(Step& step);

    List list_;
};

// Matches a signal of the same length whose I and Q parts are each within the tolerance.
::testing::Matcher<Signal> near(const Signal& expected, double tolerance);

}  // namespace vorlan::test
