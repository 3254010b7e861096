// A measured characteristic into the table that frnp reads: gains in dB and phases in radians.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/design_files.h"
#include "engine/math.h"
#include "engine/xerror.h"
#include "filters/characteristic.h"
#include "filters/commands.h"

namespace vorlan {
namespace {

// The file as it was written: its points hold gains or losses, and phases or group delays.
struct Measurement {
    bool gains = false;
    bool delays = false;
    bool radians = false;
    float reference_phase = 0;
    float reference_frequency = 0;
    float delay_factor = 0;  // turns a delay times a frequency into cycles
    std::vector<ZeroPoint> zeros;
    std::vector<ResponsePoint> points;
};

[[noreturn]] void reject(Run& run, Error error, const InputFile& input) {
    zerror(run, error);
    input.fail();
}

// A count, and as many lines in order of frequency.
template <class Point, class... Columns>
std::vector<Point> read_list(Run& run, InputFile& input, Columns... columns) {
    std::int16_t count = 0;
    input.read(count);
    if (count < 0) input.fail();

    std::vector<Point> list(count);
    for (int k = 0; k < count; ++k) {
        input.read(list[k].frequency, list[k].*columns...);
        if (k > 0 && list[k].frequency <= list[k - 1].frequency) {
            reject(run, Error::frequencies_not_increasing, input);
        }
    }
    return list;
}

// The first line, which describes the second column, has been read with the comments.
Measurement read_measurement(Run& run, std::string_view second_column, InputFile& input) {
    Measurement m;
    m.gains = contains(to_lower(second_column), "gain");
    const std::string third_column = to_lower(input.read_text());
    m.delays = contains(third_column, "delay");
    m.radians = contains(third_column, "rad");

    float delay_unit = 0, frequency_unit = 0;
    input.read(m.reference_phase, m.reference_frequency, delay_unit, frequency_unit);
    m.delay_factor = frequency_unit * delay_unit;

    m.zeros = read_list<ZeroPoint>(run, input, &ZeroPoint::jump);
    m.points = read_list<ResponsePoint>(run, input, &ResponsePoint::gain, &ResponsePoint::phase);
    return m;
}

// Replaces each delay by the phase, -2 pi times its integral from the first point, by the trapezoid rule.
void integrate_delays(std::span<ResponsePoint> points, double delay_factor) {
    ResponsePoint previous = points.front();
    float previous_delay = to_single(previous.phase * delay_factor);
    points.front().phase = previous.phase = 0;
    for (ResponsePoint& point : points.subspan(1)) {
        const double delay = point.phase * delay_factor;
        const double width = double{point.frequency} - previous.frequency;
        point.phase = to_single(previous.phase - pi * (delay + previous_delay) * width);
        previous = point;
        previous_delay = to_single(delay);
    }
}

// Each jump joins the offset after the first point at or above its zero.
void offset_phases(std::span<ResponsePoint> points, float offset, std::span<const ZeroPoint> zeros) {
    auto zero = zeros.begin();
    for (ResponsePoint& point : points) {
        point.phase += offset;
        for (; zero != zeros.end() && zero->frequency <= point.frequency; ++zero) {
            offset = to_single(offset + zero->jump * pi);
        }
    }
}

// Leaves gains in dB and phases in radians. False if the delays have no point at the reference frequency.
bool normalise(Measurement& m) {
    for (ResponsePoint& point : m.points) {
        if (!m.gains) point.gain = -point.gain;
        if (m.delays) continue;
        if (!m.gains) point.phase = -point.phase;
        if (!m.radians) point.phase = to_single(point.phase * pi / 180);
    }
    if (!m.delays) return true;

    const auto reference = std::ranges::find(m.points, m.reference_frequency, &ResponsePoint::frequency);
    if (reference == m.points.end()) return false;
    integrate_delays(m.points, m.delay_factor);
    const float offset = m.reference_phase - reference->phase;
    m.points.erase(m.points.begin());  // it only starts the integration
    offset_phases(m.points, offset, m.zeros);
    return true;
}

// The length of a list, with the mirror image if there is one; a point at frequency 0 is its own image.
template <class Point>
int length_of(const std::vector<Point>& list, bool mirrored) {
    const auto images = mirrored ? std::ssize(list) - std::ranges::count(list, 0.0F, &Point::frequency) : 0;
    return to_int16(static_cast<double>(std::ssize(list) + images));
}

void write_zeros(const Step& step, OutputFile& output, std::vector<ZeroPoint> zeros, float scale,
                 bool mirrored) {
    for (ZeroPoint& zero : zeros) zero.frequency *= scale;
    const auto first_not_positive =
        std::ranges::find_if(zeros, [](ZeroPoint zero) { return zero.frequency <= 0; });
    if (mirrored && first_not_positive != zeros.end() && first_not_positive->frequency < 0) {
        step.fail(Error::negative_frequency);
    }

    output.write(length_of(zeros, mirrored));
    if (mirrored) {
        for (auto zero = zeros.rbegin(); zero != zeros.rend(); ++zero) {
            if (zero->frequency != 0) output.write(-zero->frequency, zero->jump);
        }
    }
    for (const ZeroPoint& zero : zeros) output.write(zero.frequency, zero.jump);
}

void write_points(const Step& step, OutputFile& output, const std::vector<ResponsePoint>& points, float scale,
                  bool mirrored) {
    output.write(length_of(points, mirrored));
    if (mirrored) {
        for (auto point = points.rbegin(); point != points.rend(); ++point) {
            if (point->frequency < 0) step.fail(Error::negative_frequency);
            if (point->frequency > 0) output.write(-point->frequency * scale, point->gain, -point->phase);
        }
    }
    for (const ResponsePoint& point : points) output.write(point.frequency * scale, point.gain, point.phase);
}

}  // namespace

void zfrpc(Step& step) {
    enum Slot { conjugate_extension = 2, scale_factor };

    const bool mirrored = step.flag(conjugate_extension);
    const float scale = step.single(scale_factor);

    HeaderLines parameters;
    if (mirrored) parameters.emplace_back("Conjugate extension: yes");
    parameters.push_back(header_line("Scale factor: ", step.number(scale_factor)));

    Derivation files(step, {.extension = ""}, {.extension = devext, .shown_as_opened = true});
    const std::string second_column = files.write_header(parameters);
    Measurement measurement = read_measurement(step.run, second_column, files.input);
    if (!normalise(measurement)) reject(step.run, Error::reference_frequency_outside, files.input);
    write_zeros(step, files.output, measurement.zeros, scale, mirrored);
    write_points(step, files.output, measurement.points, scale, mirrored);
    files.output.close();
}

}  // namespace vorlan
