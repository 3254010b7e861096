#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "shell/companion.h"
#include "shell/dialogs.h"
#include "shell/display_area.h"
#include "shell/icons.h"
#include "shell/painting.h"
#include "shell/printer.h"
#include "shell/qt_text.h"

namespace vorlan {
namespace {

// How long a list runs between two looks at the window's events.
constexpr std::chrono::milliseconds time_slice(20);
// Trev may be about to translate the very list on the command line, and chance must not decide whether the
// old or the new one runs. It needs some milliseconds; this is the most that it gets.
constexpr std::chrono::milliseconds trev_head_start(2000);

constexpr int toolbar_height = 420;  // twips
constexpr const char* printing_failed = "Error during printing";

const char* status_text(RunState state) {
    switch (state) {
        case RunState::idle: return "Open a Command List (Ctrl+O)";
        case RunState::running: return "Command List Executing";
        case RunState::paused: return "Execution Paused; Choose CONTINUE (Ctrl+U) to Resume";
        case RunState::printout_waiting: return "Printing Paused; Choose CONTINUE (Ctrl+U) to Resume";
        case RunState::complete: return "Execution Complete";
        case RunState::halted: return "Execution Halted by User";
    }
    return "";
}

float twips(int pixels) {
    return static_cast<float>(pixels * twips_per_pixel);
}

}  // namespace

// Building the window

frmKelto::frmKelto(CommandTable commands, const std::filesystem::path& apppath, QSize screen)
    : executor_({*this, apppath}, std::move(commands)),
      initdir(apppath),
      events_due_(time_slice),
      barStatus(new QLabel(this)) {
    setWindowTitle("KELTO");
    setWindowIcon(draw_icon(Icon::program));
    build_menus();
    addToolBar(build_toolbar());
    setContextMenuPolicy(Qt::NoContextMenu);  // it would offer to hide the toolbar
    barStatus->setIndent(4);
    statusBar()->addWidget(barStatus, 1);
    show_state(RunState::idle);

    const Size outline{twips(screen.width()), 0.945F * twips(screen.height())};
    move(0, 0);
    resize(screen.width(), qRound(outline.height / twips_per_pixel));

    auto* display = new DisplayArea(picPlot, this);
    display->zlayout(outline, toolbar_height + twips(statusBar()->sizeHint().height()));
    setCentralWidget(display);
}

frmKelto::~frmKelto() = default;

// A handler may run a list for hours, so it is called only after the click or key has been dealt with.
// By then an earlier handler may have disabled the item.
QAction* frmKelto::add_item(QWidget* menu, const char* caption, const char* shortcut,
                            std::function<void()> handler) {
    QAction* item = menu->addAction(caption, QKeySequence(shortcut));
    const auto handle = [this, item, handler = std::move(handler)] {
        if (item->isEnabled() && isVisible()) handler();
    };
    connect(item, &QAction::triggered, this, handle, Qt::QueuedConnection);
    return item;
}

void frmKelto::build_menus() {
    QMenu* file = menuBar()->addMenu("&File");
    mnuOpen = add_item(file, "&Open and Run", "Ctrl+O", [this] { mnuOpen_Click(); });
    file->addSeparator();
    mnuPrint = add_item(file, "&Print display window", "Ctrl+P", [this] { mnuPrint_Click(); });
    add_item(file, "Print Sho&rt (command list connectivity)", "Ctrl+R",
             [this] { print_listing(ListingMode::connectivity); });
    add_item(file, "Print &Long (full command list)", "Ctrl+L", [this] { print_listing(ListingMode::full); });
    file->addSeparator();
    add_item(file, "E&xit", "Ctrl+X", [this] { mnuExit_Click(); });

    QMenu* execute = menuBar()->addMenu("E&xecute");
    mnuPause = add_item(execute, "P&ause", "Ctrl+A", [this] { mnuPause_Click(); });
    mnuContinue = add_item(execute, "Contin&ue", "Ctrl+U", [this] { mnuContinue_Click(); });
    mnuHalt = add_item(execute, "&Halt", "", [this] { mnuHalt_Click(); });
    execute->addSeparator();
    mnuCancel = add_item(execute, "Cancel Screen Printout", "", [this] { mnuCancel_Click(); });

    add_item(menuBar(), "&Trev", "", [this] { mnuTrev_Click(); });
}

// A button and its menu item are one action, so they are always enabled together.
QToolBar* frmKelto::build_toolbar() {
    auto* barTool = new QToolBar(this);
    barTool->setMovable(false);
    barTool->setIconSize({20, 20});
    barTool->layout()->setContentsMargins({});
    barTool->setFixedHeight(toolbar_height / twips_per_pixel);

    const auto add_button = [&](QAction* item, Icon icon, const char* tooltip) {
        item->setIcon(draw_icon(icon));
        item->setToolTip(tooltip);
        barTool->addAction(item);
    };
    add_button(mnuOpen, Icon::open, "Open and run command list file (.run)");
    add_button(mnuPrint, Icon::print, "Print window");
    add_button(mnuPause, Icon::pause, "Pause executing command list");
    add_button(mnuContinue, Icon::resume, "Continue executing command list");
    add_button(mnuCancel, Icon::cancel, "Cancel screen printout");
    return barTool;
}

// Run control

void frmKelto::start_up(std::string_view command_line) {
    show();
    activateWindow();
    run_.runfile = trim(command_line);
    if (run_.runfile.empty()) return start_trev(run_.apppath.path(), run_.folder.path());

    start_trev(run_.apppath.path(), run_.folder.path(), trev_head_start);
    QTimer::singleShot(0, this, &frmKelto::zstartrun);
}

void frmKelto::mnuOpen_Click() {
    run_.runfile = choose_file(
        this, {.filter = "Translated Command List Files (*.run)", .proposed = run_.runfile}, initdir);
    if (!run_.runfile.empty()) zstartrun();
}

void frmKelto::zstartrun() {
    setWindowTitle(shown_text(run_.runfile).toLower());
    show_state(RunState::running);
    run_.pausereq = false;  // the last run may have ended before it could pause
    executor_.zexec(ExecMode::start);
}

// A run ends between two commands, for one that shows a dialog may be about to fail. If a dialog is open,
// this cancels it, has `retry` called once it is gone, and returns true.
bool frmKelto::put_off(std::function<void()> retry) {
    auto* dialog = findChild<QDialog*>();
    if (!dialog) return false;
    connect(dialog, &QObject::destroyed, this, std::move(retry), Qt::QueuedConnection);
    dialog->reject();
    return true;
}

void frmKelto::mnuPause_Click() {
    run_.pausereq = true;
    barStatus->setText(status_text(RunState::paused));
    show_message(this, status_text(RunState::paused));
}

void frmKelto::mnuContinue_Click() {
    show_state(RunState::running);
    if (std::exchange(run_.printpause, PrintPause::none) == PrintPause::none)
        executor_.zexec(ExecMode::resume);
}

void frmKelto::mnuHalt_Click() {
    if (put_off([this] { mnuHalt->trigger(); })) return;
    executor_.zexec(ExecMode::halt);
    show_state(RunState::halted);
}

void frmKelto::mnuCancel_Click() {
    run_.printpause = PrintPause::cancelled;
    show_state(RunState::running);
}

void frmKelto::mnuExit_Click() {
    if (put_off([this] { mnuExit_Click(); })) return;
    executor_.zexec(ExecMode::halt);
    close();
}

// The program ends with its window, as soon as an interrupted step has returned.
void frmKelto::closeEvent(QCloseEvent* event) {
    if (put_off([this] { close(); })) return event->ignore();
    executor_.zexec(ExecMode::quit);
    QMainWindow::closeEvent(event);
}

// The companion program

void frmKelto::mnuTrev_Click() {
    const bool chosen = !choose_file(this, {.filter = "Composite Files (*.cmp)"}, initdir).empty();

    std::error_code ignored;
    if (std::filesystem::exists(run_.apppath.locate("PROCPARM.BB"), ignored))
        return show_message(this, "TREV is already running");
    start_trev(run_.apppath.path(), chosen ? initdir : run_.folder.path());
}

// Printing

// Made on demand, since looking for printers can take seconds.
Printer& frmKelto::printer() {
    if (!printer_) printer_ = std::make_unique<Printer>(this);
    return *printer_;
}

void frmKelto::mnuPrint_Click() {
    try {
        printer().print_display(*this);
    } catch (const std::exception&) {
        show_message(this, printing_failed);
    }
}

void frmKelto::print_listing(ListingMode mode) {
    printfile = choose_file(this, {"Print File", "Command List Files (*.cmd)", printfile}, initdir);
    if (printfile.empty()) return;

    const QString earlier_status = barStatus->text();
    barStatus->setText("Command List Printing");
    try {
        SourceReader source(run_.folder.file_system().open(printfile, OpenMode::read));
        const std::vector<ListingPage> pages =
            zprintlist(std::move(source), mode, printfile.native(), run_.clock());
        const Size paper = paper_size();
        clear_arithmetic_faults();  // they are the toolkit's, and a canvas would take them for a list's
        if (!printer().print_listing(typeset(pages, *this, paper))) return barStatus->setText(earlier_status);
    } catch (const std::exception&) {
        show_message(this, printing_failed);
    }
    barStatus->setText("Printing Completed");
}

// The desktop of a run

float frmKelto::text_width(const Font& font, std::string_view text) const {
    const ForeignArithmetic toolkit;
    return to_single(QFontMetricsF(matching_font(font)).horizontalAdvance(shown_text(text)));
}

// A loop may show a message in every pass, so the last answer is kept.
float frmKelto::line_height(const Font& font) const {
    if (font != measured_font_) {
        const ForeignArithmetic toolkit;
        measured_height_ = to_single(QFontMetricsF(matching_font(font)).height());
        measured_font_ = font;
    }
    return measured_height_;
}

void frmKelto::show_state(RunState state) {
    using enum RunState;
    const ForeignArithmetic toolkit;
    barStatus->setText(status_text(state));
    mnuOpen->setEnabled(state == idle || state == complete || state == halted);
    mnuPause->setEnabled(state == running);
    mnuContinue->setEnabled(state == paused || state == printout_waiting);
    mnuHalt->setEnabled(state == running || state == paused);
    mnuCancel->setEnabled(state == printout_waiting);
}

void frmKelto::message_box(std::string_view text) {
    const ForeignArithmetic toolkit;
    show_message(this, shown_text(text), executor_.active() ? Menus::within_reach : Menus::blocked);
}

std::string frmKelto::input_box(std::string_view title, std::string_view prompt) {
    const ForeignArithmetic toolkit;
    return ask_for_text(this, shown_text(title), shown_text(prompt)).toStdString();
}

// The beeps of one time slice sound as one, so that a loop cannot flood the display server.
void frmKelto::beep() {
    if (std::exchange(beeped_, true)) return;
    const ForeignArithmetic toolkit;
    QApplication::beep();
}

void frmKelto::yield() {
    if (events_due_.rung()) [[unlikely]]
        handle_events(QEventLoop::AllEvents);
}

void frmKelto::wait_for_events() {
    handle_events(QEventLoop::WaitForMoreEvents);
}

void frmKelto::handle_events(QEventLoop::ProcessEventsFlags flags) {
    const ForeignArithmetic toolkit;
    QApplication::processEvents(flags);
    QApplication::sendPostedEvents();  // the handlers of the items just chosen
    beeped_ = false;
    events_due_.set();
}

Size frmKelto::paper_size() {
    const ForeignArithmetic toolkit;
    return printer().paper_size();
}

void frmKelto::print(std::span<const Canvas> pages) {
    const ForeignArithmetic toolkit;
    printer().print_table(pages);
}

}  // namespace vorlan
