// Numbers as text, and back. Neither direction depends on the locale.
#pragma once

#include <string>
#include <string_view>

namespace vorlan {

// A blank or a minus sign, then at most 7 (single) or 15 (double) significant digits with no zero
// before the point: " 42", "-.5". Where that many digits cannot show the value plainly, it takes the
// exponent form: " 1.234567E-02", " 1E+15". An infinity or a NaN is a fault.
std::string number_text(float value);
std::string number_text(double value);
std::string number_text(int value);

// The same without the leading blank.
template <class Number>
std::string bare_number_text(Number value) {
    std::string text = number_text(value);
    if (text.front() == ' ') text.erase(0, 1);
    return text;
}

// A finite magnitude as d.ddd times ten to the exponent, without zeros at the end of the fraction.
struct Decimal {
    std::string digits;
    int exponent = 0;
};
Decimal round_to_digits(double magnitude, int significant);

// The number with which a text begins, after any blanks and tabs: "12abc" is 12, "1.5D3" is 1500 and
// "abc" is 0. One beyond the double range is a fault.
double leading_number(std::string_view text);

}  // namespace vorlan
