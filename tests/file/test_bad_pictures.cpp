#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "drawing/text_entry_step.h"
#include "file/document_rebuild.h"
#include "file/document_writer.h"
#include "file/exporter.h"
#include "render/color_pick.h"
#include "render/layer_rendering.h"
#include "support/bad_pictures.h"
#include "support/canvas.h"

#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

constexpr quint32 kRed = 0xFFFF0000;
constexpr quint32 kGreen = 0xFF00FF00;
// Where the picture of the drawing lies, and the red disc beside it.
const QRectF kPictureArea(100, 20, 60, 60);
const QPoint kInPicture(130, 50);
const QPoint kInDisc(40, 50);

// A drawing of a red disc and a picture, saved and read back as Open reads it.
document_rebuild::LoadedDocument savedAndReopened(const QString& folder, const StepList& steps) {
    const QString path = folder + "/drawing.lmt";
    StepList all{makeRoundShape(QPointF(kInDisc), 20, 20, kRed)};
    all << steps;
    document_writer::writeFile(
        path, document_writer::documentText(DocumentInfo{.title = "drawing"},
                                            {std::make_shared<Layer>(all, 200, 100)}));
    document_rebuild::LoadedDocument document = document_rebuild::loadPath(path);
    ImageLoader::instance().waitForPending();
    return document;
}

std::shared_ptr<ImageStep> pictureNamed(const QString& path) {
    return std::make_shared<ImageStep>(QPointF(), 0, PaintingStyle::fill, 1, path,
                                       kPictureArea.topLeft(), kPictureArea.width(),
                                       kPictureArea.height());
}

QImage decoded(const QByteArray& bytes) {
    return QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A document may name pictures that are gone, broken or far too large. It opens all the same,
// and everything else in it is painted, exported and picked from as usual.
class BadPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aDocumentPaintsWhatItCanOfItsPictures_data();
    void aDocumentPaintsWhatItCanOfItsPictures();
    void copiesOfAPictureShareItsPixels();
    void aTextInAFontThatDoesNotExistIsPaintedInAnotherAndKeepsItsFont();

private:
    QTemporaryDir dir_;
};

void BadPicturesTest::initTestCase() {
    QVERIFY(dir_.isValid());
    QImage green(8, 8, QImage::Format_ARGB32);
    green.fill(QColor::fromRgba(kGreen));
    const QByteArray png = encoded(noise({256, 256}), "png");
    const QByteArray jpeg = encoded(noise({256, 256}), "jpeg");
    const QList<std::pair<QString, QByteArray>> files{
        {"green.png", encoded(green, "png")},
        {"truncated.png", png.left(png.size() / 2)},
        {"truncated.jpg", jpeg.left(jpeg.size() / 2)},
        {"header only.png", png.left(33)},
        {"not a picture.png", "<document>\nthis is no picture\n</document>"},
        {"empty.png", {}},
        {"huge.png", pngDeclaring(30000, 30000)},
        {"huge.jpg", jpegDeclaring(30000, 30000)},
        {"just too large.png", pngDeclaring(8193, 8192)},
        {"impossibly wide.png", pngDeclaring(0x7FFFFFFF, 1)},
    };
    for (const auto& [name, bytes] : files)
        QVERIFY(writeBytes(dir_.filePath(name), bytes));
}

void BadPicturesTest::aDocumentPaintsWhatItCanOfItsPictures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("painted");

    QTest::newRow("a good picture") << "green.png" << true;
    QTest::newRow("missing") << "gone.png" << false;
    QTest::newRow("a folder") << "." << false;
    QTest::newRow("not a picture") << "not a picture.png" << false;
    QTest::newRow("empty") << "empty.png" << false;
    QTest::newRow("truncated PNG") << "truncated.png" << false;
    // Its decoder gives the rows it read and fills the rest.
    QTest::newRow("truncated JPEG") << "truncated.jpg" << true;
    QTest::newRow("only the header") << "header only.png" << false;
    QTest::newRow("30000 x 30000 PNG") << "huge.png" << false;
    QTest::newRow("30000 x 30000 JPEG") << "huge.jpg" << false;
    QTest::newRow("one pixel more than 8192 x 8192") << "just too large.png" << false;
    QTest::newRow("2^31 - 1 pixels wide") << "impossibly wide.png" << false;
}

