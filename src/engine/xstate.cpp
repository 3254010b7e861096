/*
 * Keeps the state of commands in rows below 0 of the work area, each body right after its header
 * rows. The rows from statenext to -1 are free, and an entry grows by moving everything behind it
 * up into them. Commands work on state_copy and not on the stored rows: fresh or get fills it, and
 * save writes a body back. Since growth shifts later entries, move_rows also corrects their first
 * rows and the array descriptors.
 */
#include "engine/xstate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/run.h"
#include "engine/xerror.h"
#include "platform/number_text.h"

namespace vorlan {
namespace {

// Moves everything from `row` on, which lies within `entry` or right after it, up by `count` rows, or down
// if that is negative.
void move_rows(Run& run, StateSpec& entry, int row, int count) {
    StateTable& table = run.statetab;
    const std::span<const Sample> moved = run.a.rows(row, table.statenext - row);
    std::memmove(run.a.rows(row + count, table.statenext - row).data(), moved.data(), moved.size_bytes());

    for (ArraySpec& array : run.arrayid) {
        if (array.first >= row && array.first < table.statenext) array.first += count;
    }
    // The first row of the entry itself stays as it is: save and trim move only what follows its
    // body, while data, which moves the body too, adds the growth itself.
    const std::size_t index = &entry - table.entries.data();
    for (StateSpec& later : std::span(table.entries).subspan(index + 1)) later.first += count;
    table.statenext += count;
}

[[noreturn]] void fail_to_grow(Run& run, int rows_reported) {
    zerror(run, Error::state_rows_exhausted, number_text(rows_reported));
    run.fail(Error::state_too_small);
}

StateSpec& add_entry(Run& run, int rows, const Name& name, int header_rows) {
    StateTable& table = run.statetab;
    // With statenext at -100, 4 header rows and a body of 10, the body starts at -96 and statenext
    // becomes -86. A sum of exactly 0 still fits, as the last row used is then -1.
    const int first = table.statenext + header_rows;
    if (first + rows > 0 || std::ssize(table.entries) >= table.statemax) run.fail(Error::state_store_full);

    table.statenext = first + rows;
    const Name cname = name.blank() ? run.cmdrecname : Name(trim_left(name.stored()));
    return table.entries.emplace_back(StateSpec{run.cmdrecno, rows, first, cname, header_rows, header_rows});
}

bool may_save_as(const Run& run, const StateSpec& entry, const Name& name) {
    if (entry.cname == (name.blank() ? run.cmdrecname : name)) return true;
    return entry.cname.lower() == name.lower();
}

// The buffer keeps what the last State left in it, so fresh zeroes the rows and get overwrites
// them. Growing the buffer can move it, which ends the earlier State.
std::span<Sample> working_copy(Run& run, int rows) {
    if (rows < 1 || rows > std::numeric_limits<std::int16_t>::max()) run.fail(Error::state_size);
    std::vector<Sample>& copy = run.statetab.state_copy;
    if (std::ssize(copy) < rows) copy.resize(rows);
    return std::span(copy).first(rows);
}

// The entry that a command's record owns, if any. The search starts in the middle and first goes the way
// in which the owner most likely lies.
StateSpec* zfindstate(Run& run, int owner) {
    std::vector<StateSpec>& entries = run.statetab.entries;
    const int count = static_cast<int>(entries.size());
    if (count == 0) return nullptr;

    int i = count / 2;
    // A stride of count - 1, with the wrap below, is one step back: with 5 entries the order is 2,
    // 1, 0, 4, 3. Either way an entry is looked at no more than once.
    const int stride = entries[i].owner <= owner ? 1 : count - 1;
    for (int seen = 0; seen < count; ++seen) {
        if (entries[i].owner == owner) return &entries[i];
        i += stride;
        if (i >= count) i -= count;
    }
    return nullptr;
}

}  // namespace

StateSpec* own_state_entry(Run& run) {
    StateTable& table = run.statetab;
    return table.stateidx == StateTable::none ? zfindstate(run, run.cmdrecno)
                                              : &table.entries[table.stateidx];
}

const StateSpec* zstatechk(Run& run, int rows) {
    const StateSpec* entry = own_state_entry(run);
    if (!entry || entry->elements >= rows) return entry;
    // With statenext at -86, a last entry of 10 rows that is asked for 15 would bring it to -81,
    // so it is free to grow.
    const bool free_to_grow =
        entry == &run.statetab.entries.back() && run.statetab.statenext + rows - entry->elements < 0;
    return free_to_grow ? nullptr : entry;
}

State zstate::fresh(Run& run, int rows) {
    const std::span<Sample> copy = working_copy(run, rows);
    std::ranges::fill(copy, Sample{});
    return State(copy);
}

State zstate::get(Run& run, int rows) {
    const std::span<Sample> copy = working_copy(run, rows);
    const StateSpec* entry = own_state_entry(run);
    if (!entry) run.fail(Error::no_state);
    if (entry->elements < rows) run.fail(Error::state_too_small);
    std::ranges::copy(run.a.rows(entry->first, rows), copy.begin());
    return State(copy);
}

State zstate::fill(Run& run) {
    const StateSpec* entry = own_state_entry(run);
    if (!entry) fault("no stored state");
    // A body trimmed to no rows fails here, since working_copy takes no length below 1.
    return get(run, entry->elements);
}

// A shorter body leaves the entry's length alone, and the rows beyond it keep their former values;
// only trim gives rows back.
void zstate::save(Run& run, std::span<const Sample> body, const Name& name, int header_rows) {
    const int rows = static_cast<int>(body.size());
    StateSpec* entry = own_state_entry(run);
    if (!entry) {
        entry = &add_entry(run, rows, name, header_rows);
    } else if (!may_save_as(run, *entry, name)) {
        run.fail(Error::state_name_differs);
    } else if (const int growth = rows - entry->elements; growth > 0) {
        const int statenext = run.statetab.statenext;
        if (statenext + growth > 0) fail_to_grow(run, rows + statenext + header_rows);
        move_rows(run, *entry, entry->first + entry->elements, growth);
        entry->elements = rows;
    }
    std::ranges::copy(body, run.a.rows(entry->first, rows).begin());
}

void zstate::trim(Run& run, int rows) {
    StateSpec* entry = own_state_entry(run);
    if (!entry || entry->elements <= rows) return;
    move_rows(run, *entry, entry->first + entry->elements, rows - entry->elements);
    entry->elements = rows;
}

int zstate::data(Run& run, std::span<const Sample> output) {
    StateSpec& entry = run.statetab.entries[run.statetab.stateidx];
    const int rows = static_cast<int>(output.size());
    // hdrcap is the room before the body and hdrlen the part in use, which ends right at the body.
    // With the body at -96 and room for 4, an output of 3 rows goes to -99; one of 6 moves the
    // body to -94 and goes to -100.
    if (const int growth = rows - entry.hdrcap; growth > 0) {
        const int statenext = run.statetab.statenext;
        if (statenext + growth > 0) fail_to_grow(run, statenext + growth);
        move_rows(run, entry, entry.first, growth);
        entry.first += growth;
        entry.hdrcap = rows;
    }
    entry.hdrlen = rows;
    std::ranges::copy(output, run.a.rows(entry.first - rows, rows).begin());
    return entry.first - rows;
}

}  // namespace vorlan
