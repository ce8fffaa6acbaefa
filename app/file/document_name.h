#pragma once

#include <QString>

// The names a document goes by: that of its file, and the plain file name an export of it
// takes.
namespace document_name {

// What a document without a name of its own is called.
QString untitled();

// The name of the document file at path: its file name without folder and without ".lmt".
QString ofFile(const QString& path);

// name as a file name that stays inside its folder: "/", "\" and control characters become
// "-", a name too long for a file system is cut at a whole character, and a name that is
// empty, "." or ".." after that is untitled().
QString safeFileName(const QString& name);

} // namespace document_name
