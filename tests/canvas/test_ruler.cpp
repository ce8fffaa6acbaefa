/*
 * Checks the ruler at three levels: the scale chosen for a zoom, the layout of ticks and labels
 * computed from it, and the pixels the widget paints. Layout cases pass a zoom, the pixel where
 * document 0 lies, the length shown in pixels and the page length in document units, and compare
 * the resulting lines and label boxes. Widget cases render a ruler into an image or record the
 * regions it is asked to repaint. Helpers speak of positions along and across the ruler, so the
 * same expectations serve both orientations. Many rows feed in NaN, infinite or huge values, for
 * which the layout must stay finite and small.
 */
#include "canvas/ruler.h"
#include "canvas/ruler_layout.h"
#include "support/white_page.h"

#include <QPaintEvent>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

QStringList labelsEvery50UpTo(int last) {
    QStringList labels;
    for (int at = 0; at <= last; at += 50)
        labels << QString::number(at);
    return labels;
}

QStringList textsOf(const RulerLayout& layout) {
    QStringList texts;
    for (const RulerLabel& label : layout.labels)
        texts << label.text;
    return texts;
}

// Measures with the ruler's own label font, since the label boxes depend on text widths.
RulerLayout layoutFor(Qt::Orientation orientation, double zoom, double origin, double shown,
                      double pageLength) {
    return layoutRuler(orientation, zoom, origin, shown, pageLength,
                       QFontMetricsF(rulerLabelFont()));
}

// Swapping x and y mirrors a point at the diagonal, which turns a mark of the top ruler into that
// of the left one.
QPointF transposed(QPointF point) {
    return QPointF(point.y(), point.x());
}

double alongOf(Qt::Orientation orientation, QPointF point) {
    return orientation == Qt::Horizontal ? point.x() : point.y();
}

// Every tick lies on a pixel of the shown stretch and every label reaches into it.
QString strayMark(Qt::Orientation orientation, const RulerLayout& layout, double shown) {
    for (const QLineF& tick : layout.ticks) {
        const double at = alongOf(orientation, tick.p1());
        // Written as a negated range so that NaN, for which comparisons are false, is reported as
        // stray too. Half a pixel before the start is still accepted.
        if (!(at >= -0.5 && at < shown))
            return QString("tick at %1").arg(at);
    }
    for (const RulerLabel& label : layout.labels) {
        const double start = alongOf(orientation, label.rect.topLeft());
        const double end = alongOf(orientation, label.rect.bottomRight());
        // A label may begin before the stretch or run out of it; it is stray when no part of it is
        // inside.
        if (!(end > 0 && start < shown))
            return QString("label %1 from %2 to %3").arg(label.text).arg(start).arg(end);
    }
    return {};
}

// A ruler rendered on its own; pixels are asked for along and across it, so one check serves
// both orientations.
struct RenderedRuler {
    Qt::Orientation orientation;
    Ruler ruler;
    QImage image;

