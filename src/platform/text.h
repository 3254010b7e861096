// Texts are bytes. Letter case is ASCII's and a blank is the space alone, whatever the locale.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vorlan {

constexpr char to_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char to_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
bool equal_ignoring_case(std::string_view x, std::string_view y);

constexpr std::string_view trim_left(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}
constexpr std::string_view trim_right(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
constexpr std::string_view trim(std::string_view text) {
    return trim_left(trim_right(text));
}
constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

inline std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// Joins any mixture of strings, views and literals.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string text;
    (text.append(pieces), ...);
    return text;
}

// Exactly N characters: a shorter value is filled with blanks, a longer one is cut.
// One that was never assigned holds N zero bytes.
template <std::size_t N>
class FixedText {
public:
    constexpr FixedText() = default;
    constexpr FixedText(std::string_view text) {
        for (std::size_t i = 0; i < N; ++i) chars_[i] = i < text.size() ? text[i] : ' ';
    }
    constexpr FixedText(const char* text) : FixedText(std::string_view(text)) {}
    FixedText(const std::string& text) : FixedText(std::string_view(text)) {}

    constexpr std::string_view stored() const { return {chars_.data(), N}; }
    constexpr std::string_view trimmed() const { return trim_right(stored()); }
    bool blank() const {
        constexpr FixedText all_blanks("");
        return *this == all_blanks;
    }
    constexpr bool contains(std::string_view part) const { return vorlan::contains(stored(), part); }

    constexpr FixedText lower() const {
        FixedText result;
        for (std::size_t i = 0; i < N; ++i) result.chars_[i] = to_lower(chars_[i]);
        return result;
    }

    friend bool operator==(const FixedText& x, const FixedText& y) {
        return std::memcmp(x.chars_.data(), y.chars_.data(), N) == 0;
    }

private:
    std::array<char, N> chars_{};
};

}  // namespace vorlan
