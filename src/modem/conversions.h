#pragma once

#include <cmath>

#include "engine/math.h"

namespace vorlan {

// From (I, Q) to (magnitude, phase).
inline Sample to_polar(Sample x) {
    return {magnitude(x), zatan2(x.re, x.im)};
}

// The ratio of two powers or energies that lie this far apart.
inline float power_ratio(double decibels) {
    return to_single(std::pow(10.0, decibels / 10));
}

}  // namespace vorlan
