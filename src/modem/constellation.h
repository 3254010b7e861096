#pragma once

#include "engine/step.h"

namespace vorlan {

// Reads the constellation file that a parameter names into a new state: row k is the point of symbol k.
// There is at least one.
State read_constellation(const Step& step, int slot);

}  // namespace vorlan
