/*
 * Checks how CanvasSizeCalculator turns window metrics and document settings into a scale, a tool
 * bar height, a canvas size and an origin. The helpers build the inputs, and most tests pair a
 * data table with a body that runs once per row. The expected sizes follow from one fit: the space
 * left beside the rulers and the tool bar limits the page, which keeps its proportions as it
 * shrinks. The later tests cover sizes that cannot be fitted and custom sizes with a value left
 * out.
 */
#include "render/canvas_size_calculator.h"

#include <QTest>

#include <limits>
#include <stdexcept>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Keeps the physical size equal to the logical size times the ratio. Rows that need the two to
// disagree, such as a zero physical size, fill in WindowMetrics themselves.
WindowMetrics window(double width, double height, double devicePixelRatio = 1.0,
                     double topInset = 0.0) {
    return WindowMetrics{
        .logicalSize = QSizeF(width, height),
        .devicePixelRatio = devicePixelRatio,
        .physicalSize = QSizeF(width * devicePixelRatio, height * devicePixelRatio),
        .topInset = topInset,
    };
}

DocumentInfo document(Format format, bool isLandscape = false, const QString& unit = "px") {
    DocumentInfo info;
    info.selectedFormat = format;
    info.isLandscape = isLandscape;
    info.unit = unit;
    return info;
}

// Sizes are known to four decimals.
bool closeTo(QSizeF actual, QSizeF expected) {
    // A row may round its last decimal: 359.3333 stands for 359.33333…, which is about 3.3e-5 away
    // and passes. A NaN side fails, since its comparison is false.
    return qAbs(actual.width() - expected.width()) < 5e-5 &&
           qAbs(actual.height() - expected.height()) < 5e-5;
}

// Prints four decimals to match the precision of the rows. The QByteArray converts to the const
// char* that QVERIFY2 takes.
QByteArray describe(QSizeF actual, QSizeF expected) {
    return QStringLiteral("got %1 x %2, expected %3 x %4")
        .arg(actual.width(), 0, 'f', 4)
        .arg(actual.height(), 0, 'f', 4)
        .arg(expected.width(), 0, 'f', 4)
        .arg(expected.height(), 0, 'f', 4)
        .toUtf8();
}

// Derives the tool bar height from the same metrics, so the two always agree. Leaving out the
// custom values passes empty optionals, which is fine for every format except custom.
QSizeF canvasSize(const WindowMetrics& metrics, const DocumentInfo& info,
                  std::optional<double> customWidth = {}, std::optional<double> customHeight = {}) {
    return CanvasSizeCalculator::calculateCanvasSize(
        metrics, info, CanvasSizeCalculator::calculateToolbarHeight(metrics), customWidth,
        customHeight);
}

} // namespace

class TestCanvasSizeCalculator : public QObject {
    Q_OBJECT

private slots:
    void pixelsPerCentimeter_data() {
        QTest::addColumn<WindowMetrics>("metrics");
        QTest::addColumn<double>("expected");

        // The scale follows the device pixel ratio alone: 37.795296 * 1.5 = 56.692944 and
        // 37.795296 * 2 = 75.590592. Window size has no effect, even when it is zero.
        QTest::newRow("1280x720") << window(1280, 720) << 37.795296;
        QTest::newRow("ratio 1.5") << window(1280, 720, 1.5) << 56.692944;
        QTest::newRow("ratio 2, narrow") << window(400, 800, 2.0) << 75.590592;
        QTest::newRow("physical 1280x0")
            << WindowMetrics{.logicalSize = QSizeF(1280, 0), .physicalSize = QSizeF(1280, 0)}
            << 37.795296;
        QTest::newRow("zero physical size")
            << WindowMetrics{.logicalSize = QSizeF(1280, 720), .physicalSize = QSizeF(0, 0)}
            << 37.795296;
        QTest::newRow("zero physical size, ratio 2") << WindowMetrics{.logicalSize = QSizeF(0, 0),
                                                                      .devicePixelRatio = 2.0,
                                                                      .physicalSize = QSizeF(0, 0)}
                                                     << 75.590592;
    }

