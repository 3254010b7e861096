// Modem blocks: arithmetic, symbols, measurements, error rates and control signals.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> modem_commands();

void zaccm(Step& step);
void zadd(Step& step);
void zb2sp(Step& step);
void zberc(Step& step);
void zc2d(Step& step);
void zcltc(Step& step);
void zcltd(Step& step);
void zcmpr(Step& step);
void zcorf(Step& step);
void zcort(Step& step);
void zd2c(Step& step);
void zdgrp(Step& step);
void zdlya(Step& step);
void zdlyc(Step& step);
void zdlyd(Step& step);
void zdmap(Step& step);
void zextr(Step& step);
void zfbc(Step& step);
void zfbd(Step& step);
void zgain(Step& step);
void zgrp(Step& step);
void zhold(Step& step);
void zidmp(Step& step);
void zintg(Step& step);
void zlpfc(Step& step);
void zmap(Step& step);
void zmdet(Step& step);
void zmult(Step& step);
void znco(Step& step);
void zpolr(Step& step);
void zpowr(Step& step);
void zqa(Step& step);
void zqunc(Step& step);
void zrblk(Step& step);
void zrect(Step& step);
void zrtat(Step& step);
void zshft(Step& step);
void zsnr(Step& step);
void zsuma(Step& step);
void zsumm(Step& step);
void zswc(Step& step);
void zswd(Step& step);
void ztber(Step& step);
void ztder(Step& step);
void ztmbs(Step& step);

}  // namespace vorlan
