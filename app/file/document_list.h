#pragma once

#include <QStringList>

// The documents a user can open.
namespace document_list {

// The names of the documents in the document folder, which is created with any missing
// parents: the files whose extension, from the last "." of the file name on, is exactly ".lmt",
// without folder and extension, in name order regardless of case. Throws std::runtime_error
// when the folder cannot be made or read.
QStringList savedFileNames();

} // namespace document_list