    void pixelsPerCentimeter() {
        QFETCH(WindowMetrics, metrics);
        QFETCH(double, expected);
        QCOMPARE(CanvasSizeCalculator::calculatePixelsPerCentimeter(metrics), expected);
    }

    void toolbarHeight_data() {
        QTest::addColumn<WindowMetrics>("metrics");
        QTest::addColumn<double>("expected");

        // The shorter logical side picks the height. It starts at 92 below 360 and grows by 8 at
        // 360 and at every further 120 up to 1080, where it stops at 148. The rows sit on both
        // sides of each step, so a limit that is off by one or uses the wrong comparison shows up.
        QTest::newRow("359") << window(1280, 359) << 92.0;
        QTest::newRow("360") << window(1280, 360) << 100.0;
        QTest::newRow("479") << window(1280, 479) << 100.0;
        QTest::newRow("480") << window(1280, 480) << 108.0;
        QTest::newRow("599") << window(1280, 599) << 108.0;
        QTest::newRow("600") << window(1280, 600) << 116.0;
        QTest::newRow("719") << window(1280, 719) << 116.0;
        QTest::newRow("720") << window(1280, 720) << 124.0;
        QTest::newRow("839") << window(1280, 839) << 124.0;
        QTest::newRow("840") << window(1280, 840) << 132.0;
        QTest::newRow("959") << window(1280, 959) << 132.0;
        QTest::newRow("960") << window(1280, 960) << 140.0;
        QTest::newRow("1079") << window(1280, 1079) << 140.0;
        QTest::newRow("1080") << window(1920, 1080) << 148.0;
        QTest::newRow("far above 1080") << window(5000, 4000) << 148.0;
        QTest::newRow("width is the shorter side") << window(400, 800) << 100.0;
        // The side is not rounded before it is compared: 359.9 still counts as below 360.
        QTest::newRow("fraction below 360") << window(359.9, 1280) << 92.0;
        QTest::newRow("top inset adds") << window(1280, 720, 1.0, 24.0) << 148.0;
        // Shows that the logical size decides. 359 gives 92, plus the inset of 30 makes 122; the
        // physical side of 718 would have given 116 + 30 = 146.
        QTest::newRow("inset at 359") << window(359, 640, 2.0, 30.0) << 122.0;
    }

    void toolbarHeight() {
        QFETCH(WindowMetrics, metrics);
        QFETCH(double, expected);
        QCOMPARE(CanvasSizeCalculator::calculateToolbarHeight(metrics), expected);
    }

    // The drawing page passes the document's stored size as the custom values for every
    // format; only Format::custom reads them.
    void sizeIn1280x720Window_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<bool>("isLandscape");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("customWidth");
        QTest::addColumn<double>("customHeight");
        QTest::addColumn<QSizeF>("expected");

