// The kernel of prbs: a feedback shift register in Fibonacci form.
#pragma once

#include <span>

#include "engine/records.h"

namespace vorlan {

// The bits and the tap numbers are the I parts of their rows; the Q parts are left alone.
struct ShiftRegister {
    static constexpr int no_extra_zero = -1;

    std::span<Sample> stages;      // from stage 1 on, each 0 or 1
    std::span<const Sample> taps;  // the stages, from 1, whose exclusive-or enters stage 1
    int zeros;                     // how many zeros it has just put out, or no_extra_zero

    int length() const { return static_cast<int>(stages.size()); }

    // Whether there is a stage, and every tap names one. The kernel relies on it.
    bool valid() const;
};

// Shifts bits out of the last stage. Where zeros are counted, one is added to every run of length - 1 of
// them, which stretches the period of a maximal-length sequence to a power of two.
void shift_out(ShiftRegister& shifter, std::span<Sample> bits);

}  // namespace vorlan
