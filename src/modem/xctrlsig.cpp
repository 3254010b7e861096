// Control signals: variables that carry one sample, or none, in each pass of a loop.
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "blocks/quantiser.h"
#include "engine/math.h"
#include "modem/commands.h"
#include "modem/stored_count.h"

namespace vorlan {
namespace {

enum CommonSlot { output, input };

std::optional<double> read(const Step& step, int slot) {
    const ControlSig& signal = step.variable(slot);
    return signal.novalue ? std::nullopt : std::optional(signal.value);
}

// Without a sample the variable keeps its number.
void write(const Step& step, int slot, std::optional<double> sample) {
    ControlSig& signal = step.variable(slot);
    if (sample) {
        signal.set(*sample);
    } else {
        signal.novalue = true;
    }
}

// The one running value of a command: its initial parameter at a reset, else what it last saved.
double running_value(const Step& step, int reset, int initial) {
    double value = step.number(initial);
    if (!step.flag(reset)) step.restore_values({&value, 1});
    return value;
}

void save_running_value(const Step& step, double value) {
    step.save_values({&value, 1});
}

}  // namespace

// Outputs the sum of every N samples. A reset outputs what has been gathered so far.
void zaccm(Step& step) {
    enum Slot { samples_per_sum = 2, reset, ready };

    const int wanted = step.int16(samples_per_sum);
    const std::optional<double> x = read(step, input);

    std::array<double, 2> values{};
    auto& [sum, count] = values;
    const bool cut_short = step.flag(reset) && step.has_state();
    if (cut_short || !step.flag(reset)) step.restore_values(values);

    std::optional<double> result;
    if (cut_short) {
        result = sum;
        sum = count = 0;
    }
    if (x) {
        sum = cut_short ? *x : sum + *x;
        if (++count >= wanted) {
            result = sum;
            sum = count = 0;
        }
    }

    write(step, ready, result ? 1 : 0);
    write(step, output, result);
    step.save_values(values);
}

// The integrator.
void zintg(Step& step) {
    enum Slot { gain = 2, reset, initial };

    double integral = running_value(step, reset, initial);
    std::optional<double> sample = read(step, input);
    if (sample) {
        integral += *sample * step.number(gain);
        sample = integral;
    }
    write(step, output, sample);
    save_running_value(step, integral);
}

// The first-order low-pass filter.
void zlpfc(Step& step) {
    enum Slot { weight = 2, reset, initial };

    double y = running_value(step, reset, initial);
    std::optional<double> sample = read(step, input);
    if (sample) {
        const long double alpha = step.number(weight);  // the whole expression is rounded to double once
        y = static_cast<double>(*sample * alpha + (1 - alpha) * y);
        sample = y;
    }
    write(step, output, sample);
    save_running_value(step, y);
}

// The numerically controlled oscillator. Its input and its phase count in cycles.
void znco(Step& step) {
    enum Slot { in_cycles = 2, carry, reset, initial };

    double phase = running_value(step, reset, initial);
    std::optional<double> sample = read(step, input);
    if (sample) {
        phase += *sample;
        write(step, carry, phase >= 1 ? 1 : phase < 0 ? -1 : 0);
        phase = phase - std::trunc(phase) + 1;
        phase -= std::trunc(phase);
        sample = step.flag(in_cycles) ? phase : 2 * pi * phase;
    }
    write(step, output, sample);
    save_running_value(step, phase);
}

// Delays a control signal by up to 16 samples.
void zdlyc(Step& step) {
    enum Slot { delay = 2, reset, initial };
    constexpr int longest = 16;

    const int length = step.int16(delay);
    if (length < 1 || length > longest) step.fail(Error::value_out_of_range);

    // The value after the line is the position of its oldest sample.
    std::array<double, longest + 1> line{};
    if (step.flag(reset)) {
        for (int i = 0; i < length; ++i) line[i] = step.number(initial + i);
    } else {
        step.restore_values(line);
    }

    std::optional<double> sample = read(step, input);
    if (sample) {
        const int oldest = stored_count(step, line[length], length);
        std::swap(*sample, line[oldest]);
        line[length] = (oldest + 1) % length;
    }
    write(step, output, sample);
    step.save_values(line);
}

// Repeats the latest sample while the input has none.
void zhold(Step& step) {
    enum Slot { reset = 2, initial };

    const std::optional<double> sample = read(step, input);
    const double held = sample ? *sample : running_value(step, reset, initial);
    write(step, output, held);
    save_running_value(step, held);
}

// The uniform quantiser.
void zqunc(Step& step) {
    const Quantiser quantise = read_quantiser(step);
    std::optional<double> sample = read(step, input);
    if (sample) sample = quantise(*sample);
    write(step, output, sample);
}

// Passes one of two control signals; even one without a sample hands on its number.
void zswc(Step& step) {
    enum Slot { when_on = 1, when_off, selector };

    const ControlSig& chosen = step.variable(step.flag(selector) ? when_on : when_off);
    ControlSig& target = step.variable(output);
    target.value = chosen.value;
    target.novalue = chosen.novalue;
}

// The feedback point of a control loop: a start value in the first pass, and then the input.
void zfbc(Step& step) {
    enum Slot { first_pass = 2, start };

    write(step, output, step.flag(first_pass) ? step.number(start) : read(step, input));
}

// From a control signal to an array of one sample, or of none.
void zc2d(Step& step) {
    const std::optional<double> sample = read(step, input);
    const std::span<Sample> out = step.output(sample ? 1 : 0);
    if (sample) out.front() = {to_single(*sample), 0};
}

// From the first sample of an array to two control signals.
void zd2c(Step& step) {
    enum Slot { i_part = 1, q_part };

    const std::span<const Sample> in = step.input();
    write(step, i_part, in.empty() ? std::nullopt : std::optional<double>(in.front().re));
    write(step, q_part, in.empty() ? std::nullopt : std::optional<double>(in.front().im));
}

}  // namespace vorlan
