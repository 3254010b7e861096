// The uniform quantiser of qund and qunc.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/step.h"

namespace vorlan {

// Cuts a range of inputs into cells of equal width, and gives each cell one of evenly spaced levels.
class Quantiser {
public:
    struct Range {
        double low;
        double high;
    };

    // Where the cell edges lie: on multiples of the cell width, or whole widths below the top of the range.
    enum class Alignment { zero, top };

    Quantiser(Range input, Range output, std::int32_t levels, Alignment alignment);

    double operator()(double x) const {
        if (x <= input_.low) return output_.low;
        if (x >= input_.high) return output_.high;
        return level_step_ * (std::floor(x / cell_width_ - edge_offset_) + base_level_);
    }

private:
    Range input_;
    Range output_;
    double cell_width_;
    double level_step_;
    double edge_offset_;  // in cells
    double base_level_;   // of cell 0, in steps
};

// The quantiser that slots 2 to 7 describe. The step fails for fewer than two levels or an empty range.
Quantiser read_quantiser(const Step& step);

}  // namespace vorlan
