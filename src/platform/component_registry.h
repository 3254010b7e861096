// The user's record of installed components: vorlan/components.txt in $XDG_CONFIG_HOME, or else in
// ~/.config. Each line holds an identifier, a kind, a name and a value, with a blank between them.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/component.h"

namespace vorlan::component {

struct Record {
    Id id;
    std::string_view kind;  // "class", "interface" or "typelib"
    std::string name;       // one word
    std::string value;      // the path of the server; for an interface, the identifier of its type library
};

// 32 hexadecimal digits.
std::string id_text(const Id& id);

// The library that serves a class. A registry that is missing or cannot be read has no records.
std::optional<std::filesystem::path> registered_server(const Id& class_id);

// Both drop earlier records of the same identifiers and keep all other lines. When they throw, the
// registry is as it was.
void add_records(std::span<const Record> records);
void remove_records(std::span<const Record> records);

}  // namespace vorlan::component
