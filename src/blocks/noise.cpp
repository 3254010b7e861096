#include "blocks/noise.h"

#include <cmath>

#include "engine/math.h"

namespace vorlan {
namespace {

constexpr Seeds multipliers = {171, 172, 170};
constexpr Seeds moduli = {30269, 30307, 30323};

// Steps one of the three generators and returns its share, in (0, 1).
template <int index>
double advance(Seeds& seeds) {
    seeds[index] = multipliers[index] * seeds[index] % moduli[index];
    return static_cast<double>(seeds[index]) / moduli[index];
}

// The next number in [0, 1). The sum is rounded before its whole part is dropped.
float zrand(Seeds& seeds) {
    const float sum = to_single(advance<1>(seeds) + advance<0>(seeds) + advance<2>(seeds));
    return sum - std::trunc(sum);
}

// Marsaglia's polar method: a point inside the unit circle, moved along its radius.
Sample standard_gaussian(Seeds& seeds) {
    while (true) {
        const float x = 2 * zrand(seeds) - 1;
        const float y = 2 * zrand(seeds) - 1;
        const double w = to_single(squared_magnitude({x, y}));
        if (w >= 1 || w == 0) continue;

        const float stretch = to_single(std::sqrt(-2 * std::log(w) / w));
        return {stretch * x, stretch * y};
    }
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
    for (Sample& y : out) y = {zrand(seeds), 0};
}

void gaussian_noise(Seeds& seeds, float sigma, std::span<Sample> out) {
    for (Sample& y : out) {
        const Sample unit = standard_gaussian(seeds);
        y = {unit.re * sigma, unit.im * sigma};
    }
}

}  // namespace vorlan
