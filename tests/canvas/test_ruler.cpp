#include "canvas/ruler.h"
#include "canvas/ruler_layout.h"
#include "support/white_page.h"

#include <QTest>

namespace {

QStringList labelsEvery50UpTo(int last) {
    QStringList labels;
    for (int at = 0; at <= last; at += 50)
        labels << QString::number(at);
    return labels;
}

RulerLayout layoutFor(Qt::Orientation orientation, double length) {
    return layoutRuler(orientation, length, QFontMetricsF(rulerLabelFont()));
}

QPointF transposed(QPointF point) {
    return QPointF(point.y(), point.x());
}

// A ruler on a white page with its strip at stripAt; pixels are asked for along and across the
// strip, so one check serves both orientations.
struct PlacedRuler {
    Qt::Orientation orientation;
    QPoint stripAt;
    QImage image;

    PlacedRuler(Qt::Orientation orientation, double length, QPoint stripAt, QSize pageSize)
        : orientation(orientation), stripAt(stripAt) {
        testing::WhitePage page(pageSize);
        auto* ruler = new Ruler(orientation, length, &page);
        ruler->moveStripTo(stripAt);
        image = page.image();
    }

    QPoint pixel(int along, int across) const {
        if (orientation == Qt::Horizontal)
            return stripAt + QPoint(along, across);
        return stripAt + QPoint(across, along);
    }

    bool isDark(int along, int across) const {
        const QPoint at = pixel(along, across);
        return testing::isDark(image, at.x(), at.y());
    }

    QRect area(int along, int across, int alongSize, int acrossSize) const {
        const QPoint at = pixel(along, across);
        if (orientation == Qt::Horizontal)
            return QRect(at, QSize(alongSize, acrossSize));
        return QRect(at, QSize(acrossSize, alongSize));
    }
};

} // namespace

class TestRuler : public QObject {
    Q_OBJECT

private slots:
    void ticksAndLabelsForALength_data() {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("tickCount");
        QTest::addColumn<int>("lastTick");
        QTest::addColumn<QStringList>("labels");

        QTest::newRow("nothing but the origin") << 0.0 << 1 << 0 << QStringList{"0"};
        QTest::newRow("just short of 50") << 49.0 << 5 << 40 << QStringList{"0"};
        QTest::newRow("exactly 50") << 50.0 << 6 << 50 << QStringList{"0", "50"};
        QTest::newRow("no tick past the end") << 95.0 << 10 << 90 << QStringList{"0", "50"};
        QTest::newRow("labelled far end") << 100.0 << 11 << 100 << QStringList{"0", "50", "100"};
        QTest::newRow("fraction cut off") << 533.33 << 54 << 530 << labelsEvery50UpTo(500);
        QTest::newRow("without a layer, vertical") << 300.33 << 31 << 300 << labelsEvery50UpTo(300);
        QTest::newRow("long") << 1223.0 << 123 << 1220 << labelsEvery50UpTo(1200);
    }

    void ticksAndLabelsForALength() {
        QFETCH(double, length);
        QFETCH(int, tickCount);
        QFETCH(int, lastTick);
        QFETCH(QStringList, labels);

        const RulerLayout layout = layoutFor(Qt::Horizontal, length);

        QCOMPARE(layout.ticks.size(), tickCount);
        QCOMPARE(layout.ticks.last().x1(), double(lastTick));
        QStringList texts;
        for (int i = 0; i < layout.ticks.size(); ++i) {
            const QLineF tick = layout.ticks[i];
            const bool isLong = i % 5 == 0;
            QCOMPARE(tick, QLineF(i * 10, 0, i * 10, isLong ? 10 : 5));
        }
        for (const RulerLabel& label : layout.labels) {
            texts << label.text;
            QCOMPARE(label.rect.topLeft(), QPointF(label.text.toInt() - 2, 12));
            QVERIFY(!label.rect.isEmpty());
        }
        QCOMPARE(texts, labels);
        QCOMPARE(layout.strip, QRectF(0, 0, length, 25));
    }

    void verticalIsTheHorizontalTurned() {
        const RulerLayout horizontal = layoutFor(Qt::Horizontal, 300.33);
        const RulerLayout vertical = layoutFor(Qt::Vertical, 300.33);

        QCOMPARE(vertical.strip, QRectF(0, 0, 25, 300.33));
        QCOMPARE(vertical.ticks.size(), horizontal.ticks.size());
        for (int i = 0; i < vertical.ticks.size(); ++i) {
            const QLineF turned(transposed(horizontal.ticks[i].p1()),
                                transposed(horizontal.ticks[i].p2()));
            QCOMPARE(vertical.ticks[i], turned);
        }
        QCOMPARE(vertical.labels.size(), horizontal.labels.size());
        for (const RulerLabel& label : vertical.labels)
            QCOMPARE(label.rect.topLeft(), QPointF(12, label.text.toInt() - 2));
    }

    void widgetReachesOverItsStripForTheLabels_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<double>("length");
        QTest::addColumn<QPoint>("stripAt");
        QTest::addColumn<QRectF>("strip");

