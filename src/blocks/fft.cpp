#include "blocks/fft.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "platform/vectors.h"

namespace vorlan {
namespace {

constexpr std::size_t longest = 32768;  // more than any work area holds

// What all transforms share, whatever their length.
struct Tables {
    Tables() : twiddles(longest), reversed(longest) {
        // The angle is rounded before its cosine and sine are taken. The factors of the last stage
        // include, to the bit, those of every earlier one.
        for (std::size_t t = 0, half = longest / 2; t < half; ++t) {
            const double angle = to_single(pi * static_cast<double>(t) / static_cast<double>(half));
            twiddles[half + t] = from_polar(1, angle);
        }
        for (std::size_t i = longest / 2 - 1; i > 0; --i) twiddles[i] = twiddles[2 * i];
        for (std::size_t i = 1; i < longest; ++i) reversed[i] = reversed[i / 2] / 2 + i % 2 * (longest / 2);
    }

    // An index below `count`, which is a power of two, with its bits in the opposite order.
    std::size_t reverse(std::size_t index, std::size_t count) const {
        return reversed[index] >> std::countr_zero(longest / count);
    }

    std::vector<Sample> twiddles;  // element half + t is exp(jπt/half)
    std::vector<std::uint16_t> reversed;
};

// The butterflies of as many neighbouring samples as fill a vector, I and Q parts in turn.
template <class V>
class Butterflies {
public:
    using Doubles = typename V::Doubles;
    using Singles = typename V::Singles;
    static constexpr std::size_t count = V::width / 2;

    explicit Butterflies(Transform direction) {
        const int sign = static_cast<int>(direction);
        for (std::size_t i = 0; i < V::width; ++i) signs_[i] = i % 2 == 0 ? -sign : sign;
    }

    void set_twiddle(Sample twiddle) { set(V::fill(twiddle.re), V::fill(twiddle.im)); }
    void set_twiddles(const Sample* twiddles) {
        const Doubles parts = V::widen(load<Singles>(twiddles));
        set(V::template pairs<0, 0>(parts), V::template pairs<1, 1>(parts));
    }

    // Turns the lower samples by the twiddle factors, rounding as zcmul does, then adds and subtracts.
    void apply(Sample* upper, Sample* lower) const {
        const Doubles x = V::widen(load<Singles>(lower));
        const Singles turned = V::narrow(V::multiply_add(x, cosines_, V::template pairs<1, 0>(x) * sines_));
        const auto other = load<Singles>(upper);
        store(upper, other + turned);
        store(lower, other - turned);
    }

private:
    void set(Doubles cosines, Doubles sines) {
        cosines_ = cosines;
        sines_ = sines * signs_;
    }

    Doubles signs_{};  // turn (Q, I) into j·x for the inverse, and into -j·x for the forward transform
    Doubles cosines_{}, sines_{};
};

// Radix 2, decimation in time. The textbook reverses the index bits first, and then its early stages pair
// samples that lie too close for a vector. Here those stages come before the reversal, where the very
// same butterflies pair samples that lie far apart.
template <class V>
void transform(const Tables& tables, std::span<Sample> samples, std::span<Sample> out, Transform direction) {
    constexpr std::size_t step = Butterflies<V>::count;
    const std::size_t length = samples.size();
    Butterflies<V> butterflies(direction);

    std::size_t half = 1;
    for (; 4 * half * half <= length; half *= 2) {
        const std::size_t distance = length / (2 * half);
        for (std::size_t group = 0; group < half; ++group) {
            butterflies.set_twiddle(tables.twiddles[half + tables.reverse(group, half)]);
            Sample* const upper = &samples[2 * group * distance];
            for (std::size_t i = 0; i < distance; i += step)
                butterflies.apply(upper + i, upper + distance + i);
        }
    }

    for (std::size_t i = 0; i < length; ++i) out[i] = samples[tables.reverse(i, length)];

    for (; half < length; half *= 2) {
        for (std::size_t group = 0; group < length; group += 2 * half) {
            for (std::size_t t = 0; t < half; t += step) {
                butterflies.set_twiddles(&tables.twiddles[half + t]);
                butterflies.apply(&out[group + t], &out[group + half + t]);
            }
        }
    }

    if (direction == Transform::inverse) {
        const float scale = 1 / static_cast<float>(length);  // exact
        for (Sample& x : out) x = {x.re * scale, x.im * scale};
    }
}

}  // namespace

void zfft(std::span<Sample> samples, Transform direction) {
    assert(std::has_single_bit(samples.size()) && samples.size() <= longest);
    static const Tables tables;

    std::vector<Sample> work(samples.begin(), samples.end());
    constexpr std::size_t shortest_for_wide_vectors = 16;
    if (samples.size() < shortest_for_wide_vectors)
        return transform<Lanes<2>>(tables, work, samples, direction);
    on_widest_vectors([&]<class V>(V) { transform<V>(tables, work, samples, direction); });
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
