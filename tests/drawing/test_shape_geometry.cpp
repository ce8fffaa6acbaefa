/*
 * Checks the geometry that drawing steps derive from their fields. Small helpers build shapes with
 * plain styling, and the data functions store factories instead of finished steps, so a test
 * creates its own step and then calls updatePath() before it looks at the path. The expected
 * points are worked out by hand for simple sizes and quarter turns. Further tests compare the
 * separately computed vertices with the drawn ones, follow contours, and feed in extreme sizes.
 */
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "support/geometry.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using StepFactory = std::function<StepPtr()>;
// Lets a factory travel through a QTest data column, which stores its values in QVariant.
Q_DECLARE_METATYPE(StepFactory)

namespace {

constexpr quint32 kBlack = 0xFF000000;
constexpr double kPi = std::numbers::pi;

// The point list holds just the centre, because the outline comes from the size and the number of
// sides. The rotation is set afterwards, as the constructor is not given one.
std::shared_ptr<Polygon> polygon(QPointF center, qint64 width, qint64 height, qint64 sides,
                                 double rotation = 0.0) {
    auto step = std::make_shared<Polygon>(center, kBlack, PaintingStyle::stroke, 1.0,
                                          QList<QPointF>{center}, width, height, sides);
    step->setRotation(rotation);
    return step;
}

std::shared_ptr<Star> star(qint64 inner, qint64 outer, qint64 sides, double rotation = 0.0) {
    auto step = std::make_shared<Star>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0,
                                       QList<QPointF>{}, inner, outer, sides);
    step->setRotation(rotation);
    return step;
}

std::shared_ptr<Line> line(QPointF start, qint64 length, double angle, double rotation = 0.0) {
    auto step =
        std::make_shared<Line>(start, kBlack, PaintingStyle::stroke, 1.0, false, length, angle);
    step->setRotation(rotation);
    return step;
}

std::shared_ptr<Pen> pen(QPointF center, QList<QPointF> points, double rotation = 0.0) {
    auto step = std::make_shared<Pen>(center, kBlack, PaintingStyle::stroke, 1.0, points);
    step->setRotation(rotation);
    return step;
}

} // namespace

class ShapeGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void outlineFollowsTheFields_data();
    void outlineFollowsTheFields();
    void singlePointPenStartsAndEndsThere();
    void rotatePointTurnsClockwiseOnScreen();
    void starVerticesAlternateTipsAndNotches();
    void transformedPointsAreTheDrawnVertices_data();
    void transformedPointsAreTheDrawnVertices();
    void roundShapeTurnsAboutItsCentre();
    void updatePathRebuildsTheContour_data();
    void updatePathRebuildsTheContour();
    void textsAndImagesHaveNoPath();
    void degenerateSizesBuildWithoutFailing_data();
    void degenerateSizesBuildWithoutFailing();
};

