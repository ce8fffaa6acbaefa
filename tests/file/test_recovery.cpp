/*
 * Checks what keeps unsaved work: when a copy falls due, how the drawing is captured, how the copy
 * is encoded and read back, and how copies in one folder are shared out between windows. Times are
 * plain numbers passed in, so the schedule is tested without waiting. Captured layers are judged
 * by the text that document_writer makes of them, before and after the drawing changes. A
 * RecoveryStore stands for one window: while it exists its copy is held, and once it is destroyed
 * the copy can be taken over by another.
 */
#include "drawing/edit_step.h"
#include "drawing/order_step.h"
#include "file/autosave_schedule.h"
#include "file/document_rebuild.h"
#include "file/document_snapshot.h"
#include "file/document_writer.h"
#include "file/recovery_copy.h"
#include "file/recovery_store.h"
#include "layers/layer_manager.h"
#include "layers/object_actions.h"
#include "support/disk_faults.h"
#include "support/steps.h"

#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

// A drawing of two layers whose edits reach across them: a move recorded on the upper layer
// of an object of the lower one, a restyle, a turn, and a deleted object.
struct EditedDrawing {
    LayerManager layers;
    // Kept as members so that tests can go on editing these very objects and check that a snapshot
    // holds none of them.
    StepPtr polygon = makePolygon({40, 40});
    StepPtr star = makeStar({120, 90});
    StepPtr line = makeLine({5, 5});

    EditedDrawing() {
        layers.clearAndInitialize(300, 200);
        layers.layers().first()->addStep(polygon);
        layers.addLayer(std::make_shared<Layer>(StepList{}, 300, 200));
        layers.layers().last()->addStep(star);
        layers.layers().last()->addStep(line);
        object_actions::moveObject(layers, polygon, {70, 60});
        object_actions::rotateObject(layers, star, 0.5);
        object_actions::restyleObjects(layers, {polygon, star},
                                       [](StepStyle& style) { style.strokeWidth = 6; });
        object_actions::deleteObject(layers, line);
    }

    QByteArray text() const {
        return document_writer::documentText(initialDocumentInfo(), layers.layers());
    }
};

recovery_copy::Origin originAt(const QString& file, const QString& title) {
    // The 250 milliseconds matter: a copy that stored whole seconds would not give back an equal
    // time.
    return {file, title, QDateTime(QDate(2026, 12, 16), QTime(19, 5, 3, 250), Qt::UTC)};
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void theScheduleFollowsTheClock();
    void aSnapshotWritesLikeTheDrawingAndSharesNothing();
    void aSnapshotOfEveryKindWritesLikeTheDrawing();
    void aCopyReadsBackWithItsOrigin();
    void aDamagedCopyIsRefused_data();
    void aDamagedCopyIsRefused();
    void twoWindowsNeverShareACopy();
    void onlyCopiesNobodyHoldsAreLeftOver();
    void aCopyTakenOverIsDiscardedAdoptedOrKeptAside();
    void aFullDiskKeepsThePreviousCopyWhole();
};

// Milliseconds of a clock the test turns by hand.
void RecoveryTest::theScheduleFollowsTheClock() {
    AutosaveSchedule schedule(30000);
    QVERIFY(!schedule.dueAt());
    schedule.focusLost(500);
    QVERIFY2(!schedule.dueAt(), "nothing to copy, so nothing is due on focus loss");

    schedule.changed(1000);
    QCOMPARE(schedule.dueAt(), 31000);
    // A further change does not put the copy off: it stays due 30000 after the first one, at
    // 31000. Otherwise steady drawing would never be copied.
    schedule.changed(20000);
    QCOMPARE(schedule.dueAt(), 31000);
    QVERIFY(!schedule.isDue(30999));
    QVERIFY(schedule.isDue(31000));
    schedule.taken();
    QVERIFY(!schedule.dueAt());

    // Changes that go on are copied at most an interval apart.
    schedule.changed(31500);
    QCOMPARE(schedule.dueAt(), 61500);
    // Losing the focus with a change waiting makes the copy due at once, at 40000 instead of
    // 61500.
    schedule.focusLost(40000);
    QVERIFY(schedule.isDue(40000));
    schedule.taken();

    schedule.changed(41000);
    // A failure does not delay a copy that is already due: the change at 41000 set 71000, and that
    // stays. Once taken has cleared it, the failure at 71200 sets a new time one interval later,
    // 101200.
    schedule.failed(71000);
    QCOMPARE(schedule.dueAt(), 71000);
    schedule.taken();
    schedule.failed(71200);
    QCOMPARE(schedule.dueAt(), 101200);

    schedule.changed(80000);
    // A save leaves nothing to copy, so the change at 80000 no longer counts.
    schedule.saved();
    QVERIFY(!schedule.dueAt());
}

