/*
 * Converts through decimal digits and a power of ten in both directions. On the way out, a value
 * is rounded once, and the digits left and the exponent then decide between plain and exponent
 * form. On the way in, the take functions eat the text from the front, so their order in
 * leading_number is the grammar, and std::from_chars converts the reassembled pieces.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

#include "platform/numbers.h"
#include "platform/text.h"

namespace vorlan {

Decimal round_to_digits(double magnitude, int significant) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                       std::chars_format::scientific, significant - 1);
    const std::string text(buffer.data(), written.ptr);
    const std::size_t e = text.find('e');

    // With two or more significant digits the point is at index 1 and is skipped: 1234.5 to 7
    // digits is "1.234500e+03", which gives "12345" and 3.
    std::string digits = text.front() + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, std::stoi(text.substr(e + 1))};
}

namespace {

std::string exponent_form(const Decimal& number) {
    const std::string fraction = number.digits.substr(1);
    const int power = std::abs(number.exponent);
    return concat(number.digits.substr(0, 1), fraction.empty() ? "" : ".", fraction,
                  number.exponent < 0 ? "E-" : "E+", power < 10 ? "0" : "", std::to_string(power));
}

std::string general_form(double value, int significant) {
    if (finite_value(value) == 0) return " 0";

    const Decimal number = round_to_digits(std::abs(value), significant);
    const std::string& digits = number.digits;
    const int count = static_cast<int>(digits.size());
    const int whole = number.exponent + 1;  // digits before the point; negative: zeros after it
    const char* sign = value < 0 ? "-" : " ";

    // The places on each side of the point must fit. With 7 digits, 0.05 has whole = -1 and count
    // = 1, so 2 places, and gives " .05"; 0.01234567 needs 8 and takes the exponent form.
    if (whole > significant || count - whole > significant) return sign + exponent_form(number);
    if (whole <= 0) return concat(sign, ".", std::string(-whole, '0'), digits);
    if (whole >= count) return concat(sign, digits, std::string(whole - count, '0'));
    return concat(sign, digits.substr(0, whole), ".", digits.substr(whole));
}

// Each of these removes what it matches from the front of the text.
bool take_one_of(std::string_view& text, std::string_view characters) {
    if (text.empty() || characters.find(text.front()) == std::string_view::npos) return false;
    text.remove_prefix(1);
    return true;
}

std::string_view take_all_of(std::string_view& text, std::string_view characters) {
    const std::string_view run = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(run.size());
    return run;
}

std::string_view take_digits(std::string_view& text) {
    return take_all_of(text, "0123456789");
}

int take_sign(std::string_view& text) {
    if (take_one_of(text, "-")) return -1;
    take_one_of(text, "+");
    return 1;
}

long take_exponent(std::string_view& text) {
    if (!take_one_of(text, "EeDd")) return 0;
    constexpr long beyond_any_range = 100'000'000;
    const int sign = take_sign(text);
    long power = 0;
    // The cap keeps a long run of digits from overflowing; an "E" without digits counts as 0.
    for (const char digit : take_digits(text)) power = std::min(10 * power + (digit - '0'), beyond_any_range);
    return sign * power;
}

}  // namespace

std::string number_text(float value) {
    return general_form(value, 7);
}

std::string number_text(double value) {
    return general_form(value, 15);
}

std::string number_text(int value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

double leading_number(std::string_view text) {
    take_all_of(text, " \t");
    const int sign = take_sign(text);
    const std::string_view whole = take_digits(text);
    const std::string_view fraction = take_one_of(text, ".") ? take_digits(text) : "";
    // Moves the point behind the last digit: "12.5E3" becomes 125 with exponent 3 - 1 = 2.
    const long exponent = take_exponent(text) - std::ssize(fraction);

    std::string digits = concat(whole, fraction);
    // Empties the string when it holds only zeros.
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty()) return 0;

    const std::string plain = concat(digits, "e", std::to_string(exponent));
    double magnitude = 0;  // stays 0 on underflow
    const bool in_range =
        std::from_chars(plain.data(), plain.data() + plain.size(), magnitude).ec == std::errc();
    // from_chars reports overflow and underflow alike. Without leading zeros, digit count plus
    // exponent tells them apart: "1E400" gives 401, a fault; "1E-400" gives -399 and stays 0.
    if (!in_range && std::ssize(digits) + exponent > 0) fault("number too large");
    return sign * magnitude;
}

}  // namespace vorlan
