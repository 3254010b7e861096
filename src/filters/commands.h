// Filter design and frequency responses.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> filter_commands();

}  // namespace vorlan
