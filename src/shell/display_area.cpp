#include "shell/display_area.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "platform/numbers.h"
#include "shell/painting.h"

namespace vorlan {

DisplayArea::DisplayArea(Boxes& boxes, QWidget* parent) : QWidget(parent), boxes_(boxes) {
    for (DisplayBox& box : boxes_) {
        box.on_change([this] {
            if (std::exchange(repaint_requested_, true)) return;
            const ForeignArithmetic toolkit;
            update();
        });
    }
}

void DisplayArea::zlayout(Size window, float bars) {
    const Size whole{std::max(window.width - 100, 0.0F), std::max(0.9F * window.height - bars, 0.0F)};
    for (DisplayBox& box : boxes_) box.resize({whole.width / 2, whole.height / 2});
    boxes_[Desktop::whole_area].resize(whole);
}

QRectF DisplayArea::place_of(int window) const {
    const QSizeF size = QSizeF(boxes_[window].size().width, boxes_[window].size().height) / twips_per_pixel;
    const bool right = window == 2 || window == 4, lower = window >= 3;
    return {QPointF(right ? size.width() : 0, lower ? size.height() : 0), size};
}

void DisplayArea::paintEvent(QPaintEvent*) {
    repaint_requested_ = false;
    QPainter painter(this);
    painter.fillRect(place_of(Desktop::whole_area).toAlignedRect(), Qt::white);
    for (int window = 0; window < std::ssize(boxes_); ++window) {
        if (boxes_[window].visible()) paint(painter, boxes_[window], place_of(window));
    }
}

}  // namespace vorlan
