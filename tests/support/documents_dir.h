#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Points the program's documents directory at a fresh temporary folder for one test.
namespace testing {

class DocumentsDir {
public:
    DocumentsDir() { qputenv("LUMATRACE_DOCUMENTS_DIR", dir_.path().toUtf8()); }
    ~DocumentsDir() { qunsetenv("LUMATRACE_DOCUMENTS_DIR"); }
    DocumentsDir(const DocumentsDir&) = delete;
    DocumentsDir& operator=(const DocumentsDir&) = delete;

    QString path() const { return dir_.path(); }
    QString lumatrace() const { return dir_.path() + "/Lumatrace"; }

private:
    QTemporaryDir dir_;
};

} // namespace testing
