#include "plots/commands.h"

namespace vorlan {

std::span<const Command> plot_commands() {
    return {};
}

}  // namespace vorlan
