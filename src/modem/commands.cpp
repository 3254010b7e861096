/*
 * Binds the mnemonics of the modem commands to the procedures that carry them out. Each row also
 * holds numbers that describe the command's slots, so whoever walks the table can learn about a
 * command without calling it. The table is private to this source and leaves it only as a
 * read-only view through the one function at the end.
 */
#include "modem/commands.h"

namespace vorlan {
namespace {

// The rows ascend by mnemonic in character order, which puts "i&d" before "intg". Each gives
// either a bypass or a parameters number, not both, and the slots listed as variables count from 0
// and stay below that number: "accm" has 5 and lists 0, 1 and 4. The procedure is named explicitly
// because it cannot always be formed from the mnemonic, as "i&d" with zidmp shows. Designated
// initialisers must keep the order in which Command declares its members.
constexpr Command commands[] = {
    {.mnemonic = "accm", .procedure = zaccm, .bypass = 5, .variables = slots(0, 1, 4)},
    {.mnemonic = "add", .procedure = zadd, .bypass = 3},
    {.mnemonic = "b2sp", .procedure = zb2sp, .bypass = 4, .variables = slots(3)},
    {.mnemonic = "berc", .procedure = zberc, .bypass = 7, .variables = slots(4, 5, 6)},
    {.mnemonic = "c2d", .procedure = zc2d, .bypass = 2, .variables = slots(1)},
    {.mnemonic = "cltc", .procedure = zcltc, .bypass = 5, .variables = slots(1)},
    {.mnemonic = "cltd", .procedure = zcltd, .bypass = 5},
    {.mnemonic = "cmpr", .procedure = zcmpr, .bypass = 3},
    {.mnemonic = "corf", .procedure = zcorf, .bypass = 7, .variables = slots(4, 5, 6)},
    {.mnemonic = "cort", .procedure = zcort, .bypass = 9, .variables = slots(6, 7, 8)},
    {.mnemonic = "d2c", .procedure = zd2c, .bypass = 3, .variables = slots(1, 2)},
    {.mnemonic = "dgrp", .procedure = zdgrp, .bypass = 3},
    {.mnemonic = "dlya", .procedure = zdlya, .bypass = 4},
    {.mnemonic = "dlyc", .procedure = zdlyc, .bypass = 20, .variables = slots(0, 1)},
    {.mnemonic = "dlyd", .procedure = zdlyd, .bypass = 4},
    {.mnemonic = "dmap", .procedure = zdmap, .bypass = 4},
    {.mnemonic = "extr", .procedure = zextr, .bypass = 7, .variables = slots(4, 5, 6)},
    {.mnemonic = "fbc", .procedure = zfbc, .parameters = 4, .variables = slots(0, 1)},
    {.mnemonic = "fbd", .procedure = zfbd, .parameters = 5},
    {.mnemonic = "gain", .procedure = zgain, .bypass = 4},
    {.mnemonic = "grp", .procedure = zgrp, .bypass = 4},
    {.mnemonic = "hold", .procedure = zhold, .bypass = 4, .variables = slots(0, 1)},
    {.mnemonic = "i&d", .procedure = zidmp, .bypass = 6, .variables = slots(4)},
    {.mnemonic = "intg", .procedure = zintg, .bypass = 5, .variables = slots(0, 1)},
    {.mnemonic = "lpfc", .procedure = zlpfc, .bypass = 5, .variables = slots(0, 1)},
    {.mnemonic = "map", .procedure = zmap, .bypass = 4},
    {.mnemonic = "mdet", .procedure = zmdet, .bypass = 4},
    {.mnemonic = "mult", .procedure = zmult, .bypass = 3},
    {.mnemonic = "nco", .procedure = znco, .bypass = 6, .variables = slots(0, 1, 3)},
    {.mnemonic = "polr", .procedure = zpolr, .bypass = 2},
    {.mnemonic = "powr", .procedure = zpowr, .bypass = 6, .variables = slots(3, 4)},
    {.mnemonic = "qa", .procedure = zqa, .bypass = 16, .variables = slots(15)},
    {.mnemonic = "qunc", .procedure = zqunc, .bypass = 8, .variables = slots(0, 1)},
    {.mnemonic = "rblk", .procedure = zrblk, .bypass = 5, .variables = slots(3)},
    {.mnemonic = "rect", .procedure = zrect, .bypass = 2},
    {.mnemonic = "rtat", .procedure = zrtat, .bypass = 4},
    {.mnemonic = "shft", .procedure = zshft, .bypass = 5},
    {.mnemonic = "snr", .procedure = zsnr, .bypass = 5, .variables = slots(0)},
    {.mnemonic = "suma", .procedure = zsuma, .bypass = 7, .variables = slots(2, 3, 4, 5, 6)},
    {.mnemonic = "summ", .procedure = zsumm, .bypass = 6},
    {.mnemonic = "swc", .procedure = zswc, .bypass = 4, .variables = slots(0, 1, 2)},
    {.mnemonic = "swd", .procedure = zswd, .bypass = 4},
    {.mnemonic = "tber", .procedure = ztber, .bypass = 8},
    {.mnemonic = "tder", .procedure = ztder, .bypass = 8},
    {.mnemonic = "tmbs", .procedure = ztmbs, .bypass = 5},
};

}  // namespace

// The span refers to the table itself, which has static storage, so it stays valid for the whole
// run and nobody has to free it. Its length comes from the array, so a new row needs no count to
// be changed.
std::span<const Command> modem_commands() {
    return commands;
}

}  // namespace vorlan
