// The pictures are drawn on a grid of 20 by 20, at each size that a screen may want.
#include "shell/icons.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace vorlan {
namespace {

constexpr double grid = 20;
constexpr QColor blue(0x1f, 0x5f, 0xb0), green(0x1e, 0x8e, 0x3e), red(0xc6, 0x28, 0x28);
constexpr QColor ochre(0xc9, 0x8a, 0x12), yellow(0xf6, 0xc4, 0x4d), slate(0x54, 0x60, 0x6e);

void fill(QPainter& painter, QColor colour, const QPolygonF& corners) {
    painter.setBrush(colour);
    painter.drawPolygon(corners);
}

void draw_folder(QPainter& painter) {
    fill(painter, ochre, {{{1, 3}, {7, 3}, {9, 5}, {17, 5}, {17, 17}, {1, 17}}});
    fill(painter, yellow, {{{4, 8}, {20, 8}, {17, 17}, {1, 17}}});
}

void draw_printer(QPainter& painter) {
    painter.setBrush(slate);
    painter.drawRoundedRect(QRectF(1, 7, 18, 8), 2, 2);
    painter.setPen(QPen(slate, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(5.5, 2.5, 9, 5));
    painter.drawRect(QRectF(5.5, 11.5, 9, 7));
    for (const double y : {14.5, 16.5}) painter.drawLine(QLineF(8, y, 12, y));
}

void draw_pause(QPainter& painter) {
    for (const double x : {4.0, 12.0}) painter.fillRect(QRectF(x, 3, 4, 14), blue);
}

void draw_cross(QPainter& painter) {
    painter.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QLineF(5, 5, 15, 15));
    painter.drawLine(QLineF(15, 5, 5, 15));
}

// A sinc pulse.
void draw_emblem(QPainter& painter) {
    painter.setBrush(blue);
    painter.drawRoundedRect(QRectF(0, 0, grid, grid), 4, 4);

    QPolygonF curve;
    for (int k = -40; k <= 40; ++k) {
        const double angle = k * 3 * std::numbers::pi / 40;
        curve << QPointF(10 + k * 0.2, 13.5 - 9.5 * (k == 0 ? 1 : std::sin(angle) / angle));
    }
    painter.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(curve);
}

void draw(QPainter& painter, Icon icon) {
    switch (icon) {
        case Icon::open: return draw_folder(painter);
        case Icon::print: return draw_printer(painter);
        case Icon::pause: return draw_pause(painter);
        case Icon::resume: return fill(painter, green, {{{5, 2.5}, {17, 10}, {5, 17.5}}});
        case Icon::cancel: return draw_cross(painter);
        case Icon::program: return draw_emblem(painter);
    }
}

}  // namespace

QIcon draw_icon(Icon icon) {
    QIcon sizes;
    for (const int size : {20, 40, 80}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.scale(size / grid, size / grid);
        draw(painter, icon);
        painter.end();
        sizes.addPixmap(picture);
    }
    return sizes;
}

}  // namespace vorlan
