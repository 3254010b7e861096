#pragma once

#include "engine/step.h"

namespace vorlan {

// The parts of a signal on which a command acts.
struct Channels {
    bool i;
    bool q;
};

// From a channel mode: 0 is the I part, 1 the Q part, 2 both.
inline Channels read_channels(const Step& step, int slot) {
    const int mode = step.int16(slot);
    if (mode < 0 || mode > 2) step.fail(Error::bad_option);
    return {.i = mode != 1, .q = mode != 0};
}

}  // namespace vorlan
