// Waveforms and spectra: pltd, prtd, plfd and prfd. A spectrum arrives transformed, in FFT order.
#include <algorithm>
#include <cmath>

#include "plots/curves.h"
#include "plots/plots.h"
#include "plots/xprint.h"

namespace vorlan {
namespace {

// Turns a block of samples into one or two curves over time or frequency, and prints or draws
// them. derive_curves chooses the bins to show, computes the wanted quantities through Bins and
// leaves them in scratch rows, the first in re and the second in im. zplottnf then either hands
// the rows to the table printer, or settles the vertical range, clips the rows to it if it was
// given, and draws them. Bins are numbered from zero or, for a two-sided spectrum, from a negative
// bin upwards.
constexpr Keyword<CurveFormat> formats[] = {
    {"real", {Quantity::real}},
    {"imag", {Quantity::imaginary}},
    {"rect", {Quantity::real, Quantity::imaginary}},
    {"mag", {Quantity::magnitude}},
    {"dbmag", {Quantity::db_magnitude}},
    {"phase", {Quantity::phase}},
    {"polar", {Quantity::magnitude, Quantity::phase}},
    {"dbpolar", {Quantity::db_magnitude, Quantity::phase}},
    {"delay", {Quantity::delay}},
    {"magdly", {Quantity::magnitude, Quantity::delay}},
    {"dbdelay", {Quantity::db_magnitude, Quantity::delay}},
    {"spec", {Quantity::power}},
    {"dbspec", {Quantity::db_power}},
};

Heading heading_of(Quantity quantity) {
    switch (quantity) {
        case Quantity::real: return {"real", "component"};
        case Quantity::imaginary: return {"imaginary", "component"};
        case Quantity::magnitude: return {"magnitude", ""};
        case Quantity::db_magnitude: return {"magnitude", "(dB)"};
        case Quantity::phase: return {"phase", "(degrees)"};
        case Quantity::delay: return {"delay", "(approx.)"};
        case Quantity::power: return {"spectrum", ""};
        case Quantity::db_power: return {"spectrum", "(dB)"};
    }
    return {};
}

// The rate is the number of bins per unit of x: at a rate of 1000 and an origin of 0, bin 10 lies
// at 0.01. read_time and read_frequency refuse a rate that is not positive.
float x_of(double bin, const PlotSpec& spec) {
    return to_single(bin / spec.srate + spec.xorigin);
}

// A limit between two bins loses its fraction. One that is a bin's own x must not: in single precision,
// 0.01 at a rate of 1000 lies a hair below bin 10.
int bin_at(float limit, const PlotSpec& spec) {
    const double position = (double{limit} - spec.xorigin) * spec.srate;
    const double nearest = std::nearbyint(position);
    // At a rate of 1000 the limit 0.0107 is at position 10.7; the nearest bin, 11, has another x,
    // so the position is cut to 10. Cutting goes towards zero, so -2.5 becomes -2.
    return to_int16(x_of(nearest, spec) == limit ? nearest : std::trunc(position));
}

// Both ends are included, so the span is one step short of the number of points: bins 0 to 7 at a
// rate of 4 are 8 points spanning 1.75.
Stretch bins_between(int first, int last, const PlotSpec& spec) {
    return {first, last, x_of(first, spec), to_single((last - first) / double{spec.srate})};
}

Stretch bins_within_limits(const PlotSpec& spec) {
    // The x values stay the limits as given, even where bin_at dropped a fraction, so the axis
    // does not shift to the nearest bin.
    return {bin_at(spec.xmin, spec), bin_at(spec.xmax, spec), spec.xmin, spec.xmax - spec.xmin};
}

// The values of a block at the bins that are shown. Negative bins lie in its upper half.
class Bins {
public:
    Bins(std::span<const Sample> block, const Stretch& shown, const PlotSpec& spec)
        : block_(block), shown_(shown), spec_(spec) {}

    float value(Quantity quantity, int bin) const {
        switch (quantity) {
            case Quantity::real: return at(bin).re;
            case Quantity::imaginary: return at(bin).im;
            case Quantity::magnitude: return magnitude(at(bin));
            case Quantity::db_magnitude: return amplitude_in_db(magnitude(at(bin)));
            case Quantity::phase: return phase_in_degrees(at(bin));
            case Quantity::delay: return group_delay(bin);
            case Quantity::power: return power(bin);
            case Quantity::db_power: return to_single(10.0 * zlog10(power(bin)));
        }
        return 0;
    }

private:
    // In a block of 8, bin -1 is element 7 and bin -4 is element 4.
    Sample at(int bin) const { return block_[bin < 0 ? bin + std::ssize(block_) : bin]; }

