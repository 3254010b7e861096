#include <algorithm>

#include "blocks/commands.h"
#include "blocks/quantiser.h"

namespace vorlan {

// Quantises the I and the Q part, each on its own.
void zqund(Step& step) {
    const Quantiser quantise = read_quantiser(step);
    const std::span<const Sample> in = step.input();
    std::ranges::transform(in, step.output(std::ssize(in)).begin(), [&](Sample x) {
        return Sample{to_single(quantise(x.re)), to_single(quantise(x.im))};
    });
}

}  // namespace vorlan
