/*
 * Ties the mnemonics of the signal blocks to the procedures that carry them out, in one constant
 * table that block_commands hands out as a span. A new block needs a row here and a declaration in
 * the header.
 */
#include "blocks/commands.h"

namespace vorlan {
namespace {

// The rows are in alphabetical order of their mnemonics. fft is carried out by zfftcmd, as zfft
// already names the transform itself.
constexpr Command commands[] = {
    {.mnemonic = "awgn", .procedure = zawgn, .bypass = 5, .parameters = 8},
    {.mnemonic = "chrt", .procedure = zchrt, .bypass = 6, .variables = slots(3)},
    {.mnemonic = "ddet", .procedure = zddet, .bypass = 4},
    {.mnemonic = "decm", .procedure = zdecm, .bypass = 6, .variables = slots(2)},
    {.mnemonic = "dft", .procedure = zdft, .bypass = 3},
    {.mnemonic = "difd", .procedure = zdifd, .bypass = 4},
    {.mnemonic = "dife", .procedure = zdife, .bypass = 4},
    {.mnemonic = "fft", .procedure = zfftcmd, .bypass = 3},
    {.mnemonic = "fir", .procedure = zfir, .bypass = 5},
    {.mnemonic = "iir", .procedure = ziir, .bypass = 5},
    {.mnemonic = "intp", .procedure = zintp, .bypass = 5},
    {.mnemonic = "lmtr", .procedure = zlmtr, .bypass = 5},
    {.mnemonic = "nlcd", .procedure = znlcd, .bypass = 8, .variables = slots(7)},
    {.mnemonic = "nlfn", .procedure = znlfn, .bypass = 9},
    {.mnemonic = "prbs", .procedure = zprbs, .bypass = 5},
    {.mnemonic = "qund", .procedure = zqund, .bypass = 8},
    {.mnemonic = "salh", .procedure = zsalh, .bypass = 2},
    {.mnemonic = "sig", .procedure = zsig, .bypass = 8},
    {.mnemonic = "spln", .procedure = zspln, .bypass = 2},
    {.mnemonic = "unif", .procedure = zunif, .bypass = 4},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Command> block_commands() {
    return commands;
}

}  // namespace vorlan
