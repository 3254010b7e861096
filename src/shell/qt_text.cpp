/*
 * Converts between the engine's byte strings and the toolkit's Unicode ones, with paths going
 * through the toolkit's encoding of file names.
 */
#include "shell/qt_text.h"

#include <QFile>
#include <QStringDecoder>

namespace vorlan {

QString shown_text(std::string_view text) {
    const QByteArrayView bytes(text.data(), std::ssize(text));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString shown = utf8(bytes);
    if (utf8.hasError()) shown = QString::fromLatin1(bytes);

    // Comes before the loop, which would turn each \r into a blank before the line end.
    shown.replace("\r\n", "\n");
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control && c != '\n') c = ' ';
    }
    return shown;
}

QString from_path(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

std::filesystem::path to_path(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

}  // namespace vorlan