void ShapeGeometryTest::outlineFollowsTheFields_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<QList<QPointF>>("expected");

    // Width 100 and height 50 give half extents of 50 and 25, and four sides put the vertices a
    // quarter turn apart. Vertex 0 appears again at the end because the outline is closed.
    const QList<QPointF> diamond{{50, 0}, {0, 25}, {-50, 0}, {0, -25}, {50, 0}};
    QTest::newRow("polygon: vertex 0 on the positive x axis") << StepFactory([] {
        return polygon({0, 0}, 100, 50, 4);
    }) << diamond;
    QTest::newRow("polygon: vertices follow the centre") << StepFactory([] {
        return polygon({10, 20}, 100, 50, 4);
    }) << QList<QPointF>{{60, 20}, {10, 45}, {-40, 20}, {10, -5}, {60, 20}};
    // Turning the finished vertex (50, 0) gives (0, 50). Adding the quarter turn to the vertex
    // angle instead would give (0, 25), since the height would then scale it.
    QTest::newRow("polygon: a quarter turn turns the vertices, not the angles") << StepFactory([] {
        return polygon({0, 0}, 100, 50, 4, kPi / 2);
    }) << QList<QPointF>{{0, 50}, {-25, 0}, {0, -50}, {25, 0}, {0, 50}};
    QTest::newRow("polygon: no sides") << StepFactory([] {
        return polygon({0, 0}, 100, 50, 0);
    }) << QList<QPointF>{};
    QTest::newRow("polygon: negative sides") << StepFactory([] {
        return polygon({0, 0}, 100, 50, -3);
    }) << QList<QPointF>{};
    // One above a round 100000: such a count gives an empty path, just as zero or negative sides
    // do.
    QTest::newRow("polygon: more sides than any screen shows") << StepFactory([] {
        return polygon({0, 0}, 100, 50, 100001);
    }) << QList<QPointF>{};
    // Unturned, the tip lies at (0, -60) and the notch at (0, 30). A quarter turn maps (x, y) to
    // (-y, x), which gives (60, 0) and (-30, 0).
    QTest::newRow("star: a quarter turn puts the first tip on the right")
        << StepFactory([] { return star(30, 60, 1, kPi / 2); })
        << QList<QPointF>{{60, 0}, {-30, 0}, {60, 0}};
    QTest::newRow("line: from its start along the angle") << StepFactory([] {
        return line({10, 10}, 100, 0);
    }) << QList<QPointF>{{10, 10}, {110, 10}};
    // Angle 0 plus a quarter turn points along positive y, which is downwards on screen, so 100 is
    // added to y and x stays at 10.
    QTest::newRow("line: rotation adds to the angle") << StepFactory([] {
        return line({10, 10}, 100, 0, kPi / 2);
    }) << QList<QPointF>{{10, 10}, {10, 110}};
    QTest::newRow("line: 180 degrees points left") << StepFactory([] {
        return line({10, 10}, 10, kPi);
    }) << QList<QPointF>{{10, 10}, {0, 10}};
    QTest::newRow("pen: no points, no path") << StepFactory([] {
        return pen({0, 0}, {});
    }) << QList<QPointF>{};
    QTest::newRow("pen: turned about its centre") << StepFactory([] {
        return pen({0, 0}, {{10, 0}, {20, 0}}, kPi / 2);
    }) << QList<QPointF>{{0, 10}, {0, 20}};
    // The rotation is set on purpose, yet the points must come out as they were given.
    QTest::newRow("eraser: ignores rotation") << StepFactory([] {
        auto step = std::make_shared<Eraser>(QPointF(2, 2), kBlack, PaintingStyle::stroke, 1.0,
                                             QList<QPointF>{{1, 1}, {2, 2}});
        step->setRotation(1.0);
        return step;
    }) << QList<QPointF>{{1, 1}, {2, 2}};
}

void ShapeGeometryTest::outlineFollowsTheFields() {
    QFETCH(StepFactory, make);
    QFETCH(QList<QPointF>, expected);

    const StepPtr step = make();
    // Neither the constructor nor setRotation() builds the path; that waits for updatePath().
    QVERIFY(step->path().isEmpty());
    step->updatePath();
    COMPARE_POINTS(testing::pathPoints(step->path()), expected);
}

void ShapeGeometryTest::singlePointPenStartsAndEndsThere() {
    const auto step = pen({5, 5}, {{5, 5}});
    step->updatePath();
    // One element means a lone starting point with no segment after it.
    QCOMPARE(step->path().elementCount(), 1);
    QCOMPARE(step->path().currentPosition(), QPointF(5, 5));
}

