/*
 * Checks how numbers are written as text, read from the front of a text and rounded to integers,
 * around the values where the result changes form or fails.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "platform/numbers.h"

namespace vorlan {
namespace {

TEST(NumberText, ShowsSevenOrFifteenDigits) {
    // The first place holds a blank or the minus sign. 9999999 fits seven digits and 1e7 does not;
    // .01234567 would need eight places, so it gets an exponent.
    const std::pair<float, const char*> singles[] = {
        {-0.0F, " 0"},
        {0.5F, " .5"},
        {-2.25F, "-2.25"},
        {1200, " 1200"},
        {1.0F / 3, " .3333333"},
        {9999999, " 9999999"},
        {1e7F, " 1E+07"},
        {0.001F, " .001"},
        {0.99999997F, " .9999999"},
        {0.01234567F, " 1.234567E-02"},
        {-1.5e-38F, "-1.5E-38"},
    };
    for (const auto& [value, text] : singles) EXPECT_EQ(number_text(value), text);

    EXPECT_EQ(number_text(2.0 / 3), " .666666666666667");
    EXPECT_EQ(number_text(0.9999999999999999), " 1");
    EXPECT_EQ(number_text(1e300), " 1E+300");
    EXPECT_EQ(bare_number_text(123456789), "123456789");
    EXPECT_THROW(number_text(std::numeric_limits<double>::infinity()), Fault);
}

TEST(NumberText, ReadsTheLeadingNumber) {
    // Reading stops at the first character that cannot continue the number, and an exponent
    // without digits is ignored.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12},  {"abc", 0}, {" \t-.5", -0.5}, {"+1.5E3", 1500}, {"2d-2", 0.02}, {"1,2", 1},
        {"1.2.3", 1.2}, {"7e", 7},  {"-", 0},         {"1e-999", 0},    {"0e999", 0},   {"inf", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(leading_number(text), value) << text;
    EXPECT_THROW(leading_number("1e99999999999999999999"), Fault);
}

TEST(Numbers, RoundHalvesToEvenWithinTheRange) {
    EXPECT_EQ(to_int16(2.5), 2);
    EXPECT_EQ(to_int16(-3.5), -4);
    // This tie goes to the even -32768, which just fits, while 32767.5 goes to 32768, which does
    // not.
    EXPECT_EQ(to_int16(-32768.5), -32768);
    EXPECT_THROW(to_int16(32767.5), Fault);
    EXPECT_THROW(to_int32(2147483647.5), Fault);
    EXPECT_THROW(to_int32(std::numeric_limits<double>::quiet_NaN()), Fault);
}

}  // namespace
}  // namespace vorlan
