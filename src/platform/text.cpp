/*
 * Changes and compares letter case byte by byte under the header's ASCII rule, so other bytes stay
 * as they are and lengths never change.
 */
#include "platform/text.h"

namespace vorlan {

std::string to_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_lower(c);
    return result;
}

std::string to_upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = to_upper(c);
    return result;
}

bool equal_ignoring_case(std::string_view x, std::string_view y) {
    return std::ranges::equal(x, y, [](char p, char q) { return to_lower(p) == to_lower(q); });
}

}  // namespace vorlan
