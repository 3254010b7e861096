#pragma once

#include <QEventLoop>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/exec.h"
#include "platform/desktop.h"
#include "shell/alarm.h"
#include "shell/listing.h"

class QLabel;

namespace vorlan {

class DisplayArea;
class Printer;

// The main window: the desktop of a run, and the menus that control it. There is one thread, so while a
// list runs the menus' handlers are called from inside yield() and wait_for_events().
class frmKelto final : public QMainWindow, public Desktop {
public:
    // `apppath` is the folder of the program's data files and of the companion program.
    frmKelto(CommandTable commands, const std::filesystem::path& apppath, QSize screen);
    ~frmKelto() override;

    // Shows the window, starts the companion program, and runs the list if the command line names one.
    void start_up(std::string_view command_line);

    float text_width(const Font& font, std::string_view text) const override;
    float line_height(const Font& font) const override;
    void show_state(RunState state) override;
    void message_box(std::string_view text) override;
    std::string input_box(std::string_view title, std::string_view prompt) override;
    void beep() override;
    void yield() override;
    void wait_for_events() override;
    Size paper_size() override;
    void print(std::span<const Canvas> pages) override;

private:
    QAction* add_item(QWidget* menu, const char* caption, const char* shortcut,
                      std::function<void()> handler);
    void build_menus();
    QToolBar* build_toolbar();
    void closeEvent(QCloseEvent* event) override;
    void handle_events(QEventLoop::ProcessEventsFlags flags);

    void mnuOpen_Click();
    void mnuPause_Click();
    void mnuContinue_Click();
    void mnuHalt_Click();
    void mnuCancel_Click();
    void mnuExit_Click();
    void mnuTrev_Click();
    void mnuPrint_Click();
    void print_listing(ListingMode mode);

    void zstartrun();
    bool put_off(std::function<void()> retry);
    Printer& printer();

    Executor executor_;
    Run& run_ = executor_.run;
    std::filesystem::path initdir;    // the folder in which the file dialogs open
    std::filesystem::path printfile;  // the source list that was printed last

    Alarm events_due_;
    bool beeped_ = false;  // since events were last handled
    std::unique_ptr<Printer> printer_;
    mutable Font measured_font_;
    mutable float measured_height_ = 0;

    QAction *mnuOpen{}, *mnuPrint{}, *mnuPause{}, *mnuContinue{}, *mnuHalt{}, *mnuCancel{};
    QLabel* barStatus;
};

}  // namespace vorlan
