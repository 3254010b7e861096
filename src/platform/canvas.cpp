/*
 * Records drawing calls as marks instead of painting them: lines and rectangles reduce to
 * polylines, and each added mark or clearing notifies the listener.
 */
#include "platform/canvas.h"

#include "platform/numbers.h"

namespace vorlan {

float Canvas::text_width(std::string_view text) const {
    const ForeignArithmetic toolkit;
    return metrics_->text_width(font_, text);
}

float Canvas::line_height() const {
    const ForeignArithmetic toolkit;
    return metrics_->line_height(font_);
}

void Canvas::clear() {
    marks_.clear();
    changed();
}

void Canvas::line(Point from, Point to, LineStyle style) {
    polyline({from, to}, style);
}

void Canvas::polyline(std::vector<Point> points, LineStyle style) {
    add(Stroke{std::move(points), style});
}

void Canvas::rectangle(Point corner, Point opposite) {
    // The first corner is repeated to close the outline: (0,0) and (20,10) give (0,0), (20,0),
    // (20,10), (0,10), (0,0).
    polyline({corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}, corner});
}

void Canvas::point(Point at) {
    add(Dot{at});
}

void Canvas::text(Point at, std::string_view text) {
    // The label keeps its own copy of the font, so a later set_font leaves it unchanged.
    add(Label{at, std::string(text), font_});
}

void Canvas::add(Mark mark) {
    // Comes before the push, so that a raised fault leaves the marks untouched and the listener
    // uncalled.
    check_arithmetic();
    marks_.push_back(std::move(mark));
    changed();
}

void Canvas::changed() const {
    if (listener_) listener_();
}

}  // namespace vorlan
