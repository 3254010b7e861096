// The N bins of a frequency response. They are numbered from -N/2 up, and a file lists them in the order
// of a transform: bin 0, the positive bins, the negative ones.
#pragma once

#include "engine/design_files.h"

namespace vorlan {

// The bin on a line of the file, counted from 0.
constexpr int bin_on_line(int line, int bins) {
    return line < (bins + 1) / 2 ? line : line - bins;
}

// The parameters that bqfr and frnp share. They say which frequency of the device each bin shows.
struct ResponseRequest {
    explicit ResponseRequest(const Step& step);

    int bins;
    double samples_per_symbol;
    double symbol_rate;
    double dilation;     // of the low-pass to band-pass mapping
    double centre;       // of that mapping; 0 for none
    double translation;  // from real to complex: the frequency that bin 0 shows
    double scale;
    HeaderLines header_lines;
};

class FrequencyGrid {
public:
    // A fault if there is no spacing between the bins.
    explicit FrequencyGrid(const ResponseRequest& request);

    // Where, in bins, the translation puts the frequency 0.
    double origin() const { return origin_; }

    // Whether the band-pass mapping sends the bin to infinity.
    bool is_singular(int bin) const { return centre_ != 0 && to_single(translated(bin)) == 0; }

    // The frequency of the device that any other bin shows.
    double frequency(int bin) const;

private:
    double translated(int bin) const { return spacing_ * bin + translation_; }

    double dilation_, centre_, translation_, spacing_;
    float origin_;
};

}  // namespace vorlan