        QTest::newRow("top") << Qt::Horizontal << 500.0 << QPoint(41, 0) << QRectF(41, 0, 500, 25);
        QTest::newRow("left") << Qt::Vertical << 300.33 << QPoint(0, 41)
                              << QRectF(0, 41, 25, 300.33);
    }

    void widgetReachesOverItsStripForTheLabels() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(double, length);
        QFETCH(QPoint, stripAt);
        QFETCH(QRectF, strip);
        QWidget page;
        Ruler ruler(orientation, length, &page);

        ruler.moveStripTo(stripAt);

        QCOMPARE(ruler.stripGeometry(), strip);
        QVERIFY(QRectF(ruler.geometry()).contains(strip));
        for (const RulerLabel& label : ruler.rulerLayout().labels)
            QVERIFY(QRectF(ruler.geometry()).contains(label.rect.translated(stripAt)));
        QVERIFY(ruler.testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void paintsTicksAndLabels_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("horizontal") << Qt::Horizontal;
        QTest::newRow("vertical") << Qt::Vertical;
    }

    void paintsTicksAndLabels() {
        QFETCH(Qt::Orientation, orientation);
        const PlacedRuler ruler(orientation, 100, QPoint(20, 30), QSize(160, 160));

        for (int across = 0; across < 10; ++across) {
            QVERIFY(ruler.isDark(0, across));
            QVERIFY(ruler.isDark(50, across));
            QVERIFY(ruler.isDark(100, across));
            QCOMPARE(ruler.isDark(10, across), across < 5);
            QVERIFY(!ruler.isDark(5, across));
            QVERIFY(!ruler.isDark(110, across));
        }
        QVERIFY(!ruler.isDark(50, 10));
        QVERIFY(!ruler.isDark(50, 11));

        QVERIFY(testing::hasInk(ruler.image, ruler.area(48, 12, 10, 10)));
        QVERIFY(testing::hasInk(ruler.image, ruler.area(98, 12, 15, 10)));
        QVERIFY(!testing::hasInk(ruler.image, ruler.area(60, 12, 30, 13)));
        if (orientation == Qt::Horizontal)
            QVERIFY(testing::hasInk(ruler.image, ruler.area(-2, 12, 2, 10)));
        else
            QVERIFY(testing::hasInk(ruler.image, ruler.area(-2, 12, 10, 10)));
    }

    void aHugeRulerLaysOutOnlyAStretch_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<double>("length");

        QTest::newRow("1e9 across") << Qt::Horizontal << 1e9;
        QTest::newRow("1e9 down") << Qt::Vertical << 1e9;
        QTest::newRow("1e300 across") << Qt::Horizontal << 1e300;
        QTest::newRow("1e300 down") << Qt::Vertical << 1e300;
    }

    // A layer size read from a document: the ruler starts as an ordinary one does and lays
    // out no more than a bounded stretch.
    void aHugeRulerLaysOutOnlyAStretch() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(double, length);

        const RulerLayout huge = layoutFor(orientation, length);
        const int bound = ruler_metrics::longestSpan / ruler_metrics::tickSpacing + 1;
        QVERIFY(huge.ticks.size() <= bound);
        const RulerLayout ordinary = layoutFor(orientation, 1000);
        QCOMPARE(huge.ticks.mid(0, ordinary.ticks.size()), ordinary.ticks);
        QCOMPARE(huge.labels.first().rect, ordinary.labels.first().rect);

        QWidget page;
        Ruler ruler(orientation, length, &page);
        QVERIFY(ruler.rulerLayout().ticks.size() <= bound);
        QVERIFY(ruler.width() <= QWIDGETSIZE_MAX && ruler.height() <= QWIDGETSIZE_MAX);
        QVERIFY(std::max(ruler.width(), ruler.height()) > 1'000'000);

        const PlacedRuler placed(orientation, length, QPoint(20, 30), QSize(160, 160));
        QVERIFY(placed.isDark(0, 9) && placed.isDark(50, 9) && placed.isDark(100, 9));
        QVERIFY(placed.isDark(10, 4) && !placed.isDark(10, 5));
        QVERIFY(testing::hasInk(placed.image, placed.area(48, 12, 10, 10)));
    }

    void aStretchFarAlongTheRuler() {
        const RulerLayout layout =
            layoutRuler(Qt::Horizontal, 1e9, QFontMetricsF(rulerLabelFont()), {5e8 - 1, 5e8 + 100});
        QCOMPARE(layout.ticks.size(), 11);
        QCOMPARE(layout.ticks.first(), QLineF(5e8, 0, 5e8, 10));
        QCOMPARE(layout.ticks.last(), QLineF(5e8 + 100, 0, 5e8 + 100, 10));
        QStringList texts;
        for (const RulerLabel& label : layout.labels)
            texts << label.text;
        QCOMPARE(texts, (QStringList{"500000000", "500000050", "500000100"}));
        QCOMPARE(layout.strip, QRectF(0, 0, 1e9, 25));
    }

    // Painting a stretch far from the start lays the ruler out there.
    void aLongRulerPaintsWhereverItIsShown() {
        QWidget page;
        Ruler ruler(Qt::Horizontal, 1e9, &page);
        const int far = 1'000'000;
        const QPoint stripStart = ruler.stripGeometry().topLeft().toPoint() - ruler.pos();
        QImage image(100, 25, QImage::Format_RGB32);
        image.fill(Qt::white);
        ruler.render(&image, QPoint(),
                     QRegion(QRect(stripStart + QPoint(far - 10, 0), image.size())));
        QVERIFY(ruler.rulerLayout().span.first <= far && far <= ruler.rulerLayout().span.last);
        for (int across = 0; across < 10; ++across)
            QVERIFY(testing::isDark(image, 10, across));
        QVERIFY(testing::isDark(image, 20, 4) && !testing::isDark(image, 20, 5));
        QVERIFY(testing::hasInk(image, QRect(8, 12, 40, 10)));
    }
};

QTEST_MAIN(TestRuler)
#include "test_ruler.moc"
