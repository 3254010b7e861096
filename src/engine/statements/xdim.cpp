#include "engine/statements/statements.h"

namespace vorlan {

// Resizes the run's storage. What is resized is also emptied; a size of 0 leaves its table alone.
void zdim(Step& step) {
    enum Slot { working_rows, state_rows, state_entries, variables, pool_slots };
    Run& run = step.run;

    const auto size = [&](Slot slot, int current, Error errcontext) {
        const int asked = in_context(run, errcontext, [&] { return step.int16(slot); });
        return asked > 0 ? asked : current;
    };

    const int maxarray = size(working_rows, run.a.maxarray(), Error::dim_work_area);
    const int arow0 = -size(state_rows, -run.a.arow0(), Error::dim_work_area);
    const int statemax = size(state_entries, run.statetab.statemax, Error::dim_state_table);
    const int ctrlmax = size(variables, run.ctrl.ctrlmax(), Error::dim_variables);
    const int poolmax = size(pool_slots, run.pool.poolmax(), Error::dim_pool);

    const bool new_work_area = maxarray != run.a.maxarray() || arow0 != run.a.arow0();
    if (new_work_area) run.a = WorkArea(maxarray, -arow0);
    if (new_work_area || statemax != run.statetab.statemax) run.statetab = StateTable(arow0, statemax);
    if (ctrlmax != run.ctrl.ctrlmax()) run.ctrl = Variables(ctrlmax);
    if (poolmax != run.pool.poolmax()) run.pool = ValuePool(poolmax);
}

}  // namespace vorlan
