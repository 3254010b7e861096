// The cross-correlation c(k), the sum over m of x(m + k) conj(y(m)), as (magnitude, phase).
#include <algorithm>
#include <vector>

#include "blocks/arithmetic.h"
#include "blocks/fft.h"
#include "modem/commands.h"
#include "modem/conversions.h"

namespace vorlan {
namespace {

// Of equal magnitudes, the first one offered stays.
struct Peak {
    int lag = 0;
    Sample polar;

    void offer(int at_lag, Sample value) {
        if (value.re > polar.re) *this = {at_lag, value};
    }
};

// Sets the three variables from `first_slot` on: the lag as a time, the magnitude and the phase.
void report(const Step& step, int first_slot, const Peak& peak, double sample_rate) {
    step.variable(first_slot).set(peak.lag / sample_rate);
    step.variable(first_slot + 1).set(peak.polar.re);
    step.variable(first_slot + 2).set(peak.polar.im);
}

// Over the samples that both signals have.
Sample correlate(std::span<const Sample> x, std::span<const Sample> y, int lag) {
    Sample sum;
    const std::ptrdiff_t end = std::min(std::ssize(y), std::ssize(x) - lag);
    for (std::ptrdiff_t m = std::max(0, -lag); m < end; ++m) {
        const double re = x[m + lag].re, im = x[m + lag].im;
        sum = {to_single(re * y[m].re + sum.re + im * y[m].im),
               to_single(sum.im - re * y[m].im + im * y[m].re)};
    }
    return sum;
}

}  // namespace

// The circular correlation of two signals, from their spectra.
void zcorf(Step& step) {
    enum Slot { sample_rate = 3, results };

    const std::span<Sample> out = step.output(step.common_length());
    std::ranges::transform(step.input(), step.second_input(), out.begin(), times_conjugate);
    if (!out.empty()) zfft(step, out, Transform::inverse);

    Peak peak;
    for (int lag = 0; lag < std::ssize(out); ++lag) {
        out[lag] = to_polar(out[lag]);
        peak.offer(lag, out[lag]);
    }
    report(step, results, peak, step.number(sample_rate));
}

// The correlation over a range of lags, in the order of a transform: the negative lags come last.
void zcort(Step& step) {
    enum Slot { first_lag = 3, last_lag, sample_rate, results };

    const std::span<const Sample> x = step.input(), y = step.second_input();
    if (x.empty() || y.empty()) {
        step.output(0);
        return report(step, results, {}, 1);  // zeros, even for a sample rate of 0
    }

    // Gathered apart, because the output takes the rows of y. Lags that do not fit still count for the peak.
    std::vector<Sample> values;
    Peak peak;
    const auto scan = [&](int first, int last) {
        for (int lag = first; lag <= last; ++lag) {
            const Sample value = to_polar(correlate(x, y, lag));
            peak.offer(lag, value);
            if (std::ssize(values) < step.max_length()) values.push_back(value);
        }
    };

    const bool from_negative = step.number(first_lag) < 0, to_negative = step.number(last_lag) < 0;
    if (!to_negative) scan(from_negative ? 0 : step.int16(first_lag), step.int16(last_lag));
    if (from_negative) scan(step.int16(first_lag), to_negative ? step.int16(last_lag) : -1);

    report(step, results, peak, step.number(sample_rate));
    std::ranges::copy(values, step.output(std::ssize(values)).begin());
}

}  // namespace vorlan
