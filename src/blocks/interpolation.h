// Four-point Lagrange interpolation.
#pragma once

#include <array>

#include "engine/records.h"

namespace vorlan {

// Equally spaced points at t = -1, 0, 1 and 2; in a signal, the oldest sample comes first.
using CubicNodes = std::array<Sample, 4>;

// What each of the nodes contributes to the value at t = mu.
using CubicWeights = std::array<float, 4>;

constexpr CubicWeights cubic_weights(float mu) {
    const double t = mu, minus2 = mu - 2.0F, minus1 = mu - 1.0F, plus1 = mu + 1.0F;
    return {to_single(-minus2 * minus1 * t / 6), to_single(minus2 * minus1 * plus1 / 2),
            to_single(-minus2 * t * plus1 / 2), to_single(t * minus1 * plus1 / 6)};
}

// The sum begins with the last node and is rounded after each term.
constexpr Sample zinterp(const CubicWeights& weights, const CubicNodes& nodes) {
    Sample sum = {nodes[3].re * weights[3], nodes[3].im * weights[3]};
    for (std::size_t k = 0; k < 3; ++k) {
        const double weight = weights[k];
        sum = {to_single(nodes[k].re * weight + sum.re), to_single(nodes[k].im * weight + sum.im)};
    }
    return sum;
}

// The value at t = mu of the cubic through the nodes.
constexpr Sample zinterp(float mu, const CubicNodes& nodes) {
    return zinterp(cubic_weights(mu), nodes);
}

}  // namespace vorlan
