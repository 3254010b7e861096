#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/array_cache.h"
#include "engine/errors.h"
#include "engine/plot_spec.h"
#include "engine/records.h"
#include "engine/variables.h"
#include "engine/work_area.h"
#include "engine/xconvdbl.h"
#include "engine/xstate.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/folder.h"

namespace vorlan {

inline constexpr std::string_view log_name = "kelto.log";

// What a run needs of its surroundings.
struct Host {
    Desktop& desktop;
    std::filesystem::path apppath = program_folder();  // holds errmsg.dat and TREV.DAT
    FileSystem& files = host_file_system();
    Clock clock = local_time;
};

struct Extension;

enum class PrintPause { none, waiting, cancelled };

// How the current command's arrays are bound. Slots are indexes into `arrayid`.
struct Binding {
    static constexpr int none = -1;

    int in1 = 0;         // the slot of the first input
    int in2 = 0;         // the slot of the second input, which is also the output's
    int out = none;      // the slot of the output
    int firstout = 0;    // the row at which the output begins
    int outslot = none;  // the slot of the latest output, which an unnamed input takes
    bool saved = false;  // the command has seen to the output's file itself
};

// All the data of a run. One object serves run after run; reset() lists what each begins afresh.
struct Run {
    explicit Run(const Host& host);
    void reset();

    // Appends an entry to the log and ends the run. An arithmetic fault raised earlier takes precedence.
    [[noreturn]] void fail(Error error, std::string_view text = "");

    // Makes the command that follows record `target` the next one.
    void jump(double target) {
        const int record = to_int16(target);
        if (record < 1) fault("jump before the start of the list");
        recnum = record;
    }

    // Sleeps until the user does something; throws RunHalted if that ended the run.
    void wait_for_events();

    Desktop& desktop;
    Clock clock;
    ArrayCache cache;      // the way to every file
    Folder apppath;        // the program's folder
    Folder folder;         // the working folder: that of the running list
    std::string runfile;   // the path of the list
    std::string listname;  // its file name

    CommandListItem thiscommand;                // the current command
    std::array<SingleParam, parammax> param{};  // its parameters; unused slots keep earlier values
    std::array<Name, parammax> varnames{};      // the names that a var command declares
    int cmdrecno = 0;                           // its record number, which owns its state
    Name cmdrecname;                            // that number as text: the name of what has none
    int recnum = 0;                             // the last record read; 0 when no list is running

    WorkArea a;                          // the samples
    std::array<ArraySpec, 2> arrayid{};  // the two arrays at hand
    Binding bound;
    Variables ctrl;  // the variables and control signals
    StateTable statetab;
    ValuePool pool;
    PlotSpec plotspec;
    std::shared_ptr<const Extension> extension;  // the library Nudrel, from the first command to the end

    // By the record number of a command:
    std::map<int, std::vector<Sample>> b2spblocks;  // the block that a b2sp hands out
    std::map<int, std::uint64_t> cleared_at;        // the folder's revision when a collector deleted its file

    bool blockmode = true;      // false between sp and spnd
    bool bypass = false;        // the current command skipped itself
    bool noinput = false;       // one of its inputs could not be found
    bool errortrapped = false;  // the run has failed
    bool nextflag = false;      // the coming for steps its variable instead of starting it
    bool b2sploaded = false;    // a b2sp has loaded a block since the last spnd

    bool pausereq = false;                     // the user asked for a pause
    PrintPause printpause = PrintPause::none;  // whether a page of a screen printout waits
    unsigned runs_ended = 0;                   // tells a step that the run ended under it
};

// Runs an action in which a fault has a known meaning, and reports it as `errcontext`.
template <class Action>
auto in_context(Run& run, Error errcontext, Action action) {
    try {
        return action();
    } catch (const Fault&) {
        clear_arithmetic_faults();
        run.fail(errcontext);
    }
}

}  // namespace vorlan
