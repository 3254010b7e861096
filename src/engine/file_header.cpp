/*
 * Writes the comment lines at the top of an output: names, list, time, command and parameters,
 * then the leading comments of the input, if there is one. Both forms of zwrthdr() go through
 * write_header(). It leaves the input just behind its first data line and hands that line back,
 * since the caller could not read it again without a seek.
 */
#include "engine/file_header.h"

#include "engine/xerror.h"

namespace vorlan {
namespace {

void write_own_lines(const Run& run, TextWriter& output, const FileHeader& header) {
    const auto comment = [&](const auto&... pieces) {
        output.write_line(concat(blanks(10), "'", pieces...));
    };

    comment(" Output File: ", header.outname);
    if (!trim_right(header.inname).empty()) comment(" Input File: ", header.inname);
    comment(" Command List: ", to_lower(run.listname));
    comment(" ", run.clock().file_stamp());
    comment("Command Name: ", run.thiscommand.nameabbrev.trimmed());
    for (const std::string& line : header.parameters) output.write_line(concat(blanks(15), "'", line));
    comment();
}

// The line that ends the comments is returned but not written. An input that ends before such a
// line counts as a file error.
std::string copy_comments(TextReader& input, TextWriter& output) {
    while (true) {
        const std::optional<std::string> line = input.read_line();
        if (!line) throw FileError(std::errc::no_message_available);
        if (!is_comment(*line)) return *line;
        output.write_line(*line);
    }
}

std::string write_header(Run& run, OutputFile& output, const FileHeader& header, InputFile* input) {
    check_arithmetic();
    try {
        write_own_lines(run, output.lines(), header);
        std::string first_data_line = input ? copy_comments(input->lines(), output.lines()) : "";
        // Flushed inside the try block, so that a write error that shows only now is still
        // reported under the output's name.
        output.lines().flush();
        return first_data_line;
    } catch (const FileError&) {
        zerror(run, Error::file_failed, header.outname);
        output.fail();
    }
}

}  // namespace

std::string header_line(std::string_view label, double value) {
    return concat(label, number_text(value), " ");
}

std::string header_line(std::string_view label, const Name& text) {
    return concat(label, text.stored());
}

void zwrthdr(Run& run, OutputFile& output, const FileHeader& header) {
    write_header(run, output, header, nullptr);
}

std::string zwrthdr(Run& run, OutputFile& output, const FileHeader& header, InputFile& input) {
    return write_header(run, output, header, &input);
}

}  // namespace vorlan
