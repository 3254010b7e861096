// The frequency response of a measured device, interpolated from the table that frpc makes.
#include <cstdint>
#include <vector>

#include "filters/characteristic.h"
#include "filters/commands.h"
#include "filters/frequency_bins.h"

namespace vorlan {
namespace {

Characteristic read_table(const Step& step, const Source& source) {
    InputFile& table = source.file;

    if (source.count() < 0) table.fail();
    std::vector<ZeroPoint> zeros(source.count());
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

    constexpr Derivation names = {.from = {.extension = devext, .shown_as_opened = true},
                                  .to = {.extension = prmext, .shown_as_opened = true}};
    derive_file(step, names, request.header_lines, [&](const Source& source, OutputFile& output) {
        BinValues values(step.run, request.bins);
        const Characteristic device = read_table(step, source);
        const FrequencyGrid grid(request);

        for (int bin = grid.lowest_bin(); bin <= grid.highest_bin(); ++bin) {
            // A translation drops the negative frequencies.
            const bool empty = (request.translation > 0 && bin < grid.origin()) || grid.is_singular(bin);
            values.put(bin, empty ? Sample{} : device.at(to_single(grid.frequency(bin))));
        }
        for (int line = 0; line < request.bins; ++line) output.write(values.on_line(line));
    });
}

}  // namespace vorlan
