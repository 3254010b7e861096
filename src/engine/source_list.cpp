#include "engine/source_list.h"

#include <algorithm>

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

}  // namespace

std::string SourceCommand::mnemonic() const {
    return std::string(trim_left(command.text).substr(0, 4));
}

std::optional<SourceItem> SourceReader::next() {
    if (at_end()) return std::nullopt;
    item_begins_ = lines_read_ + 1;
    SourceLine first = next_line();
    if (is_comment(first.text)) return first;

    SourceCommand block;
    block.title = std::move(first);
    block.command = next_line();
    block.count = next_line();
    for (int left = parameter_count(block.count); left > 0; --left)
        block.parameters.push_back({next_line(), next_line(), next_line()});
    return block;
}

SourceLine SourceReader::next_line() {
    std::optional<std::string> text = text_.read_line();
    if (!text) throw SourceError(item_begins_, "the file ends inside the command that begins here");
    ++lines_read_;
    if (text->find('\0') != std::string::npos) throw SourceError(lines_read_, "this is not a text file");
    std::ranges::replace(*text, '\t', ' ');
    return {lines_read_, std::move(*text)};
}

}  // namespace vorlan
