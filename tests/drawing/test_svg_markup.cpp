/*
 * Pins down the exact markup that toSvgPath returns for single steps, down to attribute order and
 * number format. Factory functions build steps with simple geometry, and a table pairs each with
 * its expected text; variants of the ellipse and the diamond are derived from one base string by
 * replacing the part that differs. A second table lists kinds that write nothing, even when they
 * hold a contour or a target. A separate test covers the one combination here that throws.
 */
#include "drawing/delete_step.h"
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "drawing/scale_step.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"

#include <QTest>

#include <functional>
#include <numbers>
#include <stdexcept>

using StepFactory = std::function<StepPtr()>;
// Lets the test tables hold a factory as a column value; QFETCH reads it back by this type.
Q_DECLARE_METATYPE(StepFactory)

namespace {

constexpr quint32 kRed = 0xFFFF0000;
// Half transparent, yet the rows expect plain #0000ff: the alpha byte does not reach the stroke
// colour.
constexpr quint32 kBlue = 0x800000FF;
constexpr double kPi = std::numbers::pi;

std::shared_ptr<RoundShape> redShape(PaintingStyle style, double rotation = 0.0) {
    auto shape = std::make_shared<RoundShape>(QPointF(10, 20), kRed, style, 1.0, 30.0, 20.0);
    shape->setRotation(rotation);
    return shape;
}

// The centre is always (1000, 1000), so the points in the list do not move the outline; what
// matters is whether there are any. At this size the tiny remainder of cos(pi/2) is lost in the
// addition, and turned vertices print as round numbers.
std::shared_ptr<Polygon> polygon(QList<QPointF> points, double rotation = 0.0,
                                 PaintingStyle style = PaintingStyle::stroke) {
    auto step = std::make_shared<Polygon>(QPointF(1000, 1000), kRed, style, 2.0, std::move(points),
                                          100, 50, 4);
    step->setRotation(rotation);
    return step;
}

// Inner radius 30, outer radius 60 and two tips around (100, 100), which gives four vertices that
// are easy to check by hand.
std::shared_ptr<Star> star(QList<QPointF> points) {
    return std::make_shared<Star>(QPointF(100, 100), kRed, PaintingStyle::stroke, 1.5,
                                  std::move(points), 30, 60, 2);
}

std::shared_ptr<Pen> pen(QList<QPointF> points, double rotation = 0.0) {
    auto step =
        std::make_shared<Pen>(QPointF(0, 0), kRed, PaintingStyle::stroke, 3.0, std::move(points));
    step->setRotation(rotation);
    return step;
}

// Starts at (1000, 1000) and is 50 long, so the end point is the start plus 50 times the cosine
// and sine of the total angle.
std::shared_ptr<Line> line(double angle, double rotation) {
    auto step = std::make_shared<Line>(QPointF(1000, 1000), kRed, PaintingStyle::stroke, 4.0, false,
                                       50, angle);
    step->setRotation(rotation);
    return step;
}

// Owner and contour must have the same step type, so a mismatched pair does not compile; the test
// of a foreign contour calls setContour directly instead.
template <typename Step>
StepPtr withContour(std::shared_ptr<Step> step, std::shared_ptr<Step> contour) {
    step->setContour(std::move(contour));
    return step;
}

// The rotation centre repeats cx and cy, so a row with another centre would have to change both
// places.
const QString kRedEllipse = QStringLiteral(
    R"svg(<ellipse transform="rotate(0.0, 10.0, 20.0)" cx="10.0" cy="20.0" rx="30.0" ry="20.0" )svg"
    R"svg(stroke="#ff0000" stroke-width="1.0" fill="#ff0000" fill-opacity="1" />)svg");
// The vertices lie half the width and half the height from the centre: 1000 ± 50 across and 1000 ±
// 25 down. They begin on the right and, as y grows downwards, go on to the bottom.
const QString kPolygonDiamond =
    QStringLiteral(R"svg(<path d="M1050.0,1000.0 L1000.0,1025.0 L950.0,1000.0 L1000.0,975.0 Z" )svg"
                   R"svg(stroke="#ff0000" stroke-width="2.0" fill="none" />)svg");

} // namespace

class SvgMarkupTest : public QObject {
    Q_OBJECT

private slots:
    void markupOfEachKind_data();
    void markupOfEachKind();
    void roundShapeWithForeignContourFails();
    void kindsWithoutMarkup_data();
    void kindsWithoutMarkup();
};

void SvgMarkupTest::markupOfEachKind_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<QString>("expected");

    QTest::newRow("filled round shape")
        << StepFactory([] { return redShape(PaintingStyle::fill); }) << kRedEllipse;
    // The fill colour is still written and only the opacity drops to 0, unlike the contour rows
    // below, which say fill="none".
    QTest::newRow("round shape outline is transparent inside")
        << StepFactory([] { return redShape(PaintingStyle::stroke); })
        << QString(kRedEllipse).replace("fill-opacity=\"1\"", "fill-opacity=\"0\"");
    // Rotation is held in radians and written in degrees: pi / 2 becomes 90.0.
    QTest::newRow("round shape turned: degrees about its centre")
        << StepFactory([] { return redShape(PaintingStyle::fill, kPi / 2); })
        << QString(kRedEllipse).replace("rotate(0.0,", "rotate(90.0,");
    // 0.5 * 180 / pi is written with all the digits needed to read the same double back.
    QTest::newRow("round shape turned by an odd angle")
        << StepFactory([] { return redShape(PaintingStyle::fill, 0.5); })
        << QString(kRedEllipse).replace("rotate(0.0,", "rotate(28.64788975654116,");
    // The sign of a radius is dropped, for the owner and the contour alike: -30 and -31 become 30
    // and 31.
    QTest::newRow("round shape with negative radii: the same ellipse, as SVG allows")
        << StepFactory([] {
               auto shape = std::make_shared<RoundShape>(QPointF(10, 20), kRed, PaintingStyle::fill,
                                                         1.0, -30.0, -20.0);
               shape->setContour(std::make_shared<RoundShape>(
                   QPointF(10, 20), kBlue, PaintingStyle::stroke, 2.5, -31.0, 21.0));
               return shape;
           })
        << kRedEllipse +
               R"svg(<ellipse transform="rotate(0.0, 10.0, 20.0)" cx="10.0" cy="20.0" )svg"
               R"svg(rx="31.0" ry="21.0" stroke="#0000ff" stroke-width="2.5" fill="none" />)svg";
    // The contour's own centre (70, 80) must not appear. It is drawn around the owner's (10, 20),
    // but turned by its own pi, hence 180.0.
    QTest::newRow("round shape contour: owner's centre, own radii, turn and paint")
        << StepFactory([] {
               auto contour = std::make_shared<RoundShape>(QPointF(70, 80), kBlue,
                                                           PaintingStyle::stroke, 2.5, 31.0, 21.0);
               contour->setRotation(kPi);
               return withContour(redShape(PaintingStyle::fill), contour);
           })
        << kRedEllipse +
               R"svg(<ellipse transform="rotate(180.0, 10.0, 20.0)" cx="10.0" cy="20.0" )svg"
               R"svg(rx="31.0" ry="21.0" stroke="#0000ff" stroke-width="2.5" fill="none" />)svg";

    QTest::newRow("polygon") << StepFactory([] {
        return polygon({{1000, 1000}});
    }) << kPolygonDiamond;
    // The turn is worked into the coordinates, with no transform attribute: the offset (50, 0)
    // becomes (0, 50), so the path now starts at the bottom.
    QTest::newRow("polygon turned: the vertices of the drawn outline")
        << StepFactory([] {
               return polygon({{1000, 1000}}, kPi / 2);
           })
        << QString(kPolygonDiamond)
               .replace("M1050.0,1000.0 L1000.0,1025.0 L950.0,1000.0 L1000.0,975.0",
                        "M1000.0,1050.0 L975.0,1000.0 L1000.0,950.0 L1025.0,1000.0");
    // Even with the fill style the markup says fill="none". The contour's point (1, 1) does not
    // matter, as both outlines come from the same centre and size, so the same diamond follows
    // twice.
    QTest::newRow("filled polygon is an outline, then its contour") << StepFactory([] {
        return withContour(polygon({{1000, 1000}}, 0.0, PaintingStyle::fill), polygon({{1, 1}}));
    }) << kPolygonDiamond + kPolygonDiamond;
    // The empty list is tested on the owner; its contour has a point and would be drawn on its
    // own, so the empty result shows that the owner decides.
    QTest::newRow("polygon without points writes nothing, not even its contour") << StepFactory([] {
        return withContour(polygon({}), polygon({{1, 1}}));
    }) << QString();
    // Differs from the row above: with a point but no sides the element is still written, with
    // nothing in its path data.
    QTest::newRow("polygon without sides has empty path data") << StepFactory([] {
        auto step = polygon({{1000, 1000}});
        step->setNumberOfSides(0);
        return step;
    }) << R"svg(<path d="" stroke="#ff0000" stroke-width="2.0" fill="none" />)svg";
    // Begins at the upper tip, 100 - 60 = 40, and alternates between outer and inner radius: next
    // comes 100 + 30 = 130 on the right.
    QTest::newRow("star")
        << StepFactory([] {
               return star({{100, 100}});
           })
        << R"svg(<path d="M100.0,40.0 L130.0,100.0 L100.0,160.0 L70.0,100.0 Z" )svg"
           R"svg(stroke="#ff0000" stroke-width="1.5" fill="none" />)svg";
    QTest::newRow("star without points writes nothing") << StepFactory([] {
        return withContour(star({}), star({{1, 1}}));
    }) << QString();

    // A single point gives only a move command, without a line segment.
    QTest::newRow("pen with one point") << StepFactory([] {
        return pen({{5, 6}});
    }) << R"svg(<path d="M5.0,6.0" stroke="#ff0000" stroke-width="3.0" fill="none" />)svg";
    // The points are written as stored although the rotation is 1.0, and there is no closing Z, as
    // a stroke stays open.
    QTest::newRow("pen: stored points, rotation ignored, not closed")
        << StepFactory([] {
               return pen({{1, 2}, {3.5, -4}, {0.25, 0}}, 1.0);
           })
        << R"svg(<path d="M1.0,2.0 L3.5,-4.0 L0.25,0.0" stroke="#ff0000" stroke-width="3.0" )svg"
           R"svg(fill="none" />)svg";
    QTest::newRow("pen without points") << StepFactory([] { return pen({}); }) << QString();
    // The contour follows with its own points; nothing is taken over from the owner, unlike the
    // centre of a round shape's contour.
    QTest::newRow("pen with contour")
        << StepFactory([] {
               return withContour(pen({{1, 2}}), pen({{3, 4}}));
           })
        << R"svg(<path d="M1.0,2.0" stroke="#ff0000" stroke-width="3.0" fill="none" />)svg"
           R"svg(<path d="M3.0,4.0" stroke="#ff0000" stroke-width="3.0" fill="none" />)svg";
    // Position, rotation and the fill style leave no trace; only points, colour and width are
    // used.
    QTest::newRow("eraser: a stroke in its own colour")
        << StepFactory([] {
               auto step = std::make_shared<Eraser>(QPointF(9, 9), kBlue, PaintingStyle::fill, 20.0,
                                                    QList<QPointF>{{1, 1}, {2, 3}});
               step->setRotation(1.0);
               return step;
           })
        << R"svg(<path d="M1.0,1.0 L2.0,3.0" stroke="#0000ff" stroke-width="20.0" )svg"
           R"svg(fill="none" />)svg";
    QTest::newRow("eraser without points") << StepFactory([] {
        return std::make_shared<Eraser>(QPointF(9, 9), kBlue, PaintingStyle::fill, 20.0,
                                        QList<QPointF>{});
    }) << QString();

    // With y growing downwards, a positive quarter turn leads from (1000, 1000) to (1000, 1050).
    QTest::newRow("line turned a quarter points down")
        << StepFactory([] { return line(0.0, kPi / 2); })
        << R"svg(<line x1="1000.0" y1="1000.0" x2="1000.0" y2="1050.0" )svg"
           R"svg(stroke="#ff0000" stroke-width="4.0" />)svg";
    // The two quarter turns add up to pi, so the end lies at 1000 - 50 = 950 on the left. The
    // contour has angle 0 and ends at 1050, which shows that it does not inherit the owner's
    // direction.
    QTest::newRow("line: angle and rotation add up, then its contour")
        << StepFactory([] { return withContour(line(kPi / 2, kPi / 2), line(0.0, 0.0)); })
        << R"svg(<line x1="1000.0" y1="1000.0" x2="950.0" y2="1000.0" )svg"
           R"svg(stroke="#ff0000" stroke-width="4.0" />)svg"
           R"svg(<line x1="1000.0" y1="1000.0" x2="1050.0" y2="1000.0" )svg"
           R"svg(stroke="#ff0000" stroke-width="4.0" />)svg";
}

void SvgMarkupTest::markupOfEachKind() {
    QFETCH(StepFactory, make);
    QFETCH(QString, expected);

    // The factory runs here, not when the table is filled, so each row works on its own step.
    QCOMPARE(make()->toSvgPath(), expected);
}

void SvgMarkupTest::roundShapeWithForeignContourFails() {
    const auto shape = redShape(PaintingStyle::fill);
    // setContour accepts any step, so the wrong kind only comes to light when the markup is
    // written.
    shape->setContour(pen({{1, 2}}));
    // Also passes for types derived from std::logic_error. In a whole export the same exception
    // becomes a comment line.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, shape->toSvgPath());
}

void SvgMarkupTest::kindsWithoutMarkup_data() {
    QTest::addColumn<StepFactory>("make");

    // The lambdas capture this pointer by value, because they run after this function has
    // returned; a reference would dangle by then.
    const StepPtr target = pen({{1, 2}});
    // The added pen contour would give markup of its own, so an empty result proves that the
    // contour is left out as well.
    const auto withOwnContour = [](StepPtr step) {
        step->setContour(pen({{3, 4}}));
        return step;
    };
    QTest::newRow("text") << StepFactory([withOwnContour] {
        return withOwnContour(
            std::make_shared<TextEntryStep>(QPointF(1, 2), kRed, PaintingStyle::fill, 1.0, "Hallo",
                                            "Arial", 16.0, TextAlign::left, QPointF(1, 2)));
    });
    QTest::newRow("image") << StepFactory([] {
        return std::make_shared<ImageStep>(QPointF(0, 0), kRed, PaintingStyle::fill, 1.0, QString(),
                                           QPointF(0, 0), 100.0, 50.0);
    });
    // Holds both a target and a contour that could be drawn, and must write neither.
    QTest::newRow("move") << StepFactory([target, withOwnContour] {
        return withOwnContour(std::make_shared<MoveStep>(
            QPointF(0, 0), kRed, PaintingStyle::stroke, 1.0, target, QPointF(0, 0), QPointF(5, 5)));
    });
    QTest::newRow("scale") << StepFactory([target] {
        return std::make_shared<ScaleStep>(QPointF(0, 0), kRed, PaintingStyle::stroke, 1.0, target,
                                           1.0, 2.0, 1.0, 2.0);
    });
    QTest::newRow("rotate") << StepFactory([target] {
        return std::make_shared<RotateStep>(QPointF(0, 0), kRed, PaintingStyle::stroke, 1.0, target,
                                            0.0, 1.0);
    });
    QTest::newRow("delete") << StepFactory([target] {
        return std::make_shared<DeleteStep>(QPointF(0, 0), kRed, PaintingStyle::stroke, 1.0,
                                            target);
    });
}

// Edits hold a drawn object, but only that object's own entry in the layer writes it.
void SvgMarkupTest::kindsWithoutMarkup() {
    QFETCH(StepFactory, make);

    // QString compares a null string and an empty one as equal, so either result passes.
    QCOMPARE(make()->toSvgPath(), QString());
}

QTEST_GUILESS_MAIN(SvgMarkupTest)
#include "test_svg_markup.moc"
