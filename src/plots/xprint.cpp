#include "plots/xprint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/number_text.h"
#include "platform/text_stream.h"
#include "plots/plot_area.h"

namespace vorlan {
namespace {

using Lines = std::vector<std::string>;

// Character columns count from 1.
constexpr std::array<int, 3> centres = {18, 38, 58};
constexpr int rule_length = 15, value_offset = 6, row_number_column = 16, caption_column = 11;
constexpr std::size_t caption_length = 45;
constexpr std::string_view table_font = "Courier";

void put(std::string& line, int column, std::string_view text) {
    line.resize(column - 1, ' ');
    line += text;
}

void append(Lines& lines, std::span<const std::string> more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// Seven digits without trailing zeros, as in " 1.25e+2", "-3.e-10" and " 0.e+0".
std::string scientific(float value) {
    const auto [digits, exponent] = round_to_digits(std::abs(finite_value(value)), 7);
    return concat(value < 0 ? "-" : " ", digits.substr(0, 1), ".", digits.substr(1),
                  exponent < 0 ? "e" : "e+", std::to_string(exponent));
}

Lines row_lines(const Table& table, std::string_view separator) {
    Lines lines;
    float x = table.x_start;
    for (const Sample& row : table.rows) {
        std::string& line = lines.emplace_back();
        if (table.numbered) {
            put(line, row_number_column, number_text(to_int32(x)));
        } else {
            put(line, centres[0] - value_offset, scientific(x));
        }
        for (std::size_t column = 1; column < table.headings.size(); ++column) {
            line += separator;
            put(line, centres[column] - value_offset, scientific(column == 1 ? row.re : row.im));
        }
        x += table.x_step;
    }
    check_arithmetic();
    return lines;
}

// The two rows of headings and the rules below them. A missing third column is there as blanks.
Lines heading_lines(const Table& table, char rule) {
    std::string upper, lower, rules;
    for (std::size_t column = 0; column < centres.size(); ++column) {
        const auto centre = [&](std::string& line, std::string_view text) {
            put(line, to_int16(centres[column] - (static_cast<double>(text.size()) - 1) / 2), text);
        };
        const bool present = column < table.headings.size();
        centre(upper, present ? table.headings[column].upper : "");
        centre(lower, present ? table.headings[column].lower : "");
        put(rules, centres[column] - rule_length / 2, std::string(present ? rule_length : 0, rule));
    }
    return {upper, lower, rules};
}

// A caption that overflows its field is kept whole, with a blank after it.
std::string caption_field(const Table& table) {
    const std::size_t length = table.caption.size();
    if (!table.summary.empty()) return table.caption;
    return table.caption + blanks(length <= caption_length ? caption_length - length : 1);
}

// The caption, the date and any summary, each on a line of its own.
Lines preamble(const Run& run, const Table& table) {
    Lines lines = {caption_field(table), run.clock().file_stamp()};
    if (!table.summary.empty()) lines.emplace_back();
    append(lines, table.summary);
    return lines;
}

// What stands between the title and the rows of a page.
Lines page_head(const Run& run, const Table& table, bool first_page, char rule) {
    Lines lines = first_page && !table.summary.empty()
                      ? preamble(run, table)
                      : Lines{caption_field(table) + run.clock().file_stamp()};
    for (std::string& line : lines) line.insert(0, caption_column - 1, ' ');
    lines.emplace_back();
    append(lines, heading_lines(table, rule));
    lines.emplace_back();
    return lines;
}

// Writes lines down a page.
class Page {
public:
    Page(Canvas& canvas, int first_line) : canvas_(canvas), lines_(first_line) {}

    // Centres the title as if it were the measured text.
    void write_title(std::string_view title, std::string_view measured) {
        const int centred = to_int32(double{canvas_.size().width} - canvas_.text_width(measured)) / 2;
        write_line(title, centred);
    }

    void write(std::span<const std::string> lines) {
        for (const std::string& line : lines) write_line(line, 0);
    }

    // Takes rows off the front until the page has `limit` lines, unless no more than `spare` would be left
    // over. A page that is full before its first row takes them all.
    void fill(std::span<const std::string>& rows, int limit, int spare) {
        const std::ptrdiff_t room = limit - lines_;
        const std::size_t taken = room > 0 && std::ssize(rows) > room + spare ? room : std::ssize(rows);
        write(rows.first(taken));
        rows = rows.subspan(taken);
    }

private:
    void write_line(std::string_view line, int x) {
        const float y = static_cast<float>(lines_++) * canvas_.line_height();
        if (!trim_right(line).empty()) canvas_.text({static_cast<float>(x), y}, trim_right(line));
    }

    Canvas& canvas_;
    int lines_;
};

// Lends the whole display area to a printout, in the table's font.
class Screen {
public:
    explicit Screen(Run& run)
        : box(run.desktop.select_box(Desktop::whole_area)), run_(run), font_(box.font()) {
        box.set_font({std::string(table_font), font_.points});
    }
    ~Screen() {
        box.set_font(std::move(font_));
        run_.printpause = PrintPause::none;
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Waits until the user has read the page, and clears it. False if the printout was cancelled.
    bool turn_page() {
        run_.desktop.show_state(RunState::printout_waiting);
        run_.printpause = PrintPause::waiting;
        while (run_.printpause == PrintPause::waiting) run_.wait_for_events();
        box.clear();
        return run_.printpause != PrintPause::cancelled;
    }

    Canvas& box;

private:
    Run& run_;
    Font font_;
};

void print_to_screen(Run& run, const PlotSpec& spec, const Table& table) {
    const Lines lines = row_lines(table, "");
    const std::string measured = concat(spec.title1.trimmed(), "**").substr(0, spec.title1.stored().size());

    Screen screen(run);
    const int limit = zplotrows(screen.box) - 1;
    std::span<const std::string> rows = lines;
    do {
        Page page(screen.box, 0);
        page.write_title(spec.title1.trimmed(), measured);
        page.write(page_head(run, table, rows.size() == lines.size(), '-'));
        if (rows.empty()) return;
        page.fill(rows, limit, 0);
    } while (screen.turn_page() && !rows.empty());
}

void print_to_printer(Run& run, const PlotSpec& spec, const Table& table) {
    constexpr int top_margin = 3, unused_lines = 12;
    const Lines lines = row_lines(table, "");

    const Canvas sheet(run.desktop, run.desktop.paper_size(), {std::string(table_font), 12});
    const int limit = to_int32(double{sheet.size().height} / sheet.line_height() - unused_lines);
    std::vector<Canvas> pages;
    std::span<const std::string> rows = lines;
    do {
        Page page(pages.emplace_back(sheet), top_margin);
        page.write_title(spec.title1.trimmed(), spec.title1.trimmed());
        page.write(page_head(run, table, pages.size() == 1, '_'));
        page.fill(rows, limit, 1);  // a last row does not get a sheet to itself
    } while (!rows.empty());
    run.desktop.print(pages);
}

void print_to_file(Run& run, const PlotSpec& spec, const Table& table) {
    Lines lines = {std::string(spec.title1.stored())};
    append(lines, preamble(run, table));
    lines.emplace_back();
    append(lines, heading_lines(table, '-'));
    append(lines, row_lines(table, ","));

    TextWriter file(run.folder.open(spec.prtfile.stored(), OpenMode::replace));
    for (const std::string& line : lines) file.write_line(line);
    file.close();
}

}  // namespace

void zprint(Run& run, const PlotSpec& spec, const Table& table) {
    if (spec.prtdest == "screen") print_to_screen(run, spec, table);
    if (spec.prtdest == "printer") print_to_printer(run, spec, table);
    if (spec.prtdest == "file") print_to_file(run, spec, table);
}

}  // namespace vorlan
