/*
 * Checks how an ImageStep gets its picture: constructing the step starts a load through the shared
 * ImageLoader, and the picture turns up later. The tests build a step, wait for the loader, then
 * look at image() and at how often pictureLoaded was emitted. The loader is one instance for the
 * whole run, so each test waits for its own loads to finish before it ends. A small PNG written
 * once at the start serves as the readable picture.
 */
#include "drawing/image_loader.h"
#include "drawing/image_step.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The 100 x 100 is the size of the step on the canvas; image().size() reports the picture's own
// pixels, 3 x 2 in these tests.
std::shared_ptr<ImageStep> imageStep(const QString& path) {
    return std::make_shared<ImageStep>(QPointF(0, 0), 0, PaintingStyle::fill, 1, path,
                                       QPointF(0, 0), 100, 100);
}

} // namespace

class ImageStepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsThePictureOffTheUiThread();
    void decodesByContentNotByName();
    void unreadablePicturesLeaveTheStepEmpty_data();
    void unreadablePicturesLeaveTheStepEmpty();
    void aCopyLoadsThePictureAgain();
    void aStepGoneBeforeItsPictureArrivesIsNoProblem();

private:
    // Deletes the folder and the files in it when the test object is destroyed.
    QTemporaryDir dir_;
    QString picturePath_;
};

// QTest calls this once before the other tests, which all depend on the file. PNG is lossless, so
// the exact colour can be compared after loading.
void ImageStepTest::initTestCase() {
    QVERIFY(dir_.isValid());
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    picturePath_ = dir_.filePath("picture.png");
    QVERIFY(picture.save(picturePath_));
}

// Whatever painted the step empty learns once that its picture has arrived.
void ImageStepTest::loadsThePictureOffTheUiThread() {
    // The spy has to exist before the step, or an early signal could be missed.
    QSignalSpy loaded(&ImageLoader::instance(), &ImageLoader::pictureLoaded);
    const auto step = imageStep(picturePath_);
    QVERIFY(step->image().isNull());
    // Generous: the first decode also loads the image plug-ins, slow on a busy or sanitized run.
    QTRY_VERIFY_WITH_TIMEOUT(!step->image().isNull(), 60000);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(step->image().size(), QSize(3, 2));
    QCOMPARE(QColor(step->image().pixel(1, 1)), QColor(10, 200, 30));
}

void ImageStepTest::decodesByContentNotByName() {
    // The name gives no hint of PNG, so the format must be recognised from the bytes.
    const QString disguised = dir_.filePath("picture.dat");
    QVERIFY(QFile::copy(picturePath_, disguised));
    const auto step = imageStep(disguised);
    ImageLoader::instance().waitForPending();
    QCOMPARE(step->image().size(), QSize(3, 2));
}

// Rows without content write no file, so their path is used as it is found: absent, a device or a
// folder.
void ImageStepTest::unreadablePicturesLeaveTheStepEmpty_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("missing file") << "missing.png" << QByteArray();
    QTest::newRow("not a picture") << "broken.png" << QByteArray("this is no picture");
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    QTest::newRow("truncated PNG") << "truncated.png" << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    QTest::newRow("no path") << "" << QByteArray();
    QTest::newRow("a device, not a file") << "/dev/zero" << QByteArray();
    QTest::newRow("a folder") << "." << QByteArray();
}

void ImageStepTest::unreadablePicturesLeaveTheStepEmpty() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);

    QString path = fileName;
    // Absolute paths are kept; relative names go into the temporary folder, and "." becomes that
    // folder itself.
    if (!fileName.isEmpty() && !fileName.startsWith('/'))
        path = dir_.filePath(fileName);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QSignalSpy loaded(&ImageLoader::instance(), &ImageLoader::pictureLoaded);
    const auto step = imageStep(path);
    ImageLoader::instance().waitForPending();
    QVERIFY(step->image().isNull());
    // A failed load isn't announced, and the step keeps its path all the same.
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(step->imagePath(), path);
}

void ImageStepTest::aCopyLoadsThePictureAgain() {
    const auto original = imageStep(picturePath_);
    // Empties the loader first, so that a pending load after the clone can only be the clone's
    // own.
    ImageLoader::instance().waitForPending();
    QVERIFY(!original->image().isNull());

    const auto copy = std::static_pointer_cast<ImageStep>(original->clone());
    QVERIFY(ImageLoader::instance().hasPending());
    ImageLoader::instance().waitForPending();
    QCOMPARE(copy->image().size(), QSize(3, 2));
}

void ImageStepTest::aStepGoneBeforeItsPictureArrivesIsNoProblem() {
    QSignalSpy loaded(&ImageLoader::instance(), &ImageLoader::pictureLoaded);
    // The only reference is dropped at once, while the load may still be running. No signal may
    // follow for a step that is gone.
    imageStep(picturePath_).reset();
    ImageLoader::instance().waitForPending();
    QVERIFY(!ImageLoader::instance().hasPending());
    QCOMPARE(loaded.count(), 0);
    // Lets the event loop run, so a late delivery to the destroyed step would show up inside this
    // test.
    QTest::qWait(10);
}

QTEST_GUILESS_MAIN(ImageStepTest)
#include "test_image_step.moc"
