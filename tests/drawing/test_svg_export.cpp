/*
 * Checks the complete SVG text that DrawStep::exportToSvg builds from a list of steps: the root
 * element, then one line per step in list order, then the closing tag. Most tests compare exact
 * strings, with document() assembling the expected text from the steps' own toSvgPath results. A
 * step that throws must leave an XML comment on its line without stopping the export. The last
 * test parses a mixed drawing with QXmlStreamReader to show that the result is well-formed.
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
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"

#include <QTest>
#include <QXmlStreamReader>

#include <stdexcept>

namespace {

constexpr quint32 kBlack = 0xFF000000;
// Fixed to 300 by 200, so document() only matches exports made with that size. Whole numbers are
// written with a trailing .0.
const QString kHeader =
    QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300.0\" height=\"200.0\">");

// A step whose markup cannot be produced, with a message that is not plain ASCII.
class FailingStep : public DrawStep {
public:
    // Reports itself as a pen, yet its markup comes from the override below, so the failure
    // happens inside the virtual call.
    FailingStep() : DrawStep(StepKind::pen, {0, 0}, kBlack, PaintingStyle::stroke, 1.0) {}
    void updatePath() override {}
    StepPtr clone() const override { return std::make_shared<FailingStep>(); }
    // The umlauts must arrive unharmed in the exported comment, so the bytes of what() have to be
    // read as UTF-8.
    QString toSvgPath() const override { throw std::runtime_error("Größe ungültig"); }
};

StepPtr pen(QList<QPointF> points) {
    return std::make_shared<Pen>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0,
                                 std::move(points));
}

StepPtr text() {
    return std::make_shared<TextEntryStep>(QPointF(5, 5), kBlack, PaintingStyle::fill, 1.0, "Hallo",
                                           "Arial", 16.0, TextAlign::left, QPointF(5, 5));
}

// The contour is a round shape too, as the export demands, and so adds a second ellipse to the
// same line.
StepPtr filledRoundShape() {
    auto shape =
        std::make_shared<RoundShape>(QPointF(50, 50), kBlack, PaintingStyle::fill, 1.0, 20, 10);
    shape->setContour(
        std::make_shared<RoundShape>(QPointF(50, 50), kBlack, PaintingStyle::stroke, 2.0, 21, 11));
    return shape;
}

// An empty string in the list still takes a line, while an empty list adds none: {"a", ""} gives
// the header, "a", a blank line and the closing tag.
QString document(const QStringList& stepLines) {
    return kHeader + '\n' + stepLines.join('\n') + (stepLines.isEmpty() ? "" : "\n") + "</svg>\n";
}

} // namespace

class SvgExportTest : public QObject {
    Q_OBJECT

private slots:
    void noStepsGiveTheRootAlone();
    void oneLinePerStepInOrder();
    void failingStepBecomesACommentAndExportGoesOn();
    void documentWithEveryKindIsWellFormed();
};

void SvgExportTest::noStepsGiveTheRootAlone() {
    QCOMPARE(DrawStep::exportToSvg({}, 300, 200), kHeader + "\n</svg>\n");
    // Sizes are not rounded to a fixed number of places: 533.33 stays as it is and a tiny height
    // takes exponent form, 1e-7.
    QCOMPARE(DrawStep::exportToSvg({}, 533.33, 1e-7),
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"533.33\" height=\"1e-7\">\n"
             "</svg>\n");
}

void SvgExportTest::oneLinePerStepInOrder() {
    const StepPtr first = pen({{1, 2}});
    const StepPtr last = pen({{3, 4}, {5, 6}});
    const auto emptyPolygon = std::make_shared<Polygon>(
        QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0, QList<QPointF>{}, 10, 10, 3);

    // The two steps without markup stand between two pens, so a skipped line or a changed order
    // would show.
    const QString svg = DrawStep::exportToSvg({first, text(), emptyPolygon, last}, 300, 200);

    // The text and the polygon without points each leave a blank line, which keeps line numbers in
    // step with list positions.
    QCOMPARE(svg, document({first->toSvgPath(), "", "", last->toSvgPath()}));
}

void SvgExportTest::failingStepBecomesACommentAndExportGoesOn() {
    const StepPtr drawn = pen({{1, 2}});
    const auto foreignContour =
        std::make_shared<RoundShape>(QPointF(0, 0), kBlack, PaintingStyle::fill, 1.0, 5, 5);
    // A pen as the contour of a round shape makes toSvgPath throw, a failure raised by a real kind
    // of step.
    foreignContour->setContour(pen({{1, 1}}));

    // The failing steps surround a good one, so the export must carry on after the first failure
    // and still reach the last step.
    const QString svg =
        DrawStep::exportToSvg({std::make_shared<FailingStep>(), drawn, foreignContour}, 300, 200);

    // The comment replaces the whole line: nothing of the third step's own ellipse remains,
    // although only its contour is at fault.
    QCOMPARE(svg, document({"<!-- Fehler beim Verarbeiten des Elements: Größe ungültig -->",
                            drawn->toSvgPath(),
                            "<!-- Fehler beim Verarbeiten des Elements: The contour of a round "
                            "shape must be a round shape -->"}));
}

void SvgExportTest::documentWithEveryKindIsWellFormed() {
    // Also the target of the five edit steps below, yet it may appear in the output only once,
    // through its own entry.
    const StepPtr target = pen({{1, 2}, {3, 4}});
    const QList<StepPtr> steps{
        filledRoundShape(),
        std::make_shared<Polygon>(QPointF(40, 40), kBlack, PaintingStyle::stroke, 1.0,
                                  QList<QPointF>{{40, 40}}, 30, 20, 5),
        std::make_shared<Star>(QPointF(60, 60), kBlack, PaintingStyle::stroke, 1.0,
                               QList<QPointF>{{60, 60}}, 10, 20, 5),
        target,
        std::make_shared<Line>(QPointF(1, 1), kBlack, PaintingStyle::stroke, 2.0, false, 50, 0.3),
        std::make_shared<Eraser>(QPointF(0, 0), 0xFFFFFFFF, PaintingStyle::stroke, 10.0,
                                 QList<QPointF>{{7, 7}, {8, 9}}),
        text(),
        std::make_shared<ImageStep>(QPointF(0, 0), kBlack, PaintingStyle::fill, 1.0, QString(),
                                    QPointF(0, 0), 10.0, 10.0),
        std::make_shared<MoveStep>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0, target,
                                   QPointF(0, 0), QPointF(1, 1)),
        std::make_shared<ScaleStep>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0, target, 1.0,
                                    2.0, 1.0, 2.0),
        std::make_shared<RotateStep>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0, target, 0.0,
                                     1.0),
        std::make_shared<DeleteStep>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0, target),
        std::make_shared<StyleStep>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1.0, target,
                                    step_style::of(*target), step_style::of(*target)),
        std::make_shared<FailingStep>(),
    };

    QXmlStreamReader xml(DrawStep::exportToSvg(steps, 300, 200));
    QStringList elements;
    // atEnd also becomes true after a parse error, so the loop stops on broken markup and hasError
    // has to be asked afterwards.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            // The elements carry no prefix and inherit the namespace that the root declares.
            QCOMPARE(xml.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
            elements << xml.name().toString();
        }
    }

    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // After the root come two ellipses for the shape and its contour, then polygon, star, pen,
    // line and eraser. Text, image and edits add no element, and the failing step gives a comment,
    // which is not a StartElement.
    QCOMPARE(elements,
             QStringList({"svg", "ellipse", "ellipse", "path", "path", "path", "line", "path"}));
}

QTEST_GUILESS_MAIN(SvgExportTest)
#include "test_svg_export.moc"
