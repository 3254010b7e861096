#include "extlib/zusrstate.h"

#include <charconv>
#include <string>
#include <vector>

#include "platform/number_text.h"
#include "platform/text.h"

namespace vorlan::nudrel {
namespace {

using namespace component;

// The whole line must be the number: a damaged file must not pass for one full of zeros.
double number_on(Text line) {
    const std::string bytes = narrow(line);
    std::string_view text = trim(bytes);
    // from_chars accepts a minus sign but no plus sign.
    if (text.starts_with('+')) text.remove_prefix(1);

    double number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Parsing stops at the first character that does not fit, so "1.5x" leaves stop short of end,
    // and an empty line gives an error.
    if (error != std::errc() || stop != end) fault("a line of the state file is no number");
    return finite_value(number);
}

}  // namespace

void zusrstate::get(Host& host, std::string_view file, std::span<StateRow> rows) {
    Array<const Text> lines;
    check(host.read_lines(WideString(file), static_cast<std::int32_t>(2 * rows.size()), lines));

    int next = 0;
    for (StateRow& row : rows) {
        row.first = number_on(lines[next++]);
        row.second = number_on(lines[next++]);
    }
}

void zusrstate::save(Host& host, std::string_view file, std::span<const StateRow> rows) {
    check_arithmetic();
    std::vector<std::string> numbers;
    for (const StateRow& row : rows) {
        numbers.push_back(bare_number_text(row.first));
        numbers.push_back(bare_number_text(row.second));
    }

    Lines lines;
    lines.assign(numbers);
    check(host.write_lines(WideString(file), lines));
}

}  // namespace vorlan::nudrel
