// A histogram, ready to be drawn or printed.
#pragma once

#include <span>
#include <string_view>

#include "engine/step.h"
#include "plots/quantities.h"

namespace vorlan {

struct Histogram {
    std::span<double> counts;  // one for each bin
    Range range;               // what the bins cover together
    float bin_width = 0;
    int first_shown = 0, last_shown = 0;  // bins, which may lie beyond those that exist

    int bins() const { return static_cast<int>(counts.size()); }
    bool shows(int bin) const { return first_shown <= bin && bin <= last_shown; }
    float lower_edge(int bin) const { return to_single(bin * double{bin_width} + range.low); }
    double bin_of(double value) const { return std::floor((value - range.low) / bin_width); }
};

void draw_histogram(Step& step, const PlotSpec& spec, std::string_view caption, const Histogram& histogram);

}  // namespace vorlan
