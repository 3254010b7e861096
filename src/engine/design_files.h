// The files of the commands that design a filter or build a table. Slot 0 names the output and slot 1 the
// input. The command writes its numbers below the header and closes the output.
#pragma once

#include <string>
#include <string_view>

#include "engine/file_header.h"
#include "engine/step.h"

namespace vorlan {

inline constexpr std::string_view devext = ".DEV";  // the default extension of device files

// Opens a file that is made from the command's parameters alone, and writes its header.
OutputFile begin_design(const Step& step, std::string_view extension, const HeaderLines& parameters);

// How a parameter names a file.
struct FileNaming {
    std::string_view extension;
    bool shown_as_opened = false;  // in the header; otherwise that shows the parameter as it stands
};

// One file made from another. The input is opened first, and the output only if it is a different file.
class Derivation {
public:
    Derivation(const Step& step, FileNaming from, FileNaming to);

    // Writes the header, which ends with the input's leading comments, and returns the line after those.
    // The input is read on from there, and the log now names it as its parameter does.
    std::string write_header(const HeaderLines& parameters = {});

    // The same for an input whose first line is the number of the items to come.
    int write_header_and_read_count(const HeaderLines& parameters);

    InputFile input;
    OutputFile output;

private:
    const Step& step_;
    FileNaming from_, to_;
};

}  // namespace vorlan
