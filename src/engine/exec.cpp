/*
 * Carries a run from opening its list to closing its log. zexec() starts, resumes or ends it;
 * step_through() repeats step(), which decodes one command, fills in its variables, binds its
 * arrays, executes it and stores its output. `run.recnum` is the last record used and is 0 when no
 * run is active. Errors travel as exceptions to attempt(), which turns them into `errortrapped`.
 * Handlers called from the window may end the run in the middle of a step, which is noticed by a
 * change in `run.runs_ended`.
 */
#include "engine/exec.h"

#include <algorithm>
#include <filesystem>

#include "engine/array_files.h"
#include "engine/xdatamgr.h"
#include "engine/xerror.h"
#include "platform/number_text.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

// The process never changes its folder, so a relative path always counts from where it was started.
Folder starting_folder(const Run& run) {
    return {run.folder.file_system(), "."};
}

void enter_folder_of_list(Run& run) {
    // With an error code the test does not throw. If there is no such folder, the run keeps its
    // present one, and read_list() reports the list that cannot be opened.
    std::error_code ignored;
    const fs::path folder = starting_folder(run).locate(run.runfile).parent_path();
    if (fs::is_directory(folder, ignored)) run.folder = Folder(run.folder.file_system(), folder);
}

void settle_extension(Run& run) {
    // Looks at no more than the last four characters, and at fewer if the name is shorter. "demo"
    // becomes "demo.RUN", "demo.run" passes because case is ignored, and "demo.txt" ends the run.
    const std::size_t tail = std::min<std::size_t>(4, run.runfile.size());
    const std::string ext = to_upper(run.runfile.substr(run.runfile.size() - tail));
    if (!contains(ext, ".")) {
        run.runfile += ".RUN";
    } else if (ext != ".RUN") {
        run.fail(Error::wrong_extension, run.runfile);
    }
}

RunFile read_list(Run& run) {
    try {
        return RunFile(*starting_folder(run).open_records(run.runfile));
    } catch (const FileError&) {
        run.fail(Error::cannot_open, run.runfile);
    }
}

void substitute(Run& run, const Instruction& instruction, const Instruction::Reference& reference) {
    using Missing = Instruction::Missing;
    using Takes = Instruction::Reference::Takes;

    // Changes the run's copy of the parameter. The Instruction keeps the variable's number, so the
    // next pass of a loop can look up the new value. The lookup must come first, because `pvalue`
    // is overwritten below.
    SingleParam& parameter = run.param[reference.slot];
    const ControlSig& variable = run.ctrl.at(parameter.pvalue);
    Takes takes = reference.takes;

    if (variable.novalue) {
        switch (instruction.missing_value) {
            case Missing::stops_the_run: run.fail(Error::variable_without_value);
            // This mark lasts only where a number is taken, since the other cases below replace
            // `pstring` as well.
            case Missing::marks_the_text: parameter.pstring = "*"; break;
            case Missing::marks_the_type:
                parameter.ptype = "*";
                takes = Takes::number;
                break;
        }
    }

    switch (takes) {
        case Takes::number: parameter.pvalue = variable.value; break;
        case Takes::text: parameter = {0, parameter.ptype, variable.strval}; break;
        // Raised by 1, so that the companion 0 can be told from a plain text, which has none.
        case Takes::text_and_companion:
            parameter = {variable.value + 1, parameter.ptype, variable.strval};
            break;
        case Takes::array_name: parameter = {0, parameter.ptype, array_name(variable)}; break;
    }
}

// Makes an instruction the current command, with the present values of its variables.
void read_command(Run& run, const Instruction& instruction) {
    // A run starts with `recnum` 1, so its first command is at record 2. With 3 parameters that
    // command uses records 3 to 5, `recnum` becomes 5, and the next command is at 6.
    run.cmdrecno = run.recnum + 1;
    run.cmdrecname = instruction.recname;
    run.thiscommand = instruction.item;
    // Checked after `thiscommand` is set, so that the message in attempt() names the command at
    // fault.
    if (instruction.defect == Instruction::Defect::cut_off) run.fail(Error::file_failed, run.runfile);
    if (instruction.defect == Instruction::Defect::garbled) fault("garbled command record");

    run.recnum = run.cmdrecno + instruction.item.paramtotal;
    std::ranges::copy(instruction.param, run.param.begin());
    std::ranges::copy(instruction.varnames, run.varnames.begin());
    for (const Instruction::Reference& reference : instruction.references)
        substitute(run, instruction, reference);
}

// Settled by the records, unless the substitution may have changed a parameter's type.
ArrayParameters array_parameters(const Run& run, const Instruction& instruction) {
    if (instruction.missing_value != Instruction::Missing::marks_the_type) return instruction.arrays;
    return find_array_parameters(std::span(run.param).first(instruction.param.size()));
}

void report_missing_input(Run& run) {
    run.desktop.message_box(
        concat("Unexpected error:  'noinput' in exec for command: ", run.thiscommand.nameabbrev.stored(),
               ".  'errortrapped' = ", number_text(run.errortrapped ? -1 : 0)));
}

void keep_output(Run& run) {
    // A bypassed command may lack its input, but a file that cannot be read ends the run all the same.
    if (run.noinput && (!run.bypass || run.errortrapped)) run.fail(Error::input_missing);
    if (run.bound.out == Binding::none) return;
    // A bypassed command that had its input must not store anything, so its bindings are cleared.
    // If its input was missing, the output is saved like that of a command that ran.
    if (run.bypass && !run.noinput) {
        run.bound.out = run.bound.outslot = Binding::none;
    } else {
        zdatamgr::save(run);
    }
}

}  // namespace

