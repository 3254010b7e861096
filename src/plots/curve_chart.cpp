// The drawing of a waveform or a spectrum.
#include "platform/number_text.h"
#include "plots/curves.h"
#include "plots/plot_area.h"

namespace vorlan {
namespace {

// One count divides both axes: line n stands at the same fraction of the width, from the left, as
// of the height, from the top.
void draw_frame(const PlotArea& area, const Stretch& axis, Range range, bool grid) {
    // The detour through thousandths can change the last digit of a label.
    const auto x_value = [&](double fraction) {
        return to_single(to_single((fraction * axis.x_span + axis.x_start) * 1000) / 1000.0);
    };
    const Divisions divisions =
        area.divisions([&](double fraction) { return number_text(x_value(fraction)); });

    area.y_tick(area.top);
    for (int line = 1; line <= divisions.count; ++line) {
        // Each position is worked out from the left edge and not from the line before, so rounding
        // to whole twips does not add up.
        const int x = to_int32(line * double{divisions.spacing} + area.left);
        const std::string label = bare_number_text(x_value(divisions.fraction(line)));
        area.x_tick(x);
        area.x_label(area.centred_column(x, label), label);

        const int y = area.y_division(divisions.fraction(line), range, PlotArea::Align::right);
        if (grid) area.grid_lines(x, y);
    }
    if (grid) area.top_and_right_edges(LineStyle::dotted);
    area.axes();
    // The loop handles inner lines only. The ends of the axes get their ticks here and before the
    // loop, without labels.
    area.x_tick(area.right);
}

// A delay of exactly 0 marks a point without one, which both curves bridge.
bool is_left_out(const CurveFormat& format, Sample row) {
    return (format.first == Quantity::delay && row.re == 0) ||
           (format.second == Quantity::delay && row.im == 0);
}

// A phase or a delay is stretched from a range of its own to the full height.
std::optional<Range> own_range_of_second(const Curves& curves) {
    if (curves.format.second == Quantity::phase) return Range{-180, 180};
    if (curves.format.second == Quantity::delay) return Range::of(curves.rows, &Sample::im).opened();
    return std::nullopt;
}

// Linear, with the ends of one range on the ends of the other: a phase of 90 lies three quarters
// up from -180 to 180, which is 5 on a scale from -10 to 10. The source range needs a span other
// than 0, hence the opened() for delays.
float stretched(float value, Range from, Range to) {
    return to_single(to.low + (double{value} - from.low) / from.span() * to.span());
}

}  // namespace

void draw_curves(Run& run, const PlotSpec& spec, std::string_view caption, const Curves& curves,
                 Range range) {
    const PlotArea area = zinitplt(run, spec, caption);
    draw_frame(area, curves.axis, range, spec.options == "grid");

    // The span is the number of steps between bins, not of bins, so the last one falls on the
    // right edge: bins 0 to 100 make 100 steps.
    const Scale x = area.x_scale(curves.axis.first, curves.axis.last - curves.axis.first);
    const Scale y = area.y_scale(range.low, range.span());
    // Row i belongs to bin shown.first + i. An axis that begins before the first shown bin
    // therefore leaves a gap at the left.
    const auto draw = [&](LineStyle style, auto value_of) {
        Path path;
        for (int i = 0; i < std::ssize(curves.rows); ++i) {
            const Sample row = curves.rows[i];
            if (!is_left_out(curves.format, row))
                path.push_back({x(curves.shown.first + i), y(value_of(row))});
        }
        draw_path(area.box, path, style);
    };

    draw(LineStyle::solid, [](Sample row) { return row.re; });
    if (!curves.format.second) return;

    const std::optional<Range> own = own_range_of_second(curves);
    area.vertical_line(area.right, LineStyle::solid);
    // Values with a range of their own are converted to the scale of the first curve, since y maps
    // nothing else.
    draw(curves.format.second == Quantity::delay ? LineStyle::solid : LineStyle::dashed,
         [&](Sample row) { return own ? stretched(row.im, *own, range) : row.im; });
}

}  // namespace vorlan
