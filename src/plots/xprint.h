// Tables of two or three columns, printed to the screen, the printer or a file.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run.h"

namespace vorlan {

struct Heading {
    std::string_view upper, lower;
};

struct Table {
    std::string caption;
    std::vector<std::string> summary = {};  // lines that follow the caption on the first page
    std::vector<Heading> headings;          // one for each column
    bool numbered = false;                  // the first column is shown as a whole number
    float x_start = 0, x_step = 1;          // the first column, a running sum in single precision
    std::span<const Sample> rows;           // the second column in `re`, the third in `im`
};

// Prints the table where the request says; an unknown destination gets nothing. On the screen every page
// waits for the user.
void zprint(Run& run, const PlotSpec& spec, const Table& table);

}  // namespace vorlan
