// From the parameters of the ten plot and print commands to the plot request.
#include <algorithm>
#include <cmath>

#include "plots/plots.h"

namespace vorlan {
namespace {

// Translates the numbered parameter slots of a command into the fields of the plot request shared
// by the plot and print code. zprmplt checks that a plot is allowed here, sets up the scratch
// slot, resets the fields that only spectra set, and passes on to the reader for the kind of plot.
// Each reader names its slots in an enum, with a second one where the print command numbers them
// differently. The command must be stored in the request before a reader runs, because prints()
// decides which layout applies.
std::string word(const Step& step, int slot, std::size_t letters = std::string::npos) {
    return to_lower(step.text(slot).stored().substr(0, letters));
}

// Each of these reads two neighbouring slots.

void read_x_limits(const Step& step, int slot, PlotSpec& spec) {
    spec.xmin = step.single(slot);
    spec.xmax = step.single(slot + 1);
}

void read_y_limits(const Step& step, int slot, PlotSpec& spec) {
    spec.ymin = step.single(slot);
    spec.ymax = step.single(slot + 1);
}

void read_sampling(const Step& step, int slot, PlotSpec& spec) {
    spec.srate = step.single(slot);
    spec.xorigin = step.single(slot + 1);
}

void read_destination(const Step& step, int slot, PlotSpec& spec) {
    spec.prtdest = word(step, slot);
    spec.prtfile = step.file_name(slot + 1, ".PRT");
}

void read_time(const Step& step, PlotSpec& spec) {
    // Unnumbered slots follow the one before, and gaps leave room for pairs: sampling is 2 and 3,
    // x_limits 5 and 6. When printing, 7 and 8 hold the destination and file instead of the y
    // limits.
    enum Slot { format = 1, sampling, scale = 4, x_limits, y_limits = 7, window = 9, options };
    enum PrintSlot { destination = 7 };
    constexpr FixedText<8> formats[] = {"polar", "mag", "phase", "rect", "real", "imag"};

    spec.plotfmt = word(step, format);
    // zplottnf uses one list of formats for waveforms and spectra, so those meant for spectra,
    // such as delay, have to be refused here.
    if (std::ranges::count(formats, spec.plotfmt) == 0) step.fail(Error::bad_option);
    read_sampling(step, sampling, spec);
    spec.xscale = word(step, scale);
    read_x_limits(step, x_limits, spec);
    if (spec.prints()) {
        read_destination(step, destination, spec);
    } else {
        read_y_limits(step, y_limits, spec);
        spec.window = step.int16(window);
        spec.options = word(step, options);
    }
    // x_of divides by the rate, and a negative one would reverse the axis.
    if (spec.srate <= 0) step.fail(Error::value_out_of_range);
}

void read_frequency(const Step& step, PlotSpec& spec) {
    // The x limits take slots 6 and 7. After them a plot has its y limits in 8 and 9 and smooth in
    // 10, while a print has smooth in 8 and the destination from 9.
    enum Slot { format = 1, sampling, side = 4, scale, x_limits, y_limits = 8, smooth = 10, window, options };
    enum PrintSlot { printed_smooth = 8, destination };

    spec.plotfmt = word(step, format);
    read_sampling(step, sampling, spec);
    spec.fside = step.int16(side);
    spec.xscale = word(step, scale);
    read_x_limits(step, x_limits, spec);
    if (spec.prints()) {
        // The sign is dropped, so -3 smooths like 3. Bins::power needs this, as a negative reach
        // would leave it no bins to average.
        spec.smooth = to_int16(std::abs(step.number(printed_smooth)));
        read_destination(step, destination, spec);
    } else {
        read_y_limits(step, y_limits, spec);
        spec.smooth = to_int16(std::abs(step.number(smooth)));
        spec.window = step.int16(window);
        spec.options = word(step, options);
    }
    if (spec.srate <= 0) step.fail(Error::value_out_of_range);
}

void read_eye(const Step& step, PlotSpec& spec) {
    enum Slot { format = 1, window, samples_per_symbol };

    spec.plotfmt = word(step, format);
    spec.window = step.int16(window);
    // For this kind of plot srate holds the samples per symbol, which zploteye turns into a whole
    // number.
    spec.srate = step.single(samples_per_symbol);
    if (spec.srate <= 0) step.fail(Error::eye_too_short);
}

void read_iq(const Step& step, PlotSpec& spec) {
    enum Slot { scale = 1, x_limits, y_limits = 4, window = 6, link, grid };

    spec.xscale = word(step, scale);
    read_x_limits(step, x_limits, spec);
    read_y_limits(step, y_limits, spec);
    spec.window = step.int16(window);
    // Each choice adds one letter, so both together give "lg"; zplotiq looks for the letters
    // separately.
    spec.options = concat(step.keyword(link).contains("link") ? "l" : "",
                          step.keyword(grid).contains("grid") ? "g" : "");
}

void read_error_rate(const Step& step, PlotSpec& spec) {
    enum Slot { scale = 1, x_limits, curve_type = 4, axis_type, window, new_frame };
    enum PrintSlot { destination = 6 };

    spec.xscale = word(step, scale);
    read_x_limits(step, x_limits, spec);
    if (spec.prints()) {
        // The meaning of options depends on the command: a print stores the first letters of two
        // words, a plot stores "new" or "over".
        spec.options = word(step, curve_type, 1) + word(step, axis_type, 1);
        read_destination(step, destination, spec);
    } else {
        spec.window = step.int16(window);
        spec.options = step.flag(new_frame) ? "new" : "over";
    }
}

// The slots between the format and the scale describe the bins; zplothst reads them itself.
void read_histogram(const Step& step, PlotSpec& spec) {
    // Slots 2 to 7 are those named by the enum in zplothst, from restart to end_bins, so the two
    // enums have to be changed together.
    enum Slot { format = 1, scale = 8, count_axis, x_limits, top = 12, window, minor_lines };
    enum PrintSlot { listed_limits = 9, destination = 11 };

    spec.plotfmt = word(step, format);
    spec.xscale = word(step, scale);
    if (spec.prints()) {
        read_x_limits(step, listed_limits, spec);
        read_destination(step, destination, spec);
    } else {
        read_x_limits(step, x_limits, spec);
        spec.ymax = step.single(top);
        spec.window = step.int16(window);
        spec.options = word(step, count_axis, 2) + word(step, minor_lines, 2);
    }
}

}  // namespace

bool zprmplt(Step& step, PlotCommand plotcmd, PlotKind plotkind) {
    Run& run = step.run;
    if (!run.blockmode) step.fail(Error::plot_in_serial_section);

    // The slot of the second input describes the scratch rows.
    const ArraySpec& input = run.arrayid[run.bound.in1];
    // The two input slots are 0 and 1, so this picks the one that the input does not use and
    // leaves the input's own description untouched.
    run.bound.in2 = 1 - run.bound.in1;
    run.arrayid[run.bound.in2].first = run.a.opposite(input);
    // An empty input ends here, before any parameter is read or the request changed; false tells
    // the caller that no request was made.
    if (input.elements <= 0) return false;

    // The request lives in the run and is not cleared, so a field that a reader does not set keeps
    // its earlier value. Hence fside and smooth, which only read_frequency sets, are reset for
    // every command.
    PlotSpec& spec = run.plotspec;
    spec.plotcmd = plotcmd;
    spec.plotkind = plotkind;
    spec.fside = 1;
    spec.smooth = 0;
    switch (plotkind) {
        case PlotKind::time: read_time(step, spec); break;
        case PlotKind::frequency: read_frequency(step, spec); break;
        case PlotKind::eye: read_eye(step, spec); break;
        case PlotKind::iq: read_iq(step, spec); break;
        case PlotKind::error_rate: read_error_rate(step, spec); break;
        case PlotKind::histogram: read_histogram(step, spec); break;
    }
    return true;
}

}  // namespace vorlan
