// The real values by which a complex sample can be shown, and the range that such values span.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/math.h"

namespace vorlan {

inline float phase_in_degrees(Sample z) {
    constexpr double degrees_per_radian = to_single(180 / pi);
    return to_single(zatan2(z.re, z.im) * degrees_per_radian);
}

// -20000 for an amplitude that has no logarithm.
inline float amplitude_in_db(float amplitude) {
    return to_single(20.0 * zlog10(amplitude));
}

struct Range {
    float low = 0, high = 0;

    // The smallest range that holds a value of each of the items, of which there is at least one.
    template <class Items, class Projection>
    static Range of(const Items& items, Projection value_of) {
        const auto [least, greatest] = std::ranges::minmax(items, {}, value_of);
        return {std::invoke(value_of, least), std::invoke(value_of, greatest)};
    }

    double span() const { return double{high} - low; }
    bool reversed() const { return low > high; }
    bool holds(float value) const { return low <= value && value <= high; }
    Range joined_with(Range other) const { return {std::min(low, other.low), std::max(high, other.high)}; }

    // An axis needs a length: a single value gets 1 to either side, or the neighbouring numbers where
    // single precision is coarser than that.
    Range opened() const {
        if (low != high) return *this;
        constexpr float most = std::numeric_limits<float>::max();
        return {std::min(low - 1, std::nextafter(low, -most)),
                std::max(high + 1, std::nextafter(high, most))};
    }
};

}  // namespace vorlan
