// The data manager: brings a command's inputs to hand and keeps its output. In block mode a named array
// is a file and the halves of the work area hold the two at hand; in a serial section an array is the
// header of a state entry.
#pragma once

#include <span>

#include "engine/run.h"
#include "engine/run_file.h"

namespace vorlan {

// The parameter slots that name a command's arrays.
struct ArrayParameters {
    static constexpr int none = -1;
    int in1 = none;
    int in2 = none;
    int out = none;
};

// The first two inputs and the last output.
ArrayParameters find_array_parameters(std::span<const SingleParam> param);

// The array that a text variable names: its text, a point and its number.
Name array_name(const ControlSig& variable);

namespace zdatamgr {

// Binds the inputs and chooses the place of the output. An input that cannot be had sets `noinput`.
void find(Run& run, const ArrayParameters& arrays);

// Keeps the output of the command that has just run.
void save(Run& run);

// Deletes the file of every array that the list names, whether its command ran or not.
void del(Run& run, const RunFile& list);

}  // namespace zdatamgr
}  // namespace vorlan
