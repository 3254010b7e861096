#include <algorithm>
#include <cmath>

#include "blocks/channels.h"
#include "blocks/commands.h"
#include "engine/math.h"

namespace vorlan {
namespace {

// A curve's result is rounded once, by its caller.
using Curve = double (*)(double u, float level);

double hard(double u, float) {
    return sign(u);
}

double clip(double u, float level) {
    return std::abs(u) <= level ? u : sign(u) * level;
}

double soft(double u, float level) {
    const float level_squared = level * level;
    return u / std::sqrt(u * u / level_squared + 1);
}

// The result is ±1 long before 20, and the exponentials of a large value would overflow.
double hyperbolic_tangent(double u, float) {
    const double bounded = std::clamp(u, -20.0, 20.0);
    const double rising = std::exp(bounded), falling = std::exp(-bounded);
    return (rising - falling) / (rising + falling);
}

double chop(double u, float level) {
    return std::abs(u) <= level ? u : 0;
}

double saw(double u, float level) {
    const float period = 2 * level;
    return u - period * sign(u) * to_int32(std::abs(u) / period);
}

double dead_zone(double u, float level) {
    if (std::abs(u) <= level) return 0;
    return u > level ? u - level : u + level;
}

constexpr Keyword<Curve> curves[] = {
    {"hard", hard}, {"clip", clip}, {"soft", soft},     {"tanh", hyperbolic_tangent},
    {"chop", chop}, {"saw", saw},   {"dead", dead_zone}};

}  // namespace

// Applies a memoryless curve to the I part, the Q part or each of them.
void zlmtr(Step& step) {
    enum Slot { curve_name = 2, limit, channel_mode };

    const float level = step.single(limit) == 0 ? 1 : step.single(limit);
    const Channels channels = read_channels(step, channel_mode);
    const Curve curve = step.choice(curve_name, curves, Error::value_out_of_range);

    const std::span<const Sample> in = step.input();
    const std::span<Sample> out = step.output(std::ssize(in));

    // What can fault here is a sawtooth with too many teeth to count.
    in_context(step.run, Error::value_out_of_range, [&] {
        std::ranges::transform(in, out.begin(), [&](Sample x) {
            if (channels.i) x.re = to_single(curve(x.re, level));
            if (channels.q) x.im = to_single(curve(x.im, level));
            return x;
        });
    });
}

}  // namespace vorlan
