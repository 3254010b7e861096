#include "engine/xconvdbl.h"

#include "engine/run.h"
#include "engine/xerror.h"

namespace vorlan {
namespace {

// Stores a value under the handle that the stored entry has for this row, or under a new one.
// Logs it and returns false when the pool is full.
bool store(Run& run, const StateSpec* stored, State state, int row, double value) {
    float handle = stored && row < stored->elements ? run.a.rows(stored->first + row, 1).front().re : 0;
    if (handle <= 0) {
        if (run.pool.free_slots() < 1) {
            zerror(run, Error::pool_full);
            return false;
        }
        handle = run.pool.take_slot();
    }
    // A handle that rounds to 0 can only be other data, and would overwrite the pool's own count.
    if (handle <= 0.5F) fault("not a pool handle");
    run.pool.at(handle) = value;
    state[row].re = handle;
    return true;
}

}  // namespace

void zgetdbl(Run& run, State state, std::span<double> values) {
    for (int row = 0; row < std::ssize(values); ++row) values[row] = run.pool.at(state[row].re);
}

void zputdbl(Run& run, State state, std::span<const double> values) {
    const int count = static_cast<int>(values.size());
    const StateSpec* stored = zstatechk(run, count);
    if (!stored && run.pool.free_slots() < count) run.fail(Error::pool_full);

    bool all_stored = true;
    for (int row = 0; row < count; ++row) all_stored &= store(run, stored, state, row, values[row]);
    if (!all_stored) throw Failure();
}

void zlngpool(Run& run, State state, int row, std::int32_t count) {
    if (!store(run, zstatechk(run, state.size()), state, row, count)) throw Failure();
}

std::int32_t pooled_count(Run& run, State state, int row) {
    return to_int32(run.pool.at(state[row].re));
}

}  // namespace vorlan
