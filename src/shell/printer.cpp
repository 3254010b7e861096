/*
 * Sends listings, tables and plots to the device that the print dialog sets up. The printing calls
 * first build sheets, which pair canvases with rectangles in twips, and print() then draws them
 * through paint() at the device's resolution. Sheets hold only pointers, so the canvases must
 * outlive the call. The calls share one device, which is how a choice made in the dialog reaches
 * later ones.
 */
#include "shell/printer.h"

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <algorithm>

#include "platform/numbers.h"
#include "shell/painting.h"

namespace vorlan {
namespace {

// The toolkit does not notice when the disk fills up under a PDF file.
bool is_complete_pdf(const QString& name) {
    // Room for the marker and a line end after it. A file no longer than this fails the test
    // before the seek could go below zero.
    constexpr qint64 tail = 8;
    QFile file(name);
    return file.open(QFile::ReadOnly) && file.size() > tail && file.seek(file.size() - tail) &&
           file.read(tail).contains("%%EOF");
}

}  // namespace

Sheet display_sheet(const Desktop& desktop, Size paper) {
    const DisplayBox& whole = desktop.picPlot[Desktop::whole_area];
    const float ratio = whole.size().height / whole.size().width;
    const float share = whole.visible() ? 0.8F : 0.4F;

    // Finds the largest box of the whole area's shape within the share. With a share of 0.8 on
    // paper of 15000 by 10000, an area twice as wide as high gets 12000 by 6000, as its ratio 0.5
    // is below 8000 / 12000.
    float width = share * paper.width, height = share * paper.height;
    if (ratio >= height / width) {
        width = height / ratio;
    } else {
        height = ratio * width;
    }

    const auto figure = [&](int window, float x, float y) {
        return Figure{&desktop.picPlot[window], QRectF(x * paper.width, y * paper.height, width, height)};
    };
    if (whole.visible()) return {figure(Desktop::whole_area, 0.1F, 0.1F)};
    return {figure(1, 0.1F, 0.1F), figure(2, 0.5F, 0.1F), figure(3, 0.1F, 0.5F), figure(4, 0.5F, 0.5F)};
}

Size Printer::paper_size() const {
    const QSizeF size = device_.pageLayout().paintRect(QPageLayout::Point).size() * twips_per_point;
    return {to_single(size.width()), to_single(size.height())};
}

bool Printer::print_listing(std::span<const Canvas> pages) {
    if (!set_up()) return false;
    print_pages(pages);
    return true;
}

// Perhaps nobody watches the run, so the dialog opens only when there is no printer to go to. A PDF file
// needs a new name each time.
void Printer::print_table(std::span<const Canvas> pages) {
    const bool has_printer =
        device_.outputFormat() == QPrinter::NativeFormat && !QPrinterInfo::defaultPrinterName().isEmpty();
    if (has_printer || set_up(Menus::within_reach)) print_pages(pages);
}

void Printer::print_pages(std::span<const Canvas> pages) {
    const Size paper = paper_size();
    std::vector<Sheet> sheets;
    for (const Canvas& page : pages) {
        const auto [width, height] = page.size();
        // Capped at 1, so a small page is not enlarged. A page of 12000 by 20000 on paper of 10000
        // by 15000 is scaled by 0.75, to 9000 by 15000.
        const float scale = std::min({1.0F, paper.width / width, paper.height / height});
        sheets.push_back({{&page, QRectF(0, 0, scale * width, scale * height)}});
    }
    print(sheets);
}

void Printer::print_display(const Desktop& desktop) {
    if (!set_up()) return;

    const QScopeGuard restore([this, orientation = device_.pageLayout().orientation()] {
        device_.setPageOrientation(orientation);
    });
    // Must precede paper_size() below, which would otherwise measure the old orientation. The
    // guard puts that back even when printing throws.
    device_.setPageOrientation(QPageLayout::Landscape);
    print(std::array{display_sheet(desktop, paper_size())});
}

bool Printer::set_up(Menus menus) {
    QPrintDialog dialog(&device_, window_);
    dialog.setOptions(QPrintDialog::PrintToFile | QPrintDialog::PrintShowPageSize);
    return run_dialog(dialog, menus);
}

void Printer::print(std::span<const Sheet> sheets) {
    // Not every device makes copies itself, so none is asked to.
    const int copies = device_.copyCount();
    device_.setCopyCount(1);

    QPainter painter;
    if (!painter.begin(&device_)) fault("the printer cannot be opened");
    const double dots_per_twip = static_cast<double>(device_.resolution()) / twips_per_inch;
    painter.scale(dots_per_twip, dots_per_twip);

    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const Sheet& sheet : sheets) {
            // begin() has already opened the first page, so two copies of three sheets call
            // newPage() five times.
            if (!std::exchange(first, false) && !device_.newPage()) fault("the printer failed");
            for (const Figure& figure : sheet) paint(painter, *figure.canvas, figure.place);
        }
    }

    // The file is checked only after end(), which writes its closing part.
    if (!painter.end() || device_.printerState() == QPrinter::Error) fault("the printer failed");
    const QString file = device_.outputFileName();
    if (!file.isEmpty() && !is_complete_pdf(file)) fault("the print file is incomplete");
}

}  // namespace vorlan
