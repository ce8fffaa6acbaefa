#include "file/document_manager.h"

#include <utility>

void DocumentManager::setDocumentInfo(DocumentInfo info) {
    documentInfo_ = std::move(info);
    notify();
}

void DocumentManager::setTitle(const QString& title) {
    documentInfo_.title = title;
}

void DocumentManager::setIsNewDoc(bool isNewDoc) {
    isNewDoc_ = isNewDoc;
    notify();
}
