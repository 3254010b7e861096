// The I/Q diagram: pliq.
#include <cmath>
#include <vector>

#include "platform/number_text.h"
#include "plots/plot_area.h"
#include "plots/plots.h"

namespace vorlan {
namespace {

// Plots the samples as points in the plane of their real and imaginary parts, separately or joined
// by lines. zplotiq settles the ranges first, from the samples or from the request, then draws the
// frame, and last maps the samples with scales made from the same ranges, so that labels and
// points agree.
struct Ranges {
    Range i, q;
};

// With equal axes both get the joined range: real parts from -1 to 1 and imaginary parts from -3
// to 2 make both axes run from -3 to 2.
Ranges ranges_of(std::span<const Sample> samples, bool equal) {
    const Range i = Range::of(samples, &Sample::re), q = Range::of(samples, &Sample::im);
    return equal ? Ranges{i.joined_with(q), i.joined_with(q)} : Ranges{i, q};
}

void draw_frame(const PlotArea& area, const Ranges& ranges, bool grid) {
    const auto x_value = [&](double fraction) {
        // Rounds to thousandths: a third of the way from -1 to 1 is labelled -0.333.
        return std::nearbyint(1000 * (ranges.i.low + fraction * ranges.i.span())) / 1000;
    };
    // Only the closest labels, those at tenths, are measured with all the digits of double precision.
    const Divisions divisions = area.divisions([&](double fraction) {
        return fraction > 0.75 ? number_text(x_value(fraction)) : number_text(to_single(x_value(fraction)));
    });

    area.y_tick(area.top);
    area.x_tick(area.right);
    int x = area.left;
    for (int line = 1; line <= divisions.count; ++line) {
        // Each step starts from the whole pixel of the line before, so a change made in converting
        // one position carries over to the next.
        x = to_int32(x + double{divisions.spacing});
        const std::string label = bare_number_text(to_single(x_value(divisions.fraction(line))));
        area.x_tick(x);
        area.x_label(area.centred_column(x, label) + 0.5, label);

        const int y = area.y_division(divisions.fraction(line), ranges.q, PlotArea::Align::left);
        if (grid) area.grid_lines(x, y);
    }
    if (grid) area.top_and_right_edges(LineStyle::dotted);
    area.axes();
}

}  // namespace

void zplotiq(Step& step, const PlotSpec& spec) {
    const bool linked = spec.options.contains("l"), equal = spec.xscale == "equa";

    std::vector<Sample> samples(step.input().begin(), step.input().end());
    Ranges ranges{{spec.xmin, spec.xmax}, {spec.ymin, spec.ymax}};
    if (spec.auto_scale() || equal) {
        ranges = ranges_of(samples, equal);
    } else if (!linked) {
        // Joined samples are exempt, because erasing one would draw a line between neighbours that
        // do not follow each other in the signal.
        std::erase_if(samples, [&](Sample z) { return !ranges.i.holds(z.re) || !ranges.q.holds(z.im); });
    }
    // Counted after the erasing, so limits that leave fewer than two points fail as a short input
    // does.
    if (samples.size() < 2) step.fail(Error::bad_length);
    ranges = {ranges.i.opened(), ranges.q.opened()};
    if (ranges.i.reversed() || ranges.q.reversed()) step.fail(Error::limits_reversed);

    const PlotArea area = zinitplt(step.run, spec, long_caption(step.run, "I/Q Space"));
    draw_frame(area, ranges, spec.options.contains("g"));

    const Scale x = area.x_scale(ranges.i.low, to_single(ranges.i.span()));
    const Scale y = area.y_scale(ranges.q.low, to_single(ranges.q.span()));
    Path path;
    for (const Sample& z : samples) path.push_back({x(z.re), y(z.im)});
    if (linked) return draw_path(area.box, path);
    for (const Place& place : path) area.box.point(point(place.x, place.y));
}

}  // namespace vorlan
