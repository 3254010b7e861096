/*
 * Builds one command table from five, statements first and plots last, asking each folder's
 * function for its own.
 */
#include "commands/all_commands.h"

#include "blocks/commands.h"
#include "engine/statements/statements.h"
#include "filters/commands.h"
#include "modem/commands.h"
#include "plots/commands.h"

namespace vorlan {

CommandTable all_commands() {
    return {statement_commands(), block_commands(), modem_commands(), filter_commands(), plot_commands()};
}

}  // namespace vorlan
