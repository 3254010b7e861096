// Arithmetic on signals, sample by sample and without memory.
#include <algorithm>
#include <cmath>

#include "engine/math.h"
#include "modem/commands.h"
#include "modem/conversions.h"

namespace vorlan {
namespace {

template <class Operation>
void combine_inputs(Step& step, Operation operation) {
    const std::span<Sample> out = step.output(step.common_length());
    const std::span<const Sample> x = step.input(), y = step.second_input();
    std::transform(x.begin(), x.end(), y.begin(), out.begin(), operation);
}

}  // namespace

void zadd(Step& step) {
    combine_inputs(step, [](Sample x, Sample y) { return zcadd(x, y); });
}

void zmult(Step& step) {
    combine_inputs(step, [](Sample x, Sample y) { return zcmul(x, y); });
}

// Passes one of its two inputs.
void zswd(Step& step) {
    enum Slot { selector = 3 };

    const std::span<const Sample> chosen = step.flag(selector) ? step.input() : step.second_input();
    const std::span<Sample> out = step.output(std::ssize(chosen));
    if (out.data() != chosen.data()) std::ranges::copy(chosen, out.begin());
}

void zgain(Step& step) {
    enum Slot { gain = 2, in_decibels };

    const double given = step.single(gain);
    const float factor = to_single(step.flag(in_decibels) ? amplitude_ratio(given) : given);
    step.transform_input([factor](Sample x) { return Sample{x.re * factor, x.im * factor}; });
}

// Rotates the signal by a fixed angle.
void zrtat(Step& step) {
    enum Slot { angle = 2, anticlockwise };

    const double theta = step.flag(anticlockwise) ? step.number(angle) : -step.number(angle);
    const Sample phasor = from_polar(1, theta);
    step.transform_input([phasor](Sample x) { return zcmul(x, phasor); });
}

// From (magnitude, phase) to (I, Q).
void zrect(Step& step) {
    step.transform_input([](Sample x) { return from_polar(x.re, x.im); });
}

// From (I, Q) to (magnitude, phase).
void zpolr(Step& step) {
    step.transform_input(to_polar);
}

}  // namespace vorlan
