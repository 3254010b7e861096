/*
 * Turns the text of one source line into a name, a number, a text or a type word, after trimming
 * the blanks around it. A reader returns a sound value or ends in reject, which throws with the
 * number of the line, so callers have no failure to test for. The type words go through one table
 * lookup, and the limit on length is kept in fitting. A string_view taken from a line refers to
 * the characters of that line and must not outlive them.
 */
#include "trev/source_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vorlan {
namespace {

// The order of the rows only decides the order in which an error message lists the known words.
constexpr Keyword<ParameterType> parameter_types[] = {
    {"in", ParameterType::in},     {"out", ParameterType::out},   {"cin", ParameterType::cin},
    {"cout", ParameterType::cout}, {"num", ParameterType::num},   {"str", ParameterType::str},
    {"vin", ParameterType::vin},   {"vout", ParameterType::vout},
};

// On the left the word of the source, on the right what the type field of a var record holds for
// it.
constexpr Keyword<std::string_view> variable_types[] = {
    {"integer", "inr"}, {"long", "lnr"}, {"single", "rnr"}, {"double", "dnr"}, {"text", "str"},
};

template <class Meaning, std::size_t N>
Meaning word_on(const SourceLine& line, const Keyword<Meaning> (&table)[N], std::string_view kind,
                std::string_view aside = {}) {
    // Gathers the words that did not match, so it is complete just when the loop runs out and the
    // message needs it.
    std::string known;
    for (const Keyword<Meaning>& row : table) {
        if (equal_ignoring_case(content(line), row.word.trimmed())) return row.meaning;
        known += concat(known.empty() ? "" : ", ", row.word.trimmed());
    }
    reject(line, "unknown ", kind, " ", in_quotes(content(line)), aside, "; the ", kind, "s are ", known);
}

std::string_view fitting(const SourceLine& line, std::string_view text) {
    // Taken from Name itself, so the limit follows if the size of that type changes.
    constexpr std::size_t field = Name().stored().size();
    if (text.size() > field)
        reject(line, in_quotes(text), " is longer than ", std::to_string(field), " characters");
    return text;
}

bool is_letter(char c) {
    return c == '_' || (to_lower(c) >= 'a' && to_lower(c) <= 'z');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view content(const SourceLine& line) {
    return trim(line.text);
}

std::string in_quotes(std::string_view text) {
    constexpr std::size_t longest = 40;
    std::string shown(text.substr(0, longest));
    // The character is taken as unsigned because a char above 0x7f may be negative, would then be
    // less than a blank and turn into a question mark.
    std::ranges::replace_if(
        shown, [](unsigned char c) { return c < ' ' || c == 0x7f; }, '?');
    return concat("\"", shown, text.size() > longest ? "...\"" : "\"");
}

bool is_name(std::string_view text) {
    // The test for an empty text must come first, since front() needs a character.
    return !text.empty() && is_letter(text.front()) &&
           std::ranges::all_of(text, [](char c) { return is_letter(c) || is_digit(c); });
}

std::string_view name_on(const SourceLine& line) {
    const std::string_view name = content(line);
    if (!is_name(name)) reject(line, in_quotes(name), " is not a name (a letter, then letters, digits or _)");
    return fitting(line, name);
}

double number_on(const SourceLine& line) {
    std::string_view text = content(line);
    if (text.empty()) return 0;
    // from_chars takes a minus but no plus, so one plus is dropped here. That of "+-5" stays and
    // makes the text fail below, instead of passing as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) reject(line, in_quotes(content(line)), " is out of range");
    // The end must be reached, or "1,5" would pass as 1. from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        reject(line, in_quotes(content(line)), " is not a number");
    return number;
}

Name text_on(const SourceLine& line) {
    std::string_view text = content(line);
    // Without the test of the size, a lone quote would count as both the opening and the closing
    // one. Blanks inside the quotes are kept.
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        text = text.substr(1, text.size() - 2);
    return fitting(line, text);
}

ParameterType parameter_type_on(const SourceLine& line, std::string_view aside) {
    return word_on(line, parameter_types, "type", aside);
}

std::optional<std::string_view> variable_type_on(const SourceLine& line) {
    // Must come before the lookup, which would reject the empty word. The caller can thus tell a
    // type that was not stated from one that was.
    if (content(line).empty()) return std::nullopt;
    return word_on(line, variable_types, "variable type");
}

}  // namespace vorlan