void Executor::zexec(ExecMode mode) {
    clear_arithmetic_faults();
    if (mode == ExecMode::start) return start();
    // Without an active run, to resume, halt or quit does nothing, and no log is closed twice.
    if (!active()) return;
    if (mode == ExecMode::resume) return step_through();
    finish(mode);
}

// Runs an action and returns whether it succeeded. If not, the user has been told why.
template <class Action>
bool Executor::attempt(Action action) {
    // Two levels, because zerror() in the inner handler can itself throw a LogFailure, which only
    // the outer one catches. RunHalted matches no handler here and passes on to step_through().
    try {
        try {
            action();
            return true;
        } catch (const Failure&) {
            // Logged where it happened.
        } catch (const std::exception&) {  // a Fault, or memory ran out
            clear_arithmetic_faults();
            zerror(run, Error::unexpected,
                   concat("Unexpected error trapped in command: ", run.thiscommand.nameabbrev.stored()));
        }
    } catch (const LogFailure&) {
        run.desktop.message_box("*** Cannot Write To Log File ***");
    }
    clear_arithmetic_faults();
    run.errortrapped = true;
    return false;
}

void Executor::start() {
    run.reset();
    // Both tests are needed: open_list() returns normally when the version file could not be read,
    // and then only `errortrapped` tells that the run is refused.
    if (!run.runfile.empty() && attempt([&] { open_list(); }) && !run.errortrapped) {
        run.recnum = 1;
        step_through();
    } else {
        close_log(ExecMode::start);
    }
}

// Each cause to refuse the run is reported in turn, as far as the list can be opened, so that a user who
// mends one learns of the next at once.
void Executor::open_list() {
    // Comes before the log is touched, because the log lies in the folder of the list.
    enter_folder_of_list(run);
    run.folder.remove(log_name);
    zerror(run, Error::run_started, run.runfile);

    const std::optional<std::string> runversion = read_runversion(run.apppath);
    if (!runversion) {
        zerror(run, Error::cannot_open, (run.apppath.path() / version_file).native());
        run.errortrapped = true;
    }

    settle_extension(run);
    run.listname = run.runfile.substr(run.runfile.find_last_of("/\\") + 1);
    list_ = CommandList(read_list(run), commands_);
    // Leaves before `runversion` is used, which is empty if the version file could not be read.
    if (run.errortrapped) return;

    const std::string_view version = list_.records().version();
    if (version.empty()) run.fail(Error::cannot_open, run.runfile);
    if (version != *runversion) run.fail(Error::wrong_version, version);
}

void Executor::step_through() {
    const unsigned runs_ended = run.runs_ended;
    bool paused = false;
    try {
        attempt([&] {
            Progress progress = Progress::goes_on;
            while (progress == Progress::goes_on) progress = step();
            if (progress == Progress::ended) return;
            // Part of the attempt, so that a file that cannot be written ends the run instead of
            // leaving it paused.
            close_array_files(run);
            paused = true;
        });
    } catch (const RunHalted&) {
        // Whoever halted the run has already saved its arrays and closed its log.
        return;
    }

    // A handler can also end the run while a message box is open in attempt(), where no RunHalted
    // is thrown. Finishing again would close the log a second time.
    if (run.runs_ended != runs_ended) return;
    if (paused) return run.desktop.show_state(RunState::paused);
    finish(ExecMode::resume);
}

Executor::Progress Executor::step() {
    const auto stop_if_halted = [this, runs_ended = run.runs_ended] {
        if (run.runs_ended != runs_ended) throw RunHalted();
    };

    run.desktop.yield();
    stop_if_halted();
    // The request is used up here, or the resumed run would pause again at once.
    if (std::exchange(run.pausereq, false)) return Progress::paused;

    const Instruction* instruction = list_.at(run.recnum + 1);
    if (!instruction) return Progress::ended;
    const Command* command = instruction->command;

    read_command(run, *instruction);
    // Must follow read_command(), since the name of an array may come from a variable's present
    // value.
    zdatamgr::find(run, array_parameters(run, *instruction));
    zlibrary(run, command);
    if (run.noinput) report_missing_input(run);
    // Checked again because the command or the message box may have let a handler halt the run,
    // whose output must then not be stored.
    stop_if_halted();
    keep_output(run);
    return command->pauses ? Progress::paused : Progress::goes_on;
}

void Executor::finish(ExecMode mode) {
    // The arrays are saved while the log is still open for their errors. A failure does not stop
    // the steps below, but makes close_log() report a failed run.
    attempt([&] { close_array_files(run); });
    zdatamgr::del(run, list_.records());
    close_log(mode);
}

void Executor::close_log(ExecMode mode) {
    clear_arithmetic_faults();
    // From here on active() is false, so a handler called from the window below cannot finish this
    // run again.
    run.recnum = 0;
    run.printpause = PrintPause::none;
    run.extension.reset();  // so that the next run finds a library that was rebuilt meanwhile
    ++run.runs_ended;

    const bool quitting = mode == ExecMode::quit;
    if (!quitting) {
        run.desktop.show_state(RunState::complete);
        run.desktop.reset_boxes();
    }

    // Settled before the last log entry, whose own failure sets `errortrapped` too but has already
    // been shown to the user. Quitting closes the log as complete even after an error.
    const bool failed = run.errortrapped && !quitting;
    attempt([&] { zerror(run, failed ? Error::run_failed : Error::run_complete); });
    if (failed) run.desktop.message_box("Error Exit:  see messages in kelto.log");
}

}  // namespace vorlan
