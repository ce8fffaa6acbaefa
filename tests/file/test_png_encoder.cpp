/*
 * Encodes generated pictures of several shapes with png_encoder and checks that they decode to the
 * same pixels as the files Qt writes from the same pictures. The start and end of each file are
 * compared byte for byte, and a picture without pixels has to be refused with an exception.
 */
#include "file/png_encoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>

#include <stdexcept>

namespace {

// Opaque, half-covered and clear pixels in every channel, as a smoothed drawing has them.
QImage pictureOf(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Where x * 37 + y * 11 divides by 3 the pixel is opaque, elsewhere alpha follows the
            // position: in row 0 the first four pixels get 255, 7, 14 and 255.
            const int alpha = (x * 37 + y * 11) % 3 == 0 ? 255 : (x * 7 + y * 5) % 256;
            image.setPixelColor(x, y, QColor((x * 13) % 256, (y * 29) % 256, (x + y) % 256, alpha));
        }
    }
    return image;
}

QImage decoded(const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "png");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

QByteArray writtenByTheToolkit(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

} // namespace

class PngEncoderTest : public QObject {
    Q_OBJECT

private slots:
    void readsBackAsTheToolkitWritesIt_data();
    void readsBackAsTheToolkitWritesIt();
    void emptyPictureIsRefused();
};

void PngEncoderTest::readsBackAsTheToolkitWritesIt_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("one row") << QSize(257, 1);
    QTest::newRow("one column") << QSize(1, 97);
    QTest::newRow("odd sides") << QSize(123, 61);
    QTest::newRow("many rows") << QSize(700, 600);
}

void PngEncoderTest::readsBackAsTheToolkitWritesIt() {
    QFETCH(QSize, size);
    const QImage picture = pictureOf(size);

    const QByteArray file = png_encoder::encode(picture);

    QVERIFY(file.startsWith("\x89PNG\r\n\x1a\n"));
    QVERIFY(file.endsWith(QByteArray::fromHex("0000000049454e44ae426082")));
    const QImage read = decoded(file);
    QCOMPARE(read.size(), size);
    // Compared with Qt's own file and not with the picture, because premultiplied colours are
    // rounded when they are turned back. Only decoded pixels are compared, as two encoders may
    // compress the same rows differently.
    QCOMPARE(read, decoded(writtenByTheToolkit(picture)));
}

void PngEncoderTest::emptyPictureIsRefused() {
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, png_encoder::encode(QImage()));
}

QTEST_MAIN(PngEncoderTest)
#include "test_png_encoder.moc"
