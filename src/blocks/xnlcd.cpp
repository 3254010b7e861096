#include <algorithm>
#include <cmath>
#include <vector>

#include "blocks/commands.h"
#include "blocks/table_point.h"
#include "engine/design_files.h"
#include "engine/math.h"

namespace vorlan {
namespace {

struct Measurement {
    float input_db = 0;
    float output_db = 0;
    float degrees = 0;
};

float radians(double degrees) {
    return to_single(degrees * pi / 180);
}

TablePoint to_point(const Measurement& measured, float gain) {
    return {to_single(amplitude_ratio(measured.input_db)),
            to_single(amplitude_ratio(measured.output_db) * gain), radians(measured.degrees)};
}

// They end with the file, or at the first line that has fewer than three values.
std::vector<Measurement> read_measurements(InputFile& file) {
    std::vector<Measurement> measurements;
    for (Measurement m; file.try_read(m.input_db, m.output_db, m.degrees);) measurements.push_back(m);
    if (measurements.empty()) file.fail();
    return measurements;
}

// The first of those whose input is nearest to a level within the measured range.
Measurement nearest(const Step& step, const std::vector<Measurement>& measurements, float level) {
    if (level < measurements.front().input_db || level > measurements.back().input_db) {
        step.fail(Error::reference_level_outside);
    }
    return std::ranges::min(measurements, {},
                            [&](const Measurement& m) { return std::abs(level - m.input_db); });
}

}  // namespace

// Turns a characteristic measured in decibels and degrees into a "poly" table of amplitudes and radians.
void znlcd(Step& step) {
    enum Slot { no_zero_point = 2, zero_phase, gain_db, absolute, reference_db, gain_variable };

    std::vector<TablePoint> points;
    const TablePoint zero_point = {0, 0, radians(step.number(zero_phase))};
    if (step.int16(no_zero_point) != 1) points.push_back(zero_point);
    const float gain = to_single(amplitude_ratio(step.number(gain_db)));
    const bool normalised = step.int16(absolute) != 1;
    const float level = step.single(reference_db);

    Derivation files(step, {devext}, {prmext});
    const std::vector<Measurement> measurements = read_measurements(files.input);
    const TablePoint unit =
        normalised ? to_point(nearest(step, measurements, level), gain) : TablePoint{1, 1};
    for (const Measurement& measured : measurements) points.push_back(to_point(measured, gain));

    const double device_gain = double{unit.i} / unit.x;
    check_arithmetic();
    step.variable(gain_variable).set(device_gain);

    files.write_header({"Device gain, Y(1,ref) / X(ref): " + number_text(to_single(device_gain))});
    files.output.write(static_cast<int>(points.size()));
    for (const TablePoint& point : points) files.output.write(point.x / unit.x, point.i / unit.i, point.q);
    files.output.close();
}

}  // namespace vorlan
