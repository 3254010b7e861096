/*
 * Carries out one command in a fixed order: the extension library is loaded if need be, the bypass
 * is settled, the procedure runs, and the output's descriptor is stored last. A bypassed command
 * leaves that descriptor as it was.
 */
#include "engine/xlibrary.h"

#include <algorithm>

namespace vorlan {

CommandTable::CommandTable(std::initializer_list<std::span<const Command>> tables) {
    for (const std::span<const Command> table : tables) {
        commands_.insert(commands_.end(), table.begin(), table.end());
    }
}

const Command* CommandTable::find(std::string_view mnemonic) const {
    // If two rows share a mnemonic, the one given first wins.
    const auto found = std::ranges::find(commands_, mnemonic, &Command::mnemonic);
    return found == commands_.end() ? nullptr : &*found;
}

void zlibrary(Run& run, const Command* command) {
    if (!run.extension) load_extension(run);
    if (!command) run.fail(Error::unknown_command, "zlibrary");

    Step step(run);
    run.bypass = command->bypass != Command::no_slot && step.flag(command->bypass);
    if (run.bypass) return;

    command->procedure(step);
    check_arithmetic();

    // Only now, for until now the slot may have described the second input.
    if (const std::optional<int> length = step.output_length()) {
        run.arrayid[run.bound.out] = {*length, run.bound.firstout, step.output_name()};
    }
}

}  // namespace vorlan
