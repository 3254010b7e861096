// The eye pattern: pley.
#include <algorithm>

#include "platform/number_text.h"
#include "plots/plot_area.h"
#include "plots/plots.h"

namespace vorlan {
namespace {

// Draws one component of a complex signal as overlapping traces, a path for each whole symbol.
// zploteye takes the symbol length from the request, finds the value range, draws the marks and
// the frame, and then the traces. Marks and traces are placed from the same first mark with the
// same whole number of pixels per sample, which keeps them aligned.
constexpr Keyword<float Sample::*> components[] = {{"real", &Sample::re}, {"imag", &Sample::im}};

std::string top_label(float value) {
    std::string text = number_text(value);
    if (text.size() > y_label_length && too_large_for_label(text)) return "XXXX";

    // The first digits of an exponent form would show .012 as 1.2.
    if (contains(text, "E")) text = number_text(cut_to_hundredths(value));
    return text.substr(0, y_label_length);
}

void draw_mark(const PlotArea& area, int x, int columns_before, std::string_view label) {
    area.x_tick(x);
    area.vertical_line(x, LineStyle::dotted);
    area.x_label(area.column_of(x) - columns_before, label);
}

}  // namespace

// Each trace is one symbol, between the two marks, with half a symbol of its neighbours to either side.
void zploteye(Step& step, const PlotSpec& spec) {
    const std::span<const Sample> signal = step.input();
    const int symbol = to_int16(spec.srate);  // in samples
    // Testing the symbol length first keeps a zero out of the division. At 8 samples per symbol,
    // 23 samples fail and 24 pass.
    if (symbol < 2 || std::ssize(signal) / symbol < 3) step.fail(Error::eye_too_short);
    const int half = symbol / 2;
    const int drawn = static_cast<int>(signal.size()) / symbol * symbol;

    const auto component = display_format(step, spec, components);
    const Range range = Range::of(signal, component).opened();

    const PlotArea area = zinitplt(step.run, spec, long_caption(step.run, "Eye Pattern"));
    // Rounded down so that two symbols fit: a width of 500 at 8 samples per symbol gives 31, and
    // 16 * 31 = 496.
    const int sample_width = area.width() / 2 / symbol;
    const int first_mark = area.left + sample_width * half;
    draw_mark(area, first_mark, 1, "-T/2");
    draw_mark(area, first_mark + sample_width * symbol, 2, "+T/2");
    area.y_tick(area.top);
    area.y_label(area.top, top_label(range.high));
    area.axes();

    const Scale y = area.y_scale(range.low, range.span());
    for (int start = 0; start < drawn; start += symbol) {
        Path trace;
        // At 8 samples per symbol, the trace that starts at 16 covers samples 12 to 27. The bounds
        // cut the first trace on the left and the last on the right.
        for (int k = std::max(start - half, 0); k < std::min(start + symbol + half, drawn); ++k) {
            const double x = first_mark + sample_width * (k - start);
            trace.push_back({x, y(signal[k].*component)});
        }
        draw_path(area.box, trace);
    }
}

}  // namespace vorlan
