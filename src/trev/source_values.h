// What the single lines of a command block mean. Whatever is wrong with one is thrown as a SourceError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/source_list.h"
#include "engine/step.h"

namespace vorlan {

enum class ParameterType { in, out, vin, vout, cin, cout, num, str };

template <class... Pieces>
[[noreturn]] void reject(const SourceLine& line, const Pieces&... what) {
    throw SourceError(line.number, concat(what...));
}

std::string_view content(const SourceLine& line);  // without the blanks around it
std::string in_quotes(std::string_view text);      // for a message: shortened, and safe on a terminal

// A letter or "_", then any of those and digits.
bool is_name(std::string_view text);
// The name of a variable or a label.
std::string_view name_on(const SourceLine& line);
// The line must hold the number alone; an empty one holds 0.
double number_on(const SourceLine& line);
// Without its double quotes, if it has any.
Name text_on(const SourceLine& line);

// `aside` follows the quoted word in the report of an unknown one.
ParameterType parameter_type_on(const SourceLine& line, std::string_view aside = {});
// As a var record names it; nothing for an empty line.
std::optional<std::string_view> variable_type_on(const SourceLine& line);

}  // namespace vorlan
