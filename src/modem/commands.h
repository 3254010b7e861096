// Modem blocks: arithmetic, symbols, measurements, error rates and control signals.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> modem_commands();

void zaccm(Step& step);
void zadd(Step& step);
void zb2sp(Step& step);
void zc2d(Step& step);
void zcltc(Step& step);
void zcltd(Step& step);
void zd2c(Step& step);
void zdlya(Step& step);
void zdlyc(Step& step);
void zdlyd(Step& step);
void zfbc(Step& step);
void zfbd(Step& step);
void zgain(Step& step);
void zhold(Step& step);
void zintg(Step& step);
void zlpfc(Step& step);
void zmult(Step& step);
void znco(Step& step);
void zpolr(Step& step);
void zqunc(Step& step);
void zrblk(Step& step);
void zrect(Step& step);
void zrtat(Step& step);
void zshft(Step& step);
void zsumm(Step& step);
void zswc(Step& step);
void zswd(Step& step);
void ztmbs(Step& step);

}  // namespace vorlan
