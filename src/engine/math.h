// Mathematics that several kinds of command share. Every rounding step here is part of the results.
#pragma once

#include <cmath>
#include <numbers>

#include "engine/records.h"

namespace vorlan {

inline constexpr double pi = std::numbers::pi;

// -1, 0 or 1.
constexpr double sign(double x) {
    return (x > 0) - (x < 0);
}

constexpr Sample zcadd(Sample x, Sample y) {
    return {x.re + y.re, x.im + y.im};
}

// The complex product.
constexpr Sample zcmul(Sample x, Sample y) {
    const double re = x.re, im = x.im;
    return {to_single(re * y.re - im * y.im), to_single(re * y.im + im * y.re)};
}

// I² + Q², not yet rounded.
constexpr double squared_magnitude(Sample x) {
    const double re = x.re, im = x.im;
    return re * re + im * im;
}

inline float magnitude(Sample x) {
    return to_single(std::sqrt(squared_magnitude(x)));
}

// From a length and an angle in radians to (I, Q); each part is rounded once.
inline Sample from_polar(double length, double angle) {
    return {to_single(length * std::cos(angle)), to_single(length * std::sin(angle))};
}

// The ratio of two amplitudes that lie this far apart, not yet rounded.
inline double amplitude_ratio(double decibels) {
    return std::pow(10.0, decibels / 20);
}

// The logarithm to base 10; -1000 stands for that of zero or of a negative number.
float zlog10(float x);

// Q(x), the probability that a standard Gaussian variable exceeds x, for x >= 0.
float zqfunc(float x);

// The angle of the point (re, im), in (-pi, pi]; 0 for the origin.
float zatan2(float re, float im);

}  // namespace vorlan
