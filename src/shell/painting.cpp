#include "shell/painting.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "shell/qt_text.h"

namespace vorlan {
namespace {

// Just over one pixel of an ordinary screen: the toolkit's short cut for thinner lines leaves dense curves
// pale and ragged.
constexpr double line_width = 15.1;
constexpr double dot_radius = 24;

QPointF to_qt(Point point) {
    return {point.x, point.y};
}

QPen pen_for(LineStyle style) {
    QPen pen(Qt::black, line_width, Qt::SolidLine, style == LineStyle::solid ? Qt::SquareCap : Qt::FlatCap);
    if (style == LineStyle::dashed) pen.setDashPattern({8, 4});
    if (style == LineStyle::dotted) pen.setDashPattern({1.5, 2.5});
    return pen;
}
constexpr double dash_period = 12;  // in line widths: a multiple of the length of each pattern

// The part of a line inside a box. Left to itself, the toolkit would work out every dash of a line that
// ends miles away.
std::optional<QLineF> clip(QPointF from, QPointF to, const QRectF& box) {
    // Cuts off what lies beyond one side; `beyond` measures how far outside a point is.
    const auto cut = [&](auto beyond) {
        const double first = beyond(from), second = beyond(to);
        if (first > 0 && second > 0) return false;
        if (first > 0) from = to + (from - to) * (second / (second - first));
        if (second > 0) to = from + (to - from) * (first / (first - second));
        return true;
    };
    const bool crosses = cut([&](QPointF p) { return box.left() - p.x(); }) &&
                         cut([&](QPointF p) { return p.x() - box.right(); }) &&
                         cut([&](QPointF p) { return box.top() - p.y(); }) &&
                         cut([&](QPointF p) { return p.y() - box.bottom(); });
    if (!crosses) return std::nullopt;

    // Between two very distant ends, rounding can miss the side by far.
    const auto inside = [&](QPointF p) {
        return QPointF(std::clamp(p.x(), box.left(), box.right()),
                       std::clamp(p.y(), box.top(), box.bottom()));
    };
    return QLineF(inside(from), inside(to));
}

bool is_rectilinear(const Stroke& stroke) {
    const auto slanted = [](Point from, Point to) { return from.x != to.x && from.y != to.y; };
    return std::ranges::adjacent_find(stroke.points, slanted) == stroke.points.end();
}

// Paints the marks of one canvas, with a painter that counts in its twips.
class MarkPainter {
public:
    MarkPainter(QPainter& painter, const QRectF& box)
        : painter_(painter),
          reach_(box.adjusted(-dot_radius, -dot_radius, dot_radius, dot_radius)),
          to_pixels_(painter.deviceTransform()),
          from_pixels_(to_pixels_.inverted()) {}

    // In short pieces, since the time to fill the outline of a noisy curve grows faster than its length.
    void operator()(const Stroke& stroke) {
        constexpr int longest_piece = 16;  // points
        const bool snapped = painter_.paintEngine()->type() == QPaintEngine::Raster && is_rectilinear(stroke);

        QPen pen = pen_for(stroke.style);
        QPolygonF piece;
        double travelled = 0;
        const auto draw_piece = [&] {
            painter_.setPen(pen);
            painter_.drawPolyline(piece);
            piece.clear();
            if (stroke.style != LineStyle::solid)
                pen.setDashOffset(std::fmod(travelled / line_width, dash_period));
        };

        for (std::size_t k = 1; k < stroke.points.size(); ++k) {
            std::optional<QLineF> line = clip(to_qt(stroke.points[k - 1]), to_qt(stroke.points[k]), reach_);
            if (!line) continue;
            if (snapped) line = QLineF(snap(line->p1()), snap(line->p2()));

            if (!piece.empty() && (piece.size() == longest_piece || piece.back() != line->p1())) draw_piece();
            if (piece.empty()) piece << line->p1();
            piece << line->p2();
            travelled += line->length();
        }
        draw_piece();
    }

    void operator()(const Dot& dot) {
        if (!reach_.contains(to_qt(dot.at))) return;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Qt::black);
        painter_.drawEllipse(to_qt(dot.at), dot_radius, dot_radius);
    }

    void operator()(const Label& label) {
        const QFont font = matching_font(label.font);
        const QFontMetricsF metrics(font);
        const QString text = shown_text(label.text);
        const QRectF extent(to_qt(label.at), QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        if (!extent.intersects(reach_)) return;

        painter_.setPen(Qt::black);
        painter_.setFont(font);
        painter_.drawText(extent.topLeft() + QPointF(0, metrics.ascent()), text);
    }

private:
    // Moves a frame or grid line onto whole pixels; between two it would be a grey smear.
    QPointF snap(QPointF point) const {
        const double half = std::max(1.0, std::round(line_width * to_pixels_.m11())) / 2;
        const QPointF pixel = to_pixels_.map(point);
        return from_pixels_.map(
            QPointF(std::floor(pixel.x() - half + 0.5) + half, std::floor(pixel.y() - half + 0.5) + half));
    }

    QPainter& painter_;
    QRectF reach_;  // a mark outside this does not touch the box
    QTransform to_pixels_, from_pixels_;
};

}  // namespace

QFont matching_font(const Font& font) {
    const QString name = shown_text(font.name);
    const bool typewriter = name.startsWith("Courier");

    // The Liberation fonts come first: with them a plot is laid out alike on every machine.
    QFont match(QStringList{typewriter ? "Liberation Mono" : "Liberation Sans", name});
    match.setStyleHint(typewriter ? QFont::Monospace : QFont::SansSerif);
    match.setFixedPitch(typewriter);
    match.setPixelSize(qRound(font.points * twips_per_point));
    match.setHintingPreference(QFont::PreferNoHinting);
    match.setKerning(false);
    return match;
}

void paint(QPainter& painter, const Canvas& canvas, const QRectF& place) {
    const QRectF box(0, 0, canvas.size().width, canvas.size().height);
    if (box.isEmpty()) return;

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setClipRect(place, Qt::IntersectClip);
    painter.translate(place.topLeft());
    painter.scale(place.width() / box.width(), place.height() / box.height());

    MarkPainter mark_painter(painter, box);
    for (const Mark& mark : canvas.marks()) std::visit(mark_painter, mark);
    painter.restore();
}

}  // namespace vorlan
