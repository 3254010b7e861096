#pragma once

#include <optional>
#include <span>

#include "engine/records.h"
#include "platform/vectors.h"

namespace vorlan {

// How many I parts are 1, provided that all the others are 0. Commands that take bits accept any numbers,
// but with true bits they have nothing to round and nothing to check.
inline std::optional<int> count_ones(std::span<const Sample> bits) {
    return on_widest_vectors([=](auto) {
        int ones = 0, zeros = 0;
        for (const Sample& bit : bits) {
            ones += bit.re == 1;
            zeros += bit.re == 0;
        }
        return ones + zeros == std::ssize(bits) ? std::optional(ones) : std::nullopt;
    });
}

}  // namespace vorlan
