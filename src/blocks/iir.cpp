#include "blocks/iir.h"

#include <algorithm>

#include "blocks/arithmetic.h"

namespace vorlan {
namespace {

void push(Cascade::History history, Sample newest) {
    history[2] = history[1];
    history[1] = history[0];
    history[0] = newest;
}

// The newest sample of `x` is the present input, that of `y` the previous output.
Sample next_output(Cascade::Coefficients c, Cascade::History x, Cascade::History y) {
    Sample sum = add_product({}, c[0], x[0]);
    sum = add_product(sum, c[1], x[1]);
    sum = add_product(sum, c[2], x[2]);
    sum = subtract_product(sum, c[3], y[0]);
    return subtract_product(sum, c[4], y[1]);
}

}  // namespace

void Cascade::clear_history() const {
    for (int node = 0; node <= sections(); ++node) std::ranges::fill(history(node), Sample{});
}

void iir_filter(Cascade cascade, std::span<const Sample> in, std::span<Sample> out) {
    for (std::size_t n = 0; n < in.size(); ++n) {
        push(cascade.history(0), in[n]);
        Sample y;
        for (int s = 0; s < cascade.sections(); ++s) {
            y = next_output(cascade.coefficients(s), cascade.history(s), cascade.history(s + 1));
            push(cascade.history(s + 1), y);
        }
        out[n] = y;
    }
}

}  // namespace vorlan
