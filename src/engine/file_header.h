// The comment header with which every parameter and device file records how it was made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text_files.h"

namespace vorlan {

using HeaderLines = std::vector<std::string>;

struct FileHeader {
    std::string_view outname;  // the file's own name, shown as given
    std::string_view inname;   // the name of the file that it is made from, or blank
    HeaderLines parameters;    // one line each, as header_line() makes them
};

std::string header_line(std::string_view label, double value);
std::string header_line(std::string_view label, const Name& text);

void zwrthdr(Run& run, OutputFile& output, const FileHeader& header);

// Also copies the leading comments of the input, so that a file carries its whole history, and returns
// the first line after them.
std::string zwrthdr(Run& run, OutputFile& output, const FileHeader& header, InputFile& input);

}  // namespace vorlan
