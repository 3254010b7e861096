/*
 * Builds the log entry for an error and appends it to the run log. lay_out asks look_up for the
 * wording of the code and subcode, and chooses by the code which lines the entry gets and where
 * the caller's text goes. look_up reads the catalogue from its start each time, so no wording is
 * kept between entries. zerror then adds a closing empty line and hands the lines to write_log.
 */
#include "engine/xerror.h"

#include <optional>
#include <vector>

#include "platform/number_text.h"
#include "platform/text_stream.h"

namespace vorlan {
namespace {

// The items of the message catalogue, one after another. They are separated by commas or line ends;
// an item in double quotes may hold commas.
class CatalogueItems {
public:
    explicit CatalogueItems(const Folder& apppath) : reader_(apppath.open("errmsg.dat", OpenMode::read)) {}

    std::optional<std::string> next() {
        while (!more_on_line_) {
            const std::optional<std::string> line = reader_.read_line();
            if (!line) return std::nullopt;
            rest_ = *line;
            more_on_line_ = !trim(rest_).empty();
        }

        rest_ = std::string(trim_left(rest_));
        const bool quoted = rest_.starts_with('"');
        // If the closing quote is missing, end is npos and the item is the rest of the line.
        const std::size_t end = quoted ? rest_.find('"', 1) : rest_.find(',');
        std::string item = quoted ? rest_.substr(1, end - 1) : rest_.substr(0, end);

        // Starting at the closing quote passes over the commas inside the text.
        const std::size_t comma = rest_.find(',', end);
        more_on_line_ = comma != std::string::npos;
        if (more_on_line_) rest_.erase(0, comma + 1);
        return item;
    }

private:
    TextReader reader_;
    std::string rest_;
    bool more_on_line_ = false;
};

struct Wording {
    std::string code;
    std::string subcode;
};

// A number that the catalogue lacks has the empty text.
Wording look_up(const Folder& apppath, Error error) {
    CatalogueItems items(apppath);
    Wording wording;
    for (int wanted = subcode_of(error) == 0 ? 1 : 2; wanted > 0;) {
        const std::optional<std::string> number = items.next();
        if (!number) break;
        const int n = to_int16(leading_number(*number));
        // The text is read even for a number that does not match, or it would be taken for the
        // next number.
        const std::string text = items.next().value_or("");
        // A subcode of 0 means there is none, so an item numbered 0 must not count as its wording:
        // with one text wanted, it would end the search before the code is found.
        if (n == code_of(error)) {
            wording.code = text;
            --wanted;
        } else if (n == subcode_of(error) && n != 0) {
            wording.subcode = text;
            --wanted;
        }
    }
    return wording;
}

std::vector<std::string> lay_out(const Run& run, Error error, std::string_view text) {
    const auto [code, subcode] = look_up(run.apppath, error);
    const bool has_subcode = subcode_of(error) > 0;

    // Where the current command stands in its source list, what kind of error it met, and the details.
    const auto about_command = [&, &code = code](const std::optional<std::string>& details) {
        const CommandListItem& command = run.thiscommand;
        std::vector<std::string> lines;
        if (command.srcline > 0) {
            lines.push_back(concat("Error found in command list: ", command.srclist.trimmed(),
                                   ", at line number: ", number_text(command.srcline)));
        }
        lines.push_back(concat(code, command.nameabbrev.trimmed()));
        if (details) lines.push_back(*details);
        return lines;
    };

    // clang-format off
    switch (code_of(error)) {
        // These get a line of details in any case: the subcode's wording, or the caller's text
        // when there is no subcode. The next group drops that text.
        case 1100: case 1400: case 1500: case 2600:
            return about_command(has_subcode ? subcode : std::string(text));
        case 1600: case 1700: case 2000: case 2200: case 2300: case 2800: case 3200: case 3300: case 3400:
            return about_command(has_subcode ? std::optional(subcode) : std::nullopt);
        case 2900:
            return about_command(concat(subcode, trim_right(text), "()"));
        case 2100: case 2400: case 3100:
            return {code + to_upper(text)};
        case 1200: case 1900:
            return {code, run.clock().log_stamp()};
        case 1800:
            return {std::string(text)};
        case 1000:
            return {code, concat(subcode, trim_right(text), "()")};
        case 2700:
            return {code + to_upper(trim_right(text)), subcode + run.clock().log_stamp()};
        case 3500:
            return {code, concat(subcode, trim_right(text))};
        default:
            return {"Unrecognized error code in zerror().", "Code number: " + number_text(code_of(error))};
    }
    // clang-format on
}

}  // namespace

void zerror(Run& run, Error error, std::string_view text) {
    // Outside the try, so that an arithmetic fault reaches the caller as itself and not as a
    // LogFailure.
    check_arithmetic();
    try {
        std::vector<std::string> lines = lay_out(run, error, text);
        // write_log puts an empty line first, so consecutive entries stand two empty lines apart.
        lines.emplace_back();
        write_log(run, log_name, OpenMode::extend, lines);
    } catch (const Fault&) {
        throw LogFailure();
    }
}

void write_log(Run& run, std::string_view name, OpenMode mode, std::span<const std::string> lines) {
    try {
        TextWriter log(run.folder.open(name, mode));
        log.write_line("");
        for (const std::string& line : lines) log.write_line(line);
        log.close();
    } catch (const FileError&) {
        throw LogFailure();
    }
}

}  // namespace vorlan
