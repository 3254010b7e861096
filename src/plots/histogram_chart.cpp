// The bar chart of a histogram.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/number_text.h"
#include "plots/histogram.h"
#include "plots/plot_area.h"
#include "plots/plots.h"

namespace vorlan {
namespace {

constexpr float most_y_divisions = 10;

// The value at the top of the axis; on a logarithmic axis, a whole number of decades.
float top_value(const PlotSpec& spec, std::span<const Sample> bars, bool logarithmic) {
    // The bars passed in are logarithms already when the axis is logarithmic, while ymax is still
    // a plain count and has its logarithm taken here.
    float top = spec.ymax;
    if (spec.auto_scale()) {
        top = std::max(Range::of(bars, &Sample::re).high, 1.0F);
    } else if (logarithmic) {
        // Rounds up, but lets exact powers stay: a ymax of 500 gives 2.699 + 0.9999, cut to 3, and
        // 1000 gives 3 as well.
        top = to_single(std::trunc(zlog10(spec.ymax) + 0.9999));
    }
    // Rounds up to the next decade unless the value is whole: 2.3 becomes 2.7999 and then 3, while
    // 2 becomes 2.4999 and stays 2.
    return logarithmic ? to_single(std::nearbyint(top + 0.4999)) : top;
}

// A count of five digits and more cannot just be cut short: 12345 becomes 1.2E4.
std::string count_label(float value) {
    if (value < 10000) return " " + bare_number_text(value).substr(0, y_label_length);
    const int power = to_int16(std::floor(std::log10(double{value})));
    return concat(bare_number_text(value / std::pow(10.0, power)).substr(0, 3), "E", bare_number_text(power));
}

// Relies on a width that is a multiple of the slots, as draw_histogram arranges. With 45 slots the
// stride is 3: ticks stand at slots 1, 4, 7 and so on, and a label may use the room of three
// slots.
void draw_x_divisions(const PlotArea& area, const Histogram& histogram, int slots) {
    const int slot_width = area.width() / slots;
    const int stride = labelling_stride(slots);
    for (int slot = 1; slot <= slots; slot += stride) {
        const int x = area.left + slot_width * slot;
        area.x_tick(x);
        if (slot < slots) {
            const float edge = histogram.lower_edge(histogram.first_shown + slot);
            const std::string label = area.if_it_fits(bare_number_text(edge), slot_width * stride);
            area.x_label(area.centred_column(x, label), label);
        }
        area.vertical_line(x, LineStyle::dotted);
    }
}

void draw_y_divisions(const PlotArea& area, double top, int divisions) {
    for (int line = 1; line <= divisions; ++line) {
        const int y = area.bottom - area.height() / divisions * line;
        area.y_tick(y);
        if (line < divisions) area.y_label(y, count_label(to_single(top * line / divisions)));
        area.horizontal_line(y, LineStyle::dotted);
    }
}

// Each bar is centred on the tick that bears its bin's lower edge.
void draw_bars(const PlotArea& area, const Histogram& histogram, std::span<const Sample> bars, float top) {
    const int slots = histogram.last_shown - histogram.first_shown;
    const Scale x = area.x_scale(histogram.first_shown, slots), y = area.y_scale(0, top);
    // In twips this comes to half the frame's width divided by the number of bins, however few of
    // them are shown.
    const double width = slots > 0 ? to_single(slots / (2.0 * histogram.bins())) : 1;  // in slots

    for (int bin = 0; bin < histogram.bins(); ++bin) {
        // Negative heights, such as the logarithm of an empty bin, become 0, and bars above the
        // top are cut off there.
        const float height = std::max(std::min(bars[bin].re, top), 0.0F);
        area.box.rectangle(point(x(bin - width / 2), y(height)), point(x(bin + width / 2), y(0)));
    }
}

}  // namespace

void draw_histogram(Step& step, const PlotSpec& spec, std::string_view caption, const Histogram& histogram) {
    const bool logarithmic = spec.options.contains("lo");
    const std::span<Sample> bars = scratch_rows(step, histogram.bins());
    for (int bin = 0; bin < histogram.bins(); ++bin) {
        // A bin outside the shown stretch counts as 0, which also keeps it from raising the
        // automatic top.
        const float count = histogram.shows(bin) ? to_single(histogram.counts[bin]) : 0;
        bars[bin].re = logarithmic ? zlog10(count) : count;
    }

    PlotArea area = zinitplt(step.run, spec, caption);
    const float top = top_value(spec, bars, logarithmic);
    const int divisions = to_int16(std::clamp<float>(top, INT16_MIN, most_y_divisions));
    const int slots = to_int16(histogram.last_shown - histogram.first_shown);
    // Both numbers are divisors below, so a 0 has to stop here.
    if (divisions == 0 || slots == 0) fault("an axis without length");
    // The frame is trimmed before anything is drawn from its edges. A height of 1003 with 10
    // divisions lowers the top by 3, and a width of 1005 with 10 slots shrinks to 1000. A slot
    // keeps at least one twip.
    area.fit_height(divisions);
    area.right = area.left + std::max(area.width() / slots, 1) * slots;

    area.top_and_right_edges(LineStyle::solid);
    draw_x_divisions(area, histogram, slots);
    draw_y_divisions(area, top, divisions);
    area.axes();
    if (logarithmic && spec.options.contains("gr")) {
        const Scale y = area.y_scale(0, top);
        for (int decade = 0; decade < to_int16(top); ++decade) {
            for (const float value : minor_values(decade))
                area.horizontal_line(y(zlog10(value)), LineStyle::dashed);
        }
    }
    draw_bars(area, histogram, bars, top);
}

}  // namespace vorlan
