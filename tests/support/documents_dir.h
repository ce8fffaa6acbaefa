#pragma once

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the program's documents directory at a fresh temporary folder for one test.
namespace testing {

class DocumentsDir {
public:
    DocumentsDir() : previous_(qgetenv("LUMATRACE_DOCUMENTS_DIR")) {
        qputenv("LUMATRACE_DOCUMENTS_DIR", dir_.path().toUtf8());
    }
    // Puts back what was set before, so that overlapping lifetimes never leave the real
    // documents folder in reach.
    ~DocumentsDir() { qputenv("LUMATRACE_DOCUMENTS_DIR", previous_); }
    DocumentsDir(const DocumentsDir&) = delete;
    DocumentsDir& operator=(const DocumentsDir&) = delete;

    QString path() const { return dir_.path(); }
    QString lumatrace() const { return dir_.path() + "/Lumatrace"; }

private:
    QByteArray previous_;
    QTemporaryDir dir_;
};

// Makes the file at path look last changed a day ago, older than anything saved now.
inline bool makeOlder(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                            QFileDevice::FileModificationTime);
}

} // namespace testing
