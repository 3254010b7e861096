#include "engine/statements/statements.h"

namespace vorlan {
namespace {

void do_nothing(Step&) {}

void zbeep(Step& step) {
    step.run.desktop.beep();
}

void zcls(Step& step) {
    step.run.desktop.clear_boxes();
}

void retired(Step& step) {
    step.run.desktop.message_box(to_upper(step.run.thiscommand.nameabbrev.trimmed()) + " is no longer valid");
}

// No output is handed on across the border of a serial section.
void zsp(Step& step) {
    step.run.blockmode = false;
    step.run.bound.outslot = Binding::none;
    step.bypass();
}

void zspnd(Step& step) {
    zsp(step);
    step.run.blockmode = true;
    step.run.b2sploaded = false;
}

constexpr Command commands[] = {
    {.mnemonic = "beep", .procedure = zbeep},
    {.mnemonic = "case", .procedure = zcase, .parameters = parammax, .variables = slots(0)},
    {.mnemonic = "cls", .procedure = zcls},
    {.mnemonic = "colr", .procedure = retired},
    {.mnemonic = "del", .procedure = zdel},
    {.mnemonic = "dim", .procedure = zdim, .parameters = 5},
    {.mnemonic = "eif", .procedure = do_nothing},
    {.mnemonic = "for", .procedure = zfor, .parameters = 5},
    {.mnemonic = "goto", .procedure = zgoto, .parameters = 1},
    {.mnemonic = "if", .procedure = zif, .parameters = 4},
    {.mnemonic = "labl", .procedure = do_nothing},
    {.mnemonic = "let", .procedure = zlet, .bypass = 4, .parameters = 7},
    {.mnemonic = "lets", .procedure = zlets, .bypass = 6},
    {.mnemonic = "load", .procedure = zload, .bypass = 4},
    {.mnemonic = "msg", .procedure = zmsg, .bypass = 21},
    {.mnemonic = "next", .procedure = znext, .parameters = 1},
    {.mnemonic = "save", .procedure = zsave, .bypass = 3},
    {.mnemonic = "scrn", .procedure = retired},
    {.mnemonic = "size", .procedure = zsize, .bypass = 2, .variables = slots(1)},
    {.mnemonic = "sp", .procedure = zsp},
    {.mnemonic = "spnd", .procedure = zspnd},
    {.mnemonic = "srch", .procedure = zsrch, .bypass = 14, .variables = slots(0, 4, 6, 10, 11, 12)},
    {.mnemonic = "titl", .procedure = ztitle},
    {.mnemonic = "user", .procedure = zuser, .parameters = 12},  // the library tests the bypass itself
    {.mnemonic = "var", .procedure = zvar},
    {.mnemonic = "vrtv", .procedure = zvrtv, .bypass = 3, .variables = slots(2)},
    {.mnemonic = "vsav", .procedure = zvsav, .bypass = 2},
    {.mnemonic = "wend", .procedure = zgoto, .parameters = 1},
    {.mnemonic = "whil", .procedure = zif, .parameters = 4},
};

}  // namespace

std::span<const Command> statement_commands() {
    return commands;
}

}  // namespace vorlan
