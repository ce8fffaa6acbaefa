/*
 * Looks the directory up anew at each call; a variable set to nothing counts as unset.
 */
#include "documents_directory.h"

#include <QStandardPaths>

QString documentsDirectory() {
    const QString overridden = qEnvironmentVariable("LUMATRACE_DOCUMENTS_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
