#include "blocks/fft.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace vorlan {
namespace {

void reverse_index_bits(std::span<Sample> samples) {
    std::size_t reversed = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        if (i < reversed) std::swap(samples[i], samples[reversed]);
        std::size_t bit = samples.size() / 2;
        for (; (reversed & bit) != 0; bit /= 2) reversed ^= bit;
        reversed |= bit;
    }
}

// Points around half the unit circle. The angle is rounded before its cosine and sine are taken.
std::vector<Sample> twiddle_factors(std::size_t count, Transform direction) {
    const double half_turn = pi * static_cast<int>(direction);
    std::vector<Sample> factors(count);
    for (std::size_t t = 0; t < count; ++t) {
        const double angle = to_single(half_turn * static_cast<double>(t) / static_cast<double>(count));
        factors[t] = {to_single(std::cos(angle)), to_single(std::sin(angle))};
    }
    return factors;
}

void butterfly(Sample& upper, Sample& lower, Sample twiddle) {
    const Sample turned = zcmul(lower, twiddle);
    lower = {upper.re - turned.re, upper.im - turned.im};
    upper = {upper.re + turned.re, upper.im + turned.im};
}

}  // namespace

// Radix 2, decimation in time.
void zfft(std::span<Sample> samples, Transform direction) {
    const std::size_t length = samples.size();
    assert(std::has_single_bit(length));
    reverse_index_bits(samples);

    // The factors of the last stage include, to the bit, those of every earlier one.
    const std::vector<Sample> twiddles = twiddle_factors(length / 2, direction);
    for (std::size_t half = 1; half < length; half *= 2) {
        const std::size_t stride = twiddles.size() / half;
        for (std::size_t group = 0; group < length; group += 2 * half) {
            for (std::size_t t = 0; t < half; ++t) {
                butterfly(samples[group + t], samples[group + half + t], twiddles[t * stride]);
            }
        }
    }

    if (direction == Transform::inverse) {
        const auto scale = static_cast<float>(length);
        for (Sample& x : samples) x = {x.re / scale, x.im / scale};
    }
}

void zfft(const Step& step, std::span<Sample> samples, Transform direction) {
    if (samples.size() < 2 || !std::has_single_bit(samples.size())) step.fail(Error::not_power_of_two);
    zfft(samples, direction);
}

Transform transform_direction(const Step& step, int parameter) {
    if (parameter != 1 && parameter != -1) step.fail(Error::bad_direction);
    return parameter == 1 ? Transform::forward : Transform::inverse;
}

}  // namespace vorlan