    // -1/(2 pi) times the slope of the phase, taken as Im(conj(z) dz) / |z|² so that it needs no unwrapping.
    // The difference dz spans two bins, but only one at either end.
    float group_delay(int bin) const {
        const Sample z = at(bin);
        // A zero sample has no phase, and the division by its squared magnitude below would fail.
        if (z == Sample{}) return 0;

        // Since derive_curves insists on two shown bins, the two ends differ and their distance
        // can be divided by.
        const int before = std::max(bin - 1, shown_.first), after = std::min(bin + 1, shown_.last);
        const double change_re = double{at(after).re} - at(before).re;
        const double change_im = double{at(after).im} - at(before).im;
        // The constant already allows for a difference over two bins, so the last factor is 1
        // inside and 2 at an end, where dz spans one bin. A phase falling by 0.1 radian per bin at
        // a rate of 1 gives a delay of about 0.016.
        const double factor = to_single(-spec_.srate / (4 * pi)) * (2.0 / (after - before));
        return to_single(factor * (z.re * change_im - z.im * change_re) / squared_magnitude(z));
    }

    // The mean over the neighbouring bins, as far as they are shown.
    float power(int bin) const {
        // With smooth 1 an inner bin is averaged over three bins and the first over two. The
        // divisor is the number of bins really summed, so the ends are not pulled down.
        const int from = std::max(bin - spec_.smooth, shown_.first);
        const int to = std::min(bin + spec_.smooth, shown_.last);
        double sum = 0;
        for (int k = from; k <= to; ++k) {
            const double re = at(k).re, im = at(k).im;
            // The sum is rounded to single precision after every bin, so adding in another order
            // or rounding just once can change the last digits.
            sum = to_single(sum + re * re + im * im);
        }
        return to_single(sum / (to - from + 1));
    }

    std::span<const Sample> block_;
    // Held by reference: the stretch and the request must outlive this object, as they do in
    // derive_curves.
    const Stretch& shown_;
    const PlotSpec& spec_;
};

// The points shrink to the limits but never reach past the data; the axis always spans the limits.
Curves derive_curves(Step& step, const PlotSpec& spec) {
    const std::span<const Sample> block = step.input();
    const int length = static_cast<int>(block.size());
    // A two-sided block of 8 runs from -4 to 3, and one of 7 from -3 to 3. Waveforms keep the
    // fside of 1 set by zprmplt and so start at bin 0.
    const int lowest = spec.fside == 1 ? 0 : -(length / 2), highest = lowest + length - 1;

    const Stretch axis = spec.auto_scale() ? bins_between(lowest, highest, spec) : bins_within_limits(spec);
    const int first = std::max(lowest, axis.first), last = std::min(highest, axis.last);
    // Limits beside the data end here too: bins 20 to 30 of a block of 16 give first 20 and last
    // 15. Later divisions by the number of steps rely on this test.
    if (last <= first) step.fail(Error::bad_length);

    const CurveFormat format = display_format(step, spec, formats);
    const Stretch shown = bins_between(first, last, spec);
    // The results need rows apart from the block, because delay and power still read a bin after
    // its own result has been written.
    const std::span<Sample> rows = scratch_rows(step, shown.count());
    const Bins bins(block, shown, spec);
    for (int bin = first; bin <= last; ++bin) {
        rows[bin - first].re = bins.value(format.first, bin);
        if (format.second) rows[bin - first].im = bins.value(*format.second, bin);
    }
    return {format, shown, axis, rows};
}

// Real and imaginary parts are in the same unit and share an axis. Any other second curve is left
// out of the range and the clipping.
bool second_shares_scale(const Curves& curves) {
    return curves.format.second == Quantity::imaginary;
}

Range range_of(const Curves& curves) {
    if (curves.format.first == Quantity::phase) return {-180, 180};
    const Range range = Range::of(curves.rows, &Sample::re);
    return second_shares_scale(curves) ? range.joined_with(Range::of(curves.rows, &Sample::im)) : range;
}

// Changes the rows in place, through the span that the constant Curves holds. std::clamp requires
// low not to exceed high, so the range must be checked for reversal first.
void clip(const Curves& curves, Range range) {
    for (Sample& row : curves.rows) {
        row.re = std::clamp(row.re, range.low, range.high);
        if (second_shares_scale(curves)) row.im = std::clamp(row.im, range.low, range.high);
    }
}

Table table_of(const Curves& curves, std::string caption, std::string_view x_name) {
    Table table{.caption = std::move(caption),
                .headings = {{x_name, "(units)"}, heading_of(curves.format.first)},
                .x_start = curves.shown.x_start,
                .x_step = to_single(double{curves.shown.x_span} / (curves.shown.count() - 1)),
                .rows = curves.rows};
    if (curves.format.second) table.headings.push_back(heading_of(*curves.format.second));
    return table;
}

}  // namespace

void zplottnf(Step& step, const PlotSpec& spec) {
    const bool in_time = spec.plotkind == PlotKind::time;
    std::string caption = in_time ? "Time Waveform" : "Frequency Spectrum";
    if (takes_long_caption(spec)) caption = long_caption(step.run, caption);

    const Curves curves = derive_curves(step, spec);
    // Printing leaves before the vertical range is settled, so a table shows the values unclipped.
    if (spec.prints())
        return zprint(step.run, spec, table_of(curves, caption, in_time ? "time" : "frequency"));

    const Range range = spec.auto_scale() ? range_of(curves) : Range{spec.ymin, spec.ymax};
    if (range.reversed()) step.fail(Error::limits_reversed);
    if (!spec.auto_scale()) clip(curves, range);
    draw_curves(step.run, spec, caption, curves, range.opened());
}

}  // namespace vorlan
