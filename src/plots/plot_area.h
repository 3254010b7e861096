// What all plots draw alike: the titles, the frame with its ticks and labels, and curves.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run.h"
#include "plots/quantities.h"

namespace vorlan {

inline Point point(double x, double y) {
    return {to_single(x), to_single(y)};
}

// A position in twips that may lie any distance outside the display box.
struct Place {
    double x = 0, y = 0;
};
using Path = std::vector<Place>;

// Draws a polyline; fewer than two places make none.
void draw_path(Canvas& box, const Path& path, LineStyle style = LineStyle::solid);

// Maps the values along an axis to twips.
struct Scale {
    double origin;  // where the value `low` lies
    double low;
    float twips_per_unit;

    double operator()(double value) const { return origin + (value - low) * twips_per_unit; }
};

// The rectangle that the curves of a plot fill, in whole twips.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }

    // Lowers the top until the height divides into equal parts.
    void fit_height(int parts) { top += height() % parts; }

    Scale x_scale(double low, double span) const;
    Scale y_scale(double low, double span) const;  // upward
};

// The lines at which both axes of a frame are divided into equal parts.
struct Divisions {
    int count = 0;
    float spacing = 0;  // along x

    double fraction(int line) const { return static_cast<double>(line) / (count + 1); }
};

// A frame in a display box. Labels stand on whole character cells, below it and to its left.
class PlotArea : public Frame {
public:
    explicit PlotArea(Canvas& canvas);

    Canvas& box;
    const int cell_width, cell_height;
    const int text_rows;  // the x labels stand in the last but one, the lower title 0.8 rows lower

    void x_tick(int x) const;
    void y_tick(int y) const;
    void vertical_line(int x, LineStyle style) const;
    void horizontal_line(double y, LineStyle style) const;
    void grid_lines(int x, int y) const;  // dotted, through a point
    void axes() const;                    // the left and the bottom edge
    void top_and_right_edges(LineStyle style) const;

    double column_of(int x) const { return static_cast<double>(x) / cell_width; }
    double centred_column(int x, std::string_view label) const;  // where a label centred on x begins
    void x_label(double column, std::string_view label) const;   // at the nearest whole column
    void y_label(int y, std::string_view label) const;

    // A number as a label, or no text when it is wider than the room between two ticks.
    std::string if_it_fits(std::string label, int room) const;

    // As many divisions as the x labels leave room for, given the text at a fraction of the axis.
    Divisions divisions(const std::function<std::string(double)>& text_at) const;

    // Draws the tick and the label at a fraction of the height, from the top. Returns their y.
    enum class Align { left, right };
    int y_division(double fraction, Range values, Align align) const;
};

// Clears the display box of the request, writes the two titles and returns the room that is left.
PlotArea zinitplt(Run& run, const PlotSpec& spec, std::string_view caption);

// How many lines of text a box holds.
int zplotrows(const Canvas& box);

// Every how many slots of an x axis there is a label, so that there are at most 20.
constexpr int labelling_stride(int slots) {
    return (slots - 1) / 20 + 1;
}

// 2 to 9 times a power of ten: the minor lines of a logarithmic axis.
std::array<float, 8> minor_values(int decade);

// The text of a value has at most this many characters beside the y axis.
inline constexpr std::size_t y_label_length = 4;

// Whether the whole part alone of a value, as its text reads, could fill such a label.
bool too_large_for_label(std::string_view text);

// The value without whatever follows its second decimal.
float cut_to_hundredths(float value);

}  // namespace vorlan
