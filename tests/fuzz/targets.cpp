/*
 * Runs one fuzz input as a list, a data file or a source, and reports the promises that were
 * broken, the commands completed and the errors met. Each target sets up a Trial, puts the files
 * in its scratch folder and lets the executor run there. The desktop's callbacks check the state
 * between steps and limit the effort, while the file system's callback checks what is written.
 * Ordinary errors are only recorded; violations are what the fuzzer looks for. The clock stands
 * still, so that a run can be repeated and its log stamp predicted.
 */
#include "fuzz/targets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "commands/all_commands.h"
#include "fuzz/confined_files.h"
#include "fuzz/seeds.h"
#include "shell/listing.h"
#include "support/simulation.h"
#include "trev/trev.h"

namespace vorlan::fuzz {
namespace {

constexpr DateTime now{2026, 3, 7, 9, 5, 2};
constexpr std::string_view runfile = "Fuzz.RUN";

bool is_finite(Sample x) {
    return std::isfinite(x.re) && std::isfinite(x.im);
}

bool is_finite(const Mark& mark) {
    const auto placed = [](Point at) { return is_finite(Sample{at.x, at.y}); };
    if (const auto* stroke = std::get_if<Stroke>(&mark)) return std::ranges::all_of(stroke->points, placed);
    // A mark is taken to be a stroke, a dot or a label. Another kind would make std::get throw
    // here.
    return placed(std::holds_alternative<Dot>(mark) ? std::get<Dot>(mark).at : std::get<Label>(mark).at);
}

bool has_word(std::string_view text, std::string_view word) {
    // At the start of the text k - 1 wraps to the largest size, which fails the range check and so
    // counts as no letter. The mask keeps the argument of isalpha from being negative.
    const auto letter_at = [&](std::size_t k) { return k < text.size() && std::isalpha(text[k] & 0xff); };
    for (std::size_t k = text.find(word); k != text.npos; k = text.find(word, k + 1)) {
        // "inf" is found in "-inf" and "1inf", but not in "info".
        if (!letter_at(k - 1) && !letter_at(k + word.size())) return true;
    }
    return false;
}

// One input's folder, desktop and executor, and the watch that is kept on them.
class Trial {
public:
    // In lower case, so that "NaN" in the input also excuses a "nan" in a written text.
    explicit Trial(std::string_view input) : input_(to_lower(input)) {
        files.on_write = [this](OpenMode mode, std::string_view bytes) { inspect_written(mode, bytes); };
        desktop.on_yield = [this] { between_steps(); };
        desktop.on_wait = [this] { turn_page(); };
    }

    // Lays out the data files that the list mentions.
    void supply_data(std::string_view list) const {
        for (const auto& [name, bytes] : data_files()) {
            if (mentions(list, name)) folder.write(name, bytes);
        }
    }

    void execute(int whims = 0) {
        whims_ = whims;
        desktop.printer_fails = whims & has_no_printer;
        if (whims & has_tiny_window) desktop.lay_out({15, 0});
        // The second run uses the same folder and executor, and so meets what the first one left
        // behind.
        for (int runs = whims & runs_it_twice ? 2 : 1; runs > 0; --runs) execute_once();
    }

    void require(bool promise, const char* violation) {
        if (!promise) outcome.violations.insert(violation);
    }

    const test::TemporaryFolder folder;
    ConfinedFiles files{folder.path};
    test::RecordingDesktop desktop;
    Outcome outcome;

private:
    void execute_once() {
        effort_left_ = 500;
        run_.runfile = folder.path / runfile;
        executor_.zexec(ExecMode::start);
        // zexec returns while the list is still active when it waits for the user. The display is
        // checked then, before the list goes on or is halted.
        while (executor_.active()) {
            inspect_display();
            executor_.zexec(whims_ & halts_when_waiting ? ExecMode::halt : ExecMode::resume);
        }

        const std::string log = folder.read(Folder(files, folder.path).locate(log_name).filename().native());
        const auto closes_with = [&](std::string_view entry) {
            return log.ends_with(concat(entry, line_end, now.log_stamp(), line_end, line_end));
        };
        if (closes_with("The run ended normally.")) {
            // After a normal end the whole array memory is checked, not just the arrays that the
            // last command used.
            inspect({.elements = run_.a.maxarray() - run_.a.arow0(), .first = run_.a.arow0(), .cname = ""});
        } else {
            require(closes_with("unless a message box gave it."), "the log has no closing entry");
            // A run that ended otherwise is no violation in itself; its log is kept as the error
            // text.
            outcome.errors += log;
        }
        require(files.open_files() == 0, "a file is left open");
        for (int i = 0; i < run_.ctrl.ctrlmax(); ++i) inspect(run_.ctrl.at(i));
    }

