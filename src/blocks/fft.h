// The discrete Fourier transform. Element k of a spectrum is bin k; the upper half holds the negative
// frequencies.
#pragma once

#include <span>

#include "engine/step.h"

namespace vorlan {

// The value is the sign of the exponent. The forward transform is unscaled, the inverse scaled by 1/N.
enum class Transform { forward = -1, inverse = 1 };

constexpr Transform opposite(Transform direction) {
    return direction == Transform::forward ? Transform::inverse : Transform::forward;
}

// Transforms in place a number of samples that is a power of two.
void zfft(std::span<Sample> samples, Transform direction);

// The same for a length that comes from a list: the step fails unless it is a power of two, 2 or more.
void zfft(const Step& step, std::span<Sample> samples, Transform direction);

// The direction that a parameter gives, 1 for forward and -1 for inverse; the step fails for any other.
Transform transform_direction(const Step& step, int parameter);

}  // namespace vorlan
