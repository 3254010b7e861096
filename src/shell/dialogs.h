#pragma once

#include <QString>
#include <filesystem>

class QDialog;
class QWidget;

namespace vorlan {

// A list may open a dialog in every pass of an endless loop, so its dialogs leave Halt and Exit within reach.
enum class Menus { blocked, within_reach };

// Shows a dialog until it is closed, and returns whether it was accepted.
bool run_dialog(QDialog& dialog, Menus menus = Menus::blocked);

void show_message(QWidget* parent, const QString& text, Menus menus = Menus::blocked);

// For a running list. Returns the empty text when cancelled.
QString ask_for_text(QWidget* parent, const QString& title, const QString& prompt);

struct FileRequest {
    QString title = "Open";
    QString filter;
    std::filesystem::path proposed = {};
};

// Returns the empty path when cancelled. The dialog opens in `folder`, which then follows the choice.
std::filesystem::path choose_file(QWidget* parent, const FileRequest& request, std::filesystem::path& folder);

}  // namespace vorlan
