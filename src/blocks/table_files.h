// What nlcd, salh and spln share: each reads a data file and writes a file for nlfn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/step.h"
#include "engine/text_files.h"

namespace vorlan {

// A line of a data file or of a table: an input level and the device's two responses to it.
struct TablePoint {
    float x = 0;
    float i = 0;
    float q = 0;
};

// Opens the data file that slot 1 names and then, unless it is the same, the table that slot 0 names.
class TableFiles {
public:
    explicit TableFiles(const Step& step, std::string_view data_extension = prmext);

    // Writes the table's header, which ends with the data file's leading comments, and returns the first
    // line after those. The data file is read on from there.
    std::string write_header(std::vector<std::string> parameters = {});

    // The same for a data file that begins with the number of its points; returns that number.
    std::int32_t write_header_and_read_count();

    TablePoint read_point();

    InputFile data;
    OutputFile table;

private:
    const Step& step_;
};

}  // namespace vorlan
