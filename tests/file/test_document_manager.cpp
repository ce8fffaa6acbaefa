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

    void setTitleRenamesSilently() {
        DocumentManager manager;
        QSignalSpy spy(&manager, &Observable::changed);

        manager.setTitle(QStringLiteral("plan"));

        DocumentInfo expected = initialDocumentInfo();
        expected.title = QStringLiteral("plan");
        QVERIFY(manager.documentInfo() == expected);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDocumentManager)
#include "test_document_manager.moc"
