// The kernel of fir.
#pragma once

#include <span>

#include "engine/records.h"

namespace vorlan {

// y(n) = Σ taps[k]·x(n - k), summed from k = 0 upwards by add_product(). `past` holds the samples before
// the block, the newest first, and is as long as `taps`. `out` is as long as `in`, and may be `in` itself.
void fir_filter(std::span<const Sample> taps, std::span<const Sample> past, std::span<const Sample> in,
                std::span<Sample> out);

// Moves a block into a delay line that has its newest sample first.
void shift_in(std::span<Sample> past, std::span<const Sample> block);

}  // namespace vorlan
