#include "engine/source_list.h"

#include <algorithm>
#include <cstdint>

#include "platform/number_text.h"
#include "platform/text.h"

namespace vorlan {
namespace {

int parameter_count(const SourceLine& line) {
    try {
        return to_int16(leading_number(line.text));
    } catch (const Fault&) {
        throw SourceError(line.number, "the number of parameters is too large");
    }
}

bool is_blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string SourceCommand::mnemonic() const {
    return std::string(trim_left(command.text).substr(0, 4));
}

std::string SourceCommand::declaration() const {
    const std::string word = to_lower(mnemonic());
    const int declared = parameter_count(count);
    return concat(word.substr(0, word.find(' ')), " on line ", std::to_string(command.number), " declares ",
                  std::to_string(declared), declared == 1 ? " parameter" : " parameters");
}

std::optional<SourceItem> SourceReader::next() {
    if (at_end()) return std::nullopt;
    item_begins_ = lines_read_ + 1;
    SourceLine first = next_line();
    if (is_comment(first.text)) return first;
    if (blank_end_ == BlankEnd::nothing && is_blank(first.text) && only_blank_lines_left())
        return std::nullopt;

    SourceCommand block;
    block.title = std::move(first);
    block.command = next_line();
    block.count = next_line();
    const int count = parameter_count(block.count);
    if (count <= 0) return block;

    const std::string declared = "; " + block.declaration();
    for (int left = count; left > 0; --left)
        block.parameters.push_back({next_line(declared), next_line(declared), next_line(declared)});
    return block;
}

// Takes the rest of the file if it is all blank; otherwise the next line stays where it was.
bool SourceReader::only_blank_lines_left() {
    const std::uint64_t here = text_.position();
    while (const std::optional<std::string> line = text_.read_line()) {
        if (!is_blank(*line)) {
            text_.seek(here);
            return false;
        }
    }
    return true;
}

SourceLine SourceReader::next_line(std::string_view declared) {
    std::optional<std::string> text = text_.read_line();
    if (!text)
        throw SourceError(item_begins_,
                          concat("the file ends inside the command that begins here", declared));
    ++lines_read_;
    if (text->find('\0') != std::string::npos) throw SourceError(lines_read_, "this is not a text file");
    std::ranges::replace(*text, '\t', ' ');
    return {lines_read_, std::move(*text)};
}

}  // namespace vorlan
