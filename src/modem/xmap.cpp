// From symbols to the points of a constellation and back, and minimum-distance detection.
#include <algorithm>

#include "engine/math.h"
#include "modem/commands.h"
#include "modem/constellation.h"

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

bool demap_points(std::span<const Sample> points, std::span<const Sample> in, std::span<Sample> out) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        const auto match = std::ranges::find(points, in[i]);
        if (match == points.end()) return false;
        out[i] = {static_cast<float>(match - points.begin()), 0};
    }
    return true;
}

// The differences and the sum are rounded, the squares are not. This decides near-ties.
float squared_distance(Sample x, Sample y) {
    return to_single(squared_magnitude({x.re - y.re, x.im - y.im}));
}

// Of points equally near, the first wins.
bool detect_points(std::span<const Sample> points, std::span<const Sample> in, std::span<Sample> out) {
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::size_t nearest = 0;
        float least = squared_distance(in[i], points[0]);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const float distance = squared_distance(in[i], points[k]);
            nearest = distance < least ? k : nearest;
            least = std::min(least, distance);
        }
        out[i] = points[nearest];
    }
    return true;
}

enum Slot { load = 2, file };

State constellation(const Step& step) {
    if (step.flag(load)) return read_constellation(step, file);
    if (!step.has_state()) step.fail(Error::no_state);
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
