/*
 * Lays out the frame of a plot and turns values into positions in twips. A plot starts with
 * zinitplt, which selects the box, builds a PlotArea from the box's size and text metrics, writes
 * the titles and sets the top edge, which is 0 until then. Callers may then trim the frame, but
 * have to do so before they draw or ask for a Scale, because a Scale keeps the edges as they were
 * when it was made. Labels are placed in character cells, ticks and lines in twips.
 */
#include "plots/plot_area.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/number_text.h"

namespace vorlan {
namespace {

constexpr int x_tick_reach = 95, y_tick_reach = 45;  // twips to either side of the axis
constexpr std::string_view title_margin = "**";      // measured with a title, but never written

// A place too far away for single precision moves closer, in the same direction as seen from the box.
Point within_reach(Place place) {
    constexpr double reach = 1e30;
    // One divisor for both coordinates keeps the direction: (1e33, 2e30) has an excess of 1000 and
    // becomes (1e30, 2e27). The lower bound of 1 leaves nearer places as they are.
    const double excess = std::max({std::abs(place.x) / reach, std::abs(place.y) / reach, 1.0});
    return point(finite_value(place.x / excess), finite_value(place.y / excess));
}

int whole_line_height(const Canvas& box) {
    // The result is used as a divisor, so it must not be 0.
    return std::max(to_int32(box.line_height()), 1);
}

// What is left of the width of the box beside a title.
double room_beside(const Canvas& box, std::string_view title) {
    // Negative when the title and its margin are wider than the box.
    return double{box.size().width} - box.text_width(concat(title, title_margin));
}

std::string_view cut_to_fit(const PlotArea& area, std::string_view title) {
    if (room_beside(area.box, title) >= 0) return title;
    // The cut goes by average cells, not by the measured text: a box of 6000 twips with cells of
    // 120 keeps 50 characters.
    return title.substr(0, to_int32(std::floor(double{area.box.size().width} / area.cell_width)));
}

// As in "Mar/7/26  9:05".
std::string title_stamp(const DateTime& now) {
    // Three letters to a month, so March starts at index 3 * 2 = 6.
    constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::string date = now.date();
    return concat(months.substr(3 * (now.month - 1), 3), "/", std::to_string(now.day), "/",
                  date.substr(date.size() - 2), "  ", now.short_time().substr(now.hour < 10 ? 1 : 0));
}

// A given title replaces the caption and is cut to fit. The caption loses its date when both do
// not fit, but is itself returned whole.
std::string lower_title(const Run& run, const PlotArea& area, std::string_view given,
                        std::string_view caption) {
    if (!given.empty()) return std::string(cut_to_fit(area, given));
    const std::string dated = concat(caption, "  (", title_stamp(run.clock()), ")");
    return room_beside(area.box, dated) >= 0 ? dated : std::string(caption);
}

}  // namespace

void draw_path(Canvas& box, const Path& path, LineStyle style) {
    if (path.size() < 2) return;
    std::vector<Point> points(path.size());
    std::ranges::transform(path, points.begin(), within_reach);
    box.polyline(std::move(points), style);
}

// The span must not be 0. A width of 1000 twips over a span of 100 makes 10 twips per unit, so low
// + 5 lies 50 right of the edge.
Scale Frame::x_scale(double low, double span) const {
    return {static_cast<double>(left), low, to_single(std::abs(width() / span))};
}

// Twips count downward from the top of the box, so the factor is negative: with a height of 500
// and a span of 10, low + 4 lies 200 above the bottom.
Scale Frame::y_scale(double low, double span) const {
    return {static_cast<double>(bottom), low, -to_single(std::abs(height() / span))};
}

PlotArea::PlotArea(Canvas& canvas)
    : box(canvas),
      cell_width(std::max(to_int32(box.text_width("0123456789") / 10.0), 1)),
      cell_height(whole_line_height(box)),
      text_rows(to_int32(static_cast<double>(to_int32(box.size().height)) / cell_height - 1)) {
    // The left margin holds a label of four characters and a blank. In a box 3000 twips high with
    // lines of 200, the bottom edge lies at 2200, text_rows is 14 and the x labels are placed at
    // 2400.
    left = 5 * cell_width;
    right = to_int32(box.size().width) - 2 * cell_width;
    bottom = to_int32(box.size().height) - 4 * cell_height;
}

void PlotArea::x_tick(int x) const {
    box.line(point(x, bottom - x_tick_reach), point(x, bottom + x_tick_reach));
}

void PlotArea::y_tick(int y) const {
    box.line(point(left - y_tick_reach, y), point(left + y_tick_reach, y));
}

void PlotArea::vertical_line(int x, LineStyle style) const {
    box.line(point(x, top), point(x, bottom), style);
}

void PlotArea::horizontal_line(double y, LineStyle style) const {
    box.line(point(left, y), point(right, y), style);
}

void PlotArea::grid_lines(int x, int y) const {
    vertical_line(x, LineStyle::dotted);
    horizontal_line(y, LineStyle::dotted);
}

void PlotArea::axes() const {
    box.polyline({point(left, top), point(left, bottom), point(right, bottom)});
}

void PlotArea::top_and_right_edges(LineStyle style) const {
    horizontal_line(top, style);
    vertical_line(right, style);
}

// The result may be a fraction, which x_label rounds. With cells of 120, a label of four
// characters centred on 1200 begins at column 10 - 2 = 8.
double PlotArea::centred_column(int x, std::string_view label) const {
    return column_of(x) - static_cast<double>(label.size()) / 2;
}

void PlotArea::x_label(double column, std::string_view label) const {
    box.text(point(cell_width * to_int32(column), cell_height * (text_rows - 2)), label);
}

void PlotArea::y_label(int y, std::string_view label) const {
    // Half a line higher than the tick, so that the label is centred on it.
    box.text(point(0, to_int32(y - cell_height / 2.0)), label);
}

std::string PlotArea::if_it_fits(std::string label, int room) const {
    return std::ssize(label) > room / cell_width ? "" : std::move(label);
}

Divisions PlotArea::divisions(const std::function<std::string(double)>& text_at) const {
    constexpr int gap = 3;  // characters between two labels
    const int columns = to_int32(column_of(width()));
    // These counts cut the axis into tenths, quarters or halves. Labels of 5 characters take 8
    // columns each with the gap, so 9 lines need more than 72 columns and 3 need more than 24.
    // Only the text of the last line is measured. If even one does not fit, the count stays 0 and
    // the axis has no inner lines.
    for (const int count : {9, 3, 1}) {
        const Divisions tried{count, to_single(width() / (count + 1.0))};
        if (count * (std::ssize(text_at(tried.fraction(count))) + gap) < columns) return tried;
    }
    return {};
}

int PlotArea::y_division(double fraction, Range values, Align align) const {
    // The fraction runs downward: 0.25 of a range from 0 to 8 is the value 6.
    const float value = to_single(values.high - fraction * values.span());
    std::string label = bare_number_text(value);
    if (label.size() <= y_label_length) {
        // Pads to five characters, the full width of the left margin.
        if (align == Align::right) label.insert(0, y_label_length + 1 - label.size(), ' ');
    } else if (too_large_for_label(label)) {
        // Cutting would drop digits of the whole part and show a different number, so the label is
        // left blank.
        label = blanks(y_label_length);
    } else {
        label = bare_number_text(cut_to_hundredths(value)).substr(0, y_label_length);
    }

    const int y = to_int32(fraction * height() + top);
    y_tick(y);
    y_label(y, label);
    return y;
}

PlotArea zinitplt(Run& run, const PlotSpec& spec, std::string_view caption) {
    PlotArea area(run.desktop.select_box(spec.window));
    Canvas& box = area.box;

    const std::string_view upper = cut_to_fit(area, spec.title1.trimmed());
    const int centred = to_int32(room_beside(box, upper)) / 2;
    box.text(point(centred, to_int32(0.25 * area.cell_height)), upper);
    // Without an upper title, the frame moves up by one line.
    area.top = to_int32((spec.title1.blank() ? 0.5 : 1.5) * area.cell_height);

    // The title "%%" suppresses the lower line altogether, while an empty one brings in the
    // caption.
    if (spec.title2 != "%%") {
        const std::string lower = lower_title(run, area, spec.title2.trimmed(), caption);
        const int y = to_int32((area.text_rows - 1.2) * area.cell_height);
        // Starting at the remaining room puts the title at the right, short of the edge by its
        // margin.
        box.text(point(to_int32(room_beside(box, lower)), y), lower);
    }
    return area;
}

int zplotrows(const Canvas& box) {
    return to_int32(double{box.size().height} / whole_line_height(box));
}

std::array<float, 8> minor_values(int decade) {
    std::array<float, 8> values{};
    int multiple = 2;
    // Decade 1 gives 20, 30 and so on up to 90. Far negative decades come out as 0 in single
    // precision, which callers that take logarithms have to expect.
    for (float& value : values) value = to_single(std::pow(10.0, decade) * multiple++);
    return values;
}

bool too_large_for_label(std::string_view text) {
    return to_single(std::abs(leading_number(text))) > 999;
}

float cut_to_hundredths(float value) {
    // Cuts toward zero: -1.239 becomes -1.23.
    return to_single(std::trunc(value * 100.0) / 100);
}

}  // namespace vorlan
