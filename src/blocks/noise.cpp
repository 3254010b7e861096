#include "blocks/noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math.h"
#include "platform/vectors.h"

namespace vorlan {
namespace {

constexpr Seeds moduli = {30269, 30307, 30323};
constexpr std::size_t batch = 512;  // the most numbers that are drawn at once

// One of the three generators. It visits every seed from 1 to modulus - 1 in a fixed cycle, so its shares,
// seed / modulus, are worked out once and then only read off.
class Cycle {
public:
    Cycle(int multiplier, int modulus) : seeds_(modulus + batch), shares_(modulus + batch), places_(modulus) {
        int seed = 1;
        for (std::size_t place = 0; place < seeds_.size(); ++place, seed = multiplier * seed % modulus) {
            seeds_[place] = static_cast<std::uint16_t>(seed);
            shares_[place] = static_cast<double>(seed) / modulus;
            if (place + 1 < places_.size()) places_[seed] = static_cast<std::uint16_t>(place);
        }
    }

    // Takes up to a batch of steps and returns their shares.
    const double* advance(int& seed, std::size_t steps) const {
        const std::size_t place = places_[seed];
        seed = seeds_[place + steps];
        return &shares_[place + 1];
    }

private:
    std::vector<std::uint16_t> seeds_;  // in the order of the cycle, and on for a batch beyond its end
    std::vector<double> shares_;
    std::vector<std::uint16_t> places_;  // by seed
};

// The next numbers in [0, 1), up to a batch. Each sum is rounded before its whole part is dropped.
void zrand(Seeds& seeds, std::span<float> numbers) {
    static const Cycle cycles[] = {{171, moduli[0]}, {172, moduli[1]}, {170, moduli[2]}};
    const double* const first = cycles[0].advance(seeds[0], numbers.size());
    const double* const second = cycles[1].advance(seeds[1], numbers.size());
    const double* const third = cycles[2].advance(seeds[2], numbers.size());
    on_widest_vectors([&](auto) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const float sum = to_single(second[i] + first[i] + third[i]);
            numbers[i] = sum - static_cast<float>(static_cast<int>(sum));
        }
    });
}

// Marsaglia's polar method: points inside the unit circle, moved along their radius. Draws one point for
// each sample of `out`, up to half a batch, and returns how many samples they gave.
std::size_t polar_method(Seeds& seeds, float sigma, std::span<Sample> out) {
    float numbers[batch];
    const std::size_t drawn = std::min(out.size(), batch / 2);
    zrand(seeds, {numbers, 2 * drawn});

    float x[batch / 2], y[batch / 2], w[batch / 2];
    for (std::size_t i = 0; i < drawn; ++i) {
        x[i] = 2 * numbers[2 * i] - 1;
        y[i] = 2 * numbers[2 * i + 1] - 1;
        w[i] = to_single(squared_magnitude({x[i], y[i]}));
    }

    // A point outside is overwritten by the next, because a branch here could not be predicted.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < drawn; ++i) {
        const bool inside = (w[i] > 0) & (w[i] < 1);
        x[kept] = x[i];
        y[kept] = y[i];
        w[kept] = w[i];
        kept += inside;
    }

    double logarithm[batch / 2];
    for (std::size_t i = 0; i < kept; ++i) logarithm[i] = std::log(double{w[i]});
    for (std::size_t i = 0; i < kept; ++i) {
        const float stretch = to_single(std::sqrt(-2 * logarithm[i] / w[i]));
        out[i] = {stretch * x[i] * sigma, stretch * y[i] * sigma};
    }
    return kept;
}

}  // namespace

Seeds starting_seeds(std::int32_t sequence) {
    const int first = sequence % 30000 + 1;
    return {first < 1 ? 7283 : first, 20318, 911};
}

bool valid_seeds(const Seeds& seeds) {
    for (std::size_t k = 0; k < seeds.size(); ++k) {
        if (seeds[k] < 1 || seeds[k] >= moduli[k]) return false;
    }
    return true;
}

void uniform_noise(Seeds& seeds, std::span<Sample> out) {
    float numbers[batch];
    while (!out.empty()) {
        const std::size_t count = std::min(out.size(), batch);
        zrand(seeds, {numbers, count});
        for (std::size_t i = 0; i < count; ++i) out[i] = {numbers[i], 0};
        out = out.subspan(count);
    }
}

void gaussian_noise(Seeds& seeds, float sigma, std::span<Sample> out) {
    on_widest_vectors([&](auto) {
        while (!out.empty()) out = out.subspan(polar_method(seeds, sigma, out));
    });
}

}  // namespace vorlan
