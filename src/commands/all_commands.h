#pragma once

#include "engine/xlibrary.h"

namespace vorlan {

// The whole language: the tables of all folders, joined. The program, the translator and the tests
// share it, so they cannot disagree about what commands there are.
CommandTable all_commands();

}  // namespace vorlan
