#include "blocks/commands.h"

namespace vorlan {

std::span<const Command> block_commands() {
    return {};
}

}  // namespace vorlan
