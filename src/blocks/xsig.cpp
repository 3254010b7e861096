#include <cmath>
#include <utility>

#include "blocks/channels.h"
#include "blocks/commands.h"
#include "engine/math.h"

namespace vorlan {
namespace {

// Where a signal stands between executions. A list may change the type, and each finds its own again.
struct Progress {
    int elapsed;      // samples of "pulse" since the reset
    float phase;      // of "ramp" and "exp", in cycles
    float increment;  // leads to the first sample of the next block, even if the frequency changes there
};

void pulse(Progress& progress, float amplitude, float start, float width, std::span<Sample> out) {
    const float end = start + width;
    for (Sample& y : out) {
        const auto time = static_cast<float>(progress.elapsed++);
        y = start <= time && time < end ? Sample{amplitude, amplitude} : Sample{};
    }
    progress.elapsed = to_int16(progress.elapsed);
}

void ramp(Progress& progress, float amplitude, float period, std::span<Sample> out) {
    const float slope = period == 0 ? 0 : 1 / period;
    float& phase = progress.phase;
    for (Sample& y : out) {
        phase += std::exchange(progress.increment, slope);
        if (phase >= 1) phase -= std::trunc(phase);
        y = {phase * amplitude, phase * amplitude};
    }
}

void tone(Progress& progress, float amplitude, float frequency, std::span<Sample> out) {
    float& phase = progress.phase;
    for (Sample& y : out) {
        phase += std::exchange(progress.increment, frequency);
        y = from_polar(amplitude, 2 * pi * phase);
    }

    // Left to grow, the phase would round the increment ever more coarsely and detune the tone.
    phase -= std::trunc(phase);
}

enum class Waveform { pulse, ramp, tone };
constexpr Keyword<Waveform> waveforms[] = {
    {"pulse", Waveform::pulse}, {"ramp", Waveform::ramp}, {"exp", Waveform::tone}};

}  // namespace

// A pulse, a sawtooth or a complex tone, as one signal across executions.
void zsig(Step& step) {
    enum Slot { type = 1, length, height, timing, pulse_width, channel_mode, reset };
    constexpr int rows = 2;

    const float amplitude = step.single(height);
    const float time_parameter = step.single(timing);  // the start, the period or the frequency
    const float width = step.single(pulse_width);
    const Channels channels = read_channels(step, channel_mode);
    const std::span<Sample> out = step.output(step.length(length));

    const State state = step.state(rows, step.flag(reset));
    Progress progress = {.elapsed = to_int16(state[0].re), .phase = state[1].re, .increment = state[1].im};

    switch (step.choice(type, waveforms, Error::bad_option)) {
        case Waveform::pulse: pulse(progress, amplitude, time_parameter, width, out); break;
        case Waveform::ramp: ramp(progress, amplitude, time_parameter, out); break;
        case Waveform::tone: tone(progress, amplitude, time_parameter, out); break;
    }
    for (Sample& y : out) y = {channels.i ? y.re : 0, channels.q ? y.im : 0};

    state[0].re = static_cast<float>(progress.elapsed);
    state[1] = {progress.phase, progress.increment};
    step.save_state(state);
}

}  // namespace vorlan
