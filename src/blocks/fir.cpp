#include "blocks/fir.h"

#include <algorithm>

#include "blocks/arithmetic.h"

namespace vorlan {

void fir_filter(std::span<const Sample> taps, std::span<const Sample> past, std::span<const Sample> in,
                std::span<Sample> out) {
    for (std::size_t n = 0; n < in.size(); ++n) {
        const std::size_t within_block = std::min(n + 1, taps.size());
        Sample sum;
        std::size_t k = 0;
        for (; k < within_block; ++k) sum = add_product(sum, taps[k], in[n - k]);
        for (; k < taps.size(); ++k) sum = add_product(sum, taps[k], past[k - n - 1]);
        out[n] = sum;
    }
}

void shift_in(std::span<Sample> past, std::span<const Sample> block) {
    const std::span<const Sample> newest = block.last(std::min(block.size(), past.size()));
    std::shift_right(past.begin(), past.end(), std::ssize(newest));
    std::ranges::reverse_copy(newest, past.begin());
}

}  // namespace vorlan
