// Plots and printed tables.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> plot_commands();

}  // namespace vorlan