        // The default custom size of 533.33 x 300 would fit this window unchanged, so a fixed
        // format that wrongly read it would return it and fail.
        const auto row = [](const char* name, Format format, bool isLandscape, QSizeF expected,
                            double customWidth = 533.33, double customHeight = 300.0,
                            const QString& unit = "px") {
            QTest::newRow(name) << format << isLandscape << unit << customWidth << customHeight
                                << expected;
        };
        // The window leaves 1280 - 57 = 1223 by 720 - 124 - 57 = 539. Paper and custom sizes stay
        // another 10 below that, within 1213 x 529. For a4 the height becomes 529 and the width
        // 529 * 210 / 297 = 374.0404. Landscape swaps the fitted sides and does not fit again to
        // the wider space.
        row("a5", Format::a5, false, {372.8190, 529});
        row("a5 landscape", Format::a5, true, {529, 372.8190});
        row("a4", Format::a4, false, {374.0404, 529});
        row("a4 landscape", Format::a4, true, {529, 374.0404});
        row("a3", Format::a3, false, {374.0786, 529});
        row("a3 landscape", Format::a3, true, {529, 374.0786});
        // The ratio formats use the full height of 539, without the extra 10: 539 * 10 / 16 =
        // 336.875.
        row("sixteenTen", Format::sixteenTen, false, {336.875, 539});
        row("sixteenTen landscape", Format::sixteenTen, true, {539, 336.875});
        row("sixteenNine", Format::sixteenNine, false, {303.1875, 539});
        row("sixteenNine landscape", Format::sixteenNine, true, {539, 303.1875});
        row("fourThree", Format::fourThree, false, {404.25, 539});
        row("fourThree landscape", Format::fourThree, true, {539, 404.25});
        row("threeTwo", Format::threeTwo, false, {359.3333, 539});
        row("threeTwo landscape", Format::threeTwo, true, {539, 359.3333});
        row("max", Format::max, false, {1223, 539});
        // The swap comes after the limits are applied, so the height of 1223 is far more than the
        // 539 available.
        row("max landscape exceeds the area", Format::max, true, {539, 1223});
        // Height is the tighter limit: 1000 shrinks to 529, and the width follows to 2 * 529 =
        // 1058.
        row("custom 2000x1000 shrinks", Format::custom, false, {1058, 529}, 2000, 1000);
        row("custom 2000x1000 ignores landscape", Format::custom, true, {1058, 529}, 2000, 1000);
        row("custom 300x200 stays", Format::custom, false, {300, 200}, 300, 200);
        row("custom 300x200 landscape stays", Format::custom, true, {300, 200}, 300, 200);
        row("custom 200x300 landscape stays", Format::custom, true, {200, 300}, 200, 300);
        row("custom in cm is taken as pixels", Format::custom, true, {30, 20}, 30, 20, "cm");
        // Width is the tighter limit here: 4000 shrinks to 1213, and the height follows to 1213 /
        // 4 = 303.25.
        row("custom too wide", Format::custom, false, {1213, 303.25}, 4000, 1000);
    }

    void sizeIn1280x720Window() {
        QFETCH(Format, format);
        QFETCH(bool, isLandscape);
        QFETCH(QString, unit);
        QFETCH(double, customWidth);
        QFETCH(double, customHeight);
        QFETCH(QSizeF, expected);

        // The tool bar height is the fixed value for a shorter side of 720, so an error in
        // calculateToolbarHeight does not fail these rows too.
        const QSizeF actual = CanvasSizeCalculator::calculateCanvasSize(
            window(1280, 720), document(format, isLandscape, unit), 124.0, customWidth,
            customHeight);

        QVERIFY2(closeTo(actual, expected), describe(actual, expected));
    }

    void sizeInOtherWindows_data() {
        QTest::addColumn<WindowMetrics>("metrics");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QSizeF>("expected");

        QTest::newRow("ratio 1.5 still fits the logical height")
            << window(1280, 720, 1.5) << Format::a4 << QSizeF(374.0404, 529);
        // The tool bar takes 100 here, which leaves 333 x 633. Fitting the height to 633 gives a
        // width of about 447.6, still too wide, so the width shrinks to 333 and the height to 333
        // * 297 / 210 = 470.9571.
        QTest::newRow("narrow window shrinks twice within one round")
            << window(400, 800) << Format::a4 << QSizeF(333, 470.9571);
        QTest::newRow("zero physical size")
            << WindowMetrics{.logicalSize = QSizeF(1280, 720), .physicalSize = QSizeF(0, 0)}
            << Format::a4 << QSizeF(374.0404, 529);
        // With a tool bar of 92 and rulers of 57, both remaining sides are negative; the result
        // must be zero, not a negative size.
        QTest::newRow("window smaller than rulers and tool bar")
            << window(50, 50) << Format::a4 << QSizeF(0, 0);
        QTest::newRow("max in a window smaller than the rulers")
            << window(50, 50) << Format::max << QSizeF(0, 0);
    }

    void sizeInOtherWindows() {
        QFETCH(WindowMetrics, metrics);
        QFETCH(Format, format);
        QFETCH(QSizeF, expected);

        const QSizeF actual = canvasSize(metrics, document(format));

        QVERIFY2(closeTo(actual, expected), describe(actual, expected));
    }

    // Each of these would keep the fit shrinking forever.
    void unusableSizesGiveAnEmptyCanvas_data() {
        QTest::addColumn<WindowMetrics>("metrics");
        QTest::addColumn<Format>("format");
        QTest::addColumn<double>("customWidth");
        QTest::addColumn<double>("customHeight");

        QTest::newRow("custom 0x0 in a tiny window")
            << window(50, 50) << Format::custom << 0.0 << 0.0;
        // Comparisons with NaN are false, so a size with a NaN side never counts as fitting, even
        // in a window with plenty of room.
        QTest::newRow("custom NaN width")
            << window(1280, 720) << Format::custom << notANumber << 100.0;
        QTest::newRow("custom NaN height")
            << window(1280, 720) << Format::custom << 100.0 << notANumber;
        QTest::newRow("custom negative width in a tiny window")
            << window(50, 50) << Format::custom << -100.0 << 200.0;
        QTest::newRow("custom negative height in a tiny window")
            << window(50, 50) << Format::custom << 100.0 << -200.0;
        QTest::newRow("custom 0 x negative in a tiny window")
            << window(50, 50) << Format::custom << 0.0 << -25.0;
        // The custom values are only fillers in the a4 rows, since that format ignores them.
        QTest::newRow("NaN window size")
            << window(notANumber, notANumber) << Format::a4 << 0.0 << 0.0;
        QTest::newRow("NaN device pixel ratio")
            << window(1280, 720, notANumber) << Format::a4 << 0.0 << 0.0;
    }

    void unusableSizesGiveAnEmptyCanvas() {
        QFETCH(WindowMetrics, metrics);
        QFETCH(Format, format);
        QFETCH(double, customWidth);
        QFETCH(double, customHeight);

        const QSizeF actual = canvasSize(metrics, document(format), customWidth, customHeight);

        // Both sides must be zero, also when only one input was unusable. A NaN left in the result
        // would fail too, as it equals nothing.
        QCOMPARE(actual, QSizeF(0, 0));
    }

    void customSizeThatFitsIsKeptEvenWithANegativeSide() {
        // -100 x 200 is already within 1213 x 529, so no shrinking takes place and only the
        // negative side becomes 0. In a window without room, the same size gives 0 x 0.
        const QSizeF actual = canvasSize(window(1280, 720), document(Format::custom), -100, 200);
        QCOMPARE(actual, QSizeF(0, 200));
    }

    void customWithoutBothValuesThrows_data() {
        QTest::addColumn<std::optional<double>>("customWidth");
        QTest::addColumn<std::optional<double>>("customHeight");

        QTest::newRow("neither") << std::optional<double>() << std::optional<double>();
        // One value is not enough: the missing side is not worked out from the other, and the call
        // throws.
        QTest::newRow("width only") << std::optional<double>(300) << std::optional<double>();
        QTest::newRow("height only") << std::optional<double>() << std::optional<double>(200);
    }

    void customWithoutBothValuesThrows() {
        QFETCH(std::optional<double>, customWidth);
        QFETCH(std::optional<double>, customHeight);
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            canvasSize(window(1280, 720), document(Format::custom), customWidth, customHeight));
    }

    void originIsBesideTheRulers() {
        for (const bool isLandscape : {false, true}) {
            // Neither the orientation nor the tool bar height of 124 moves the origin; it stays at
            // 41 on both axes.
            QCOMPARE(CanvasSizeCalculator::getOriginPoint(document(Format::a4, isLandscape), 124),
                     QPointF(41, 41));
        }
    }
};

// The tests only do arithmetic on sizes, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestCanvasSizeCalculator)
#include "test_canvas_size_calculator.moc"