    RenderedRuler(Qt::Orientation orientation, double pageLength, double zoom, double origin,
                  std::optional<double> pointer = {})
        : orientation(orientation), ruler(orientation) {
        // The state is set before the picture is taken, and the picture is taken once, so later
        // changes to the ruler would not show in it.
        ruler.setPageLength(pageLength);
        ruler.setView(zoom, origin);
        ruler.setPointer(pointer);
        if (orientation == Qt::Horizontal)
            ruler.resize(300, ruler.thickness());
        else
            ruler.resize(ruler.thickness(), 300);
        // This format has no transparency, so its pixels can be compared directly with the opaque
        // value of QColor::rgb().
        image = ruler.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QPoint pixel(int along, int across) const {
        return orientation == Qt::Horizontal ? QPoint(along, across) : QPoint(across, along);
    }

    QRgb at(int along, int across) const { return image.pixel(pixel(along, across)); }

    bool isDark(int along, int across) const { return qGray(at(along, across)) < 128; }

    QRect area(int along, int across, int alongSize, int acrossSize) const {
        if (orientation == Qt::Horizontal)
            return QRect(along, across, alongSize, acrossSize);
        return QRect(across, along, acrossSize, alongSize);
    }

    bool hasInk(int along, int across, int alongSize, int acrossSize) const {
        return testing::hasInk(image, area(along, across, alongSize, acrossSize));
    }

    // The positions along the ruler where the whole strip is in the colour.
    QList<int> linesAcrossIn(QColor colour) const {
        QList<int> lines;
        const int length = orientation == Qt::Horizontal ? image.width() : image.height();
        const int thickness = ruler.thickness();
        for (int along = 0; along < length; ++along) {
            int inColour = 0;
            for (int across = 0; across < thickness; ++across)
                inColour += at(along, across) == colour.rgb() ? 1 : 0;
            // A single pixel of another colour across the strip disqualifies the position, so a
            // mark with a tick showing through would not count.
            if (inColour == thickness)
                lines << along;
        }
        return lines;
    }
};

// The region a widget was asked to paint since the last reset.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Adds up the regions of successive paints, so the result is the same whether changes are
        // painted together or one after another.
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

class TestRuler : public QObject {
    Q_OBJECT

private slots:
    void labelsStepBy125AndKeepApart_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("labelStep");
        QTest::addColumn<double>("tickStep");

        // The step is the smallest of 1, 2, 5, 10 and so on that keeps labels 50 pixels apart: at
        // 10 % that is 500 * 0.1 = 50, at 33 % 200 / 3 = 66.7, as 100 would give 33. Label steps
        // beginning with 2 are split into four ticks, the others into five.
        QTest::newRow("10 %") << 0.1 << 500.0 << 100.0;
        QTest::newRow("25 %") << 0.25 << 200.0 << 50.0;
        QTest::newRow("33 %") << 1 / 3.0 << 200.0 << 50.0;
        QTest::newRow("50 %") << 0.5 << 100.0 << 20.0;
        QTest::newRow("67 %") << 2 / 3.0 << 100.0 << 20.0;
        QTest::newRow("100 %") << 1.0 << 50.0 << 10.0;
        QTest::newRow("150 %") << 1.5 << 50.0 << 10.0;
        QTest::newRow("200 %") << 2.0 << 50.0 << 10.0;
        QTest::newRow("320 %") << 3.2 << 20.0 << 5.0;
        QTest::newRow("400 %") << 4.0 << 20.0 << 5.0;
        QTest::newRow("800 %") << 8.0 << 10.0 << 2.0;
        QTest::newRow("1,600 %") << 16.0 << 5.0 << 1.0;
        QTest::newRow("2,500 %") << 25.0 << 2.0 << 0.5;
        QTest::newRow("3,200 %") << 32.0 << 2.0 << 0.5;
        QTest::newRow("closer than any step") << 100.0 << 1.0 << 0.2;
    }

    void labelsStepBy125AndKeepApart() {
        QFETCH(double, zoom);
        QFETCH(double, labelStep);
        QFETCH(double, tickStep);

        const RulerScale scale = rulerScaleFor(zoom);

        QCOMPARE(scale.labelStep, labelStep);
        QCOMPARE(scale.tickStep, tickStep);
        QVERIFY(scale.labelStep * zoom >= 50);
        // From zoom 50 on the label step stays at its least value, 1, and the gap is the zoom
        // itself, so it has no upper limit there.
        if (zoom < 50)
            QVERIFY(scale.labelStep * zoom < 250);
    }

