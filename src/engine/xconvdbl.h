// The value pool: counters and accumulators that single precision cannot hold. A command keeps only
// their slot numbers, the handles, in the I parts of its state rows.
#pragma once

#include <span>
#include <vector>

#include "engine/xstate.h"

namespace vorlan {

// Slot 0 counts the slots handed out; none is taken back during a run.
class ValuePool {
public:
    explicit ValuePool(int poolmax = 100) : slots_(poolmax + 1) {}

    int poolmax() const { return static_cast<int>(slots_.size()) - 1; }
    int free_slots() const { return poolmax() - to_int16(slots_.front()); }
    float take_slot() { return to_single(++slots_.front()); }

    double& at(float poolhandle) {
        const int slot = to_int16(poolhandle);
        if (slot < 0 || slot > poolmax()) fault("no such pool slot");
        return slots_[slot];
    }

private:
    std::vector<double> slots_;
};

// Fetches the values whose handles stand in the first rows of a state.
void zgetdbl(Run& run, State state, std::span<double> values);

// Stores values and writes their handles into the first rows of a state, which the command then saves.
// The handles of its previous execution are used again, so that not even a reset takes new slots.
void zputdbl(Run& run, State state, std::span<const double> values);

// The same for a single counter whose handle goes into the given row.
void zlngpool(Run& run, State state, int row, std::int32_t count);

// Fetches such a counter.
std::int32_t pooled_count(Run& run, State state, int row);

}  // namespace vorlan