void RecoveryTest::aSnapshotWritesLikeTheDrawingAndSharesNothing() {
    EditedDrawing drawing;
    const QByteArray before = drawing.text();
    const QList<LayerPtr> copy = document_snapshot::of(drawing.layers.layers());
    QCOMPARE(document_writer::documentText(initialDocumentInfo(), copy), before);

    // The drawing goes on; the snapshot stays as it was.
    object_actions::moveObject(drawing.layers, drawing.polygon, {150, 150});
    object_actions::restyleObjects(drawing.layers, {drawing.star},
                                   [](StepStyle& style) { style.color = 0xFFFF0000; });
    drawing.layers.layers().first()->addStep(makeStar({10, 10}));
    // Makes sure that the edits did change the text; without this, the next comparison would prove
    // nothing.
    QVERIFY(drawing.text() != before);
    QCOMPARE(document_writer::documentText(initialDocumentInfo(), copy), before);
    for (const LayerPtr& layer : copy) {
        for (const StepPtr& step : layer->steps().value()) {
            // Equal text does not show that the objects are separate, so the pointers are compared
            // too. An edit step also refers to the step it edits, and that reference must not lead
            // back into the live drawing.
            QVERIFY(step != drawing.polygon && step != drawing.star && step != drawing.line);
            if (const auto* edit = dynamic_cast<const EditStep*>(step.get()))
                QVERIFY(edit->drawStep() != drawing.polygon && edit->drawStep() != drawing.star);
        }
    }
}

// Every kind of object as a document file holds it, contours and a turn included.
void RecoveryTest::aSnapshotOfEveryKindWritesLikeTheDrawing() {
    const document_rebuild::LoadedDocument document =
        document_rebuild::loadPath(QStringLiteral(LUMATRACE_FIXTURES "/drawing.lmt"));
    EditedDrawing edits;
    QList<LayerPtr> layers = document.layers;
    layers += edits.layers.layers();
    // Adds a step that refers to another step of the same layer. It takes the step at index 1, so
    // the first layer of the fixture needs at least two.
    layers.first()->addStep(std::make_shared<OrderStep>(QPointF(), 0xFF000000,
                                                        PaintingStyle::stroke, 1.0,
                                                        layers.first()->steps().value()[1], 1, 0));
    const QByteArray text = document_writer::documentText(document.info, layers);
    QCOMPARE(document_writer::documentText(document.info, document_snapshot::of(layers)), text);
}

void RecoveryTest::aCopyReadsBackWithItsOrigin() {
    EditedDrawing drawing;
    const recovery_copy::Origin origin = originAt("/home/someone/plan \u00e4.lmt", "plan \u00e4");
    const QByteArray copy =
        recovery_copy::encode(origin, initialDocumentInfo(), drawing.layers.layers());
    // After its own first line, a copy holds exactly the text that the writer makes for a
    // document.
    QVERIFY(copy.endsWith(drawing.text()));

    const recovery_copy::Read read = recovery_copy::decode(copy);
    QCOMPARE(read.origin.documentFile, origin.documentFile);
    QCOMPARE(read.origin.title, origin.title);
    QCOMPARE(read.origin.writtenAt, origin.writtenAt);
    QCOMPARE(read.document.layers.root().size(), std::size_t(2));
}

void RecoveryTest::aDamagedCopyIsRefused_data() {
    QTest::addColumn<QByteArray>("text");
    EditedDrawing drawing;
    const QByteArray whole =
        recovery_copy::encode(originAt({}, "plan"), initialDocumentInfo(), drawing.layers.layers());
    // The first line holds the origin, and the cut one past its end keeps the line break. That
    // leaves a complete origin with no document after it.
    const qsizetype lineEnd = whole.indexOf('\n');
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a document without the first line") << drawing.text();
    QTest::newRow("the first line alone") << whole.left(lineEnd + 1);
    QTest::newRow("cut in the middle") << whole.left(whole.size() / 2);
    QTest::newRow("broken first line")
        << QByteArray("<recovery>{\"title\":</recovery>\n") + drawing.text();
    QTest::newRow("no time") << QByteArray("<recovery>{\"documentFile\":\"\",\"title\":\"t\"}"
                                           "</recovery>\n") +
                                    drawing.text();
    QTest::newRow("a time that is none")
        << QByteArray("<recovery>{\"documentFile\":\"\",\"title\":\"t\",\"writtenAt\":\"soon\"}"
                      "</recovery>\n") +
               drawing.text();
    // The length is given because the text holds a zero byte, at which it would otherwise end: ten
    // characters of the tag and three more bytes make 13.
    QTest::newRow("binary") << QByteArray("<recovery>\0\xff\n", 13);
}

void RecoveryTest::aDamagedCopyIsRefused() {
    QFETCH(QByteArray, text);
    bool refused = false;
    try {
        recovery_copy::decode(text);
    } catch (const std::exception&) {
        // Any standard exception counts as a refusal; the test does not depend on its type or
        // wording.
        refused = true;
    }
    QVERIFY(refused);
}

void RecoveryTest::twoWindowsNeverShareACopy() {
    QTemporaryDir folder;
    RecoveryStore first(folder.path());
    RecoveryStore second(folder.path());
    // Both stores live until the end of the test, so each still holds its own copy when the other
    // looks for left-overs.
    QVERIFY(first.ownPath() != second.ownPath());
    first.writeOwn("first");
    second.writeOwn("second");
    QCOMPARE(readAll(first.ownPath()), QByteArray("first"));
    QCOMPARE(readAll(second.ownPath()), QByteArray("second"));
    // A live window's copy is no left-over for the other.
    QVERIFY(first.takeLeftOver().isEmpty());
    QVERIFY(second.takeLeftOver().isEmpty());
}

