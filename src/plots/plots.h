// The two stages of every plot and print command: reading the request, and the routine of its kind.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/step.h"

namespace vorlan {

// Fills the run's plot request from the parameters. False when the input is empty: there is nothing to show.
bool zprmplt(Step& step, PlotCommand plotcmd, PlotKind plotkind);

void zplottnf(Step& step, const PlotSpec& spec);  // a waveform or a spectrum
void zploteye(Step& step, const PlotSpec& spec);  // an eye pattern
void zplotiq(Step& step, const PlotSpec& spec);   // an I/Q diagram
void zplotber(Step& step, const PlotSpec& spec);  // an error-rate curve
void zplothst(Step& step, const PlotSpec& spec);  // a histogram

// The meaning of the request's display format, which must be one of these.
template <class Meaning, std::size_t N>
Meaning display_format(const Step& step, const PlotSpec& spec, const Keyword<Meaning> (&formats)[N]) {
    for (const Keyword<Meaning>& format : formats) {
        if (format.word.trimmed() == spec.plotfmt.trimmed()) return format.meaning;
    }
    step.fail(Error::described, spec.plotfmt.trimmed());
}

// Rows for derived values, in the half of the work area that does not hold the input.
inline std::span<Sample> scratch_rows(Step& step, std::ptrdiff_t count) {
    if (count > step.max_length()) fault("more rows than half the work area");
    return step.run.a.rows(step.run.arrayid[step.run.bound.in2].first, static_cast<int>(count));
}

// The caption that names the running list.
inline std::string long_caption(const Run& run, std::string_view subject) {
    return concat(subject, " - ", to_lower(run.listname));
}

// A quadrant has no room for the list's name.
inline bool takes_long_caption(const PlotSpec& spec) {
    return spec.prints() || spec.window == Desktop::whole_area;
}

}  // namespace vorlan
