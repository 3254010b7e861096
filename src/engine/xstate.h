// The state store: what commands keep between executions, in the negative rows of the work area.
#pragma once

#include <span>
#include <vector>

#include "engine/records.h"

namespace vorlan {

struct Run;

// A command's working copy of its state. Stored rows can hold anything (a list may change a length
// between executions), so every index is checked.
class State {
public:
    explicit State(std::span<Sample> rows) : rows_(rows) {}

    int size() const { return static_cast<int>(rows_.size()); }
    Sample& operator[](int row) const { return rows(row, 1).front(); }

    std::span<Sample> rows() const { return rows_; }
    std::span<Sample> rows(int first, int count) const {
        if (first < 0 || count < 0 || count > size() - first) fault("rows outside the state");
        return rows_.subspan(first, count);
    }

private:
    std::span<Sample> rows_;
};

// The entries follow each other upwards from the lowest row, without gaps, and are never removed.
struct StateTable {
    static constexpr int none = -1;

    explicit StateTable(int arow0 = 0, int capacity = 100) : statemax(capacity), statenext(arow0) {}

    std::vector<StateSpec> entries;
    int statemax;                    // the most entries that the table takes
    int statenext;                   // the first free row
    int stateidx = none;             // in a serial section, the entry of the current command's output
    std::vector<Sample> state_copy;  // backs the State in use, so that no execution allocates
};

// The current command's entry, if any: in a serial section that of its output, else the one it owns.
StateSpec* own_state_entry(Run& run);

// The rows from which the value pool may take back the current command's handles: none when it has no
// entry, or when its entry is the last, too short and free to grow.
const StateSpec* zstatechk(Run& run, int rows);

// The operations on the current command's entry. A State is valid until the next one is made.
namespace zstate {

State fresh(Run& run, int rows);  // all zero
State get(Run& run, int rows);    // the first rows of the stored body
State fill(Run& run);             // the whole stored body

// Stores the body, creating or growing the entry. Other entries may move; descriptors follow them.
void save(Run& run, std::span<const Sample> body, const Name& name, int header_rows);

// Gives back the rows of the stored body beyond the first `rows`. Other entries may move, as above.
void trim(Run& run, int rows);

// Stores a serial section's output in the header rows of its entry, and returns their first row.
int data(Run& run, std::span<const Sample> output);

}  // namespace zstate
}  // namespace vorlan
