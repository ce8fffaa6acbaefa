#pragma once

#include "drawing/doc_info.h"
#include "platform/observable.h"

// Which document the application works on, and whether it is a new one not yet saved.
class DocumentManager : public Observable {
    Q_OBJECT

public:
    using Observable::Observable;

    const DocumentInfo& documentInfo() const { return documentInfo_; }
    void setDocumentInfo(DocumentInfo info);

    // Silent on purpose: the document writer names the held document after the file it saves
    // to, and a save must not rebuild the pages that listen to this manager.
    void setTitle(const QString& title);

    bool isNewDoc() const { return isNewDoc_; }
    // Notifies also when the flag does not change, so listeners can rely on every call.
    void setIsNewDoc(bool isNewDoc);

private:
    DocumentInfo documentInfo_ = initialDocumentInfo();
    bool isNewDoc_ = false;
};
