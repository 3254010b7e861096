// Measurements that turn a signal into numbers, and the noise level for a signal-to-noise ratio.
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "modem/commands.h"
#include "modem/conversions.h"

namespace vorlan {
namespace {

// What powr and suma keep: a sum in single precision, and the number of samples that went into it.
class RunningSum {
public:
    RunningSum(const Step& step, bool restart) : step_(step), state_(step.state(rows, restart)) {
        if (!restart) samples_ = pooled_count(step.run, state_, samples_row);
    }

    Sample sum() const { return state_[sum_row]; }
    std::int32_t samples() const { return samples_; }

    template <class Addition>
    void add(std::span<const Sample> block, Addition addition) {
        state_[sum_row] = std::accumulate(block.begin(), block.end(), sum(), addition);
        samples_ = to_int32(samples_ + static_cast<double>(block.size()));
    }

    void save(int header_rows) const {
        zlngpool(step_.run, state_, samples_row, samples_);
        step_.save_unnamed_state(state_, header_rows);
    }

private:
    enum Row { sum_row, samples_row, rows };

    const Step& step_;
    State state_;
    std::int32_t samples_ = 0;
};

using Quantity = float (*)(Sample);

// A keyword need only be contained in the text, so the order of the tests matters.
Quantity quantity_named(const Step& step, int slot) {
    const Name word = step.keyword(slot);
    if (word.contains("i")) return [](Sample x) { return x.re; };
    if (word.contains("magsq")) return [](Sample x) { return to_single(squared_magnitude(x)); };
    if (word.contains("q")) return [](Sample x) { return x.im; };
    step.fail(Error::bad_option);
}

bool seeks_maximum(const Step& step, int slot) {
    const Name word = step.keyword(slot);
    if (word.contains("max")) return true;
    if (word.contains("min")) return false;
    step.fail(Error::bad_option);
}

}  // namespace

// The energy of all samples since the reset, divided by a power of their number.
void zpowr(Step& step) {
    enum Slot { exponent = 1, root, result, sample_count, reset };

    RunningSum energy(step, step.flag(reset));
    const int m = step.int16(exponent);
    if (m < 0 || m > 2) step.fail(Error::bad_option);

    energy.add(step.input(), [](Sample sum, Sample x) {
        const double re = x.re, im = x.im;
        return Sample{to_single(re * re + sum.re + im * im), 0};
    });

    const double samples = energy.samples();
    const double power = samples > 0 ? energy.sum().re / std::pow(samples, m) : 0;
    step.variable(sample_count).set(samples);
    step.variable(result).set(step.flag(root) ? std::sqrt(power) : power);
    energy.save(/*header_rows=*/0);
}

// The sums and the means of the I and Q parts since the reset.
void zsuma(Step& step) {
    enum Slot { reset = 1, sum_i, sum_q, mean_i, mean_q, sample_count };

    RunningSum total(step, step.flag(reset));
    total.add(step.input(), zcadd);

    const double samples = total.samples();
    if (!step.input().empty()) {
        step.variable(sum_i).set(total.sum().re);
        step.variable(sum_q).set(total.sum().im);
        step.variable(mean_i).set(total.sum().re / samples);
        step.variable(mean_q).set(total.sum().im / samples);
    }
    step.variable(sample_count).set(samples);
    total.save(/*header_rows=*/1);
}

// The extremum since the reset, the first sample that reached it (counted from 1), and how many did.
void zextr(Step& step) {
    enum Slot { direction = 1, measured, reset, extremum, position, multiplicity };

    const Quantity quantity = quantity_named(step, measured);
    std::array<double, 4> values{};
    if (!step.flag(reset)) step.restore_values(values);
    const bool maximum = seeks_maximum(step, direction);

    auto& [best, first_at, times, seen] = values;
    for (const Sample& x : step.input()) {
        seen = to_int32(seen + 1);
        const float value = quantity(x);
        if (seen == 1 || (maximum ? value > best : value < best)) {
            best = value;
            first_at = seen;
            times = 1;
        } else if (value == best) {
            ++times;
        }
    }

    step.variable(extremum).set(best);
    step.variable(position).set(first_at);
    step.variable(multiplicity).set(times);
    step.save_values(values);
}

// With a = c = 1 and b = Es, the standard deviation of each part of a noise with the given Es/N0.
void zsnr(Step& step) {
    enum Slot { noise_level, factor_a, factor_b, factor_c, decibels };

    const double a = step.single(factor_a), b = step.single(factor_b), c = step.single(factor_c);
    const double gamma = power_ratio(step.number(decibels));
    step.variable(noise_level).set(a * std::sqrt(b / (2 * c * gamma)));
}

}  // namespace vorlan
