// Error-rate curves: pler and prer. Each sample is a point, with the signal-to-noise ratio in its I part
// and the probability in its Q part.
#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "plots/plot_area.h"
#include "plots/plots.h"
#include "plots/xprint.h"

namespace vorlan {
namespace {

// The x axis runs between whole numbers, the probability axis between whole powers of ten.
struct Limits {
    // Limits from limits_of have at least one unit and one decade; the drawing code divides by
    // both.
    int x_low, x_high;
    // Exponents of ten: -6 and 0 stand for probabilities from 1e-6 to 1.
    int decade_low, decade_high;

    int units() const { return x_high - x_low; }
    int decades() const { return decade_high - decade_low; }
};

// What a later execution needs in order to add its curve.
struct Chart {
    Frame frame;
    Limits limits;

    double x(float ratio) const { return frame.x_scale(limits.x_low, limits.units())(ratio); }
    // The height follows the logarithm: with decades -6 to 0, a probability of 1e-3 lies half way
    // up.
    double y(float probability) const {
        return frame.y_scale(limits.decade_low, limits.decades())(zlog10(probability));
    }
};

constexpr int chart_rows = 4;

// Two corners of the frame come first, then the low and the high end of both axes. restore_chart
// depends on this order, and on whole numbers that single precision holds exactly.
void save_chart(Step& step, const Chart& chart) {
    const auto row = [](int re, int im) { return Sample{to_single(re), to_single(im)}; };
    const State state = step.new_state(chart_rows);
    state[0] = row(chart.frame.left, chart.frame.top);
    state[1] = row(chart.frame.right, chart.frame.bottom);
    state[2] = row(chart.limits.x_low, chart.limits.decade_low);
    state[3] = row(chart.limits.x_high, chart.limits.decade_high);
    step.save_unnamed_state(state);
}

Chart restore_chart(Step& step) {
    const State state = step.restore_state(chart_rows);
    return {{to_int32(state[0].re), to_int32(state[0].im), to_int32(state[1].re), to_int32(state[1].im)},
            {to_int16(state[2].re), to_int16(state[3].re), to_int16(state[2].im), to_int16(state[3].im)}};
}

std::string caption_of(const Step& step, const PlotSpec& spec) {
    enum Slot { curve_type = 4, axis_type };

    std::string caption = "Error Curve";
    // The keywords are matched by a part of their text. A curve type with "other" in it names
    // neither a ratio nor an axis type.
    if (!step.keyword(curve_type).contains("other")) {
        caption += step.keyword(curve_type).contains("bit") ? " - Eb/No" : " - Es/No";
        caption += step.keyword(axis_type).contains("db") ? " dB" : " linear";
    }
    return takes_long_caption(spec) ? long_caption(step.run, caption) : caption;
}

// A given scale governs the x axis only. The decades come from the probabilities of the whole
// input, even of points that select_points leaves out afterwards.
Limits limits_of(const Step& step, const PlotSpec& spec) {
    const std::span<const Sample> points = step.input();
    const Range x =
        spec.auto_scale() ? Range::of(points, &Sample::re) : Range{spec.xmin, std::floor(spec.xmax)};
    const Range probability = Range::of(points, &Sample::im);

    // A probability a hair above a power of ten opens no further decade.
    const Limits limits{to_int16(std::floor(x.low)), to_int16(x.high),
                        to_int16(std::floor(zlog10(probability.low))),
                        to_int16(zlog10(probability.high) + 0.4999)};
    if (points.size() < 2 || limits.units() < 1 || limits.decades() < 1) step.fail(Error::bad_table_or_scale);
    return limits;
}

// Keeps the points whose ratio lies within the limits, ends included, in input order. How many
// remain is known only after copying, so the rows are sized for the whole input. Fewer than two
// points make no line and fail.
std::span<const Sample> select_points(Step& step, const Limits& limits) {
    const Range x{to_single(limits.x_low), to_single(limits.x_high)};
    const std::span<Sample> rows = scratch_rows(step, std::ssize(step.input()));
    const auto end =
        std::ranges::copy_if(step.input(), rows.begin(), [&](Sample p) { return x.holds(p.re); }).out;
    if (end - rows.begin() < 2) step.fail(Error::bad_length);
    return {rows.begin(), end};
}

// The options hold the initials of the curve type and of the axis type.
std::vector<Heading> headings_of(const PlotSpec& spec) {
    // The "b" takes precedence: an "o" changes the heading only without it.
    const bool bits = spec.options.contains("b");
    const std::string_view symbol_ratio = spec.options.contains("o") ? " SNR " : "Es/No";
    return {{"", "#"},
            {bits ? "Eb/No" : symbol_ratio, spec.options.contains("d") ? "(in dB)" : ""},
            {bits ? "Bit Error" : "Symbol Error", "Probability"}};
}

// Relies on the trimmed width from draw_chart. An axis from 0 to 30 has a stride of 2, so that 1,
// 3, 5 and so on are labelled.
void draw_x_divisions(const PlotArea& area, const Limits& limits) {
    const int unit_width = area.width() / limits.units();
    const int stride = labelling_stride(limits.units());
    for (int unit = 1; unit <= limits.units(); unit += stride) {
        const int x = area.left + unit_width * unit;
        const std::string label = area.if_it_fits(bare_number_text(limits.x_low + unit), unit_width * stride);
        area.x_tick(x);
        area.x_label(to_int32(area.centred_column(x, label) + 1) - 1, label);  // rounded as counted from 1
        area.vertical_line(x, LineStyle::dotted);
    }
}

void draw_decades(const PlotArea& area, const Limits& limits) {
    const int decade_height = area.height() / limits.decades();
    for (int decade = 1; decade <= limits.decades(); ++decade) {
        const int y = area.bottom - decade_height * decade;
        const std::string exponent = number_text(limits.decade_low + decade);
        area.y_tick(y);
        // Only the exponent is written, so the line of 1e-3 bears -3. One whose text is too long
        // leaves the label blank.
        area.y_label(y, exponent.size() < y_label_length ? " " + exponent : " ");
        area.horizontal_line(y, LineStyle::dashed);
    }
}

// The area is a copy, trimmed before anything is drawn so that units and decades are whole twips:
// a width of 1003 with 10 units gives up 3.
Chart draw_chart(PlotArea area, const Limits& limits) {
    area.fit_height(limits.decades());
    area.right -= area.width() % limits.units();

    area.top_and_right_edges(LineStyle::solid);
    draw_x_divisions(area, limits);
    draw_decades(area, limits);
    area.axes();

    // Takes just the Frame part of the area, with its trimmed edges, so a curve added later lands
    // on the lines drawn here.
    const Chart chart{area, limits};
    for (int decade = limits.decade_low; decade < limits.decade_high; ++decade) {
        for (const float value : minor_values(decade)) {
            // A probability of 0 opens a thousand decades, most of them below single precision. Their
            // lines would all lie on the bottom edge, and take seconds to paint.
            if (value > 0) area.horizontal_line(chart.y(value), LineStyle::dotted);
        }
    }
    return chart;
}

// Draws in whichever box is current, which zinitplt has selected for a new chart. The chart is
// saved again after an added curve too, so that the next execution can restore it in turn.
void add_curve(Step& step, const Chart& chart, std::span<const Sample> points) {
    Path path;
    for (const Sample& point : points) path.push_back({chart.x(point.re), chart.y(point.im)});
    draw_path(step.run.desktop.current_box(), path);
    save_chart(step, chart);
}

}  // namespace

void zplotber(Step& step, const PlotSpec& spec) {
    // An added curve uses the saved frame and limits as they are: no new scale is derived, no
    // title is written, and points beyond the old x axis are dropped.
    if (spec.options == "over") {
        const Chart chart = restore_chart(step);
        return add_curve(step, chart, select_points(step, chart.limits));
    }

    // Limits and points are checked before zinitplt clears the box, so a request that fails on
    // them has drawn nothing. Printing saves no chart.
    const Limits limits = limits_of(step, spec);
    const std::span<const Sample> points = select_points(step, limits);
    const std::string caption = caption_of(step, spec);
    if (spec.prints()) {
        zprint(step.run, spec,
               {.caption = caption,
                .headings = headings_of(spec),
                .numbered = true,
                .x_start = 1,
                .rows = points});
    } else {
        add_curve(step, draw_chart(zinitplt(step.run, spec, caption), limits), points);
    }
}

}  // namespace vorlan
