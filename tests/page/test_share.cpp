/*
 * Checks what sharing a file does on the desktop: by default the file goes on the clipboard as a
 * URL and its folder is opened, while an installed handler gets the path instead. Requests to open
 * a folder are caught by a URL handler that records them for comparison.
 */
#include "platform/share.h"
#include "support/documents_dir.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace testing;

// Stands in for the desktop's file manager, so that the test opens no real window.
class FolderOpener : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // Has to be a slot, because QDesktopServices calls it by its name through the meta-object
    // system.
    void open(const QUrl& url) { opened << url; }
};

class TestShare : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler("file", &opener_, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }
    void init() { opener_.opened.clear(); }
    // Runs even after a failed check, so no handler outlives the test whose local list it refers
    // to.
    void cleanup() { setShareHandler({}); }

    void desktopCopiesTheFileAndOpensItsFolder() {
        DocumentsDir documents;
        const QString path = documents.path() + "/plan.png";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        shareFile(path);
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        QVERIFY(clipboard);
        QCOMPARE(clipboard->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(opener_.opened, QList<QUrl>{QUrl::fromLocalFile(documents.path())});
    }

    void installedHandlerTakesOverUntilReset() {
        QStringList shared;
        setShareHandler([&shared](const QString& path) { shared << path; });
        shareFile("/somewhere/a.svg");
        QCOMPARE(shared, QStringList{"/somewhere/a.svg"});
        QVERIFY(opener_.opened.isEmpty());

        setShareHandler({});
        // No such file is needed: the folder opened comes from the path alone, /somewhere for
        // /somewhere/b.svg.
        shareFile("/somewhere/b.svg");
        QCOMPARE(shared.size(), 1);
        QCOMPARE(opener_.opened, QList<QUrl>{QUrl::fromLocalFile("/somewhere")});
    }

private:
    FolderOpener opener_;
};

QTEST_MAIN(TestShare)
#include "test_share.moc"
