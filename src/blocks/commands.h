// Signal blocks: sources, filters, transforms and nonlinear devices.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

// A view of a constant table, which callers do not own.
std::span<const Command> block_commands();

// The procedures from here on share one signature, so that a single table can hold them all, each
// beside its mnemonic.
void zawgn(Step& step);
void zchrt(Step& step);
void zddet(Step& step);
void zdecm(Step& step);
void zdft(Step& step);
void zdifd(Step& step);
void zdife(Step& step);
void zfftcmd(Step& step);
void zfir(Step& step);
void ziir(Step& step);
void zintp(Step& step);
void zlmtr(Step& step);
void znlcd(Step& step);
void znlfn(Step& step);
void zprbs(Step& step);
void zqund(Step& step);
void zsalh(Step& step);
void zsig(Step& step);
void zspln(Step& step);
void zunif(Step& step);

}  // namespace vorlan
