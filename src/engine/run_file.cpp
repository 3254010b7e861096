#include "engine/run_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/text_stream.h"

namespace vorlan {
namespace {

static_assert(std::endian::native == std::endian::little, "records are copied as they lie in the files");

template <class Field>
Field field(std::string_view slot, std::size_t offset) {
    std::array<char, sizeof(Field)> bytes{};
    slot.copy(bytes.data(), bytes.size(), offset);
    return std::bit_cast<Field>(bytes);
}

}  // namespace

// Up to the command record that follows the last that a number can name, so that a list can be told
// that ends with that last record from one that goes on past it.
RunFile::RunFile(File& file)
    : bytes_(std::min<std::uint64_t>(
                 file.size(), run_layout::max_records * run_layout::slot_size + run_layout::Command::size),
             '\0') {
    bytes_.resize(file.read(0, std::as_writable_bytes(std::span(bytes_))));
}

std::string_view RunFile::slot(int recnum) const {
    const std::size_t offset = std::min((recnum - 1) * run_layout::slot_size, bytes_.size());
    return std::string_view(bytes_).substr(offset, run_layout::slot_size);
}

std::string_view RunFile::version() const {
    using At = run_layout::Version;
    const std::string_view bytes = slot(1);
    if (bytes.size() < At::text) return "";
    return bytes.substr(At::text, field<std::uint16_t>(bytes, At::length));
}

std::optional<CommandListItem> RunFile::command(int recnum) const {
    using At = run_layout::Command;
    const std::string_view bytes = slot(recnum);
    if (bytes.size() < At::size) return std::nullopt;
    return CommandListItem{bytes.substr(At::nameabbrev), field<std::int16_t>(bytes, At::paramtotal),
                           field<std::int16_t>(bytes, At::srcline), bytes.substr(At::srclist)};
}

std::optional<SingleParam> RunFile::parameter(int recnum) const {
    using At = run_layout::Parameter;
    const std::string_view bytes = slot(recnum);
    if (bytes.size() < At::size) return std::nullopt;
    return SingleParam{field<double>(bytes, At::pvalue), bytes.substr(At::ptype), bytes.substr(At::pstring)};
}

std::optional<VariableRecord> RunFile::variable(int recnum) const {
    using At = run_layout::Variable;
    const std::string_view bytes = slot(recnum);
    if (bytes.size() < At::size) return std::nullopt;
    return VariableRecord{
        bytes.substr(At::vname),
        {field<double>(bytes, At::value), bytes.substr(At::vtype), bytes.substr(At::strval)}};
}

std::optional<std::string> read_runversion(const Folder& apppath) {
    std::array<std::string, 5> lines;
    try {
        TextReader reader(apppath.open(version_file, OpenMode::read));
        for (std::string& line : lines) {
            line = trim(reader.read_line().value_or(""));
            if (line.empty()) return std::nullopt;
        }
    } catch (const FileError&) {
        return std::nullopt;
    }

    const std::string& line = lines[1];
    const std::size_t begin = line.find('(') + 1;  // the start of the line when there is none
    const std::size_t end = line.find(')');
    if (end == std::string::npos || end < begin) return std::nullopt;
    return line.substr(begin, end - begin);
}

}  // namespace vorlan
