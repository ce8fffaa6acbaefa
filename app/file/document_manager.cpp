/*
 * Keeps the current document's state and derives its display name from file path, title and
 * start-up flag.
 */
#include "file/document_manager.h"

#include "file/document_name.h"

#include <utility>

void DocumentManager::setDocumentInfo(DocumentInfo info) {
    documentInfo_ = std::move(info);
    // Cleared before notify(), so a listener calling documentName() is not given the start-up
    // name.
    hasStartUpInfo_ = false;
    notify();
}

void DocumentManager::setTitle(const QString& title) {
    documentInfo_.title = title;
}

QString DocumentManager::documentName() const {
    const QString name =
        filePath_.isEmpty() ? documentInfo_.title : document_name::ofFile(filePath_);
    // A file named just ".lmt" leaves an empty name and ends here too.
    if (name.isEmpty() || (filePath_.isEmpty() && hasStartUpInfo_))
        return document_name::untitled();
    return name;
}

void DocumentManager::setIsNewDoc(bool isNewDoc) {
    isNewDoc_ = isNewDoc;
    notify();
}
