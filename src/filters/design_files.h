// The frame of every design command: open the files, write the header, let the command write its numbers,
// close. Slot 0 names the output and slot 1 the input.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_header.h"
#include "engine/step.h"

namespace vorlan {

inline constexpr std::string_view devext = ".DEV";  // the default extension of device files

using HeaderLines = std::vector<std::string>;

// Makes a file from the command's parameters alone.
void design_file(Step& step, std::string_view extension, const HeaderLines& parameters,
                 const std::function<void(OutputFile&)>& write_numbers);

// How a parameter names a file.
struct FileNaming {
    std::string_view extension;
    bool shown_as_opened = false;  // in the header; otherwise that shows the parameter as it stands
};

struct Derivation {
    FileNaming from;
    FileNaming to;
};

// An input whose leading comments have gone into the header of the output.
struct Source {
    InputFile& file;
    std::string first_line;  // the line after those comments, which has been read with them

    // That line, as the number of the items to come.
    int count() const { return to_int16(leading_number(first_line)); }
};

// Makes a file from another, which it never overwrites.
void derive_file(Step& step, const Derivation& names, const HeaderLines& parameters,
                 const std::function<void(const Source&, OutputFile&)>& write_numbers);

}  // namespace vorlan
