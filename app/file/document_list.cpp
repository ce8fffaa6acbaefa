#include "document_list.h"

#include "file/document_folder.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace document_list {

namespace {

const QString extension = QStringLiteral(".lmt");

// ".lmt" alone names no document: there is nothing left to open it by.
bool isDocumentFile(const QString& fileName) {
    return fileName.size() > extension.size() &&
           fileName.mid(fileName.lastIndexOf(QLatin1Char('.'))) == extension;
}

} // namespace

QStringList savedFileNames() {
    const QString folder = document_folder::path();
    document_folder::ensureExists(folder);
    if (!QFileInfo(folder).isReadable())
        throw std::runtime_error("Cannot read folder: " + folder.toStdString());
    QStringList names;
    // In name order, as the platform's own file list shows them; the raw order of some file
    // systems is no order at all.
    const QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        if (isDocumentFile(file))
            names.append(file.chopped(extension.size()));
    }
    return names;
}

} // namespace document_list
