// The frequency response of a measured device, interpolated from the table that frpc makes.
#include <cstdint>
#include <vector>

#include "filters/characteristic.h"
#include "filters/commands.h"
#include "filters/frequency_bins.h"

namespace vorlan {
namespace {

Characteristic read_table(const Step& step, int zero_count, InputFile& table) {
    if (zero_count < 0) table.fail();
    std::vector<ZeroPoint> zeros(zero_count);
    for (ZeroPoint& zero : zeros) table.read(zero.frequency, zero.jump);

    std::int16_t count = 0;
    table.read(count);
    if (count < 2) step.fail(Error::bad_table_or_scale);
    std::vector<ResponsePoint> points(count);
    for (ResponsePoint& point : points) table.read(point.frequency, point.gain, point.phase);

    return {zeros, points};
}

}  // namespace

void zfrnp(Step& step) {
    const ResponseRequest request(step);
    if (request.dilation <= 0 || request.centre < 0 || request.translation < 0) step.fail(Error::bad_option);

    Derivation files(step, {.extension = devext, .shown_as_opened = true},
                     {.extension = prmext, .shown_as_opened = true});
    const int zero_count = files.write_header_and_read_count(request.header_lines);
    const Characteristic device = read_table(step, zero_count, files.input);
    const FrequencyGrid grid(request);

    // All values come before the first line, so that a fault leaves no part of a response in the file.
    std::vector<Sample> values;
    for (int line = 0; line < request.bins; ++line) {
        const int bin = bin_on_line(line, request.bins);

        // A translation drops the negative frequencies.
        const bool empty = (request.translation > 0 && bin < grid.origin()) || grid.is_singular(bin);
        values.push_back(empty ? Sample{} : device.at(to_single(grid.frequency(bin))));
    }
    for (const Sample value : values) files.output.write(value);
    files.output.close();
}

}  // namespace vorlan