    // A list may loop for ever, so the user halts it after some hundred steps, or fewer with long arrays.
    void between_steps() {
        const std::string_view mnemonic = run_.thiscommand.nameabbrev.trimmed();
        // While bypass is set commands are passed over without effect, and must not count as
        // completed. The two that are exempt still count.
        const bool skipped = run_.bypass && mnemonic != "sp" && mnemonic != "spnd";
        if (!skipped) outcome.completed.emplace(mnemonic);

        for (const ControlSig& variable : run_.ctrl.declared()) inspect(variable);
        if (!run_.bypass && run_.bound.out != Binding::none) inspect(run_.arrayid[run_.bound.out]);
        // Refilled when used up, so a list can ask without end: a number, an empty answer, one too
        // large for a double, and a long text.
        if (desktop.answers.empty()) desktop.answers = {"2.5", "", "1e400", "more than twelve letters"};

        // Two arrays of 1024 elements cost 1 + 2048 / 128 = 17, so the 30th such step uses up the
        // 500. With empty arrays the halt comes at step 501.
        effort_left_ -= 1 + (run_.arrayid[0].elements + run_.arrayid[1].elements) / 128;
        if (effort_left_ < 0) executor_.zexec(ExecMode::halt);
    }

    void turn_page() {
        run_.printpause = whims_ & cancels_printouts ? PrintPause::cancelled : PrintPause::none;
        // Pages draw on the same effort as steps, so a printout without end is halted as well.
        if (whims_ & halts_when_waiting || --effort_left_ < 0) executor_.zexec(ExecMode::halt);
    }

    void inspect(const ControlSig& variable) {
        require(std::isfinite(variable.value), "a variable is not finite");
    }

    void inspect(const ArraySpec& array) {
        // The length is compared with the room after `first`, as the sum of first and elements
        // could overflow.
        const bool inside = array.first >= run_.a.arow0() && array.elements >= 0 &&
                            array.elements <= run_.a.maxarray() - array.first;
        if (!inside) return;  // whoever reads it gets a fault
        for (const Sample x : run_.a.rows(array)) require(is_finite(x), "a sample is not finite");
    }

    void inspect_display() {
        for (const Mark& mark : desktop.current_box().marks())
            require(is_finite(mark), "a drawing is not finite");
    }

    // Only arrays are written in the mode `update`. A text may repeat whatever the input says.
    void inspect_written(OpenMode mode, std::string_view bytes) {
        if (mode == OpenMode::update) {
            // Takes one sample at a time and ignores a remainder shorter than a sample. memcpy is
            // used because the bytes need not be aligned.
            for (Sample x; bytes.size() >= sizeof x; bytes.remove_prefix(sizeof x)) {
                std::memcpy(&x, bytes.data(), sizeof x);
                require(is_finite(x), "an array file is not finite");
            }
            return;
        }
        for (const std::string_view word : {"inf", "nan"})
            require(!has_word(bytes, word) || contains(input_, word), "a text file is not finite");
    }

    std::string input_;
    Executor executor_{{desktop, VORLAN_PROGRAM_FOLDER, files, [] { return now; }}, all_commands()};
    // Refers into executor_, so it must be declared after it.
    Run& run_ = executor_.run;
    int whims_ = 0;
    int effort_left_ = 0;
};

}  // namespace

Outcome run_list(std::string_view input) {
    Trial trial(input);
    trial.supply_data(input);
    trial.folder.write(runfile, input);
    // The whims are the last byte of the first slot; an input too short to have one runs with
    // none. mutate_list preserves the same byte.
    trial.execute(input.size() < run_layout::slot_size ? 0 : input[run_layout::slot_size - 1]);
    return trial.outcome;
}

Outcome read_data(std::string_view input) {
    const std::size_t end_of_name = input.find('\n');
    const auto file = data_files().find(std::string(input.substr(0, end_of_name)));
    // An unknown name is not a violation, just an input with nothing to try.
    if (file == data_files().end()) return {};

    Trial trial(input);
    for (const std::string& list : readers_of(file->first)) {
        trial.supply_data(list);
        // Must follow supply_data, which lays out the original file under the same name and would
        // otherwise overwrite the fuzzed bytes.
        trial.folder.write(file->first, input.substr(end_of_name + 1));
        trial.folder.write(runfile, list);
        trial.execute();
    }
    return trial.outcome;
}

Outcome translate_source(std::string_view input) {
    const std::string name = "Fuzz.cmd";
    Trial trial(input);
    trial.folder.write(name, input);
    const Folder working(trial.files, trial.folder.path), apppath(trial.files, VORLAN_PROGRAM_FOLDER);

    bool listed = true;
    for (const ListingMode mode : {ListingMode::connectivity, ListingMode::full}) {
        try {
            const auto pages = zprintlist(SourceReader(working.open(name, OpenMode::read)), mode, name, now);
            clear_arithmetic_faults();
            typeset(pages, trial.desktop, trial.desktop.paper);
        } catch (const SourceError&) {
            listed = false;
        }
    }

    const std::vector<std::string> failures = trev({}, working, apppath);
    trial.require(trial.files.open_files() == 0, "a file is left open");
    // The folder holds the source and, only after a translation without failures, the run file.
    // The count has to be taken before supply_data adds more files.
    trial.require(trial.folder.names().size() == (failures.empty() ? 2 : 1), "Trev leaves the wrong files");
    if (failures.empty()) {
        // A source that cannot be listed is acceptable as long as the translator refuses it too.
        trial.require(listed, "a list that translates cannot be listed");
        trial.supply_data(input);
        trial.execute();
    } else {
        trial.outcome.errors = failures.front();
    }
    return trial.outcome;
}

}  // namespace vorlan::fuzz
