#include "engine/source_list.h"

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
    if (!text) throw SourceError(lines_read_, "the file ends inside a command");
    ++lines_read_;
    if (text->find('\0') != std::string::npos) throw SourceError(lines_read_, "this is not a text file");
    return {lines_read_, std::move(*text)};
}

}  // namespace vorlan
