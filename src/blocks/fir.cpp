#include "blocks/fir.h"

#include <algorithm>
#include <memory>

#include "blocks/arithmetic.h"
#include "platform/vectors.h"

namespace vorlan {
namespace {

// From the last output to the first, so that none overwrites an input that is still needed.
void filter_one_by_one(std::span<const Sample> taps, std::span<const Sample> past, std::span<const Sample> in,
                       std::span<Sample> out) {
    for (std::size_t n = in.size(); n-- > 0;) {
        const std::size_t within_block = std::min(n + 1, taps.size());
        Sample sum;
        std::size_t k = 0;
        for (; k < within_block; ++k) sum = add_product(sum, taps[k], in[n - k]);
        for (; k < taps.size(); ++k) sum = add_product(sum, taps[k], past[k - n - 1]);
        out[n] = sum;
    }
}

// Each sum must take its terms in order, so the lanes hold neighbouring outputs. A tile is as many of
// them as it takes to keep the processor busy while each sum waits for its last rounding.
template <class V>
struct Tile {
    using Doubles = typename V::Doubles;
    using Singles = typename V::Singles;
    static constexpr std::size_t vectors = 10, length = vectors * V::width;

    // (sum + a·b) + c·d, which is one part of add_product().
    static Singles add_two(Singles sum, Doubles a, Doubles b, Doubles c, Doubles d) {
        return V::narrow(V::multiply_add(c, d, V::multiply_add(a, b, V::widen(sum))));
    }

    // `re` and `im` point at the parts of the tile's first input sample, with all earlier ones before them.
    static void filter(std::span<const Sample> taps, const double* re, const double* im, Sample* out) {
        Singles sum_re[vectors]{}, sum_im[vectors]{};
        for (const Sample tap : taps) {
            const Doubles c_re = V::fill(tap.re), c_im = V::fill(tap.im);
            for (std::size_t v = 0; v < vectors; ++v) {
                const Doubles x_re = V::load_once(re + v * V::width), x_im = V::load_once(im + v * V::width);
                sum_re[v] = add_two(sum_re[v], x_re, c_re, x_im, -c_im);
                sum_im[v] = add_two(sum_im[v], x_im, c_re, x_re, c_im);
            }
            --re;
            --im;
        }
        for (std::size_t v = 0; v < vectors; ++v) {
            for (std::size_t i = 0; i < V::width; ++i) *out++ = {sum_re[v][i], sum_im[v][i]};
        }
    }
};

template <class V>
void filter_in_tiles(std::span<const Sample> taps, std::span<const Sample> past, std::span<const Sample> in,
                     std::span<Sample> out) {
    // The signal from its oldest sample on, widened once and split into its two parts.
    const std::size_t length = past.size() + in.size();
    const auto parts = std::make_unique_for_overwrite<double[]>(2 * length);
    double* const re = &parts[past.size()];
    double* const im = re + length;
    const auto split = [=](std::ptrdiff_t n, Sample x) {
        re[n] = x.re;
        im[n] = x.im;
    };
    for (std::ptrdiff_t k = 0; k < std::ssize(past); ++k) split(-1 - k, past[k]);
    for (std::ptrdiff_t n = 0; n < std::ssize(in); ++n) split(n, in[n]);

    for (std::size_t next = 0; next < in.size(); next += Tile<V>::length) {
        const std::size_t n = std::min(next, in.size() - Tile<V>::length);  // the last tile overlaps
        Tile<V>::filter(taps, re + n, im + n, &out[n]);
    }
}

}  // namespace

void fir_filter(std::span<const Sample> taps, std::span<const Sample> past, std::span<const Sample> in,
                std::span<Sample> out) {
    on_widest_vectors([&]<class V>(V) {
        if (in.size() < Tile<V>::length) return filter_one_by_one(taps, past, in, out);
        filter_in_tiles<V>(taps, past, in, out);
    });
}

void shift_in(std::span<Sample> past, std::span<const Sample> block) {
    const std::span<const Sample> newest = block.last(std::min(block.size(), past.size()));
    std::shift_right(past.begin(), past.end(), std::ssize(newest));
    std::ranges::reverse_copy(newest, past.begin());
}

}  // namespace vorlan