void BadPicturesTest::aDocumentPaintsWhatItCanOfItsPictures() {
    QFETCH(QString, file);
    QFETCH(bool, painted);
    const QString path = dir_.filePath(file);

    QTemporaryDir folder;
    const auto document = savedAndReopened(folder.path(), {pictureNamed(path)});
    const auto& steps = document.layers.first()->steps().value();
    QCOMPARE(steps.size(), 2);
    const auto* picture = dynamic_cast<const ImageStep*>(steps.last().get());
    QVERIFY(picture);
    QCOMPARE(picture->imagePath(), path);
    QCOMPARE(!picture->image().isNull(), painted);

    // Where nothing could be decoded, nothing is drawn: the drawing shows through.
    const int alpha = painted ? 255 : 0;
    const QImage rendered = renderLayers(document.layers);
    QCOMPARE(hex(colorAt(rendered, kInDisc.x(), kInDisc.y())), hex(kRed));
    QCOMPARE(qAlpha(colorAt(rendered, kInPicture.x(), kInPicture.y())), alpha);
    QCOMPARE(hex(color_pick::colorAt(document.layers, kInDisc)), hex(kRed));
    QCOMPARE(hex(color_pick::colorAt(document.layers, kInPicture)),
             hex(colorAt(rendered, kInPicture.x(), kInPicture.y())));

    const QImage png = decoded(exporter::encode(ExportFormat::PNG, document.layers));
    QCOMPARE(png.size(), QSize(200, 100));
    QCOMPARE(hex(png.pixel(kInDisc)), hex(kRed));
    QCOMPARE(hex(png.pixel(kInPicture)), hex(colorAt(rendered, kInPicture.x(), kInPicture.y())));
    const QImage jpg = decoded(exporter::encode(ExportFormat::JPG, document.layers));
    QCOMPARE(jpg.size(), QSize(200, 100));
    QVERIFY(qRed(jpg.pixel(kInDisc)) > 200 && qGreen(jpg.pixel(kInDisc)) < 60);
    QSvgRenderer svg(exporter::encode(ExportFormat::SVG, document.layers));
    QVERIFY(svg.isValid());
}

// A document may hold many copies of one picture; they cost its pixels once, not once each.
void BadPicturesTest::copiesOfAPictureShareItsPixels() {
    StepList copies;
    for (int i = 0; i < 50; ++i)
        copies << pictureNamed(dir_.filePath("green.png"));
    QTemporaryDir folder;
    const auto document = savedAndReopened(folder.path(), copies);
    const StepList& steps = document.layers.first()->steps().value();
    const auto& first = static_cast<const ImageStep&>(*steps[1]).image();
    QCOMPARE(first.size(), QSize(8, 8));
    for (qsizetype i = 2; i < steps.size(); ++i)
        QCOMPARE(static_cast<const ImageStep&>(*steps[i]).image().constBits(), first.constBits());
    QCOMPARE(hex(renderLayers(document.layers).pixel(kInPicture)), hex(kGreen));
}

// The family is the document's: painting in a stand-in must not replace it in the file.
void BadPicturesTest::aTextInAFontThatDoesNotExistIsPaintedInAnotherAndKeepsItsFont() {
    const QString family = "No Such Family 7f3a";
    const auto text =
        std::make_shared<TextEntryStep>(QPointF(), 0xFF0000FF, PaintingStyle::fill, 1, "Hello",
                                        family, 40, TextAlign::left, QPointF(90, 20));
    QTemporaryDir folder;
    const auto document = savedAndReopened(folder.path(), {text});

    const QImage rendered = renderLayers(document.layers);
    const QImage onlyText = rendered.copy(90, 0, 110, 100);
    QVERIFY2(inkBounds(onlyText, 128).width() > 40, "the text is drawn in another font");
    QCOMPARE(hex(colorAt(rendered, kInDisc.x(), kInDisc.y())), hex(kRed));
    QVERIFY(!decoded(exporter::encode(ExportFormat::PNG, document.layers)).isNull());
    QVERIFY(!decoded(exporter::encode(ExportFormat::JPG, document.layers)).isNull());
    QVERIFY(QSvgRenderer(exporter::encode(ExportFormat::SVG, document.layers)).isValid());

    const QByteArray again = document_writer::documentText(document.info, document.layers);
    QVERIFY2(again.contains(("\"fontFamily\":\"" + family + "\"").toUtf8()), again.constData());
}

QTEST_MAIN(BadPicturesTest)
#include "test_bad_pictures.moc"
