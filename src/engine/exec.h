#pragma once

#include <utility>

#include "engine/command_list.h"
#include "engine/run.h"
#include "engine/xlibrary.h"

namespace vorlan {

enum class ExecMode {
    start,   // run the list `runfile` until it ends or pauses
    resume,  // go on with a paused run
    halt,    // finish a run, if there is one, as at the end of its list
    quit,    // the same without touching the window, for the end of the program
};

// Owns the life of a run. The window's handlers may halt it from inside any yield or wait; the step that
// was interrupted then returns without a further effect.
class Executor {
public:
    Executor(const Host& host, CommandTable commands) : run(host), commands_(std::move(commands)) {}

    void zexec(ExecMode mode);
    bool active() const { return run.recnum > 0; }  // running or paused

    Run run;

private:
    enum class Progress { goes_on, paused, ended };

    void start();
    void open_list();
    void step_through();
    Progress step();
    void finish(ExecMode mode);
    void close_log(ExecMode mode);

    template <class Action>
    bool attempt(Action action);

    CommandTable commands_;
    CommandList list_;
};

}  // namespace vorlan
