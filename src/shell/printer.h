#pragma once

#include <QPrinter>
#include <QRectF>
#include <span>
#include <vector>

#include "platform/desktop.h"

namespace vorlan {

// A drawing and its place on a sheet, in twips.
struct Figure {
    const Canvas* canvas;
    QRectF place;
};
using Sheet = std::vector<Figure>;

// The visible display boxes, as large as fits within a margin of a tenth of the paper.
Sheet display_sheet(const Desktop& desktop, Size paper);

// Every document goes through the print dialog, which remembers the user's choices. A failure is a Fault.
class Printer {
public:
    explicit Printer(QWidget* window) : window_(window) {}

    Size paper_size() const;  // of its printable part

    // Returns false when the user cancels. A page too large for the paper is reduced.
    bool print_pages(std::span<const Canvas> pages);
    void print_display(const Desktop& desktop);  // in landscape

private:
    bool set_up();
    void print(std::span<const Sheet> sheets);

    QWidget* window_;
    QPrinter device_{QPrinter::HighResolution};
};

}  // namespace vorlan
