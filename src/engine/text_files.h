// The text files that commands read and write: comment lines, and number lines of blank-separated values.
// Whatever fails here is logged, with the file's name, and ends the run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/run.h"
#include "platform/number_text.h"
#include "platform/text_stream.h"

namespace vorlan {

// Opens a file of the working folder; one to be read is looked for in the program's folder too.
std::unique_ptr<File> zfopen(Run& run, std::string_view name, OpenMode mode);

// Fails before the output would empty the very file from which it is to be made.
void require_different_files(Run& run, std::string_view output, std::string_view input);

// What InputFile and OutputFile share: the name under which failures are reported.
class NamedFile {
public:
    [[noreturn]] void fail() const { run_.fail(Error::file_failed, name_); }
    void report_as(std::string_view name) { name_ = name; }

protected:
    NamedFile(Run& run, std::string_view name) : run_(run), name_(name) {}

    std::unique_ptr<File> open(OpenMode mode) const;

    template <class Action>
    auto guarded(Action action) const {
        try {
            return action();
        } catch (const FileError&) {
            fail();
        }
    }

private:
    Run& run_;
    std::string name_;
};

class InputFile : public NamedFile {
public:
    InputFile(Run& run, std::string_view name) : NamedFile(run, name), reader_(open(OpenMode::read)) {}

    // The values at the start of the next line that is no comment: floats or int16_t.
    template <class... Numbers>
    void read(Numbers&... values) {
        if (!try_read(values...)) fail();
    }

    // False where the data may simply have ended: at the end of the file, or at a line with too few
    // fields. A value too large for its type is a failure all the same.
    template <class... Numbers>
    bool try_read(Numbers&... values) {
        const std::string line = next_number_line();
        std::string_view rest = line;
        return (take_field(rest, values) && ...);
    }

    Sample read_sample();

    // A line with the number of the lines to come; the file must not end with it.
    int read_count();

    // The next line, comment or not, without blanks at its ends. It must not be empty.
    std::string read_text();

    bool at_end();
    TextReader& lines() { return reader_; }  // its failures are the caller's to report

private:
    std::string next_number_line();
    std::optional<double> take_number(std::string_view& rest) const;
    bool take_field(std::string_view& rest, float& value) const;
    bool take_field(std::string_view& rest, std::int16_t& value) const;

    TextReader reader_;
};

// Must be closed: a write error may show only then. Writing after an arithmetic fault raises that fault.
class OutputFile : public NamedFile {
public:
    OutputFile(Run& run, std::string_view name, OpenMode mode = OpenMode::replace);

    // One number line of floats or ints, each in a print zone of 14 columns.
    template <class... Numbers>
    void write(Numbers... values) {
        std::string line;
        (add_field(line, number_text(values)), ...);
        write_line(line);
    }
    void write(Sample sample) { write(sample.re, sample.im); }

    void write_line(std::string_view line);
    void close();

    TextWriter& lines() { return writer_; }  // its failures are the caller's to report

private:
    static void add_field(std::string& line, std::string_view number);

    TextWriter writer_;
};

}  // namespace vorlan
