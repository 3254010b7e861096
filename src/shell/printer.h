#pragma once

#include <QPrinter>
#include <QRectF>
#include <span>
#include <vector>

#include "platform/desktop.h"
#include "shell/dialogs.h"

namespace vorlan {

// A drawing and its place on a sheet, in twips.
struct Figure {
    const Canvas* canvas;
    QRectF place;
};
using Sheet = std::vector<Figure>;

// The visible display boxes, as large as fits within a margin of a tenth of the paper.
Sheet display_sheet(const Desktop& desktop, Size paper);

// Remembers what the user last chose in the print dialog. A page too large for the paper is reduced.
// A failure is a Fault.
class Printer {
public:
    explicit Printer(QWidget* window) : window_(window) {}

    Size paper_size() const;  // of its printable part

    bool print_listing(std::span<const Canvas> pages);  // false when the user cancels
    void print_table(std::span<const Canvas> pages);    // for a running list
    void print_display(const Desktop& desktop);         // in landscape

private:
    bool set_up(Menus menus = Menus::blocked);
    void print_pages(std::span<const Canvas> pages);
    void print(std::span<const Sheet> sheets);

    QWidget* window_;
    QPrinter device_{QPrinter::HighResolution};
};

}  // namespace vorlan
