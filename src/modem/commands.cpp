#include "modem/commands.h"

namespace vorlan {

std::span<const Command> modem_commands() {
    return {};
}

}  // namespace vorlan
