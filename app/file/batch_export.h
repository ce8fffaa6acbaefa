#pragma once

#include "command_line.h"
#include "document_rebuild.h"

#include <QTextStream>

// The program's answers without its window, above all the conversion
//   lumatrace [--export=FORMAT] [--output=PATH] DOCUMENT
// which reads the document as Open does and writes it as Export (or Save, for "lmt") does.
namespace batch_export {

// Throws with the reason on any failure; nothing is written then. Hands back the document it
// read, for the caller to free when it suits.
document_rebuild::LoadedDocument convert(const command_line::Conversion& conversion);

// Returns the exit status: 0 on success with nothing on err; 1 when the conversion fails,
// with one "lumatrace: " line; 2 for wrong arguments, with that line and then a hint to
// --help, or the whole usage for an unknown option. The document read is moved to kept when
// given, so that a caller about to end the process need not free it object by object.
int run(const command_line::Reply& reply, QTextStream& out, QTextStream& err,
        document_rebuild::LoadedDocument* kept = nullptr);

} // namespace batch_export
