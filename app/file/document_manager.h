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

    // The document file the current document was read from or last saved to; empty while it
    // has none. Saving under any other name that exists would replace another document.
    // Silent, like the title.
    const QString& filePath() const { return filePath_; }
    void setFilePath(const QString& path) { filePath_ = path; }

    // The name the user knows the document by: that of its file when it has one, which may
    // differ from the title stored inside (a copy made outside the program), else its title.
    // The document a run starts with, never saved, and one without a title are untitled.
    QString documentName() const;

    bool isNewDoc() const { return isNewDoc_; }
    // Notifies also when the flag does not change, so listeners can rely on every call.
    void setIsNewDoc(bool isNewDoc);

private:
    DocumentInfo documentInfo_ = initialDocumentInfo();
    bool isNewDoc_ = false;
    bool hasStartUpInfo_ = true;
    QString filePath_;
};
