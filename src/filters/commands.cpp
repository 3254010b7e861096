/*
 * Lists the filter commands, tying each mnemonic to the procedure that carries it out.
 */
#include "filters/commands.h"

namespace vorlan {

std::span<const Command> filter_commands() {
    // The table needs static storage because the returned span only points at it and is used after
    // the function has returned.
    static constexpr Command table[] = {
        {.mnemonic = "bqad", .procedure = zbqad, .bypass = 6},
        {.mnemonic = "bqcv", .procedure = zbqcv, .bypass = 4},
        {.mnemonic = "bqfr", .procedure = zbqfr, .bypass = 9},
        {.mnemonic = "bqst", .procedure = zbqst, .bypass = 5},
        {.mnemonic = "frnp", .procedure = zfrnp, .bypass = 9},
        {.mnemonic = "frnq", .procedure = zfrnq, .bypass = 4},
        {.mnemonic = "frpc", .procedure = zfrpc, .bypass = 4},
        {.mnemonic = "wndw", .procedure = zwndw, .bypass = 4},
    };
    return table;
}

}  // namespace vorlan
