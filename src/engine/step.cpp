/*
 * Turns command parameters into file names and checked lengths, and carries whole states of
 * doubles to and from the value pool through handles in the state rows.
 */
#include "engine/step.h"

namespace vorlan {

std::string Step::file_name(int slot, std::string_view extension) const {
    std::string name = to_upper(text(slot).trimmed());
    // With .PRM, a.prm gives A.PRM and a.dat gives A.DAT.PRM.
    if (!contains(name, extension)) name += extension;
    return name;
}

int Step::length(int slot) const {
    const int samples = int16(slot);
    if (samples < 1 || samples > max_length()) fail(Error::bad_length);
    return samples;
}

void Step::save_unnamed_state(State state, int header_rows) const {
    constexpr Name unnamed = "";
    zstate::save(run, state.rows(), unnamed, header_rows);
}

void Step::restore_values(std::span<double> values) const {
    zgetdbl(run, restore_state(static_cast<int>(values.size())), values);
}

void Step::save_values(std::span<const double> values) const {
    const State handles = new_state(static_cast<int>(values.size()));
    zputdbl(run, handles, values);
    // Comes last, since zputdbl has to fill in the handles first.
    save_unnamed_state(handles);
}

}  // namespace vorlan