void ShapeGeometryTest::rotatePointTurnsClockwiseOnScreen() {
    // The polygon takes and returns offsets from its centre: with the centre at (100, 100), the
    // offset (10, 0) becomes (0, 10), and the centre is not added.
    const auto p = polygon({100, 100}, 10, 10, 3, kPi / 2);
    QVERIFY(testing::near(p->rotatePoint({10, 0}), {0, 10}));
    QVERIFY(testing::near(p->rotatePoint({0, 10}), {-10, 0}));

    // The pen takes a point in drawing coordinates, followed by the cosine and sine of the turn. 0
    // and 1 make a quarter turn about (100, 100), while -1 and 0 make a half turn.
    const auto stroke = pen({100, 100}, {});
    QVERIFY(testing::near(stroke->rotatePoint({110, 100}, 0.0, 1.0), {100, 110}));
    QVERIFY(testing::near(stroke->rotatePoint({110, 100}, -1.0, 0.0), {90, 100}));
}

void ShapeGeometryTest::starVerticesAlternateTipsAndNotches() {
    // Five sides give ten vertices 36 degrees apart, starting straight up at -90. Vertex 2 is thus
    // at -18 degrees, which is -pi/10, and vertex 5 at 90, straight down, where the notch radius
    // applies.
    const auto s = star(30, 60, 5);
    const QList<QPointF> vertices = s->getTransformedPoints();

    QCOMPARE(vertices.size(), 10);
    QVERIFY(testing::near(vertices[0], {0, -60}));
    QVERIFY(testing::near(vertices[2], {60 * std::cos(-kPi / 10), 60 * std::sin(-kPi / 10)}));
    QVERIFY(testing::near(vertices[5], {0, 30}));
    // Even vertices are tips on the outer radius and odd ones notches on the inner; rounding
    // absorbs the error of the sines and cosines.
    for (qsizetype i = 0; i < vertices.size(); ++i)
        QCOMPARE(std::round(std::hypot(vertices[i].x(), vertices[i].y())), i % 2 ? 30.0 : 60.0);
}

void ShapeGeometryTest::transformedPointsAreTheDrawnVertices_data() {
    QTest::addColumn<StepFactory>("make");

    QTest::newRow("stretched polygon, turned") << StepFactory([] {
        return polygon({12, -7}, 120, 40, 7, 0.7);
    });
    QTest::newRow("star, turned") << StepFactory([] { return star(15, 45, 6, -1.3); });
}

void ShapeGeometryTest::transformedPointsAreTheDrawnVertices() {
    QFETCH(StepFactory, make);

    const StepPtr step = make();
    step->updatePath();
    QList<QPointF> drawn = testing::pathPoints(step->path());
    drawn.removeLast(); // the closing segment returns to vertex 0

    QList<QPointF> transformed;
    // getTransformedPoints() is called on the concrete type. The static cast in the other branch
    // relies on the rows making nothing but polygons and stars, so a row of a third kind needs a
    // branch here.
    if (auto p = std::dynamic_pointer_cast<Polygon>(step))
        transformed = p->getTransformedPoints();
    else
        transformed = std::static_pointer_cast<Star>(step)->getTransformedPoints();
    COMPARE_POINTS(transformed, drawn);
}

void ShapeGeometryTest::roundShapeTurnsAboutItsCentre() {
    RoundShape shape({100, 50}, kBlack, PaintingStyle::stroke, 1.0, 30, 20);
    shape.updatePath();
    QCOMPARE(shape.path().boundingRect(), QRectF(70, 30, 60, 40));

    shape.setRotation(kPi / 2);
    shape.updatePath();
    const QRectF turned = shape.path().boundingRect();
    // The radii 30 and 20 change places after a quarter turn, so the box spans 100 ± 20 by 50 ±
    // 30.
    QVERIFY(testing::near(turned.topLeft(), {80, 20}, 1e-6));
    QVERIFY(testing::near(turned.bottomRight(), {120, 80}, 1e-6));
    // Both points lie 25 from the centre: below it that is within the turned radius of 30, to the
    // right it is beyond 20. The box alone would not show that the ellipse itself was turned.
    QVERIFY(shape.path().contains(QPointF(100, 75)));
    QVERIFY(!shape.path().contains(QPointF(125, 50)));
}

