#include "document_folder.h"

#include "platform/documents_directory.h"

#include <QDir>

#include <stdexcept>

namespace document_folder {

QString path() {
    return documentsDirectory() + QStringLiteral("/Lumatrace");
}

QString documentPath(const QString& name) {
    requireSafeName(name);
    return path() + QLatin1Char('/') + name + QStringLiteral(".lmt");
}

// "." and ".." are refused only as the whole name, as path components would be; dots inside
// a name ("draft..v2") are ordinary characters.
bool isSafeName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(u'\0'));
}

void requireSafeName(const QString& name) {
    if (!isSafeName(name))
        throw std::invalid_argument(
            "Invalid file name: \"" + name.toStdString() +
            "\" (a name must not be empty, \".\" or \"..\", nor hold /, \\ or NUL)");
}

void ensureExists(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create folder: " + folder.toStdString());
}

} // namespace document_folder