    void aZoomThatIsNoNumberGivesAFiniteScale_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("NaN") << kNaN;
        QTest::newRow("infinite") << kInfinity;
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -2.0;
        QTest::newRow("1e308") << 1e308;
        // Here and in the next row a wanted gap of 50 pixels divided by the zoom overflows to
        // infinity, so the scale needs a limit of its own.
        QTest::newRow("1e-308") << 1e-308;
        QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min();
    }

    void aZoomThatIsNoNumberGivesAFiniteScale() {
        QFETCH(double, zoom);
        const RulerScale scale = rulerScaleFor(zoom);
        // At least 1, as labels are whole document pixels; ticks may be finer, as 0.2 at zoom 100
        // shows.
        QVERIFY(std::isfinite(scale.labelStep) && scale.labelStep >= 1);
        QVERIFY(std::isfinite(scale.tickStep) && scale.tickStep > 0);
    }

    void at100PercentTicksEvery10AndLabelsEvery50_data() {
        QTest::addColumn<double>("pageLength");
        QTest::addColumn<double>("origin");
        QTest::addColumn<int>("tickCount");
        QTest::addColumn<int>("lastTick");
        QTest::addColumn<QStringList>("labels");

        // Ticks lie at 0, 10, 20 and so on up to the page length, both ends included: 49 gives
        // five with the last at 40, 50 gives six. Even an empty page keeps the tick and the label
        // at 0.
        QTest::newRow("nothing but the origin") << 0.0 << 0.0 << 1 << 0 << QStringList{"0"};
        QTest::newRow("just short of 50") << 49.0 << 0.0 << 5 << 40 << QStringList{"0"};
        QTest::newRow("exactly 50") << 50.0 << 0.0 << 6 << 50 << QStringList{"0", "50"};
        QTest::newRow("no tick past the end") << 95.0 << 0.0 << 10 << 90 << QStringList{"0", "50"};
        QTest::newRow("labelled far end")
            << 100.0 << 0.0 << 11 << 100 << QStringList{"0", "50", "100"};
        QTest::newRow("fraction cut off") << 533.33 << 0.0 << 54 << 530 << labelsEvery50UpTo(500);
        QTest::newRow("page beside the ruler's start")
            << 1223.0 << 41.0 << 123 << 1220 << labelsEvery50UpTo(1200);
    }

    void at100PercentTicksEvery10AndLabelsEvery50() {
        QFETCH(double, pageLength);
        QFETCH(double, origin);
        QFETCH(int, tickCount);
        QFETCH(int, lastTick);
        QFETCH(QStringList, labels);

        // 2000 pixels are more than the longest page here needs, so the page's end, not the
        // ruler's, decides where the ticks stop.
        const RulerLayout layout = layoutFor(Qt::Horizontal, 1, origin, 2000, pageLength);

        QCOMPARE(layout.ticks.size(), tickCount);
        QCOMPARE(layout.ticks.last().x1(), origin + lastTick);
        for (int i = 0; i < layout.ticks.size(); ++i) {
            const double at = origin + i * 10;
            // With ticks every 10 and labels every 50, each fifth tick is a long one of 10 pixels
            // and the rest are 5.
            QCOMPARE(layout.ticks[i], QLineF(at, 0, at, i % 5 == 0 ? 10 : 5));
        }
        for (const RulerLabel& label : layout.labels) {
            // Boxes start 2 pixels before their tick and 12 across, clear of the 10 pixels that
            // long ticks take.
            QCOMPARE(label.rect.topLeft(), QPointF(origin + label.text.toInt() - 2, 12));
            QVERIFY(!label.rect.isEmpty());
        }
        QCOMPARE(textsOf(layout), labels);
    }

    void verticalIsTheHorizontalTurned() {
        // A fractional zoom and page length and an origin other than 0, so that an axis left
        // unswapped would show.
        const RulerLayout horizontal = layoutFor(Qt::Horizontal, 1.5, 7, 600, 300.33);
        const RulerLayout vertical = layoutFor(Qt::Vertical, 1.5, 7, 600, 300.33);

        QVERIFY(!horizontal.ticks.isEmpty());
        QCOMPARE(vertical.ticks.size(), horizontal.ticks.size());
        for (int i = 0; i < vertical.ticks.size(); ++i) {
            const QLineF turned(transposed(horizontal.ticks[i].p1()),
                                transposed(horizontal.ticks[i].p2()));
            QCOMPARE(vertical.ticks[i], turned);
        }
        QCOMPARE(textsOf(vertical), textsOf(horizontal));
        // Labels read upwards and end just below their tick.
        for (int i = 0; i < vertical.labels.size(); ++i) {
            const QRectF box = vertical.labels[i].rect;
            QCOMPARE(box.left(), 12.0);
            // Bottom and not top, as the text runs upwards: label 50 ends at 7 + 75 + 2 = 84, 2
            // pixels below its tick at 82.
            QCOMPARE(box.bottom(), 7 + vertical.labels[i].text.toInt() * 1.5 + 2);
            QCOMPARE(box.size(), horizontal.labels[i].rect.size().transposed());
        }
    }

    // Scrolled into a page at 400 %: the shown stretch is document 250 up to 450.
    void zoomedInLaysOutOnlyTheShownTicks() {
        const RulerLayout layout = layoutFor(Qt::Horizontal, 4, -1000, 800, 3000);

        // Ticks every 5 document pixels are 20 screen pixels apart, which makes 800 / 20 = 40. The
        // one for 450 would fall on pixel 800, just past the last, and is left out.
        QCOMPARE(layout.ticks.size(), 40);
        QCOMPARE(layout.ticks.first(), QLineF(0, 0, 0, 5));
        QCOMPARE(layout.ticks.last(), QLineF(780, 0, 780, 5));
        // Pixel 200 is document 300, a multiple of the label step 20, hence a long tick. The first
        // and last, 250 and 445, are not multiples and stay short.
        QVERIFY(layout.ticks.contains(QLineF(200, 0, 200, 10)));
        QCOMPARE(textsOf(layout), (QStringList{"260", "280", "300", "320", "340", "360", "380",
                                               "400", "420", "440"}));
        QCOMPARE(layout.labels[2].rect.topLeft(), QPointF(-1000 + 1200 - 2, 12));
        QCOMPARE(strayMark(Qt::Horizontal, layout, 800), QString());
    }

    void labelsReachInFromBothSides_data() {
        QTest::addColumn<double>("origin");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<double>("firstTick");

        // The tick of 50 falls on pixel -1 and is dropped, but its label reaches into view and
        // stays. The first tick shown is that of 60, at 9.
        QTest::newRow("tick just before") << -51.0 << QStringList{"50", "100", "150"} << 9.0;
        QTest::newRow("label out of reach") << -70.0 << QStringList{"100", "150"} << 0.0;
        // The tick of 150 would be on pixel 100, one past the last, yet its label starts 2 pixels
        // earlier, at 98, and is kept.
        QTest::newRow("tick on the first pixel, one just after the last")
            << -50.0 << QStringList{"50", "100", "150"} << 0.0;
    }

    void labelsReachInFromBothSides() {
        QFETCH(double, origin);
        QFETCH(QStringList, labels);
        QFETCH(double, firstTick);

        const RulerLayout layout = layoutFor(Qt::Horizontal, 1, origin, 100, 1000);

        QCOMPARE(textsOf(layout), labels);
        QCOMPARE(layout.ticks.first().x1(), firstTick);
        QCOMPARE(strayMark(Qt::Horizontal, layout, 100), QString());
    }

    // A page size read from a document may be anything; the ruler still lays out a screenful.
    void aHugePageLaysOutAScreenful_data() {
        QTest::addColumn<double>("pageLength");
        QTest::addColumn<double>("origin");
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<int>("tickCount");
        QTest::addColumn<double>("lastTick");

        // The count depends on the stretch and not on the page: 1280 / 10 = 128 ticks, the last at
        // 1270.
        QTest::newRow("1e9 at its start") << 1e9 << 0.0 << "0" << 128 << 1270.0;
        QTest::newRow("1e300 at its start") << 1e300 << 0.0 << "0" << 128 << 1270.0;
        QTest::newRow("1e9 far along") << 1e9 << -5e8 << "500000000" << 128 << 1270.0;
        // Document 999998750 is at pixel 0 and the page ends at pixel 1250, before the stretch
        // does, so there are 1250 / 10 + 1 = 126 ticks.
        QTest::newRow("1e9 at its end") << 1e9 << -1e9 + 1250 << "999998750" << 126 << 1250.0;
    }

    void aHugePageLaysOutAScreenful() {
        QFETCH(double, pageLength);
        QFETCH(double, origin);
        QFETCH(QString, firstLabel);
        QFETCH(int, tickCount);
        QFETCH(double, lastTick);

        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            const RulerLayout layout = layoutFor(orientation, 1, origin, 1280, pageLength);
            QCOMPARE(layout.ticks.size(), tickCount);
            QCOMPARE(alongOf(orientation, layout.ticks.last().p1()), lastTick);
            QCOMPARE(layout.labels.first().text, firstLabel);
            QCOMPARE(strayMark(orientation, layout, 1280), QString());
        }
    }

    void inputsThatAreNoSensibleNumbers_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("origin");
        QTest::addColumn<double>("shown");
        QTest::addColumn<double>("pageLength");
        QTest::addColumn<bool>("empty");

        QTest::newRow("zoom NaN") << kNaN << 0.0 << 500.0 << 1000.0 << true;
        QTest::newRow("zoom infinite") << kInfinity << 0.0 << 500.0 << 1000.0 << true;
        QTest::newRow("zoom zero") << 0.0 << 0.0 << 500.0 << 1000.0 << true;
        QTest::newRow("zoom negative") << -1.0 << 0.0 << 500.0 << 1000.0 << true;
        // Not empty, since document 0 is still on pixel 0 whatever the zoom, and keeps its mark.
        QTest::newRow("zoom 1e308") << 1e308 << 0.0 << 500.0 << 1000.0 << false;
        QTest::newRow("zoom 1e-308") << 1e-308 << 0.0 << 500.0 << 1e308 << true;
        QTest::newRow("origin NaN") << 1.0 << kNaN << 500.0 << 1000.0 << true;
        QTest::newRow("origin infinite") << 1.0 << -kInfinity << 500.0 << 1000.0 << true;
        QTest::newRow("origin 1e308") << 1.0 << 1e308 << 500.0 << 1000.0 << true;
        QTest::newRow("origin -1e308") << 1.0 << -1e308 << 500.0 << 1e308 << true;
        QTest::newRow("shown NaN") << 1.0 << 0.0 << kNaN << 1000.0 << true;
        QTest::newRow("shown infinite") << 1.0 << 0.0 << kInfinity << 1000.0 << true;
        QTest::newRow("shown negative") << 1.0 << 0.0 << -5.0 << 1000.0 << true;
        QTest::newRow("shown nothing") << 1.0 << 0.0 << 0.0 << 1000.0 << true;
        // Finite, so it is laid out, but the stretch is cut to a longest span; an infinite one
        // gives nothing.
        QTest::newRow("shown 1e308") << 1.0 << 0.0 << 1e308 << 1e308 << false;
        QTest::newRow("page NaN") << 1.0 << 0.0 << 500.0 << kNaN << true;
        QTest::newRow("page infinite") << 1.0 << 0.0 << 500.0 << kInfinity << true;
        QTest::newRow("page negative") << 1.0 << 0.0 << 500.0 << -1.0 << true;
        QTest::newRow("page 1e308 zoomed in far along") << 32.0 << -1e300 << 500.0 << 1e308 << true;
    }

    void inputsThatAreNoSensibleNumbers() {
        QFETCH(double, zoom);
        QFETCH(double, origin);
        QFETCH(double, shown);
        QFETCH(double, pageLength);
        QFETCH(bool, empty);

        const RulerLayout layout = layoutFor(Qt::Horizontal, zoom, origin, shown, pageLength);

        QCOMPARE(layout.ticks.isEmpty() && layout.labels.isEmpty(), empty);
        // Ticks are at least 10 pixels apart, a fifth of the least label gap of 50, so this bounds
        // the count for any input.
        QVERIFY(layout.ticks.size() <= ruler_metrics::longestSpan / 10 + 1);
        // fmin returns the other value when one is NaN, so the NaN row has a usable limit as well.
        QCOMPARE(strayMark(Qt::Horizontal, layout, std::fmin(shown, 65536)), QString());
    }

    void noLabelLeavesTheWidget_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<double>("pageLength");

        QTest::newRow("top, long page") << Qt::Horizontal << 1e9;
        QTest::newRow("left, two-digit page") << Qt::Vertical << 99.0;
        QTest::newRow("left, page of hundreds") << Qt::Vertical << 300.33;
        QTest::newRow("left, long page") << Qt::Vertical << 1e9;
        QTest::newRow("left, page that is no number") << Qt::Vertical << kNaN;
    }

    void noLabelLeavesTheWidget() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(double, pageLength);
        Ruler ruler(orientation);
        ruler.setPageLength(pageLength);

        // The same for each page length in the table, NaN included: the digits needed do not make
        // the ruler wider.
        QCOMPARE(ruler.thickness(), 25);
        // Read before any show or resize, so the ruler has to take its thickness by itself.
        const QSize size = ruler.size();
        QCOMPARE(orientation == Qt::Horizontal ? size.height() : size.width(), ruler.thickness());
        // The widest labels sit at the page's far end.
        for (const double zoom : {0.1, 1.0, 32.0}) {
            const double end = std::isfinite(pageLength) ? pageLength * zoom : 0;
            // This origin puts the page's far end on pixel 1000 of the 1100 laid out, where the
            // numbers have the most digits. For the NaN page the layout is empty and the loop
            // below checks nothing.
            const RulerLayout layout = layoutFor(orientation, zoom, 1000 - end, 1100, pageLength);
            for (const RulerLabel& label : layout.labels) {
                const double outer =
                    orientation == Qt::Horizontal ? label.rect.bottom() : label.rect.right();
                // Two pixels stay free between a label and the facing side, whose last pixel is
                // the edge line. With boxes starting at 12, that leaves them 11 across.
                QVERIFY2(outer + 2 <= ruler.thickness(), qPrintable(label.text));
            }
        }
    }

    void paintsTicksLabelsAndItsEdge_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("horizontal") << Qt::Horizontal;
        QTest::newRow("vertical") << Qt::Vertical;
    }

    // At 200 %, document 0 at pixel 20: long ticks every 100 pixels, short ones every 20.
    void paintsTicksLabelsAndItsEdge() {
        QFETCH(Qt::Orientation, orientation);
        // A page of 100 runs from pixel 20 to 220, with labels for 0, 50 and 100 at 20, 120 and
        // 220.
        const RenderedRuler shown(orientation, 100, 2, 20);
        const QPalette& palette = shown.ruler.palette();

        for (int across = 0; across < 10; ++across) {
            QVERIFY(shown.isDark(20, across));
            QVERIFY(shown.isDark(120, across));
            QVERIFY(shown.isDark(220, across));
            // Pixel 40 is document 10, a short tick, so it is dark for the first 5 pixels and no
            // further.
            QCOMPARE(shown.isDark(40, across), across < 5);
            QVERIFY(!shown.isDark(30, across));
            // Would be document 110, beyond the page's end, where ticks stop although the ruler
            // goes on.
            QVERIFY(!shown.isDark(240, across));
        }
        // A long tick covers 0 to 9 across, so the gap before the labels starts here.
        QVERIFY(!shown.isDark(120, 10));
        // Labels run on from just before their tick, or on a vertical ruler up from just below.
        if (orientation == Qt::Horizontal) {
            QVERIFY(shown.hasInk(18, 12, 10, 10));
            QVERIFY(shown.hasInk(118, 12, 10, 10));
            QVERIFY(shown.hasInk(218, 12, 15, 10));
            QVERIFY(!shown.hasInk(140, 12, 70, 10));
        } else {
            // The box for 0 ends 2 pixels below its tick at 20, so its ink is looked for in 15 to
            // 21, above that end. The empty stretch further down lies between the labels of 50 and
            // 100.
            QVERIFY(shown.hasInk(15, 12, 7, 10));
            QVERIFY(shown.hasInk(112, 12, 10, 10));
            QVERIFY(shown.hasInk(208, 12, 14, 10));
            QVERIFY(!shown.hasInk(125, 12, 75, 10));
        }
        // Stops at 24 across because the pixel after that is the edge line, which runs on past the
        // page.
        QVERIFY(!shown.hasInk(240, 0, 60, 24));
        QCOMPARE(shown.at(260, 12), palette.color(QPalette::Window).rgb());
        // If the two colours were equal, the edge check below would pass without an edge being
        // painted.
        QVERIFY(palette.color(QPalette::Mid) != palette.color(QPalette::Window));
        const int facing = shown.ruler.thickness() - 1;
        for (const int along : {0, 30, 299})
            QCOMPARE(shown.at(along, facing), palette.color(QPalette::Mid).rgb());
    }

    void marksWhereThePointerIs_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<std::optional<double>>("pointer");
        QTest::addColumn<QList<int>>("marked");

        // 45 * 2 + 10 = pixel 100. The pointer is given in document pixels, and 45.2 gives 100.4,
        // which still marks the same single line.
        QTest::newRow("across") << Qt::Horizontal << std::optional<double>(45.0) << QList<int>{100};
        QTest::newRow("down") << Qt::Vertical << std::optional<double>(45.0) << QList<int>{100};
        QTest::newRow("between pixels")
            << Qt::Horizontal << std::optional<double>(45.2) << QList<int>{100};
        // Document 50 has a long tick on pixel 110, and the mark has to cover it over the whole
        // thickness.
        QTest::newRow("on a long tick")
            << Qt::Vertical << std::optional<double>(50.0) << QList<int>{110};
        QTest::newRow("nowhere") << Qt::Horizontal << std::optional<double>() << QList<int>{};
        // 500 * 2 + 10 = 1010 is far past the 300 pixels of the widget, so nothing is marked.
        QTest::newRow("beyond the widget")
            << Qt::Vertical << std::optional<double>(500.0) << QList<int>{};
        QTest::newRow("no number") << Qt::Horizontal << std::optional<double>(kNaN) << QList<int>{};
    }

    void marksWhereThePointerIs() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(std::optional<double>, pointer);
        QFETCH(QList<int>, marked);

        const RenderedRuler shown(orientation, 1000, 2, 10, pointer);

        const QColor mark = shown.ruler.palette().color(QPalette::Highlight);
        QCOMPARE(shown.linesAcrossIn(mark), marked);
    }

    void repaintsOnlyWhatChanges_data() { paintsTicksLabelsAndItsEdge_data(); }

    // A pointer moving along the ruler repaints the two lines it leaves and enters, and setting
    // what the ruler already shows repaints nothing.
    void repaintsOnlyWhatChanges() {
        QFETCH(Qt::Orientation, orientation);
        Ruler ruler(orientation);
        ruler.setPageLength(1000);
        ruler.setView(2, 10);
        // View, page and pointer are set before the ruler is shown, so the same calls made again
        // once recording has begun change nothing.
        ruler.setPointer(45);
        const bool horizontal = orientation == Qt::Horizontal;
        ruler.resize(horizontal ? QSize(300, ruler.thickness()) : QSize(ruler.thickness(), 300));
        ruler.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ruler));
        const auto line = [&](int along) {
            return horizontal ? QRect(along, 0, 1, ruler.height())
                              : QRect(0, along, ruler.width(), 1);
        };
        // Recording starts once the window is exposed, which keeps the first full paint out of the
        // region.
        PaintedRegion painted(ruler);

        ruler.setPageLength(1000);
        ruler.setView(2, 10);
        ruler.setPointer(45);
        ruler.setPointer(70);
        // From 45 to 70 the mark goes from pixel 100 to 150. The comparison is exact, so the
        // repeated calls above must not have added anything. It is retried because paints are
        // scheduled, not immediate.
        QTRY_COMPARE(painted.region, QRegion(line(100)) + line(150));

        painted.region = {};
        // With no new position to mark, just the line left behind is repainted.
        ruler.setPointer(std::nullopt);
        QTRY_COMPARE(painted.region, QRegion(line(150)));

        painted.region = {};
        // Moving the origin by a single pixel shifts all ticks and labels, so the whole widget is
        // due.
        ruler.setView(2, 11);
        QTRY_COMPARE(painted.region, QRegion(ruler.rect()));
    }
};

QTEST_MAIN(TestRuler)
#include "test_ruler.moc"
