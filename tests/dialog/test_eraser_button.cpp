/*
 * Checks the eraser from tool button to canvas in a whole application window. The main test draws
 * a horizontal pen line, picks the eraser with a double click, confirms a width in its dialog and
 * drags across the line. It then looks at both the recorded steps of the layer and the pixels on
 * screen. Last it makes sure that pen and eraser keep separate widths.
 */
#include "canvas/drawing_area.h"
#include "dialog/eraser_pref_dialog.h"
#include "dialog/pen_pref_dialog.h"
#include "drawing/eraser.h"
#include "layers/layer_manager.h"
#include "platform/preferences.h"
#include "settings/drawing_settings.h"
#include "support/app_window.h"
#include "support/documents_dir.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The eraser as a user reaches it: the button after the pen, its width dialog, and a stroke
// that clears what the pen drew.
class EraserButtonTest : public QObject {
    Q_OBJECT

private slots:
    // Every window starts on an empty page, away from the user's documents and settings.
    void init() {
        docs_ = std::make_unique<testing::DocumentsDir>();
        settingsDir_ = std::make_unique<QTemporaryDir>();
        // setPath affects only QSettings objects created after it, so it must come before the
        // preference below is written and before a test opens its window.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
        preferences::setHasUnderstoodInfoPage(true);
    }

    void theButtonFollowsThePen();
    void aStrokeOfTheChosenWidthErases_data();
    void aStrokeOfTheChosenWidthErases();

private:
    std::unique_ptr<testing::DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> settingsDir_;
};

void EraserButtonTest::theButtonFollowsThePen() {
    const QStringList& row = DrawerPage::secondIconRow();
    // indexOf gives -1 for a missing icon, while the right side is at least 0, so a row without
    // the eraser fails as well.
    QCOMPARE(row.indexOf("eraser.svg"), row.indexOf("pen.svg") + 1);
    testing::AppWindow w;
    QCOMPARE(w.page()->toolBox()->button("eraser.svg")->toolTip(),
             QString("Eraser (E); double-click for its settings"));
}

void EraserButtonTest::aStrokeOfTheChosenWidthErases_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("width");

    // An empty text means that nothing is typed, so confirming the dialog must keep the starting
    // width of 10.
    QTest::newRow("the width it starts with") << QString() << 10.0;
    QTest::newRow("a chosen width") << "24" << 24.0;
}

void EraserButtonTest::aStrokeOfTheChosenWidthErases() {
    QFETCH(QString, typed);
    QFETCH(double, width);

    testing::AppWindow w;
    DrawingArea* area = w.page()->drawingArea();
    // Points are given on the canvas and moved by its origin into widget coordinates. The origin
    // is read for each drag, and the stop halfway gives the stroke a point between its ends.
    const auto drag = [area](QPoint from, QPoint to) {
        const QPoint origin = area->canvasOrigin();
        QTest::mousePress(area, Qt::LeftButton, {}, origin + from);
        QTest::mouseMove(area, origin + (from + to) / 2);
        QTest::mouseMove(area, origin + to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, origin + to);
    };
    // Reads a pixel from a fresh rendering of the widget, so the checks see what is shown and not
    // only what is stored.
    const auto shownAt = [area](QPoint at) {
        return area->grab().toImage().pixelColor(area->canvasOrigin() + at);
    };
    // The colour of the empty page, taken before drawing and at a point that neither stroke comes
    // near.
    const QColor ground = shownAt({400, 300});

    w.doubleClick("pen.svg");
    QTRY_VERIFY(testing::shownDialog<PenPrefDialog>());
    QVERIFY(testing::click(testing::shownDialog<PenPrefDialog>(), "OK"));
    drag({50, 100}, {250, 100});
    QVERIFY(shownAt({150, 100}) != ground);
    const double penWidth = w.models().drawingSettings.strokeWidth();

    w.doubleClick("eraser.svg");
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::eraser);
    QTRY_VERIFY(testing::shownDialog<EraserPrefDialog>());
    auto* dialog = testing::shownDialog<EraserPrefDialog>();
    if (!typed.isEmpty())
        QVERIFY(testing::typeInto(dialog, typed));
    QVERIFY(testing::click(dialog, "OK"));
    // Crosses the pen line, which runs from x 50 to 250 at y 100, at right angles at x 150.
    drag({150, 60}, {150, 140});

    const StepList& steps = w.models().layerManager.layers().last()->steps().value();
    // Erasing adds a second step on top of the pen's; it does not remove the first.
    QCOMPARE(steps.size(), 2);
    const auto eraser = std::dynamic_pointer_cast<Eraser>(steps.last());
    QVERIFY(eraser);
    QCOMPARE(eraser->strokeWidth(), width);
    QCOMPARE(shownAt({150, 100}), ground);
    // A point 2 pixels inside the eraser's edge: x 160 for width 24 and x 153 for width 10. At
    // width 10 the edge would be at 155, so the pixel at 160 shows that the chosen width was used.
    // The point at x 80 lies outside both strokes and must keep its ink.
    QCOMPARE(shownAt({150 + int(width / 2) - 2, 100}), ground);
    QVERIFY(shownAt({80, 100}) != ground);

    // The eraser's width is its own: the pen keeps its width, the eraser's dialog shows its.
    QCOMPARE(w.models().drawingSettings.strokeWidth(), penWidth);
    w.doubleClick("eraser.svg");
    QTRY_VERIFY(testing::shownDialog<EraserPrefDialog>());
    QCOMPARE(testing::shownDialog<EraserPrefDialog>()->findChild<QLineEdit*>()->text().toDouble(),
             width);
}

QTEST_MAIN(EraserButtonTest)
#include "test_eraser_button.moc"
