// Modem blocks: arithmetic, symbols, measurements, error rates and control signals.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> modem_commands();

}  // namespace vorlan
