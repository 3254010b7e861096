#include "blocks/commands.h"
#include "blocks/quantiser.h"

namespace vorlan {

// Quantises the I and the Q part, each on its own.
void zqund(Step& step) {
    const Quantiser quantise = read_quantiser(step);
    step.transform_input([&](Sample x) {
        return Sample{to_single(quantise(x.re)), to_single(quantise(x.im))};
    });
}

}  // namespace vorlan
