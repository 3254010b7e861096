// Histograms: plhs and prhs. The counts add up over the executions of a command.
#include <algorithm>
#include <vector>

#include "platform/number_text.h"
#include "plots/histogram.h"
#include "plots/plots.h"
#include "plots/xprint.h"

namespace vorlan {
namespace {

// Sorts one real quantity of each input sample into equal bins and shows the counts as a table or
// a drawing. zplothst restores the counters of earlier executions unless told to restart, converts
// the samples, lays out the bins over the range, counts, shows the result and saves the counters
// again. The Histogram works on a view of those counters, so counting changes the very values that
// are saved.
enum Slot { restart = 2, bin_count, range_mode, range_low, range_high, end_bins };

struct CountedValue {
    float (*of)(Sample);
    std::string_view heading;
};

constexpr Keyword<CountedValue> formats[] = {
    {"real", {[](Sample z) { return z.re; }, "real"}},
    {"dbre", {[](Sample z) { return amplitude_in_db(z.re); }, "real (dB)"}},
    {"imag", {[](Sample z) { return z.im; }, "imaginary"}},
    {"dbim", {[](Sample z) { return amplitude_in_db(z.im); }, "imaginary (dB)"}},
    {"mag", {magnitude, "magnitude"}},
    {"dbmag", {[](Sample z) { return amplitude_in_db(magnitude(z)); }, "magnitude (dB)"}},
    {"phase", {phase_in_degrees, "phase (deg)"}},
};

// With the automatic scale an empty slot is shown before the first bin and after the last.
Histogram lay_out_bins(const PlotSpec& spec, std::span<double> counts, Range range) {
    Histogram histogram{counts, range};
    if (counts.empty()) fault("a histogram without bins");
    // A range of 4 in 8 bins gives a width of 0.5. Equal limits give a width of zero, which is
    // refused because the bins could not be told apart.
    histogram.bin_width = to_single(range.span() / histogram.bins());
    if (histogram.bin_width == 0) fault("bins without width");

    histogram.first_shown = spec.auto_scale() ? -1 : to_int16(histogram.bin_of(spec.xmin));
    histogram.last_shown = spec.auto_scale() ? histogram.bins() : to_int16(histogram.bin_of(spec.xmax));
    return histogram;
}

// Clamping finds the nearest existing bin, and a bin that clamping changes is an outlier. With 10
// bins, bin 12 becomes 9 and is counted there if outliers go to the end bins; otherwise it is left
// out.
void count(const Histogram& histogram, std::span<const float> values, bool outliers_in_end_bins) {
    for (const float value : values) {
        const double bin = finite_value(histogram.bin_of(value));
        const double nearest = std::clamp(bin, 0.0, histogram.bins() - 1.0);
        if (bin == nearest || outliers_in_end_bins) ++histogram.counts[static_cast<std::size_t>(nearest)];
    }
}

Table table_of(Step& step, const Histogram& histogram, std::string_view heading, double processed) {
    // The table has no rows for the empty slots beside the bins: with 10 bins, shown slots -1 to
    // 10 become first 0 and end 10, where end is exclusive. Limits that miss the bins give no
    // rows.
    const int first = std::max(histogram.first_shown, 0);
    const int end = std::min(histogram.last_shown + 1, histogram.bins());
    const std::span<Sample> rows = scratch_rows(step, std::max(end - first, 0));

    // What remains after the listed bins are subtracted includes both the outliers left out by
    // count and the samples in bins outside the shown limits.
    double unlisted = processed;
    for (int bin = first; bin < end; ++bin) {
        rows[bin - first] = {histogram.lower_edge(bin), to_single(histogram.counts[bin])};
        unlisted -= histogram.counts[bin];
    }

    return {.caption = long_caption(step.run, "Histogram"),
            .summary = {"Quantizer upper limit on input, x(max): " + bare_number_text(histogram.range.high),
                        "Quantizer lower limit on input, x(min): " + bare_number_text(histogram.range.low),
                        "Number of quantizer bins (L): " + number_text(step.number(bin_count)) + " ",
                        "[x(max) - x(min)] / L: " + bare_number_text(histogram.bin_width),
                        "Total input elements processed: " + bare_number_text(processed),
                        "Number of elements not counted: " + bare_number_text(unlisted)},
            .headings = {{"bin", "index"}, {"quantized", heading}, {"bin", "count"}},
            .x_start = to_single(first),
            .rows = rows};
}

}  // namespace

void zplothst(Step& step, const PlotSpec& spec) {
    const int bins = step.int16(bin_count);
    const bool outliers_in_end_bins = step.int16(end_bins) == 1;
    // Checked before the size is used, since the vector below needs one element more than there
    // are bins.
    if (bins < 0) step.fail(Error::state_size);

    // The counter after those of the bins counts every sample.
    std::vector<double> counters(bins + 1);
    if (!step.flag(restart)) step.restore_values(counters);
    counters.back() += static_cast<double>(step.input().size());

    const CountedValue counted = display_format(step, spec, formats);
    std::vector<float> values(step.input().size());
    std::ranges::transform(step.input(), values.begin(), counted.of);

    // The automatic range comes from the converted values, so for a format in dB the limits are in
    // dB too. It covers the samples of this execution, not those behind the restored counts.
    const Range range = step.keyword(range_mode) == "auto"
                            ? Range::of(values, std::identity())
                            : Range{step.single(range_low), step.single(range_high)};
    // The view leaves out the last counter, so the total of samples cannot be taken for a bin.
    const Histogram histogram = lay_out_bins(spec, std::span(counters).first(bins), range);
    count(histogram, values, outliers_in_end_bins);

    if (spec.prints()) {
        zprint(step.run, spec, table_of(step, histogram, counted.heading, counters.back()));
    } else {
        draw_histogram(step, spec, takes_long_caption(spec) ? long_caption(step.run, "Histogram") : "",
                       histogram);
    }
    step.save_values(counters);
}

}  // namespace vorlan