void ShapeGeometryTest::updatePathRebuildsTheContour_data() {
    QTest::addColumn<StepFactory>("make");

    QTest::newRow("round shape") << StepFactory([] {
        auto s = std::make_shared<RoundShape>(QPointF(0, 0), kBlack, PaintingStyle::fill, 1, 10, 5);
        s->setContour(
            std::make_shared<RoundShape>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1, 11, 6));
        return s;
    });
    QTest::newRow("polygon") << StepFactory([] {
        auto s = polygon({0, 0}, 20, 20, 5);
        s->setContour(polygon({0, 0}, 22, 22, 5));
        return s;
    });
    QTest::newRow("star") << StepFactory([] {
        auto s = star(10, 20, 5);
        s->setContour(star(11, 21, 5));
        return s;
    });
    QTest::newRow("line") << StepFactory([] {
        auto s = line({0, 0}, 10, 0);
        s->setContour(line({0, 0}, 12, 0));
        return s;
    });
}

void ShapeGeometryTest::updatePathRebuildsTheContour() {
    QFETCH(StepFactory, make);

    const StepPtr step = make();
    step->updatePath();
    QVERIFY(!step->path().isEmpty());
    // updatePath() was called on the outer step alone, so the contour's path can only have been
    // built through it.
    QVERIFY(!step->contour()->path().isEmpty());
}

void ShapeGeometryTest::textsAndImagesHaveNoPath() {
    TextEntryStep text({1, 2}, kBlack, PaintingStyle::fill, 1, "Hi", "Arial", 16, TextAlign::left,
                       {1, 2});
    ImageStep image({0, 0}, 0, PaintingStyle::fill, 1, QString(), {0, 0}, 100, 100);
    text.updatePath();
    image.updatePath();
    QVERIFY(text.path().isEmpty());
    QVERIFY(image.path().isEmpty());
}

void ShapeGeometryTest::degenerateSizesBuildWithoutFailing_data() {
    QTest::addColumn<StepFactory>("make");
    // A constant expression, so the lambdas below can use it without capturing it.
    constexpr qint64 huge = std::numeric_limits<qint64>::max();

    QTest::newRow("round shape of radius 0") << StepFactory([] {
        return std::make_shared<RoundShape>(QPointF(0, 0), kBlack, PaintingStyle::fill, 0, 0, 0);
    });
    // Twice 1e308 exceeds the largest double, so a diameter computed directly from this radius
    // would be infinite.
    QTest::newRow("round shape of negative and huge radii") << StepFactory([] {
        return std::make_shared<RoundShape>(QPointF(0, 0), kBlack, PaintingStyle::stroke, -3, -20,
                                            1e308);
    });
    QTest::newRow("polygon of negative size") << StepFactory([] {
        return polygon({0, 0}, -40, -10, 5);
    });
    QTest::newRow("polygon of the largest size") << StepFactory([] {
        return polygon({0, 0}, huge, huge, 3);
    });
    QTest::newRow("polygon of the most sides") << StepFactory([] {
        return polygon({0, 0}, 10, 10, huge);
    });
    // A star has two vertices per side, and twice this count does not fit in a qint64.
    QTest::newRow("star of the most sides") << StepFactory([] { return star(1, 2, huge); });
    QTest::newRow("line of the largest length") << StepFactory([] {
        return line({0, 0}, huge, 1.0);
    });
    QTest::newRow("line of negative length") << StepFactory([] { return line({0, 0}, -5, 1.0); });
}

void ShapeGeometryTest::degenerateSizesBuildWithoutFailing() {
    QFETCH(StepFactory, make);

    const StepPtr step = make();
    step->updatePath();
    // An empty path passes too; what matters is that updatePath() returns and that no coordinate
    // is infinite or NaN.
    for (const QPointF& p : testing::pathPoints(step->path()))
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
}

QTEST_GUILESS_MAIN(ShapeGeometryTest)
#include "test_shape_geometry.moc"
