/*
 * Works out which device frequency each bin shows. ResponseRequest reads the parameters, both as
 * numbers to calculate with and as header lines, and FrequencyGrid derives the bin spacing from
 * them and maps single bins.
 */
#include "filters/frequency_bins.h"

namespace vorlan {
namespace {

namespace slot {
// Numbering starts at 2 because slots 0 and 1 name the output and the input file.
enum { bins = 2, samples_per_symbol, symbol_rate, dilation, centre, translation, scale };
}

}  // namespace

ResponseRequest::ResponseRequest(const Step& step)
    : bins(step.int16(slot::bins)),
      samples_per_symbol(step.single(slot::samples_per_symbol)),
      symbol_rate(step.single(slot::symbol_rate)),
      dilation(step.single(slot::dilation)),
      centre(step.single(slot::centre)),
      translation(step.single(slot::translation)),
      scale(step.single(slot::scale)),
      header_lines{header_line("Output elements: ", step.number(slot::bins)),
                   header_line("Samples per symbol: ", step.number(slot::samples_per_symbol)),
                   header_line("Symbol rate: ", step.number(slot::symbol_rate)),
                   header_line("LP-BP dilation ratio: ", step.number(slot::dilation)),
                   header_line("LP-BP center frequency: ", step.number(slot::centre)),
                   header_line("Real-to-complex frequency translation: ", step.number(slot::translation)),
                   header_line("Scale factor: ", step.number(slot::scale))} {}

// origin_ is computed from translation_ and spacing_, so it must stay declared after them. With
// scale 1, 8 samples per symbol, symbol rate 1000 and 16 bins the spacing is 500, and a
// translation of 1000 puts the origin at bin -2.
FrequencyGrid::FrequencyGrid(const ResponseRequest& request)
    : dilation_(request.dilation),
      centre_(request.centre),
      translation_(request.translation),
      spacing_(to_single(request.scale * request.samples_per_symbol * request.symbol_rate / request.bins)),
      origin_(to_single(-translation_ / spacing_)) {
    check_arithmetic();
}

double FrequencyGrid::frequency(int bin) const {
    const double x = translated(bin);
    // With centre 100, x = 200 becomes 200 - 10000 / 200 = 150 before dilation. An x of 0 would
    // divide by zero, so is_singular has to be asked first.
    return dilation_ * (centre_ == 0 ? x : x - centre_ * centre_ / x);
}

}  // namespace vorlan
