/*
 * Checks the sizes that TextLayout reports and the ink that it draws. Most tests compare one
 * layout with another of known content, so they need few fixed numbers; the width test instead
 * relies on the font's own units. Drawing tests paint into transparent images and look for ink or
 * compare whole images. The expected widths hold for Liberation Sans, so that font has to be
 * available.
 */
#include "render/text_layout.h"
#include "support/canvas.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace testing;

namespace {

const QString kLiberationSans = QStringLiteral("Liberation Sans");

QSizeF sizeOf(const QString& text, double fontSize = 20.0, int maxLines = TextLayout::noLineLimit,
              const QString& family = kLiberationSans) {
    return TextLayout(text, family, fontSize, TextAlign::left, maxLines).size();
}

// The resolution is set before the painter opens the image, because the painter takes its measures
// from the device. A size of 20.5 would also show rounding to whole pixels.
QImage drawnAt(int dotsPerMeter) {
    QImage image = transparentCanvas(QSize(120, 40));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    TextLayout(QStringLiteral("Hello"), kLiberationSans, 20.5, TextAlign::left)
        .draw(painter, QPointF(5, 5));
    return image;
}

} // namespace

class TextLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void widthGrowsInProportionToTheFontSize_data();
    void widthGrowsInProportionToTheFontSize();
    void hardLineBreaksStartNewLines_data();
    void hardLineBreaksStartNewLines();
    void unusableSizesLayOutNothing_data();
    void unusableSizesLayOutNothing();
    void familiesWithoutTheirFontUseTheMetricTwin();
    void drawingIsTheSameAtEveryResolution();
    void everyLineOfALongTextIsDrawn();
};

void TextLayoutTest::widthGrowsInProportionToTheFontSize_data() {
    QTest::addColumn<double>("fontSize");

    QTest::newRow("small") << 9.0;
    QTest::newRow("between whole pixel sizes") << 20.5;
    // Rounding 30.1 to 30 makes the width about 0.33 % too small, just more than the 0.3 % that
    // the test allows.
    QTest::newRow("just above a whole size") << 30.1;
    // The width has to keep growing in proportion even where a font can no longer be made at the
    // wanted size.
    QTest::newRow("beyond the largest font size") << 5000.0;
}

void TextLayoutTest::widthGrowsInProportionToTheFontSize() {
    QFETCH(double, fontSize);

    // Liberation Sans advances a "W" by 1933 of the 2048 units of its em.
    const double expected = 4 * fontSize * 1933 / 2048;
    const double width = sizeOf(QStringLiteral("WWWW"), fontSize).width();
    QVERIFY2(std::abs(width / expected - 1.0) < 0.003,
             qPrintable(QStringLiteral("width %1 at size %2, expected %3")
                            .arg(width)
                            .arg(fontSize)
                            .arg(expected)));
}

void TextLayoutTest::hardLineBreaksStartNewLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("widestLine");

    const int all = TextLayout::noLineLimit;
    QTest::newRow("one line") << "WW W" << all << 1 << "WW W";
    QTest::newRow("the widest line gives the width") << "W\nWWW\nWW" << all << 3 << "WWW";
    // The pair of characters counts as one break, and the first of them must not add to the width.
    QTest::newRow("Windows line break") << "WWW\r\nW" << all << 2 << "WWW";
    QTest::newRow("empty lines count") << "W\n\nW" << all << 3 << "W";
    // The longer second line is cut off by the limit, so it must not widen the result either.
    QTest::newRow("only the first of one line") << "W\nWWW" << 1 << 1 << "W";
    QTest::newRow("empty text has one empty line") << "" << all << 1 << "";
}

void TextLayoutTest::hardLineBreaksStartNewLines() {
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(int, lines);
    QFETCH(QString, widestLine);

    const QSizeF size = sizeOf(text, 20.0, maxLines);
    // "W\nWWW\nWW" must be as wide as "WWW" laid out alone and three times as high as one line.
    // For the empty text both widths come from the same call, so only the height tells something.
    QCOMPARE(size.width(), sizeOf(widestLine).width());
    QCOMPARE(size.height(), lines * sizeOf(QStringLiteral("W")).height());
}

void TextLayoutTest::unusableSizesLayOutNothing_data() {
    QTest::addColumn<double>("fontSize");

    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -12.0;
    // Every comparison with this value is false, so a check for sizes of zero or less does not
    // catch it.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("endless") << std::numeric_limits<double>::infinity();
}

void TextLayoutTest::unusableSizesLayOutNothing() {
    QFETCH(double, fontSize);

    const TextLayout layout(QStringLiteral("Hello"), kLiberationSans, fontSize, TextAlign::left);
    QCOMPARE(layout.size(), QSizeF(0, 0));
    QImage image = transparentCanvas(QSize(50, 50));
    QPainter painter(&image);
    layout.draw(painter, QPointF(5, 5));
    // Painting has to be finished before the image is read.
    painter.end();
    QVERIFY(inkBounds(image).isEmpty());
}

void TextLayoutTest::familiesWithoutTheirFontUseTheMetricTwin() {
    const QString text = QStringLiteral("Hello, wide world");
    // Arial and Liberation Sans share their letter widths, so both names must give the same size.
    // The next check shows that other families are not all replaced by the same font.
    QCOMPARE(sizeOf(text, 20.0, 1, QStringLiteral("Arial")), sizeOf(text, 20.0, 1));
    QVERIFY(sizeOf(text, 20.0, 1, QStringLiteral("Roboto")) != sizeOf(text, 20.0, 1));
}

void TextLayoutTest::drawingIsTheSameAtEveryResolution() {
    // 3780 dots per metre are 96 per inch; the two others are about 300 and 72. Checking for ink
    // first keeps three blank images from passing as equal.
    const QImage usual = drawnAt(3780);
    QVERIFY(!inkBounds(usual).isEmpty());
    QCOMPARE(drawnAt(11811), usual);
    QCOMPARE(drawnAt(2835), usual);
}

// A text of thousands of lines loses none of them, the last ones included.
void TextLayoutTest::everyLineOfALongTextIsDrawn() {
    constexpr int lines = 3000;
    // The last "H" has no break after it, so the text has exactly 3000 lines and no empty one at
    // the end.
    const TextLayout layout(QStringLiteral("H\n").repeated(lines - 1) + 'H', kLiberationSans, 3.0,
                            TextAlign::left);
    const double lineHeight = layout.size().height() / lines;
    QImage image = transparentCanvas(QSize(10, int(std::ceil(layout.size().height()))));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    layout.draw(painter, QPointF(1, 0));
    painter.end();

    for (const int line : {0, 1, lines / 2, lines - 2, lines - 1}) {
        const int top = int(std::ceil(line * lineHeight));
        const int bottom = int((line + 1) * lineHeight);
        const QRect ink = inkBounds(image.copy(0, top, image.width(), bottom - top));
        QVERIFY2(!ink.isEmpty(), qPrintable(QStringLiteral("line %1").arg(line)));
    }
}

QTEST_MAIN(TextLayoutTest)
#include "test_text_layout.moc"
