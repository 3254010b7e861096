#pragma once

#include <QWidget>

#include "platform/desktop.h"

namespace vorlan {

// The part of the window that shows the display boxes.
class DisplayArea : public QWidget {
public:
    using Boxes = decltype(Desktop::picPlot);

    DisplayArea(Boxes& boxes, QWidget* parent);

    // Sizes the boxes for a window, of whose height the bars take `bars`; all in twips. The boxes keep
    // these sizes whatever becomes of the window.
    void zlayout(Size window, float bars);

    QRectF place_of(int window) const;  // in pixels

private:
    void paintEvent(QPaintEvent* event) override;

    Boxes& boxes_;
    bool repaint_requested_ = false;
};

}  // namespace vorlan
