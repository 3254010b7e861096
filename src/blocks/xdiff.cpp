// Differential detection and coding: each sample against the one before it, across executions.
#include <cmath>
#include <utility>

#include "blocks/arithmetic.h"
#include "blocks/commands.h"
#include "engine/math.h"

namespace vorlan {
namespace {

enum Slot { rotation = 2, modulus = 2, start };

double read_modulus(const Step& step) {
    const int symbols = step.int16(modulus);
    if (symbols == 0) step.fail(Error::value_out_of_range);
    return symbols;
}

// The remainder with the sign of the modulus, of a value first rounded to single precision.
float wrap(double value, double symbols) {
    const double x = to_single(value);
    return to_single(x - symbols * std::floor(x / symbols));
}

// Outputs difference(sample, previous sample). The first sample of a stream is only the reference.
template <class Difference>
void differentiate(Step& step, Difference difference) {
    constexpr int rows = 2;
    const State state = step.state(rows, step.flag(start));
    Sample& previous = state[0];
    bool awaits_reference = step.flag(start) || to_int16(state[1].re) == 1;

    std::span<const Sample> in = step.input();
    if (awaits_reference && !in.empty()) {
        previous = in.front();
        in = in.subspan(1);
        awaits_reference = false;
    }

    const std::span<Sample> out = step.output(std::ssize(in));
    for (std::size_t k = 0; k < in.size(); ++k) out[k] = difference(in[k], std::exchange(previous, in[k]));

    state[1].re = awaits_reference ? 1 : 0;
    step.save_state(state);
}

}  // namespace

// y(n) = x(n)·conj(x(n-1)), turned by a multiple of π.
void zddet(Step& step) {
    const double angle = to_single(step.number(rotation) * pi);
    const Sample turn = from_polar(1, angle);
    differentiate(step, [&](Sample x, Sample previous) { return zcmul(turn, times_conjugate(x, previous)); });
}

// y(n) = (x(n) - x(n-1)) mod M, for the I and the Q part.
void zdifd(Step& step) {
    const double symbols = read_modulus(step);
    differentiate(step, [&](Sample x, Sample previous) {
        return Sample{wrap(x.re + symbols - previous.re, symbols),
                      wrap(x.im + symbols - previous.im, symbols)};
    });
}

// y(n) = (x(n) + y(n-1)) mod M, for the I and the Q part. A stream begins with the reference symbol 0.
void zdife(Step& step) {
    const double symbols = read_modulus(step);
    const bool starting = step.flag(start);
    const State state = step.state(1, starting);
    Sample& previous = state[0];

    const std::span<const Sample> in = step.input();
    auto out = step.output(std::ssize(in) + (starting ? 1 : 0)).begin();
    if (starting) *out++ = previous;
    for (const Sample& x : in) {
        previous = {wrap(x.re + previous.re, symbols), wrap(x.im + previous.im, symbols)};
        *out++ = previous;
    }
    step.save_state(state);
}

}  // namespace vorlan
