/*
 * Opens text files and moves lines and numbers through them, turning file errors into logged
 * failures of the run. Opening goes from NamedFile::open through zfopen to the folders; reading
 * numbers skips comment lines, then cuts one field after another off the front of the line. Reader
 * and writer calls here pass through guarded(), which ties a failure to the file's name.
 */
#include "engine/text_files.h"

#include <algorithm>

namespace vorlan {
namespace {

// Only a file that is not there sends the search on: another of the same name must never stand in for
// one that merely cannot be read.
std::unique_ptr<File> open_in_either_folder(Run& run, std::string_view name, OpenMode mode) {
    try {
        return run.folder.open(name, mode);
    } catch (const FileError& error) {
        if (mode != OpenMode::read || !error.file_missing()) throw;
        return run.apppath.open(name, mode);
    }
}

}  // namespace

std::unique_ptr<File> zfopen(Run& run, std::string_view name, OpenMode mode) {
    // Raises a pending arithmetic fault before the file is opened, and so before replace mode can
    // empty an existing one.
    check_arithmetic();
    try {
        return open_in_either_folder(run, name, mode);
    } catch (const FileError&) {
        run.fail(Error::cannot_open, name);
    }
}

void require_different_files(Run& run, std::string_view output, std::string_view input) {
    if (run.folder.same_file(output, input)) run.fail(Error::output_is_input);
}

// A file that cannot be opened gets both entries: zfopen's, and that of any failure.
std::unique_ptr<File> NamedFile::open(OpenMode mode) const {
    try {
        return zfopen(run_, name_, mode);
    } catch (const Failure&) {
        fail();
    }
}

Sample InputFile::read_sample() {
    Sample sample;
    read(sample.re, sample.im);
    return sample;
}

int InputFile::read_count() {
    std::int16_t count = 0;
    read(count);
    // Even a count of 0 fails when nothing follows it.
    if (at_end()) fail();
    return count;
}

std::string InputFile::read_text() {
    const std::string line = guarded([&] { return reader_.read_line(); }).value_or("");
    if (trim(line).empty()) fail();
    return std::string(trim(line));
}

bool InputFile::at_end() {
    return guarded([&] { return reader_.at_end(); });
}

std::string InputFile::next_number_line() {
    while (true) {
        std::string line = guarded([&] { return reader_.read_line(); }).value_or("");
        if (!is_comment(line)) return line;
    }
}

// A field runs to the next blank or tab; a comma alone separates nothing.
std::optional<double> InputFile::take_number(std::string_view& rest) const {
    // With only blanks left the search returns npos; min cuts that down to the size, so that rest
    // becomes empty.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (rest.empty()) return std::nullopt;

    const std::string_view field = rest.substr(0, rest.find_first_of(" \t"));
    rest.remove_prefix(field.size());
    try {
        return leading_number(field);
    } catch (const Fault&) {
        fail();
    }
}

// Without a field the value keeps what it had. try_read stops there, though the values before it
// are already set.
bool InputFile::take_field(std::string_view& rest, float& value) const {
    const std::optional<double> number = take_number(rest);
    if (!number) return false;
    if (!fits_single(*number)) fail();
    value = to_single(*number);
    return true;
}

bool InputFile::take_field(std::string_view& rest, std::int16_t& value) const {
    const std::optional<double> number = take_number(rest);
    if (!number) return false;
    if (!fits_int16(*number)) fail();
    value = static_cast<std::int16_t>(to_int16(*number));
    return true;
}

OutputFile::OutputFile(Run& run, std::string_view name, OpenMode mode)
    : NamedFile(run, name), writer_(guarded([&] { return TextWriter(open(mode)); })) {}

void OutputFile::add_field(std::string& line, std::string_view number) {
    constexpr std::size_t zone = 14;
    // Pads to the next multiple of 14: a length of 4 becomes 14, and 14 stays. The blank after
    // each number counts, so one of 14 characters makes 15 and sends the next field to offset 28.
    line.resize((line.size() + zone - 1) / zone * zone, ' ');
    line.append(number).append(" ");
}

void OutputFile::write_line(std::string_view line) {
    check_arithmetic();
    guarded([&] { writer_.write_line(line); });
}

void OutputFile::close() {
    guarded([&] { writer_.close(); });
}

}  // namespace vorlan
