#pragma once

#include <QStringList>
#include <QTextStream>

// The command line of the program without its window:
//   lumatrace --export=FORMAT [--output=PATH] DOCUMENT
// reads the document as Open does and writes it as Export (or Save, for "lmt") does.
namespace batch_export {

// Whether the arguments ask for the command line rather than the window.
bool wantsCommandLine(const QStringList& arguments);

// Runs the command line on the arguments (without the program name). Returns the exit
// status: 0 on success with nothing on err, 1 on any failure with one "lumatrace: " line.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace batch_export
