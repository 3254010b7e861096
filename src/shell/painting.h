// Paints canvases, on the screen and on paper alike.
#pragma once

#include <QFont>
#include <QRectF>

#include "platform/canvas.h"

class QPainter;

namespace vorlan {

inline constexpr int twips_per_inch = 1440;
inline constexpr int twips_per_point = 20;
inline constexpr int twips_per_pixel = 15;  // the toolkit's pixels are 96 to the inch on every screen

// The installed font most like the one named. It is measured in twips and unhinted, so that a text takes
// the same room at every resolution.
QFont matching_font(const Font& font);

// Scales the canvas to fill `place`, and paints nothing outside it.
void paint(QPainter& painter, const Canvas& canvas, const QRectF& place);

}  // namespace vorlan
