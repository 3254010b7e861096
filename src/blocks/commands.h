// Signal blocks: sources, filters, transforms and nonlinear devices.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> block_commands();

}  // namespace vorlan
