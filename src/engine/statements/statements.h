// The statements of the language: variables, assignments, branches, loops, messages and data files.
#pragma once

#include <span>

#include "engine/xlibrary.h"

namespace vorlan {

std::span<const Command> statement_commands();

void zcase(Step& step);
void zdel(Step& step);
void zdim(Step& step);
void zfor(Step& step);
void zgoto(Step& step);
void zif(Step& step);
void zlet(Step& step);
void zlets(Step& step);
void zload(Step& step);
void zmsg(Step& step);
void znext(Step& step);
void zsave(Step& step);
void zsize(Step& step);
void zsrch(Step& step);
void ztitle(Step& step);
void zuser(Step& step);
void zvar(Step& step);
void zvrtv(Step& step);
void zvsav(Step& step);

// Rounds a value to a variable's declared type; one that does not fit is a failure.
double zcoerce(Run& run, VarType type, double value);

// Copies a text into a variable. If it came from a text variable, that one's number comes with it.
void assign_text(ControlSig& target, const SingleParam& source);

}  // namespace vorlan
