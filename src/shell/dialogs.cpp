#include "shell/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "shell/qt_text.h"

namespace vorlan {

bool run_dialog(QDialog& dialog, Menus menus) {
    QEventLoop until_closed;
    QObject::connect(&dialog, &QDialog::finished, &until_closed, &QEventLoop::quit);
    dialog.setModal(menus == Menus::blocked);
    dialog.show();

    // Where there is no window manager, nobody else hands the keyboard to the dialog and back.
    QTimer::singleShot(0, &dialog, &QWidget::activateWindow);
    until_closed.exec(QEventLoop::DialogExec);
    dialog.parentWidget()->activateWindow();
    return dialog.result() == QDialog::Accepted;
}

void show_message(QWidget* parent, const QString& text, Menus menus) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    run_dialog(box, menus);
}

QString ask_for_text(QWidget* parent, const QString& title, const QString& prompt) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(QString(prompt).replace("&", "&&"));
    if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    return run_dialog(dialog, Menus::within_reach) ? dialog.textValue() : QString();
}

std::filesystem::path choose_file(QWidget* parent, const FileRequest& request,
                                  std::filesystem::path& folder) {
    QFileDialog dialog(parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // some would hide LIST.RUN behind "*.run"
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(from_path(folder));
    dialog.setNameFilters({request.filter, "All Files (*.*)"});
    // selectFile() would leave the folder for that of the proposed file.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (name && !request.proposed.empty())
        name->setText(QFileInfo(from_path(request.proposed)).absoluteFilePath());
    if (!run_dialog(dialog)) return {};

    std::filesystem::path chosen = to_path(dialog.selectedFiles().value(0).trimmed());
    if (chosen.has_parent_path()) folder = chosen.parent_path();
    return chosen;
}

}  // namespace vorlan
