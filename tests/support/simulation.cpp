/*
 * Runs lists through the executor, with a recording desktop and a temporary folder around it, and
 * reads the results back. A start stores the list's bytes as Test.RUN and executes them up to the
 * first pause; run() then resumes until the executor is no longer active and turns the log into
 * error values. Four probe commands, added to the real ones, feed data in and record arrays and
 * variables. They are plain functions, so they find their Simulation through a map keyed by the
 * address of its Run.
 */
#include "support/simulation.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <system_error>

#include "commands/all_commands.h"

namespace vorlan {

// Stands in the namespace of Error, where GoogleTest finds it by argument-dependent lookup when it
// prints a mismatch.
void PrintTo(Error error, std::ostream* stream) {
    *stream << code_of(error) << '/' << subcode_of(error);
}

// Nine significant digits are enough to tell any two different float values apart.
void PrintTo(const Sample& sample, std::ostream* stream) {
    *stream << std::setprecision(9) << '(' << sample.re << ", " << sample.im << ')';
}

}  // namespace vorlan

namespace vorlan::test {
namespace {

namespace fs = std::filesystem;

fs::path make_temporary_folder() {
    // mkdtemp replaces the six X in place, so it needs a string that it may write to.
    std::string name = fs::temp_directory_path() / "vorlan-test-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
    return name;
}

// How the probes, which are plain procedures, find the simulation that they run in.
std::map<const Run*, Simulation*> simulations;

// Uses up the feeds: a list that executes a feed more often than it has items gets
// std::out_of_range from at(0).
template <class Item>
Item take_first(std::vector<Item>& items) {
    Item first = items.at(0);
    items.erase(items.begin());
    return first;
}

}  // namespace

TemporaryFolder::TemporaryFolder() : path(make_temporary_folder()) {}

TemporaryFolder::~TemporaryFolder() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void TemporaryFolder::write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
}

std::string TemporaryFolder::read(std::string_view name) const {
    std::ifstream file(path / name, std::ios::binary);
    // The check is not fatal: a missing file fails the test, but the caller goes on with an empty
    // string.
    EXPECT_TRUE(file) << "there is no file " << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> TemporaryFolder::lines(std::string_view name) const {
    std::vector<std::string> lines;
    std::istringstream text(read(name));
    for (std::string line; std::getline(text, line);) {
        // eof() is set when the last line lacks its LF, so "a\r" at the end of the file fails too.
        // For a line without any characters size() - 1 wraps around to npos, and substr still
        // returns an empty string.
        EXPECT_TRUE(line.ends_with('\r') && !text.eof()) << name << ": no CR LF after " << line;
        lines.push_back(line.substr(0, line.size() - 1));
    }
    return lines;
}

bool TemporaryFolder::exists(std::string_view name) const {
    return fs::exists(path / name);
}

std::vector<std::string> TemporaryFolder::names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path))
        names.push_back(entry.path().filename());
    // A directory iterator gives the names in no particular order.
    std::ranges::sort(names);
    return names;
}

void copy_program(const fs::path& folder) {
    fs::create_directories(folder);
    std::istringstream names(VORLAN_PROGRAM_FILES);
    for (std::string name; std::getline(names, name, ',');)
        fs::copy_file(fs::path(VORLAN_PROGRAM_FOLDER) / name, folder / name);
}

// IN_NONBLOCK lets the read in count() return at once when no events are left; without it count()
// would wait for the next opening.
FolderOpenings::FolderOpenings(const fs::path& folder) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (watch_ < 0 || inotify_add_watch(watch_, folder.c_str(), IN_OPEN | IN_ONLYDIR) < 0)
        throw std::system_error(errno, std::generic_category(), "cannot watch " + folder.native());
}

FolderOpenings::~FolderOpenings() {
    ::close(watch_);
}

