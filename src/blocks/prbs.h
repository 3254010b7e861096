// The kernel of prbs: a feedback shift register in Fibonacci form.
#pragma once

#include <span>

#include "engine/records.h"

namespace vorlan {

// The bits and the tap numbers are the I parts of their rows; the Q parts are left alone.
struct ShiftRegister {
    static constexpr int no_extra_zero = -1;

    std::span<Sample> cells;       // a ring of the stages, each 0 or 1
    std::span<const Sample> taps;  // the stages, from 1, whose exclusive-or enters stage 1
    int first;                     // the cell of stage 1
    int zeros;                     // how many zeros it has just put out, or no_extra_zero

    int length() const { return static_cast<int>(cells.size()); }

    // Whether there is a stage, and `first` and every tap name one. The kernel relies on it.
    bool valid() const;
};

// Shifts bits out of the last stage. Where zeros are counted, one is added to every run of length - 1 of
// them, which stretches the period of a maximal-length sequence to a power of two.
void shift_out(ShiftRegister& shifter, std::span<Sample> bits);

}  // namespace vorlan
