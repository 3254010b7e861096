/*
 * Settles the vector width once, as the smaller of what the processor has and what VORLAN_LANES
 * permits.
 */
#include "platform/vectors.h"

#include <algorithm>
#include <cstdlib>

namespace vorlan {
namespace {

int processor_width() {
#ifdef __x86_64__
    // Both are required, since the four-lane kernels are compiled for both.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        const bool avx512 = __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                            __builtin_cpu_supports("avx512bw");
        return avx512 ? 8 : 4;
    }
#endif
    return 2;
}

int permitted_width() {
    const char* setting = std::getenv("VORLAN_LANES");
    const int asked = setting ? std::atoi(setting) : 8;
    // Unset, "16" and "abc" all permit 8.
    return asked == 2 || asked == 4 ? asked : 8;
}

}  // namespace

int vector_width() {
    static const int width = std::min(processor_width(), permitted_width());
    return width;
}

}  // namespace vorlan
