// Text files, line by line. A failed file operation throws FileError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files.h"

namespace vorlan {

inline constexpr std::string_view line_end = "\r\n";

// A comment line begins with an apostrophe, after blanks but not after a tab.
bool is_comment(std::string_view line);

// A line ends at CR LF, at a lone CR, at a lone LF or at the end of the file.
class TextReader {
public:
    explicit TextReader(std::unique_ptr<File> file) : file_(std::move(file)) {}

    bool at_end();
    std::optional<std::string> read_line();  // nothing at the end of the file

    std::uint64_t position() const { return buffer_offset_ + next_; }  // in bytes, from 0
    void seek(std::uint64_t position);

private:
    std::unique_ptr<File> file_;
    std::string buffer_;
    std::uint64_t buffer_offset_ = 0;
    std::size_t next_ = 0;
};

// Writes after whatever the file already holds and ends every line with CR LF. Only close() tells that
// all was written; a writer that is abandoned leaves as much as it can.
class TextWriter {
public:
    explicit TextWriter(std::unique_ptr<File> file) : file_(std::move(file)), offset_(file_->size()) {}
    TextWriter(TextWriter&&) = default;
    ~TextWriter();

    void write_line(std::string_view line);
    void flush();
    void close();

private:
    std::unique_ptr<File> file_;
    std::uint64_t offset_;
    std::string buffer_;
};

}  // namespace vorlan
