// A waveform or a spectrum, ready to be drawn or printed.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/run.h"
#include "plots/quantities.h"

namespace vorlan {

enum class Quantity { real, imaginary, magnitude, db_magnitude, phase, delay, power, db_power };

// What a display format shows.
struct CurveFormat {
    Quantity first;
    std::optional<Quantity> second = std::nullopt;
};

// A stretch of bins, both ends included, and the x values that it stands for.
struct Stretch {
    int first = 0, last = 0;
    float x_start = 0, x_span = 0;

    int count() const { return last - first + 1; }
};

struct Curves {
    CurveFormat format;
    Stretch shown;           // the bins that have a point
    Stretch axis;            // the bins from one end of the x axis to the other
    std::span<Sample> rows;  // a row for each point: the first curve in `re`, the second in `im`
};

// The first curve lies within the range, and so does a second one that shares its scale.
void draw_curves(Run& run, const PlotSpec& spec, std::string_view caption, const Curves& curves, Range range);

}  // namespace vorlan
