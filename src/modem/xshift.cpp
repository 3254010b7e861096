// Moving samples in time within one block: shifts, fractional delays and upsampling.
#include <algorithm>
#include <cmath>

#include "blocks/arithmetic.h"
#include "engine/math.h"
#include "modem/commands.h"

namespace vorlan {
namespace {

void shift_circularly(std::span<const Sample> in, std::span<Sample> out, int shift) {
    const int n = static_cast<int>(in.size());
    const int wrapped = (n + shift % n) % n;
    std::ranges::rotate_copy(in, in.end() - wrapped, out.begin());
}

// Multiplies each bin by e^(-j 2 pi f tau / n), where f is its signed frequency.
void delay_spectrum(std::span<const Sample> in, std::span<Sample> out, double tau) {
    const int n = static_cast<int>(in.size());
    const double radians_per_bin = to_single(-2 * pi * tau / n);
    for (int f = 0; 2 * f < n; ++f) {
        const Sample turn = from_polar(1, to_single(f * radians_per_bin));
        out[f] = zcmul(in[f], turn);
        if (f > 0) out[n - f] = times_conjugate(in[n - f], turn);
    }

    // The bin at half the sample rate belongs to both signs; the mean of their factors keeps a real
    // signal real.
    if (n % 2 == 0) {
        const float factor = to_single(std::cos(pi * tau));
        out[n / 2] = {in[n / 2].re * factor, in[n / 2].im * factor};
    }
}

// Upsamples the I or the Q part, and delays it circularly by less than `factor` output samples.
void upsample_part(std::span<const Sample> in, std::span<Sample> out, float Sample::*part, int factor,
                   bool stuff_zeros, std::size_t position) {
    for (const Sample& x : in) {
        float value = x.*part;
        for (int i = 0; i < factor; ++i) {
            out[position].*part = value;
            if (++position == out.size()) position = 0;
            if (stuff_zeros) value = 0;
        }
    }
}

}  // namespace

// Shifts a block by whole samples; a positive shift delays it.
void zshft(Step& step) {
    enum Slot { shift = 2, circular, fft_order };

    const std::span<const Sample> in = step.input();
    const int n = static_cast<int>(in.size());
    const std::span<Sample> out = step.output(n);
    if (n == 0) return;

    const double asked = step.single(shift);
    if (step.flag(circular)) return shift_circularly(in, out, to_int32(asked));

    // A linear shift is a circular one with zeros in place of what wrapped round.
    const int delay = to_int16(std::clamp<double>(asked, -n, n));
    shift_circularly(in, out, delay);
    const int earliest = step.flag(fft_order) ? (n + 1) / 2 : 0;
    const int first_zero = delay < 0 ? earliest + n + delay : earliest;
    for (int k = 0; k < std::abs(delay); ++k) out[(first_zero + k) % n] = {};
}

// Delays a signal that is given as its spectrum, by any fraction of a sample.
void zdlya(Step& step) {
    enum Slot { delay = 2, scale };

    const std::span<const Sample> in = step.input();
    const std::span<Sample> out = step.output(std::ssize(in));
    if (!in.empty()) delay_spectrum(in, out, to_single(step.number(delay) * step.number(scale)));
}

// Upsamples by a whole factor, holding each sample or following it with zeros.
void ztmbs(Step& step) {
    enum Slot { upsampling = 2, stuff_zeros, iq_offset };

    const int factor = step.int16(upsampling);
    if (factor < 1) step.fail(Error::value_out_of_range);

    const std::span<const Sample> in = step.input();
    const std::span<Sample> out = step.output(std::ssize(in) * factor);
    const int q_lag = step.int16(iq_offset) % factor;
    upsample_part(in, out, &Sample::re, factor, step.flag(stuff_zeros), std::max(-q_lag, 0));
    upsample_part(in, out, &Sample::im, factor, step.flag(stuff_zeros), std::max(q_lag, 0));
}

}  // namespace vorlan
