#include "filters/commands.h"

namespace vorlan {

std::span<const Command> filter_commands() {
    return {};
}

}  // namespace vorlan
