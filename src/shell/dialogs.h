#pragma once

#include <QString>
#include <filesystem>

class QDialog;
class QWidget;

namespace vorlan {

// Shows a dialog until it is closed, and returns whether it was accepted.
bool run_modal(QDialog& dialog);

void show_message(QWidget* parent, const QString& text);

// Returns the empty text when cancelled.
QString ask_for_text(QWidget* parent, const QString& title, const QString& prompt);

struct FileRequest {
    QString title = "Open";
    QString filter;
    std::filesystem::path proposed = {};
};

// Returns the empty path when cancelled. The dialog opens in `folder`, which then follows the choice.
std::filesystem::path choose_file(QWidget* parent, const FileRequest& request, std::filesystem::path& folder);

}  // namespace vorlan
