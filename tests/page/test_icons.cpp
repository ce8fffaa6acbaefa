/*
 * Loads each listed SVG from the compiled-in resources and checks its source, its view box and its
 * pixels at three sizes. The list of names becomes one data row per icon, so a failure names the
 * icon. An icon that is not in the list is not checked.
 */
#include "support/white_page.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

const QStringList iconNames{
    "new.svg",
    "open.svg",
    "save.svg",
    "export.svg",
    "graphic.svg",
    "layer_manager.svg",
    "object_selection.svg",
    "ruler.svg",
    "pen.svg",
    "circle.svg",
    "polygon.svg",
    "star.svg",
    "line.svg",
    "text.svg",
    "color_tool.svg",
    "color_picker.svg",
    "backward.svg",
    "forward.svg",
    "backwards.svg",
};

QString resourcePath(const QString& name) {
    return QStringLiteral(":/assets/svg/") + name;
}

// On a white ground, black shapes with smoothed edges give greys and untouched pixels stay exactly
// white. The drawing fills the whole image, so one unit is edge / 24 pixels.
QImage renderOnWhite(QSvgRenderer& renderer, int edge) {
    QImage image(edge, edge, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    // Nothing else here calls into the app library, so the linker would drop it, and with it
    // the icons.
    void initTestCase() { Q_INIT_RESOURCE(icons); }

    void eachIcon_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : iconNames)
            QTest::newRow(qPrintable(name)) << name;
    }

    // Buttons are 30 to 58 pixels: an icon must draw inside its 24 grid at those sizes, in black
    // and grey only, and stand alone without text or linked files.
    void eachIcon() {
        QFETCH(QString, name);
        QFile file(resourcePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name + " is not in the resources"));
        const QByteArray source = file.readAll();
        QVERIFY(!source.contains("<text"));
        QVERIFY(!source.contains("href"));

        QSvgRenderer renderer(source);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF(), QRectF(0, 0, 24, 24));

        for (int edge : {30, 48, 58}) {
            const QImage image = renderOnWhite(renderer, edge);
            QVERIFY2(testing::hasInk(image, image.rect().adjusted(1, 1, -1, -1)),
                     qPrintable(QStringLiteral("blank at %1").arg(edge)));
            // At edge 30 this holds pixels 1 to 28. The border outside it is widest in drawing
            // units there: one pixel covers 24 / 30 = 0.8 units, against about 0.4 at 58.
            const QRect inner = image.rect().adjusted(1, 1, -1, -1);
            for (int y = 0; y < edge; ++y) {
                for (int x = 0; x < edge; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // Equal channels mean grey; black and white pass as well.
                    QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
                    // Pixels of an RGB32 image read as opaque, like the result of qRgb(), so whole
                    // values can be compared.
                    if (!inner.contains(x, y))
                        QCOMPARE(pixel, qRgb(255, 255, 255));
                }
            }
        }
    }
};

QTEST_MAIN(TestIcons)
#include "test_icons.moc"