void RecoveryTest::onlyCopiesNobodyHoldsAreLeftOver() {
    QTemporaryDir folder;
    QString leftBehind;
    {
        // The inner block ends the store's life, which gives up its lock but leaves the file it
        // wrote.
        RecoveryStore ended(folder.path());
        ended.writeOwn("work of a window that ended");
        leftBehind = ended.ownPath();
        // As after a crash: the copy stays, the lock goes with the process.
    }
    QVERIFY(QFileInfo::exists(leftBehind));
    QVERIFY(writeAll(folder.filePath("notes.txt"), "not a copy"));

    // A lock of a process that is gone, whose copy went with a save.
    QProcess gone;
    // A short process is started and waited for, which gives the number of a process that did
    // exist and has ended.
    gone.start("sleep", {"0.1"});
    QVERIFY(gone.waitForStarted());
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    const QString staleLock = folder.filePath("saved-since.lmtrecovery.lock");
    // The host name is this machine's, since a process number can only be looked up on the machine
    // it came from.
    QVERIFY(writeAll(staleLock, QByteArray::number(pid) + "\nlumatrace\n" +
                                    QSysInfo::machineHostName().toUtf8() + "\n"));

    RecoveryStore starting(folder.path());
    // Only the abandoned copy is returned, as an absolute path; the text file beside it is passed
    // over. The same call removes the old lock that has no copy.
    QCOMPARE(starting.takeLeftOver(), QStringList{QFileInfo(leftBehind).absoluteFilePath()});
    QVERIFY(!QFileInfo::exists(staleLock));
    QVERIFY2(QFileInfo::exists(leftBehind + ".lock"), "held while it is offered");
    // The first store is still alive and holds the lock on the copy it took, so a second one finds
    // nothing to offer.
    RecoveryStore another(folder.path());
    QVERIFY2(another.takeLeftOver().isEmpty(), "taken by the first window that looked");
}

void RecoveryTest::aCopyTakenOverIsDiscardedAdoptedOrKeptAside() {
    QTemporaryDir folder;
    QStringList copies;
    // Each turn destroys its store, so three copies with different contents are left with nobody
    // holding them.
    for (int i = 0; i < 3; ++i) {
        RecoveryStore ended(folder.path());
        ended.writeOwn(QByteArray::number(i));
        copies << QFileInfo(ended.ownPath()).absoluteFilePath();
    }
    RecoveryStore store(folder.path());
    const QStringList left = store.takeLeftOver();
    QCOMPARE(left.size(), 3);

    store.discard(left[0]);
    QVERIFY(!QFileInfo::exists(left[0]));
    // Read before the copy is adopted, because its file is gone afterwards. Reading it also avoids
    // relying on the order in which the left-overs are listed.
    const QByteArray adopted = readAll(left[1]);
    store.adopt(left[1]);
    QVERIFY(!QFileInfo::exists(left[1]));
    QCOMPARE(readAll(store.ownPath()), adopted);
    const QString aside = store.keepAside(left[2]);
    QVERIFY(QFileInfo::exists(aside));
    QVERIFY(!QFileInfo::exists(left[2]));

    // The adopted work is now the store's own copy and has to go too, or it would remain in the
    // folder. The file kept aside still exists, yet the next window must not be offered it.
    store.removeOwn();
    RecoveryStore next(folder.path());
    QVERIFY(next.takeLeftOver().isEmpty());
}

void RecoveryTest::aFullDiskKeepsThePreviousCopyWhole() {
#ifdef Q_OS_UNIX
    QTemporaryDir folder;
    RecoveryStore store(folder.path());
    const QByteArray earlier(200, 'e');
    store.writeOwn(earlier);
    QString failure;
    {
        // The limit of 64 is far below the 4096 bytes to be written, so the write fails partway.
        // The block ends the limit before the results are read and checked.
        FullDisk full(64);
        QVERIFY(full.isActive());
        try {
            store.writeOwn(QByteArray(4096, 'n'));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    QVERIFY2(failure.contains("File too large", Qt::CaseInsensitive), qPrintable(failure));
    // The earlier 200 bytes must be intact, so a new copy may not be written straight over the old
    // one.
    QCOMPARE(readAll(store.ownPath()), earlier);
    QStringList names = QDir(folder.path()).entryList(QDir::Files);
    // With the copy and its lock taken off the list, any name that remains is a half-written file
    // left behind by the failed attempt.
    names.removeAll(QFileInfo(store.ownPath()).fileName());
    names.removeAll(QFileInfo(store.ownPath()).fileName() + ".lock");
    QVERIFY2(names.isEmpty(), qPrintable(names.join(", ")));
#endif
}

QTEST_GUILESS_MAIN(RecoveryTest)
#include "test_recovery.moc"
