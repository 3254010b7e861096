#pragma once

#include "engine/step.h"

namespace vorlan {

// A position or a count from a command's state, which must lie below `limit`. It can be anything if the
// list changed a length without a reset, or gave two outputs of a serial section the same name.
inline int stored_count(const Step& step, double stored, int limit) {
    if (stored < 0 || stored > limit - 1) step.fail(Error::state_too_small);
    return to_int16(stored);
}

}  // namespace vorlan
