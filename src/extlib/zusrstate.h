// State files, in which a sub-command keeps what it needs in its next execution: rows of two numbers,
// with one number to a line.
#pragma once

#include <span>
#include <string_view>

#include "platform/component_host.h"

namespace vorlan::nudrel {

struct StateRow {
    double first = 0;
    double second = 0;
};

namespace zusrstate {

// Fills the rows from the start of the file. One that is missing, too short or garbled is a Fault.
void get(component::Host& host, std::string_view file, std::span<StateRow> rows);

// Keeps 15 significant digits. After an arithmetic fault it raises that, and leaves the file alone.
void save(component::Host& host, std::string_view file, std::span<const StateRow> rows);

}  // namespace zusrstate
}  // namespace vorlan::nudrel
