#pragma once

#include <QString>

// Where documents and exports live, and which names may be used there.
namespace document_folder {

// documents directory + "/Lumatrace"
QString path();

// The file of a document name: folder + "/" + name + ".lmt". Throws std::invalid_argument
// for a name that is not a plain file name (see requireSafeName).
QString documentPath(const QString& name);

// A name typed by a user or read from a document becomes part of a path: it must not be
// able to leave its folder. Refuses the empty name, "." and "..", and names holding "/", "\"
// or NUL; dots elsewhere ("draft..v2") are ordinary characters.
void requireSafeName(const QString& name);
bool isSafeName(const QString& name);

// Creates the folder with any missing parents; throws std::runtime_error when it cannot.
void ensureExists(const QString& folder);

} // namespace document_folder
