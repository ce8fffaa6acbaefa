#include "random_edit_run.h"
#include "support/documents_dir.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <random>

using namespace testing;

// Long random sequences of the edits the window offers. The fixed seeds run in every test
// run. Given LUMATRACE_RANDOM_EDITS=N the program also runs N operations from fresh seeds
// (or from LUMATRACE_RANDOM_EDITS_SEED on, to replay one), printing each failure with its
// seed and operations.
class RandomEditsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fixedSeeds_data();
    void fixedSeeds();
    void freshSeeds();

private:
    static constexpr int kOperationsPerSeed = 400;

    DocumentsDir documents_;
    QTemporaryDir pictures_;
    QString picture_;
};

void RandomEditsTest::initTestCase() {
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(0xFF2080C0);
    image.setPixel(1, 1, 0x80FF0000);
    picture_ = pictures_.filePath(QStringLiteral("picture.png"));
    QVERIFY(image.save(picture_));
}

void RandomEditsTest::fixedSeeds_data() {
    QTest::addColumn<quint64>("seed");
    // Past the first eight, seeds that once failed, with what they found.
    for (const quint64 seed :
         {1ULL, 2ULL, 3ULL, 4ULL, 5ULL, 6ULL, 7ULL, 8ULL,
          // An edit moved to a layer removed since.
          9531114401984502493ULL, 15969316349218909357ULL,
          // Reopened, an edit took another equal object than the one it had turned.
          1935899598482625828ULL,
          // A rotation lost on reopening: the object came back by undoing its deletion
          // without its rotate steps, or rotate steps on two layers replayed out of order.
          11961792762891707601ULL, 15739831301711504958ULL,
          // The same for a text or a picture, whose rotation was not stored.
          11276603152491856651ULL, 17637971743516643327ULL,
          // Undo and redo on one layer of a rotation or a text's move that another layer's
          // edit of the same object followed.
          2230089443561897169ULL, 6021419068694215357ULL,
          // The layer history brought a deleted text back beside its deletion.
          14680142655822930138ULL,
          // Step redo of a deletion whose object was deleted again since, and the history's
          // move of an edit that step undo had taken off.
          11773258980300489610ULL, 16134950545947908482ULL,
          // Step redo of a picture's move after a newer move of the picture.
          10504680551883175765ULL,
          // A text's glyph edges came out a few shades apart from one rendering to the next.
          16362961873207990300ULL,
          // Redo of an order change moved an object that its undo had left in place: another
          // layer's order change had already taken it back to where the first had found it.
          2215176880808006618ULL,
          // The history put back an edit that step undo had taken off since, so that it lay on
          // its layer and waited for step redo at once.
          6795866178768999579ULL,
          // Undoing a text's scale of 1 x 3 left it at 4/3 of its size.
          17666688415566948783ULL})
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << quint64(seed);
}

void RandomEditsTest::fixedSeeds() {
    QFETCH(quint64, seed);
    const auto failure = runRandomEdits(seed, kOperationsPerSeed, picture_);
    if (failure)
        QFAIL(qPrintable(failure->report()));
}

void RandomEditsTest::freshSeeds() {
    const qint64 total = qgetenv("LUMATRACE_RANDOM_EDITS").toLongLong();
    if (total <= 0)
        QSKIP("set LUMATRACE_RANDOM_EDITS to a number of operations to run");
    bool replay = false;
    quint64 seed = qEnvironmentVariable("LUMATRACE_RANDOM_EDITS_SEED").toULongLong(&replay);
    std::random_device fresh;
    int failures = 0;
    qint64 run = 0;
    while (run < total) {
        if (!replay)
            seed = (quint64(fresh()) << 32) | fresh();
        const int count = static_cast<int>(std::min<qint64>(kOperationsPerSeed, total - run));
        const auto failure = runRandomEdits(seed, count, picture_);
        run += failure ? failure->operation + 1 : count;
        if (failure) {
            ++failures;
            std::fprintf(stdout, "%s\n", qPrintable(failure->report()));
        }
        replay = false;
    }
    std::fprintf(stdout, "random edits: %lld operations, %d failing seeds\n",
                 static_cast<long long>(run), failures);
    QCOMPARE(failures, 0);
}

QTEST_MAIN(RandomEditsTest)
#include "test_random_edits.moc"
