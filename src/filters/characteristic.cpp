/*
 * Merges the zero points and the measured points into one list in order of frequency, then finds
 * the response at a frequency from the nodes around it. The search in at chooses between a node's
 * own value, a line and a cubic, and gives zero outside the range of the measured points. Both
 * interpolations switch to complex values when a node they use is a zero.
 */
#include "filters/characteristic.h"

#include <algorithm>
#include <cmath>

#include "blocks/interpolation.h"
#include "filters/complex_math.h"

namespace vorlan {
namespace {

float amplitude(float gain) {
    return to_single(amplitude_ratio(gain));
}

Sample direction(const ResponsePoint& point) {
    return from_polar(1, point.phase);
}

// The value at x of the line through (x1, y1) and (x2, y2).
float zlinint(float x, float x1, float y1, float x2, float y2) {
    // For x = 15 between (10, 2) and (20, 4) this is 2 + 5 * 2 / 10 = 3.
    return to_single(y1 + (double{x} - x1) * (double{y2} - y1) / (double{x2} - x1));
}

}  // namespace

// A zero point takes the place of a point at the same frequency.
Characteristic::Characteristic(std::span<const ZeroPoint> zeros, std::span<const ResponsePoint> points)
    : lowest_(points.front().frequency), highest_(points.back().frequency) {
    auto point = points.begin();
    for (const ZeroPoint& zero : zeros) {
        while (point != points.end() && point->frequency < zero.frequency) nodes_.push_back({*point++});
        // Points at 10, 20 and 30 with a zero at 20 give the nodes 10, 20 and 30, of which the
        // middle one is the zero.
        if (point != points.end() && point->frequency == zero.frequency) ++point;
        nodes_.push_back({{zero.frequency}, true});
    }
    while (point != points.end()) nodes_.push_back({*point++});
}

Sample Characteristic::at(float x) const {
    if (x < lowest_) return {};
    // A search and not simply the first node, because a zero point may lie below the first
    // measured point.
    if (x == lowest_) return std::ranges::find(nodes_, x, &Node::frequency)->value();
    if (x < nodes_[1].frequency) return linear(x, nodes_[0], nodes_[1]);

    const std::span<const Node> nodes = nodes_;
    // Here right becomes the first node above x, so the cubic uses the nodes from right - 2 to
    // right + 1. The loop ends before the last node, which has no neighbour beyond it.
    for (std::size_t right = 2; right + 1 < nodes.size(); ++right) {
        if (x >= nodes[right].frequency) continue;
        const Node& left = nodes[right - 1];
        return x == left.frequency ? left.value() : cubic(x, nodes.subspan(right - 2).first<4>());
    }

    const Node &left = nodes[nodes.size() - 2], &right = nodes.back();
    // A zero point may lie above the last measured point, so the limit is highest_ and not the
    // frequency of the last node.
    if (x > highest_) return {};
    if (x == left.frequency) return left.value();
    return x == right.frequency ? right.value() : linear(x, left, right);
}

Sample Characteristic::Node::value() const {
    return is_zero ? Sample{} : from_polar(amplitude(gain), phase);
}

Sample Characteristic::linear(float x, const Node& left, const Node& right) {
    const auto between = [&](float a, float b) { return zlinint(x, left.frequency, a, right.frequency, b); };
    const auto parts_between = [&](Sample a, Sample b) {
        return Sample{between(a.re, b.re), between(a.im, b.im)};
    };

    if (left.is_zero || right.is_zero) return parts_between(left.value(), right.value());
    return scaled(amplitude(between(left.gain, right.gain)),
                  parts_between(direction(left), direction(right)));
}

// The nodes count as equally spaced, whatever their frequencies.
Sample Characteristic::cubic(float x, std::span<const Node, 4> window) {
    const double left = window[1].frequency, right = window[2].frequency;
    // The position of x between the two middle nodes, from 0 to 1: 125 between 100 and 200 gives
    // 0.25.
    const float mu = to_single((x - left) / (right - left));
    const auto interpolate = [&](auto quantity) {
        CubicNodes values;
        std::ranges::transform(window, values.begin(), quantity);
        return zinterp(mu, values);
    };

    if (std::ranges::any_of(window, &Node::is_zero)) return interpolate(&Node::value);
    // The interpolation works on complex samples, so the gain travels as the real part.
    const float gain = interpolate([](const Node& node) { return Sample{node.gain}; }).re;
    return scaled(amplitude(gain), interpolate(direction));
}

}  // namespace vorlan
