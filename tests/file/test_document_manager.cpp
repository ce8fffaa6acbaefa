/*
 * Pins down the state a DocumentManager holds, namely document info, new-document flag and file
 * path, and which setters announce a change. A QSignalSpy on Observable::changed counts the
 * signals: setDocumentInfo() and setIsNewDoc() emit one per call, while setTitle() emits none. The
 * name shown to the user depends on the file path and the info together, so it is tested as a
 * table over both. Each test builds its own manager, so no state passes from one to the next.
 */
#include "file/document_manager.h"

#include <QSignalSpy>
#include <QTest>

class TestDocumentManager : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheInitialDocument() {
        const DocumentManager manager;
        const DocumentInfo& info = manager.documentInfo();
        QCOMPARE(info.title, QStringLiteral("LumatraceInitialArtWork"));
        QCOMPARE(info.formatToString(), QStringLiteral("max"));
        QCOMPARE(info.canvasWidth, 533.33);
        QCOMPARE(info.canvasHeight, 300.0);
        QCOMPARE(info.unit, QStringLiteral("px"));
        QCOMPARE(info.isLandscape, false);
        QCOMPARE(manager.isNewDoc(), false);
    }

    void setDocumentInfoReplacesAndNotifiesOnce() {
        DocumentManager manager;
        QSignalSpy spy(&manager, &Observable::changed);
        DocumentInfo next;
        next.title = QStringLiteral("plan");
        next.selectedFormat = Format::a4;
        next.isLandscape = true;

        manager.setDocumentInfo(next);

        QVERIFY(manager.documentInfo() == next);
        QCOMPARE(spy.count(), 1);
    }

    void setIsNewDocNotifiesEveryCall_data() {
        QTest::addColumn<bool>("flag");
        // A new manager already holds false, so this row sets the value it has and still expects a
        // signal.
        QTest::newRow("unchanged false") << false;
        QTest::newRow("turned true") << true;
    }

    void setIsNewDocNotifiesEveryCall() {
        QFETCH(bool, flag);
        DocumentManager manager;
        QSignalSpy spy(&manager, &Observable::changed);

        manager.setIsNewDoc(flag);

        QCOMPARE(manager.isNewDoc(), flag);
        QCOMPARE(spy.count(), 1);
    }

    // Whether the document has a file, and what it holds, decide the name the user sees.
    void theDocumentNameIsThatOfItsFileElseItsTitle_data() {
        QTest::addColumn<bool>("startUp"); // the info the run starts with, never replaced
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QString>("name");
        // The start-up info has the title LumatraceInitialArtWork, yet without a file the name is
        // Untitled. The title column is not used in the start-up rows.
        QTest::newRow("the start-up document") << true << ""
                                               << ""
                                               << "Untitled";
        QTest::newRow("the start-up document saved") << true << ""
                                                     << "/docs/first.lmt"
                                                     << "first";
        QTest::newRow("a new document") << false << "sketch"
                                        << ""
                                        << "sketch";
        QTest::newRow("a new document without a title") << false << ""
                                                        << ""
                                                        << "Untitled";
        QTest::newRow("a copy made outside the program") << false << "plan"
                                                         << "/docs/plan copy.lmt"
                                                         << "plan copy";
        // Only the final .lmt is removed; cutting at the first dot would give a instead of a.b.
        QTest::newRow("dots before the extension") << false << "plan"
                                                   << "/elsewhere/a.b.lmt"
                                                   << "a.b";
        // An extension other than .lmt stays part of the name.
        QTest::newRow("a file of another extension") << false << "plan"
                                                     << "/elsewhere/plan.txt"
                                                     << "plan.txt";
    }

    void theDocumentNameIsThatOfItsFileElseItsTitle() {
        QFETCH(bool, startUp);
        QFETCH(QString, title);
        QFETCH(QString, filePath);
        QFETCH(QString, name);
        DocumentManager manager;
        if (!startUp) {
            DocumentInfo info;
            info.title = title;
            manager.setDocumentInfo(info);
        }
        // An empty path counts as having no file, so those rows fall back to the title or to
        // Untitled.
        manager.setFilePath(filePath);
        QCOMPARE(manager.documentName(), name);
        // Working out the name must not write it back: with plan copy.lmt the name is plan copy,
        // but the title stays plan.
        QCOMPARE(manager.documentInfo().title, startUp ? "LumatraceInitialArtWork" : title);
    }

    void setTitleRenamesSilently() {
        DocumentManager manager;
        QSignalSpy spy(&manager, &Observable::changed);

        manager.setTitle(QStringLiteral("plan"));

        // Starting from the initial info and changing the title alone shows that the rename leaves
        // the rest as it was.
        DocumentInfo expected = initialDocumentInfo();
        expected.title = QStringLiteral("plan");
        QVERIFY(manager.documentInfo() == expected);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDocumentManager)
#include "test_document_manager.moc"
