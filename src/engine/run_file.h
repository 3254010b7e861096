// The layout of a translated command list: slots of 40 bytes, numbered from 1. The first holds the
// translator's version; then each command record is followed by the records of its parameters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records.h"
#include "platform/folder.h"

namespace vorlan {

// A parameter of the var command.
struct VariableRecord {
    Name vname;           // the variable's name
    SingleParam initial;  // its type, number and text
};

// Where the fields lie in a slot. Numbers are little-endian: 16-bit integers and IEEE doubles.
namespace run_layout {

inline constexpr std::size_t slot_size = 40;
inline constexpr int max_records = 32767;

struct Version {
    static constexpr std::size_t length = 0, text = 2;
};
struct Command {
    static constexpr std::size_t nameabbrev = 0, paramtotal = 4, srcline = 6, srclist = 8, size = 16;
};
struct Parameter {
    static constexpr std::size_t ptype = 0, pvalue = 4, pstring = 12, size = 24;
};
struct Variable {
    static constexpr std::size_t vname = 2, vtype = 14, value = 18, strval = 26, size = 40;
};

}  // namespace run_layout

// A whole list in memory. Any slot can be read as any kind of record, since a jump can land anywhere;
// a record that the end of the file cuts off reads as nothing.
class RunFile {
public:
    RunFile() = default;
    explicit RunFile(File& file);

    std::string_view version() const;
    std::optional<CommandListItem> command(int recnum) const;
    std::optional<SingleParam> parameter(int recnum) const;
    std::optional<VariableRecord> variable(int recnum) const;

private:
    std::string_view slot(int recnum) const;

    std::string bytes_;
};

inline constexpr std::string_view version_file = "TREV.DAT";

// The translator's version, from the parentheses on the second of that file's five lines; nothing if the
// file is missing or malformed.
std::optional<std::string> read_runversion(const Folder& apppath);

}  // namespace vorlan
