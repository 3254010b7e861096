// The kernel of iir: a cascade of complex biquads in direct form I.
#pragma once

#include <span>

#include "engine/records.h"

namespace vorlan {

// A view of rows that hold a whole cascade: the history of its input, and then for each section the
// coefficients and the history of its output, which is the next section's input.
class Cascade {
public:
    using Coefficients = std::span<Sample, 5>;  // b0, b1, b2, a1, a2
    using History = std::span<Sample, 3>;       // the newest sample first

    static constexpr int rows_for(int sections) { return history_rows + sections * section_rows; }

    explicit Cascade(std::span<Sample> rows) : rows_(rows) {}

    int sections() const { return static_cast<int>(rows_.size()) / section_rows; }
    Coefficients coefficients(int section) const {
        return rows_.subspan(rows_for(section)).first<Coefficients::extent>();
    }

    // Node 0 is the input of the cascade, node s + 1 the output of section s.
    History history(int node) const { return rows_.first(rows_for(node)).last<History::extent>(); }
    void clear_history() const;

private:
    static constexpr int history_rows = History::extent;
    static constexpr int section_rows = Coefficients::extent + History::extent;

    std::span<Sample> rows_;
};

// Each section sums b0·x(n) + b1·x(n-1) + b2·x(n-2) - a1·y(n-1) - a2·y(n-2) in this order, by
// add_product(). A cascade without sections gives zeros. `out` is as long as `in`.
void iir_filter(Cascade cascade, std::span<const Sample> in, std::span<Sample> out);

}  // namespace vorlan
