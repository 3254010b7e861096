/*
 * Buffers text between lines and a file. TextReader takes bytes through at_end, which loads the
 * next block when the buffer runs out, so a line may span blocks. TextWriter gathers lines and
 * writes them at a running offset.
 */
#include "platform/text_stream.h"

#include <algorithm>
#include <span>

#include "platform/text.h"

namespace vorlan {
namespace {

constexpr std::size_t buffer_size = 16384;

}  // namespace

bool is_comment(std::string_view line) {
    return trim_left(line).starts_with('\'');
}

bool TextReader::at_end() {
    if (next_ < buffer_.size()) return false;
    seek(position());
    std::string block(buffer_size, '\0');
    block.resize(file_->read(buffer_offset_, std::as_writable_bytes(std::span(block))));
    buffer_ = std::move(block);
    return buffer_.empty();
}

std::optional<std::string> TextReader::read_line() {
    if (at_end()) return std::nullopt;

    std::string line;
    while (!at_end()) {
        const char c = buffer_[next_++];
        // at_end comes before the peek because the CR may be the last byte of a block; it then
        // loads the next one, where the LF may be.
        if (c == '\r' && !at_end() && buffer_[next_] == '\n') ++next_;
        if (c == '\r' || c == '\n') break;
        line += c;
    }
    return line;
}

void TextReader::seek(std::uint64_t position) {
    buffer_.clear();
    buffer_offset_ = position;
    next_ = 0;
}

TextWriter::~TextWriter() {
    try {
        flush();
    } catch (const FileError&) {
        // Abandoned because of an earlier failure, which is the one to report.
    }
}

void TextWriter::write_line(std::string_view line) {
    buffer_.append(line).append(line_end);
    if (buffer_.size() >= buffer_size) flush();
}

void TextWriter::flush() {
    if (!file_ || buffer_.empty()) return;
    // Emptied before the write, so that the destructor does not repeat a write that threw.
    const std::string text = std::exchange(buffer_, {});
    file_->write(offset_, std::as_bytes(std::span(text)));
    offset_ += text.size();
}

void TextWriter::close() {
    flush();
    std::exchange(file_, nullptr)->close();
}

}  // namespace vorlan
