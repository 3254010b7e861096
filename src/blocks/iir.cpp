#include "blocks/iir.h"

#include <algorithm>
#include <utility>

#include "blocks/arithmetic.h"
#include "blocks/fir.h"

namespace vorlan {
namespace {

// Completes the sums of a section's b terms to its outputs.
void feed_back(Cascade::Coefficients c, Cascade::History past, std::span<Sample> sums) {
    const Sample a1 = c[3], a2 = c[4];
    Sample last = past[0], before_last = past[1];
    for (Sample& y : sums) {
        y = subtract_product(subtract_product(y, a1, last), a2, before_last);
        before_last = std::exchange(last, y);
    }
}

}  // namespace

void Cascade::clear_history() const {
    for (int node = 0; node <= sections(); ++node) std::ranges::fill(history(node), Sample{});
}

// Section by section, because the b terms of a whole block are a short FIR filter, which is fast.
void iir_filter(Cascade cascade, std::span<const Sample> in, std::span<Sample> out) {
    if (cascade.sections() == 0) std::ranges::fill(out, Sample{});

    for (int s = 0; s < cascade.sections(); ++s, in = out) {
        const Cascade::History history = cascade.history(s);
        const Sample past[] = {history[0], history[1], history[2]};
        shift_in(history, in);
        fir_filter(cascade.coefficients(s).first<3>(), past, in, out);
        feed_back(cascade.coefficients(s), cascade.history(s + 1), out);
    }
    shift_in(cascade.history(cascade.sections()), in);
}

}  // namespace vorlan
