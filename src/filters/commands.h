// Filter design and frequency responses.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> filter_commands();

void zbqst(Step& step);  // designs an analog low-pass prototype
void zbqcv(Step& step);  // turns real analog sections into their complex low-pass equivalent
void zbqad(Step& step);  // turns analog sections into digital ones
void zbqfr(Step& step);  // the frequency response of analog sections
void zfrpc(Step& step);  // turns a measured characteristic into a table
void zfrnp(Step& step);  // the frequency response of such a table
void zfrnq(Step& step);  // the spectrum of a root-raised-cosine pulse
void zwndw(Step& step);  // a window

}  // namespace vorlan
