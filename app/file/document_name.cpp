#include "document_name.h"

#include <QFileInfo>

namespace document_name {
namespace {

const QString kExtension = QStringLiteral(".lmt");

// File systems hold 255 bytes a name; this leaves room for an extension and a temporary
// suffix while the file is written.
constexpr qsizetype kMaxNameBytes = 200;

bool separatesOrControls(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

// Cut between characters, never inside a surrogate pair.
QString cutToBytes(const QString& name) {
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        const qsizetype length = name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
        const qsizetype size = name.mid(end, length).toUtf8().size();
        if (bytes + size > kMaxNameBytes)
            break;
        bytes += size;
        end += length;
    }
    return name.left(end);
}

} // namespace

QString untitled() {
    return QStringLiteral("Untitled");
}

QString ofFile(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    return fileName.endsWith(kExtension) ? fileName.chopped(kExtension.size()) : fileName;
}

QString safeFileName(const QString& name) {
    QString safe = name;
    for (QChar& c : safe) {
        if (separatesOrControls(c))
            c = QLatin1Char('-');
    }
    safe = cutToBytes(safe);
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return untitled();
    return safe;
}

} // namespace document_name
