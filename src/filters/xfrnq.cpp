// The amplitude spectrum of a root-raised-cosine pulse.
#include <cmath>
#include <cstdlib>

#include "engine/math.h"
#include "filters/commands.h"
#include "filters/frequency_bins.h"

namespace vorlan {

void zfrnq(Step& step) {
    enum Slot { length = 1, samples_per_symbol, rolloff };

    const int bins = step.int16(length);
    const double oversampling = step.single(samples_per_symbol);
    const double alpha = step.single(rolloff);
    if (alpha <= 0 || alpha > 1) step.fail(Error::bad_option);

    // The band edges are in bins. The outer one is rounded up to a whole bin, so that every bin below it
    // keeps its share of the roll-off.
    const double flat = to_single(finite_value(std::sqrt(oversampling)));
    const double flat_edge = to_single((1 - alpha) * bins / (2 * oversampling));
    const int stop_edge = to_int16(std::ceil(to_single((1 + alpha) * bins / (2 * oversampling))));
    const auto amplitude = [&](int bin) -> double {
        if (bin < flat_edge) return flat;
        if (bin >= stop_edge) return 0;
        return flat * std::cos((2 * bin * oversampling / bins - 1 + alpha) * pi / (4 * alpha));
    };

    const HeaderLines parameters = {header_line("Output elements: ", step.number(length)),
                                    header_line("Samples per symbol: ", step.number(samples_per_symbol)),
                                    header_line("Rolloff factor: ", step.number(rolloff))};
    OutputFile output = begin_design(step, prmext, parameters);
    for (int line = 0; line < bins; ++line) {
        output.write(Sample{to_single(amplitude(std::abs(bin_on_line(line, bins))))});
    }
    output.close();
}

}  // namespace vorlan
