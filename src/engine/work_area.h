#pragma once

#include <span>
#include <vector>

#include "engine/records.h"

namespace vorlan {

// The rows of samples on which commands work. Rows from 0 up form two halves, one for a command's input
// and one for its output; the negative rows belong to the state store.
class WorkArea {
public:
    explicit WorkArea(int working_rows = 8192, int state_rows = 2047)
        : maxarray_(working_rows), arow0_(-state_rows), rows_(state_rows + working_rows) {}

    int maxarray() const { return maxarray_; }  // the number of working rows
    int arow0() const { return arow0_; }        // the lowest row
    int half() const { return maxarray_ / 2; }  // the length of the longest array

    // The first row of the half that does not hold this array.
    int opposite(const ArraySpec& array) const { return array.first == 0 ? half() : 0; }

    std::span<Sample> rows(int first, int count) {
        if (first < arow0_ || count < 0 || count > maxarray_ - first) fault("rows outside the work area");
        return std::span(rows_).subspan(first - arow0_, count);
    }
    std::span<Sample> rows(const ArraySpec& array) { return rows(array.first, array.elements); }

private:
    int maxarray_;
    int arow0_;
    std::vector<Sample> rows_;
};

}  // namespace vorlan
