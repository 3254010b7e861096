// The tabulated frequency characteristic of a device, and its response between the points.
#pragma once

#include <span>
#include <vector>

#include "engine/records.h"

namespace vorlan {

// A frequency at which the response is zero.
struct ZeroPoint {
    float frequency = 0;
    float jump = 0;  // of the phase across it, in units of pi
};

struct ResponsePoint {
    float frequency = 0;
    float gain = 0;   // dB
    float phase = 0;  // radians
};

// Interpolates linearly in the first and the last interval and by a four-point cubic in the others. Next to
// a zero point it is the complex value that is interpolated; elsewhere the gain in dB, and the cosine and
// the sine of the phase, so that the phase may wrap.
class Characteristic {
public:
    // Both lists are in order of frequency, and there are at least two points.
    Characteristic(std::span<const ZeroPoint> zeros, std::span<const ResponsePoint> points);

    // The response at the frequency x.
    Sample at(float x) const;

private:
    struct Node : ResponsePoint {
        bool is_zero = false;

        Sample value() const;
    };

    static Sample linear(float x, const Node& left, const Node& right);
    static Sample cubic(float x, std::span<const Node, 4> window);

    std::vector<Node> nodes_;  // the two lists, merged
    float lowest_, highest_;   // the frequencies of the first and the last point
};

}  // namespace vorlan