int FolderOpenings::count() {
    alignas(inotify_event) std::array<char, 4096> events;
    for (ssize_t length; (length = ::read(watch_, events.data(), events.size())) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(&events[at]);
            // The folder itself has no name; files opened in it have theirs.
            if (event->len == 0 && (event->mask & IN_ISDIR)) ++count_;
            // An event is a header followed by len bytes of name, so the step differs from one to
            // the next.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return count_;
}

Simulation::Simulation(FileSystem& files, const fs::path& apppath)
    : executor({desktop, apppath, files, [] { return DateTime{2026, 3, 7, 9, 5, 2}; }},
               commands_with_probes()) {
    // Assigned, not inserted: if a later Run gets an address that was used before, the entry leads
    // to the newer simulation.
    simulations[&executor.run] = this;
}

Simulation& Simulation::of(Step& step) {
    return *simulations.at(&step.run);
}

CommandTable Simulation::commands_with_probes() {
    const Command probes[] = {
        {"feed",
         [](Step& step) {
             const Signal block = take_first(of(step).list_.signal_feeds.at(step.int16(1)));
             std::ranges::copy(block, step.output(std::ssize(block)).begin());
         }},
        {"give",
         [](Step& step) {
             const std::optional<double> value = take_first(of(step).list_.value_feeds.at(step.int16(1)));
             step.variable(0).novalue = true;
             if (value) step.variable(0).set(*value);
         }},
        {"tap",
         [](Step& step) {
             Run& run = step.run;
             // A tap with a name has one parameter and records its input; one without records the
             // output slot. If nothing is bound there, an empty signal is recorded, so taps still
             // gains one entry for each execution.
             const int slot = run.thiscommand.paramtotal > 0 ? run.bound.in1 : run.bound.outslot;
             const auto rows = slot == Binding::none ? std::span<Sample>() : run.a.rows(run.arrayid[slot]);
             of(step).taps.emplace_back(rows.begin(), rows.end());
         }},
        {"see",
         [](Step& step) {
             const ControlSig& variable = step.variable(0);
             of(step).watched.push_back(variable.novalue ? std::nullopt : std::optional(variable.value));
         }},
    };
    return {all_commands().commands(), probes};
}

void Simulation::start_file(std::string_view bytes) {
    taps.clear();
    watched.clear();
    desktop.messages.clear();
    folder.write("Test.RUN", bytes);
    executor.run.runfile = folder.path / "Test.RUN";
    executor.zexec(ExecMode::start);
}

void Simulation::start(const List& list) {
    // The probes take their items out of this copy, so the caller's list keeps its feeds and can
    // run again. It must be in place before start_file, which already executes commands.
    list_ = list;
    start_file(list.bytes());
}

Errors Simulation::run(const List& list) {
    start(list);
    while (executor.active()) resume();
    return errors();
}

// The catalogue's texts begin with their numbers: "Error 2600: ..." and "[2624] ...".
Errors Simulation::errors() const {
    Errors errors;
    for (const std::string& line : folder.lines(log_name)) {
        if (line.starts_with("Unexpected error trapped")) {
            errors.push_back(Error::unexpected);
        } else if (line.starts_with("Error ") && line.find(':') == 10) {
            // A line "Error 2600: ..." gives 26000000, and a following "[2624] ..." adds its
            // number to make 26002624. The positions 10 and 5 hold only for numbers of four
            // digits.
            errors.push_back(static_cast<Error>(std::stoi(line.substr(6)) * 10000));
        } else if (line.starts_with('[') && line.find(']') == 5 && !errors.empty()) {
            errors.back() = static_cast<Error>(static_cast<int>(errors.back()) + std::stoi(line.substr(1)));
        }
    }
    return errors;
}

bool Simulation::failed() const {
    return !desktop.messages.empty() && desktop.messages.back().starts_with("Error Exit:");
}

Signal Simulation::joined_taps() const {
    Signal joined;
    for (const Signal& block : taps) joined.insert(joined.end(), block.begin(), block.end());
    return joined;
}

MATCHER_P(is_within, tolerance, "is within " + ::testing::PrintToString(tolerance) + " of it") {
    const auto& [actual, expected] = arg;
    // A difference equal to the tolerance still matches, while a NaN in either part never does.
    return std::abs(actual.re - expected.re) <= tolerance && std::abs(actual.im - expected.im) <= tolerance;
}

::testing::Matcher<Signal> near(const Signal& expected, double tolerance) {
    return ::testing::Pointwise(is_within(tolerance), expected);
}

}  // namespace vorlan::test
