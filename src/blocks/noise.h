// The kernels of unif and awgn.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/records.h"

namespace vorlan {

// The state of the Wichmann-Hill generator, which adds up three small multiplicative generators.
using Seeds = std::array<int, 3>;

// The start of one of 30000 sequences, counted from 0 and then over again.
Seeds starting_seeds(std::int32_t sequence);

// Whether the generator can be in this state. The kernels need one that it can.
bool valid_seeds(const Seeds& seeds);

// Numbers in [0, 1) as the I parts.
void uniform_noise(Seeds& seeds, std::span<Sample> out);

// Gaussian I and Q parts, each of standard deviation sigma. No number is drawn beyond those used, so
// the sequence does not depend on the lengths of the blocks.
void gaussian_noise(Seeds& seeds, float sigma, std::span<Sample> out);

}  // namespace vorlan
