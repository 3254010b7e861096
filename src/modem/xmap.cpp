// From symbols to the points of a constellation and back, and minimum-distance detection.
#include <algorithm>
#include <limits>

#include "engine/math.h"
#include "modem/commands.h"
#include "modem/constellation.h"
#include "platform/vectors.h"

namespace vorlan {
namespace {

// Turns each input sample into one output sample. False when a sample is not in the constellation.
using Kernel = bool(std::span<const Sample> points, std::span<const Sample> in, std::span<Sample> out);

bool map_symbols(std::span<const Sample> points, std::span<const Sample> in, std::span<Sample> out) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!fits_int16(in[i].re)) return false;
        const int symbol = to_int16(in[i].re);
        if (symbol < 0 || symbol >= std::ssize(points)) return false;
        out[i] = points[symbol];
    }
    return true;
}

// The searches below try one point on many samples at a time, which vectorises.
struct Batch {
    static constexpr std::size_t capacity = 256;

    explicit Batch(std::span<const Sample> samples) : size(std::min(samples.size(), capacity)) {
        for (std::size_t i = 0; i < size; ++i) {
            re[i] = samples[i].re;
            im[i] = samples[i].im;
        }
    }

    std::size_t size;
    float re[capacity], im[capacity];
};

// Of equal points, the first wins.
bool demap_points(std::span<const Sample> points, std::span<const Sample> in, std::span<Sample> out) {
    return on_widest_vectors([&](auto) {
        int lowest = 0;  // -1 once a sample has matched no point
        for (std::size_t first = 0; first < in.size(); first += Batch::capacity) {
            const Batch batch(in.subspan(first));
            int symbol[Batch::capacity];
            std::fill_n(symbol, batch.size, -1);
            for (int k = static_cast<int>(points.size()) - 1; k >= 0; --k) {
                const Sample point = points[k];
                for (std::size_t i = 0; i < batch.size; ++i) {
                    symbol[i] = ((batch.re[i] == point.re) & (batch.im[i] == point.im)) ? k : symbol[i];
                }
            }
            for (std::size_t i = 0; i < batch.size; ++i) {
                lowest = std::min(lowest, symbol[i]);
                out[first + i] = {static_cast<float>(symbol[i]), 0};
            }
        }
        return lowest == 0;
    });
}

// The differences and the sum are rounded, the squares are not. This decides near-ties.
float squared_distance(Sample x, Sample y) {
    return to_single(squared_magnitude({x.re - y.re, x.im - y.im}));
}

// Of points equally near, the first wins.
bool detect_points(std::span<const Sample> points, std::span<const Sample> in, std::span<Sample> out) {
    on_widest_vectors([&](auto) {
        for (std::size_t first = 0; first < in.size(); first += Batch::capacity) {
            const Batch batch(in.subspan(first));
            int nearest[Batch::capacity];
            float least[Batch::capacity];
            std::fill_n(nearest, batch.size, 0);
            std::fill_n(least, batch.size, std::numeric_limits<float>::max());
            for (int k = 0; k < std::ssize(points); ++k) {
                const Sample point = points[k];
                for (std::size_t i = 0; i < batch.size; ++i) {
                    const float distance = squared_distance({batch.re[i], batch.im[i]}, point);
                    // k only grows, so this is a choice without a branch.
                    nearest[i] = std::max(nearest[i], distance < least[i] ? k : 0);
                    least[i] = std::min(least[i], distance);
                }
            }
            for (std::size_t i = 0; i < batch.size; ++i) out[first + i] = points[nearest[i]];
        }
    });
    return true;
}

enum Slot { load = 2, file };

State constellation(const Step& step) {
    if (step.flag(load)) return read_constellation(step, file);
    step.require_state();
    return step.restore_whole_state();
}

void convert(Step& step, State points, Kernel kernel) {
    const std::span<const Sample> in = step.input();
    if (!kernel(points.rows(), in, step.output(std::ssize(in)))) step.fail(Error::not_in_constellation);
}

void receive(Step& step, Kernel kernel) {
    const State points = constellation(step);
    if (step.flag(load)) step.save_whole_state(points);
    convert(step, points, kernel);
}

}  // namespace

void zmap(Step& step) {
    const State points = constellation(step);
    convert(step, points, map_symbols);
    step.save_whole_state(points);
}

void zdmap(Step& step) {
    receive(step, demap_points);
}

// Outputs the nearest point itself; dmap gives its symbol.
void zmdet(Step& step) {
    receive(step, detect_points);
}

}  // namespace vorlan
