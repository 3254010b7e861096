// A command list as its author wrote it (a .cmd file): comment lines and command blocks in any order.
// The reader knows the form alone; what the lines mean is left to the translator and the listings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/text_stream.h"

namespace vorlan {

struct SourceLine {
    int number = 0;    // from 1
    std::string text;  // as it stands in the file, but with a blank for each tab
};

struct SourceParameter {
    SourceLine description, type, value;
};

struct SourceCommand {
    SourceLine title;
    SourceLine command;  // begins with the mnemonic
    SourceLine count;    // begins with the number of parameters; anything else counts as none
    std::vector<SourceParameter> parameters;

    std::string mnemonic() const;  // the first four characters after leading blanks, as written
    // Such as "awgn on line 3 declares 6 parameters": where a count that is too large has taken the
    // lines of the next command for parameters, this names the command to mend.
    std::string declaration() const;
};

using SourceItem = std::variant<SourceLine, SourceCommand>;  // a comment line or a command block

// What is wrong with a line. To the reader: the file ends inside a block, is not text, or has a count
// beyond 16 bits.
class SourceError : public Fault {
public:
    SourceError(int line, const std::string& cause) : Fault(cause), line_(line) {}

    int line() const { return line_; }

private:
    int line_;
};

// What blank lines (empty, or of blanks alone) after the last item are: the title of a command that the
// file cuts short, or nothing.
enum class BlankEnd { command, nothing };

class SourceReader {
public:
    explicit SourceReader(std::unique_ptr<File> file, BlankEnd blank_end = BlankEnd::command)
        : text_(std::move(file)), blank_end_(blank_end) {}

    bool at_end() { return text_.at_end(); }
    // Nothing at the end of the file. Throws SourceError or FileError.
    std::optional<SourceItem> next();

private:
    // `declared` follows the report of an end inside the block.
    SourceLine next_line(std::string_view declared = {});
    bool only_blank_lines_left();

    TextReader text_;
    BlankEnd blank_end_;
    int lines_read_ = 0;
    int item_begins_ = 0;  // the first line of the item being read
};

}  // namespace vorlan
