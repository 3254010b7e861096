#include "engine/run.h"

#include "engine/array_files.h"
#include "engine/xerror.h"

namespace vorlan {

Run::Run(const Host& host)
    : desktop(host.desktop),
      clock(host.clock),
      cache(host.files),
      apppath(cache, host.apppath),
      folder(cache, ".") {}

void Run::reset() {
    a = WorkArea();
    ctrl = Variables();
    statetab = StateTable(a.arow0());
    pool = ValuePool();
    bound = Binding();
    b2spblocks.clear();
    cleared_at.clear();
    plotspec.title1 = plotspec.title2 = "";
    blockmode = true;
    errortrapped = nextflag = false;
}

void Run::fail(Error error, std::string_view text) {
    zerror(*this, error, text);
    throw Failure();
}

void Run::wait_for_events() {
    close_array_files(*this);
    const unsigned before = runs_ended;
    desktop.wait_for_events();
    if (runs_ended != before) throw RunHalted();
}

}  // namespace vorlan
