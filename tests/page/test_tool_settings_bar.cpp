/*
 * Checks the bar that shows and edits either the settings of the current drawing tool or the look
 * of the selected objects. ShownBar tests the first case: input goes to a control, the settings
 * are compared field by field, and a step is built from them. SelectionBar adds a canvas whose
 * selection the bar follows; there a change must alter the object, leave the settings alone and be
 * recorded as a step that undo takes back. Rows carry their input and expectations as functions,
 * which the test bodies run in a fixed order: input, stored state, then result.
 */
#include "drawing/eraser.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"
#include "layers/step_factory.h"
#include "page/color_swatch.h"
#include "page/tool_settings_bar.h"
#include "support/canvas.h"
#include "support/canvas_area.h"
#include "support/dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <numbers>

using namespace testing;

namespace {

// What a person does to the bar; false when the control to use is not there to be used.
using Input = std::function<bool(QWidget&)>;
// The fields the input is expected to store, written with the plain setters.
using Expect = std::function<void(DrawingSettings&)>;
// What the next step drawn with the settings is expected to be.
using StepCheck = std::function<void(const DrawStep&)>;
// What the bar is expected to show.
using BarCheck = std::function<void(QWidget&)>;

constexpr quint32 kContourColor = 0xFF00A000;

// Serves two purposes. The test of each tool's controls looks for all of these names, both those
// expected and those that must be hidden. barState also writes its parts in this order, so the
// strings expected from it must follow the order too. A new control in the bar goes unnoticed by
// both until it is added here.
const QStringList kControlNames{
    "colorSwatch",    "strokeWidthBox",  "filledBox",         "contourSwatch",    "radiusXBox",
    "radiusYBox",     "sidesBox",        "polygonWidthBox",   "polygonHeightBox", "innerRadiusBox",
    "outerRadiusBox", "lineLengthBox",   "lineAngleBox",      "textEdit",         "fontBox",
    "fontSizeBox",    "alignLeftButton", "alignCenterButton", "alignRightButton", "imageWidthBox",
    "imageHeightBox", "settingsButton",  "toolHint"};

// Returns the first visible child of that type and name, passing over hidden ones of the same
// name, or null when there is none. A child is visible only while the bar itself is shown, so call
// this after show().
template <typename T = QWidget>
T* shownControl(QWidget& bar, const QString& name) {
    for (T* control : bar.findChildren<T*>(name))
        if (control->isVisible())
            return control;
    return nullptr;
}

// Settings unlike the defaults, so that a field written by mistake shows.
void setStartValues(DrawingSettings& s, DrawingTool tool, bool filled) {
    // Comes first so that the fields set below win over whatever values it chooses.
    setUnusualValues(s);
    s.setPaintingStyle(filled ? PaintingStyle::fill : PaintingStyle::stroke);
    s.updateContourColor(kContourColor);
    // Only stores the tool. ShownBar calls notify() afterwards to let the bar know, while
    // setDrawingTool, used by the tests later on, makes the bar follow by itself.
    s.setSelectedTool(tool);
}

// A bar on screen, in the program's look, for the tool.
struct ShownBar {
    // Declared before the bar, which is built from it; members are destroyed in reverse order, so
    // the settings also outlive the bar.
    DrawingSettings settings;
    ToolSettingsBar bar{settings};

    explicit ShownBar(DrawingTool tool, bool filled = false) {
        lmt_theme::install(*qobject_cast<QApplication*>(qApp));
        setStartValues(settings, tool, filled);
        // The setters before this stored values without a word to the bar; this one notification
        // makes it show them.
        settings.notify();
        bar.resize(1400, bar.sizeHint().height());
        bar.show();
        // Key input and focus need an active window. A constructor can't fail the test by itself,
        // so it leaves a warning that explains the failures that follow.
        if (!QTest::qWaitForWindowActive(&bar))
            qWarning("the bar was not activated");
    }

    template <typename T = QWidget>
    T* control(const QString& name) {
        return shownControl<T>(bar, name);
    }
};

// Clicks near the left edge at half height, in the text and not on the step buttons, then selects
// all, so that what is typed next replaces the old number. Returns null when the box is not shown.
QAbstractSpinBox* focusSpinBox(QWidget& bar, const QString& name) {
    auto* box = shownControl<QAbstractSpinBox>(bar, name);
    if (box == nullptr)
        return nullptr;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    return box;
}

// Builds the input without running it; the test runs it later on its own bar. The lambda copies
// name, text and key, since the arguments are long gone by then. Return confirms the number, while
// a row may pass Escape to drop it instead.
Input typeNumber(const QString& name, const QString& typed, Qt::Key key = Qt::Key_Return) {
    return [=](QWidget& bar) {
        QAbstractSpinBox* box = focusSpinBox(bar, name);
        if (box == nullptr)
            return false;
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, key);
        return true;
    };
}

Input click(const QString& name) {
    return [=](QWidget& bar) {
        auto* button = shownControl<QAbstractButton>(bar, name);
        // A mouse click on a disabled button does nothing, so the disabled case is reported as
        // false here instead of showing up later as a missing change.
        if (button == nullptr || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    };
}

// Pastes over the whole text, one change as pasting is.
Input pasteText(const QString& name, const QString& text) {
    return [=](QWidget& bar) {
        auto* edit = shownControl<QLineEdit>(bar, name);
        if (edit == nullptr)
            return false;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Typed key by key, "Hello bar" would be nine edits of the field; through the clipboard it
        // is a single one, which suits a test that allows just one notification. It replaces what
        // the clipboard held.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // Confirms that the paste arrived, and arrived whole, before the caller goes on to look at
        // its effect.
        return edit->text() == text;
    };
}

// Opens the list with a click, moves to the item and clicks it.
Input chooseItem(const QString& name, const QString& item) {
    return [=](QWidget& bar) {
        auto* box = shownControl<QComboBox>(bar, name);
        // False when the item is missing, as with a font that is not installed, and also when it
        // is the current one already: choosing that would change nothing, and the rows expect a
        // change.
        if (box == nullptr || box->findText(item) < 0 || box->currentText() == item)
            return false;
        return testing::chooseInList(*box, item);
    };
}

// Null when the step is of another kind, so QVERIFY(as<Pen>(step)) checks the kind itself. The
// pointer is into the caller's step and owns nothing.
template <typename Kind>
const Kind* as(const DrawStep& step) {
    return dynamic_cast<const Kind*>(&step);
}

// Pastes over the whole text and confirms it with Return.
Input confirmText(const QString& name, const QString& text) {
    return [=](QWidget& bar) {
        // Builds the paste and runs it at once on the same bar; when it fails, no Return is sent.
        if (!pasteText(name, text)(bar))
            return false;
        QTest::keyClick(shownControl(bar, name), Qt::Key_Return);
        return true;
    };
}

// What each control the bar shows holds, in one line.
QString barState(QWidget& bar) {
    // Joins name=value for each control that is visible, in the order of kControlNames, and skips
    // the hidden ones, so one comparison covers both which controls are shown and what they hold.
    // An outline ellipse gives "colorSwatch=ff0000ff strokeWidthBox=4 filledBox=off".
    QStringList parts;
    for (const QString& name : kControlNames) {
        QWidget* control = shownControl(bar, name);
        if (control == nullptr)
            continue;
        QString value;
        // The order of these casts matters. A ColorSwatch is also a QAbstractButton, which is how
        // click() can find one, so it has to be tried first or it would read as "on" or "off"
        // instead of its colour.
        if (auto* box = qobject_cast<QDoubleSpinBox*>(control))
            value = QString::number(box->value());
        else if (auto* swatch = qobject_cast<ColorSwatch*>(control))
            value = QString::number(swatch->color(), 16) + (swatch->isEnabled() ? "" : " disabled");
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            value = button->isChecked() ? "on" : "off";
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            value = edit->text();
        else if (auto* font = qobject_cast<QFontComboBox*>(control))
            value = font->currentFont().family();
        else if (auto* label = qobject_cast<QLabel*>(control))
            value = label->text();
        parts << name + "=" + value;
    }
    return parts.join(' ');
}

using ObjectFactory = std::function<StepPtr()>;

constexpr quint32 kBlue = 0xFF0000FF;
constexpr quint32 kGreen = 0xFF00A000;
constexpr quint32 kRed = 0xFFFF0000;

// An outline ellipse about (60, 60); its outline runs through (90, 60).
StepPtr outlineEllipse() {
    auto shape = std::make_shared<RoundShape>(QPointF(60, 60), kBlue, PaintingStyle::stroke, 4.0,
                                              30.0, 20.0);
    shape->updatePath();
    return shape;
}

// A filled ellipse about (60, 60) with its outline, as the canvas draws one.
StepPtr filledEllipse() {
    auto shape =
        std::make_shared<RoundShape>(QPointF(60, 60), kGreen, PaintingStyle::fill, 2.0, 30.0, 20.0);
    // The contour's width of 3 differs from the ellipse's 2, so the bar's strokeWidthBox=2 shows
    // which of them is being read.
    shape->setContour(std::make_shared<RoundShape>(QPointF(60, 60), kRed, PaintingStyle::stroke,
                                                   3.0, 30.0, 20.0));
    shape->updatePath();
    return shape;
}

// A pen stroke along y from x = 20 to x = 120, through (70, y).
StepPtr penStroke(double width = 3.0, double y = 120) {
    // The default y of 120 puts the middle point on kOnStroke. Another y gives a second stroke
    // with the same x range that can be clicked apart from the first.
    auto stroke =
        std::make_shared<Pen>(QPointF(70, y), kBlue, PaintingStyle::stroke, width,
                              QList<QPointF>{{20, y}, {45, y}, {70, y}, {95, y}, {120, y}});
    stroke->updatePath();
    return stroke;
}

// A star about (150, 60), clear of the ellipses and the strokes.
StepPtr outlineStar() {
    // With no radius above 30 the star stays within x from 120 to 180 and y from 30 to 90. The
    // ellipses end at x = 90, and the strokes run at y = 120 unless a test asks for another y.
    auto star = std::make_shared<Star>(QPointF(150, 60), kRed, PaintingStyle::stroke, 2.0,
                                       QList<QPointF>{{150, 60}}, 15, 30, 5);
    star->updatePath();
    return star;
}

// A text with its corner at (20, 20).
StepPtr text(double fontSize = 20.0) {
    // Right alignment lets the bar's "alignRightButton=on" show that the alignment was read from
    // the object, and the font differs from the Liberation Mono a later row chooses.
    return std::make_shared<TextEntryStep>(QPointF(20, 20), kGreen, PaintingStyle::fill, 1.0,
                                           QStringLiteral("Hi"), QStringLiteral("Liberation Serif"),
                                           fontSize, TextAlign::right, QPointF(20, 20));
}

// Points to click on the canvas, each chosen for the objects built above. This one lies on the
// outline, at 60 + 30 = 90, since an outline ellipse is picked by its line; the centre below is
// for the filled one.
constexpr QPointF kOnEllipse{90, 60};
constexpr QPointF kInEllipse{60, 60};
constexpr QPointF kOnStroke{70, 120};
constexpr QPointF kOnStar{150, 60};
// Ten to the right of and ten below the text's corner, so within its first letters.
constexpr QPointF kOnText{30, 30};
// To the right of the star, which ends at x = 180, and below the strokes at y = 120, so a click
// here selects nothing and clears a selection.
constexpr QPointF kOnNothing{190, 140};

// A canvas with the selection tool in hand, and a bar on screen that follows its selection.
struct SelectionBar : CanvasArea {
    // The settings, the canvas and its layers come from the base class, which is built first, so
    // the bar can refer to its settings here.
    ToolSettingsBar bar{settings};

    explicit SelectionBar(const StepList& objects) {
        lmt_theme::install(*qobject_cast<QApplication*>(qApp));
        setUnusualValues(settings);
        // The objects are put straight on the layer instead of being drawn, so the step list
        // starts with exactly these, and any later step stems from the test's input.
        for (const StepPtr& object : objects)
            layers.appendStep(layers.layers().first(), object);
        // The bar shows an object's look only with this tool in hand; with another it shows that
        // tool's settings.
        settings.setDrawingTool(DrawingTool::objectSelection);
        bar.followSelection(*area);
        bar.resize(1400, bar.sizeHint().height());
        bar.show();
        if (!QTest::qWaitForWindowActive(&bar))
            qWarning("the bar was not activated");
    }

    // A click with the selection tool, as the person makes it on the canvas.
    void select(QPointF at) { QTest::mouseClick(area.get(), Qt::LeftButton, {}, this->at(at)); }
    // A press and release that leave the keyboard focus where it is, as an undo from the
    // toolbox does.
    void selectKeepingTheFocus(QPointF at) {
        // Calls the canvas's handlers directly, without a mouse event sent to the widget. select()
        // sends a real click, which can move the focus and make a spin box finish its editing;
        // here a half-typed number stays pending while the selection changes.
        area->onTapDown(at, QInputDevice::DeviceType::Mouse);
        area->onTapUp(at);
    }
};

} // namespace

// Lets QVariant, and so the test data columns, hold these types; it has to stand at global scope.
Q_DECLARE_METATYPE(DrawingTool)
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Expect)
Q_DECLARE_METATYPE(StepCheck)
Q_DECLARE_METATYPE(BarCheck)
Q_DECLARE_METATYPE(ObjectFactory)

class ToolSettingsBarTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheControlsOfTheCurrentTool_data();
    void showsTheControlsOfTheCurrentTool();
    void aControlChangesTheNextStep_data();
    void aControlChangesTheNextStep();
    void showsWhatADialogStoredAndWritesNothingBack_data();
    void showsWhatADialogStoredAndWritesNothingBack();
    void theSwatchesAndTheSettingsButtonAskForTheirDialogs();
    void returnOrEscapeHandsTheFocusBack_data();
    void returnOrEscapeHandsTheFocusBack();
    void aNumberTypedWhenTheToolChangesIsKept();
    void showsTheLookOfTheSelectedObject_data();
    void showsTheLookOfTheSelectedObject();
    void aChangeToTheLookIsOneStepThatUndoTakesBack_data();
    void aChangeToTheLookIsOneStepThatUndoTakesBack();
    void aNumberChangesTheLookOnlyOnceConfirmed_data();
    void aNumberChangesTheLookOnlyOnceConfirmed();
    void aValueShownWithinTheBoxIsNotWrittenBack_data();
    void aValueShownWithinTheBoxIsNotWrittenBack();
    void aNumberTypedForOneObjectNeverLandsOnAnother_data();
    void aNumberTypedForOneObjectNeverLandsOnAnother();
    void anotherToolShowsItsSettingsAgain();
    void severalSelectedChangeTogetherAsOneStep();
};

// The shown column must be complete: a control listed in kControlNames but not in the row is
// required to be hidden. An empty hint means that the hint's text is not compared.
void ToolSettingsBarTest::showsTheControlsOfTheCurrentTool_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("hint");

    // The controls that ellipse, polygon and star have in common; each row adds its own measures
    // to them.
    const QStringList shape{"colorSwatch", "strokeWidthBox", "filledBox", "contourSwatch"};
    QTest::newRow("pen") << DrawingTool::pen
                         << QStringList{"colorSwatch", "strokeWidthBox", "settingsButton"}
                         << QString();
    // The eraser has a width but no colour, so the swatch must be gone.
    QTest::newRow("eraser") << DrawingTool::eraser
                            << QStringList{"strokeWidthBox", "settingsButton"} << QString();
    QTest::newRow("ellipse") << DrawingTool::roundShape
                             << shape + QStringList{"radiusXBox", "radiusYBox", "settingsButton"}
                             << QString();
    QTest::newRow("polygon") << DrawingTool::polygon
                             << shape + QStringList{"sidesBox", "polygonWidthBox",
                                                    "polygonHeightBox", "settingsButton"}
                             << QString();
    QTest::newRow("star") << DrawingTool::star
                          << shape + QStringList{"sidesBox", "innerRadiusBox", "outerRadiusBox",
                                                 "settingsButton"}
                          << QString();
    QTest::newRow("line") << DrawingTool::line
                          << QStringList{"colorSwatch", "strokeWidthBox", "lineLengthBox",
                                         "lineAngleBox", "settingsButton"}
                          << QString();
    QTest::newRow("text") << DrawingTool::text
                          << QStringList{"colorSwatch",      "textEdit",        "fontBox",
                                         "fontSizeBox",      "alignLeftButton", "alignCenterButton",
                                         "alignRightButton", "settingsButton"}
                          << QString();
    QTest::newRow("picture") << DrawingTool::graphic
                             << QStringList{"imageWidthBox", "imageHeightBox", "settingsButton"}
                             << QString();
    QTest::newRow("selection") << DrawingTool::objectSelection << QStringList{"toolHint"}
                               << "Click an object to select it, drag to move it";
    QTest::newRow("pipette") << DrawingTool::pipette << QStringList{"toolHint"}
                             << "Click the drawing to pick its colour";
    QTest::newRow("no tool") << DrawingTool::none << QStringList{"toolHint"}
                             << "Pick a tool above, or press its letter over the drawing";
}

// The bar starts with the star's long row and follows the tool from there.
void ToolSettingsBarTest::showsTheControlsOfTheCurrentTool() {
    QFETCH(DrawingTool, tool);
    QFETCH(QStringList, shown);
    QFETCH(QString, hint);
    ShownBar b(DrawingTool::star);
    // Taken with the star's controls on show, to compare with the height once the tool has
    // changed.
    const int height = b.bar.height();

    // The bar has to follow this call on its own; no notify() comes after it.
    b.settings.setDrawingTool(tool);
    // The canvas below never jumps.
    QCOMPARE(b.bar.height(), height);

    // Compares both ways: a control that is missing fails, and so does one left over from the
    // star.
    for (const QString& name : kControlNames)
        QVERIFY2((b.control(name) != nullptr) == shown.contains(name), qPrintable(name));
    if (!hint.isEmpty())
        QCOMPARE(b.control<QLabel>("toolHint")->text(), hint);
    // The hint label is itself an explanation, so it alone may go without a tool tip.
    for (const QString& name : shown)
        QVERIFY2(!b.control(name)->toolTip().isEmpty() || name == "toolHint", qPrintable(name));
    // Keeps the bar to a single row: with a font 17 pixels high the limit is 2 * 17 + 16 = 50
    // pixels, too little for two rows of controls.
    QVERIFY(b.bar.sizeHint().height() < 2 * b.bar.fontMetrics().height() + 16);
}

// expect repeats the change with the plain setters on a second settings object, and check looks at
// the step drawn from the bar's settings. The numbers that a row doesn't type itself, such as a
// stroke width of 7 or 11 sides, are start values that must come through unchanged.
void ToolSettingsBarTest::aControlChangesTheNextStep_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<Input>("input");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<StepCheck>("check");

    QTest::newRow("pen width") << DrawingTool::pen << false << typeNumber("strokeWidthBox", "4.5")
                               << Expect([](DrawingSettings& s) { s.setStrokeWidth(4.5); })
                               << StepCheck([](const DrawStep& step) {
                                      QVERIFY(as<Pen>(step));
                                      QCOMPARE(step.strokeWidth(), 4.5);
                                  });
    // The same box serves pen and eraser but writes to a different field for each, so the expected
    // change is the eraser's width alone.
    QTest::newRow("the eraser's width leaves the pen's alone")
        << DrawingTool::eraser << false << typeNumber("strokeWidthBox", "25")
        << Expect([](DrawingSettings& s) { s.setEraserWidth(25); })
        << StepCheck([](const DrawStep& step) {
               QVERIFY(as<Eraser>(step));
               QCOMPARE(step.strokeWidth(), 25.0);
           });
    QTest::newRow("ellipse radius")
        << DrawingTool::roundShape << false << typeNumber("radiusXBox", "45")
        << Expect([](DrawingSettings& s) { s.setRadiusX(45); })
        << StepCheck([](const DrawStep& step) {
               QCOMPARE(as<RoundShape>(step)->radiusX(), 45.0);
               // The row typed only the X radius; the Y radius of 4 and the stroke width of 7 are
               // start values that must survive.
               QCOMPARE(as<RoundShape>(step)->radiusY(), 4.0);
               QCOMPARE(step.strokeWidth(), 7.0);
           });
    QTest::newRow("a filled ellipse's width is its contour's")
        << DrawingTool::roundShape << true << typeNumber("strokeWidthBox", "2")
        << Expect([](DrawingSettings& s) {
               // For a filled shape the one box sets two fields: the stroke width and the width of
               // the contour drawn around it.
               s.setStrokeWidth(2);
               s.setContourWidth(2);
           })
        << StepCheck([](const DrawStep& step) {
               // The contour keeps the set radius of 3 and the filled body shrinks by the
               // contour's width of 2, so 3 - 2 = 1 is left.
               QCOMPARE(as<RoundShape>(step)->radiusX(), 1.0);
               QVERIFY(step.contour());
               QCOMPARE(step.contour()->strokeWidth(), 2.0);
               QCOMPARE(as<RoundShape>(*step.contour())->radiusX(), 3.0);
           });
    QTest::newRow("filling an ellipse outlines it at the stroke width")
        << DrawingTool::roundShape << false << click("filledBox") << Expect([](DrawingSettings& s) {
               s.setPaintingStyle(PaintingStyle::fill);
               // Checking the box also copies the current stroke width, 7, to the contour width,
               // so two fields change with one click.
               s.setContourWidth(7);
           })
        << StepCheck([](const DrawStep& step) {
               QCOMPARE(step.paintingStyle(), PaintingStyle::fill);
               QVERIFY(step.contour());
               QCOMPARE(step.contour()->color(), kContourColor);
               QCOMPARE(step.contour()->strokeWidth(), 7.0);
           });
    QTest::newRow("an ellipse no longer filled")
        << DrawingTool::roundShape << true << click("filledBox")
        << Expect([](DrawingSettings& s) { s.setPaintingStyle(PaintingStyle::stroke); })
        << StepCheck([](const DrawStep& step) {
               QCOMPARE(step.paintingStyle(), PaintingStyle::stroke);
               QVERIFY(!step.contour());
           });
    QTest::newRow("polygon sides") << DrawingTool::polygon << false << typeNumber("sidesBox", "6")
                                   << Expect([](DrawingSettings& s) { s.setNumberOfSides(6); })
                                   << StepCheck([](const DrawStep& step) {
                                          QCOMPARE(as<Polygon>(step)->numberOfSides(), 6);
                                          // The polygon's width of 7 is a start value, untouched
                                          // by the change of sides.
                                          QCOMPARE(as<Polygon>(step)->width(), 7);
                                      });
    QTest::newRow("polygon height")
        << DrawingTool::polygon << false << typeNumber("polygonHeightBox", "40")
        << Expect([](DrawingSettings& s) { s.setPolygonHeight(40); })
        << StepCheck([](const DrawStep& step) {
               QCOMPARE(as<Polygon>(step)->height(), 40);
               QCOMPARE(as<Polygon>(step)->numberOfSides(), 11);
           });
    QTest::newRow("star spikes") << DrawingTool::star << false << typeNumber("sidesBox", "9")
                                 << Expect([](DrawingSettings& s) { s.setNumberOfSides(9); })
                                 << StepCheck([](const DrawStep& step) {
                                        QCOMPARE(as<Star>(step)->numberOfSides(), 9);
                                        QVERIFY(!step.contour());
                                    });
    QTest::newRow("star inner radius")
        << DrawingTool::star << false << typeNumber("innerRadiusBox", "20")
        << Expect([](DrawingSettings& s) { s.setStarInnerRadius(20); })
        << StepCheck([](const DrawStep& step) { QCOMPARE(as<Star>(step)->innerRadius(), 20); });
    QTest::newRow("a filled star's contour")
        << DrawingTool::star << true << typeNumber("outerRadiusBox", "80")
        << Expect([](DrawingSettings& s) { s.setStarOuterRadius(80); })
        << StepCheck([](const DrawStep& step) {
               QCOMPARE(as<Star>(step)->outerRadius(), 80);
               QVERIFY(step.contour());
               QCOMPARE(step.contour()->color(), kContourColor);
               // Here the body keeps the full outer radius and the contour is the smaller one, 80
               // - 9 = 71, the reverse of the ellipse, where the body shrinks.
               QCOMPARE(as<Star>(*step.contour())->outerRadius(), 80 - 9);
           });
    QTest::newRow("line length") << DrawingTool::line << false << typeNumber("lineLengthBox", "120")
                                 << Expect([](DrawingSettings& s) { s.setLineLength(120); })
                                 << StepCheck([](const DrawStep& step) {
                                        QCOMPARE(as<Line>(step)->length(), 120);
                                    });
    QTest::newRow("line angle in degrees")
        << DrawingTool::line << false << typeNumber("lineAngleBox", "-45")
        << Expect([](DrawingSettings& s) { s.setLineAngle(-45); })
        << StepCheck([](const DrawStep& step) {
               // The settings hold degrees but the step holds radians: -45 * pi / 180 = -pi / 4.
               // The conversion rounds, so the comparison allows for a small difference.
               QVERIFY(qFuzzyCompare(as<Line>(step)->angle(), -std::numbers::pi / 4));
           });
    QTest::newRow("text") << DrawingTool::text << false << pasteText("textEdit", "Hello bar")
                          << Expect([](DrawingSettings& s) { s.setText("Hello bar"); })
                          << StepCheck([](const DrawStep& step) {
                                 QCOMPARE(as<TextEntryStep>(step)->text(),
                                          QStringLiteral("Hello bar"));
                             });
    // Needs a Liberation Serif font on the machine, and one that is not the start value; otherwise
    // chooseItem returns false and the row fails at its input.
    QTest::newRow("font family")
        << DrawingTool::text << false << chooseItem("fontBox", "Liberation Serif")
        << Expect([](DrawingSettings& s) { s.updateTextFont("Liberation Serif"); })
        << StepCheck([](const DrawStep& step) {
               QCOMPARE(as<TextEntryStep>(step)->fontFamily(), QStringLiteral("Liberation Serif"));
           });
    QTest::newRow("font size") << DrawingTool::text << false << typeNumber("fontSizeBox", "24")
                               << Expect([](DrawingSettings& s) { s.updateTextSize(24); })
                               << StepCheck([](const DrawStep& step) {
                                      QCOMPARE(as<TextEntryStep>(step)->fontSize(), 24.0);
                                  });
    QTest::newRow("aligned left") << DrawingTool::text << false << click("alignLeftButton")
                                  << Expect([](DrawingSettings& s) {
                                         s.setTextAlign(TextAlign::left);
                                     })
                                  << StepCheck([](const DrawStep& step) {
                                         QCOMPARE(as<TextEntryStep>(step)->textAlign(),
                                                  TextAlign::left);
                                     });
    QTest::newRow("aligned right")
        << DrawingTool::text << false << click("alignRightButton")
        << Expect([](DrawingSettings& s) { s.setTextAlign(TextAlign::right); })
        << StepCheck([](const DrawStep& step) {
               QCOMPARE(as<TextEntryStep>(step)->textAlign(), TextAlign::right);
           });
    // The empty check means that only the stored settings are compared and no step is built for
    // the picture.
    QTest::newRow("picture width")
        << DrawingTool::graphic << false << typeNumber("imageWidthBox", "250")
        << Expect([](DrawingSettings& s) { s.setImageWidth(250); }) << StepCheck();
}

// One change by the person is one stored value and one notification, and nothing else moves.
void ToolSettingsBarTest::aControlChangesTheNextStep() {
    QFETCH(DrawingTool, tool);
    QFETCH(bool, filled);
    QFETCH(Input, input);
    QFETCH(Expect, expect);
    QFETCH(StepCheck, check);
    ShownBar b(tool, filled);
    DrawingSettings expected;
    // The same start values as the bar's, so after expect() the two descriptions differ only if
    // the bar wrote too little, too much or to the wrong field.
    setStartValues(expected, tool, filled);
    expect(expected);
    // Attached after ShownBar has sent its own notification, so the count starts at zero.
    QSignalSpy notified(&b.settings, &DrawingSettings::changed);

    QVERIFY(input(b.bar));

    // Exactly one even when an input sets two fields, as filling an ellipse does; a second would
    // mean that the bar answered its own update.
    QCOMPARE(notified.count(), 1);
    QCOMPARE(describe(b.settings), describe(expected));
    if (check) {
        // Drawn from the settings the bar has written, not from the expected ones, so it shows
        // that the change reaches the next step.
        const StepPtr step = step_factory::createStep(b.settings, QPointF(50, 50));
        QVERIFY(step);
        check(*step);
    }
}

// Several rows store values beyond what a box can show. The box then shows its nearest limit, but
// the stored value must not be replaced by it.
void ToolSettingsBarTest::showsWhatADialogStoredAndWritesNothingBack_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<Expect>("store");
    QTest::addColumn<BarCheck>("check");

    QTest::newRow("ellipse out of range")
        << DrawingTool::roundShape << Expect([](DrawingSettings& s) {
               s.setRadiusX(-5);
               s.setRadiusY(250000);
               s.setStrokeWidth(2.5);
               s.setPaintingStyle(PaintingStyle::fill);
               s.setSelectedColor(0x4000FF00);
               s.updateContourColor(0x80FF0000);
           })
        << BarCheck([](QWidget& bar) {
               // -5 is shown as the box's lowest value, 1, and 250000 below as its highest,
               // 100000.
               QCOMPARE(shownControl<QDoubleSpinBox>(bar, "radiusXBox")->value(), 1.0);
               QCOMPARE(shownControl<QDoubleSpinBox>(bar, "radiusYBox")->value(), 100000.0);
               QCOMPARE(shownControl<QDoubleSpinBox>(bar, "strokeWidthBox")->value(), 2.5);
               QVERIFY(shownControl<QCheckBox>(bar, "filledBox")->isChecked());
               QCOMPARE(shownControl<ColorSwatch>(bar, "colorSwatch")->color(), 0x4000FF00u);
               auto* contour = shownControl<ColorSwatch>(bar, "contourSwatch");
               QCOMPARE(contour->color(), 0x80FF0000u);
               // The swatch for the contour can be used because the row has made the ellipse
               // filled.
               QVERIFY(contour->isEnabled());
           });
    QTest::newRow("star spikes shared with the polygon")
        << DrawingTool::star << Expect([](DrawingSettings& s) {
               s.setNumberOfSides(0);
               s.setStarOuterRadius(12);
           })
        << BarCheck([](QWidget& bar) {
               // A count of 0 is below the box's range and is shown as 1.
               QCOMPARE(shownControl<QDoubleSpinBox>(bar, "sidesBox")->value(), 1.0);
               QCOMPARE(shownControl<QDoubleSpinBox>(bar, "outerRadiusBox")->value(), 12.0);
               // The bar starts unfilled in this test and the row doesn't change that, so the
               // contour swatch is there but disabled.
               QVERIFY(!shownControl<QCheckBox>(bar, "filledBox")->isChecked());
               QVERIFY(!shownControl(bar, "contourSwatch")->isEnabled());
           });
    QTest::newRow("text justified and too large")
        << DrawingTool::text << Expect([](DrawingSettings& s) {
               s.setText("From the dialog");
               s.updateTextFont("Liberation Serif");
               s.updateTextSize(2000);
               s.setTextAlign(TextAlign::justify);
           })
        << BarCheck([](QWidget& bar) {
               QCOMPARE(shownControl<QLineEdit>(bar, "textEdit")->text(),
                        QStringLiteral("From the dialog"));
               QCOMPARE(shownControl<QFontComboBox>(bar, "fontBox")->currentFont().family(),
                        QStringLiteral("Liberation Serif"));
               QCOMPARE(shownControl<QDoubleSpinBox>(bar, "fontSizeBox")->value(), 1000.0);
               // Justified text has no button of its own, so none of the three may look chosen;
               // the size above is shown as 1000 in place of 2000.
               for (const char* name : {"alignLeftButton", "alignCenterButton", "alignRightButton"})
                   QVERIFY(!shownControl<QAbstractButton>(bar, name)->isChecked());
           });
    QTest::newRow("text aligned right")
        << DrawingTool::text << Expect([](DrawingSettings& s) { s.setTextAlign(TextAlign::right); })
        << BarCheck([](QWidget& bar) {
               QVERIFY(shownControl<QAbstractButton>(bar, "alignRightButton")->isChecked());
               QVERIFY(!shownControl<QAbstractButton>(bar, "alignCenterButton")->isChecked());
           });
    QTest::newRow("picture") << DrawingTool::graphic << Expect([](DrawingSettings& s) {
        s.setImageWidth(0.5);
        s.setImageHeight(640);
    }) << BarCheck([](QWidget& bar) {
        // 0.5 is below the lowest width the box offers and is shown as 1.
        QCOMPARE(shownControl<QDoubleSpinBox>(bar, "imageWidthBox")->value(), 1.0);
        QCOMPARE(shownControl<QDoubleSpinBox>(bar, "imageHeightBox")->value(), 640.0);
    });
}

// As a dialog's OK does: plain setters, then one notification.
void ToolSettingsBarTest::showsWhatADialogStoredAndWritesNothingBack() {
    QFETCH(DrawingTool, tool);
    QFETCH(Expect, store);
    QFETCH(BarCheck, check);
    ShownBar b(tool);

    store(b.settings);
    // Recorded before the bar hears of the change. If showing a value made a box report it as
    // typed, the -5 of the first row would come back as 1, and the last comparison would fail.
    const QString stored = describe(b.settings);
    b.settings.notify();

    check(b.bar);
    QCOMPARE(describe(b.settings), stored);
}

void ToolSettingsBarTest::theSwatchesAndTheSettingsButtonAskForTheirDialogs() {
    ShownBar b(DrawingTool::polygon);
    QSignalSpy color(&b.bar, &ToolSettingsBar::colorDialogRequested);
    QSignalSpy contour(&b.bar, &ToolSettingsBar::contourDialogRequested);
    QSignalSpy tool(&b.bar, &ToolSettingsBar::toolDialogRequested);

    // Sent directly, because click() refuses a disabled button. The polygon starts unfilled, so
    // its contour swatch is disabled and must not ask for the dialog.
    QTest::mouseClick(b.control("contourSwatch"), Qt::LeftButton);
    QCOMPARE(contour.count(), 0);
    // Filling the polygon enables the swatch, so the same click now has to succeed; the order of
    // these two lines matters.
    QVERIFY(click("filledBox")(b.bar));
    QVERIFY(click("contourSwatch")(b.bar));
    QVERIFY(click("colorSwatch")(b.bar));
    QVERIFY(click("settingsButton")(b.bar));

    QCOMPARE(contour.count(), 1);
    QCOMPARE(color.count(), 1);
    QCOMPARE(tool.count(), 1);
    // control() returns a plain QWidget here, so the button's text is read as a property.
    QCOMPARE(b.control("settingsButton")->property("text").toString(), QStringLiteral("Settings…"));
    QCOMPARE(b.control("settingsButton")->toolTip(),
             QStringLiteral("Open the tool's settings dialog (double click the tool)"));
    // A second click takes the fill away again, and the swatch must become disabled with it.
    QVERIFY(click("filledBox")(b.bar));
    QVERIFY(!b.control("contourSwatch")->isEnabled());
}

// Each row ends with Return or Escape in some control. Return keeps what was typed and Escape
// drops it, but both must report that the person is done with the bar.
void ToolSettingsBarTest::returnOrEscapeHandsTheFocusBack_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<Input>("input");
    QTest::addColumn<Expect>("expect");

    QTest::newRow("a number confirmed with Return")
        << DrawingTool::polygon << typeNumber("sidesBox", "12", Qt::Key_Return)
        << Expect([](DrawingSettings& s) { s.setNumberOfSides(12); });
    QTest::newRow("a number dropped with Escape")
        << DrawingTool::polygon << typeNumber("sidesBox", "12", Qt::Key_Escape)
        << Expect([](DrawingSettings&) {});
    QTest::newRow("Return in the text") << DrawingTool::text << Input([](QWidget& bar) {
        auto* edit = shownControl<QLineEdit>(bar, "textEdit");
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, "ab");
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }) << Expect([](DrawingSettings& s) { s.setText("ab"); });
    QTest::newRow("Escape on the check box") << DrawingTool::star << Input([](QWidget& bar) {
        auto* box = shownControl<QCheckBox>(bar, "filledBox");
        // Focus is given as by the Tab key, since a click would toggle the box and so change the
        // settings.
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Escape);
        return true;
    }) << Expect([](DrawingSettings&) {});
}

// The page gives the canvas the focus when the bar is finished.
void ToolSettingsBarTest::returnOrEscapeHandsTheFocusBack() {
    QFETCH(DrawingTool, tool);
    QFETCH(Input, input);
    QFETCH(Expect, expect);
    ShownBar b(tool);
    DrawingSettings expected;
    setStartValues(expected, tool, false);
    expect(expected);
    QSignalSpy finished(&b.bar, &ToolSettingsBar::finished);

    QVERIFY(input(b.bar));

    // Must be sent once and not twice, though Return both ends the editing and hands the focus
    // back.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(describe(b.settings), describe(expected));
    // Null in the text row, which has no such box; the polygon and star rows go on.
    if (auto* sides = b.control<QDoubleSpinBox>("sidesBox")) {
        // After Escape the box must show the stored number again, not the dropped 12; after Return
        // both are 12.
        QCOMPARE(sides->text().toLongLong(), b.settings.numberOfSides());
        // Leaving a spin box also finishes its editing, so a number dropped with Escape could
        // still be stored at this point. The comparison after it rules that out.
        b.bar.setFocus();
        QCOMPARE(describe(b.settings), describe(expected));
    }
}

// Choosing another tool while a number is typed but not confirmed keeps it, as leaving the box
// does.
void ToolSettingsBarTest::aNumberTypedWhenTheToolChangesIsKept() {
    ShownBar b(DrawingTool::star);
    QAbstractSpinBox* spikes = focusSpinBox(b.bar, "sidesBox");
    QVERIFY(spikes);
    // No Return follows, so the 7 exists only as text in the box when the tool changes.
    QTest::keyClicks(spikes, "7");

    b.settings.setDrawingTool(DrawingTool::polygon);

    // The 7 was typed for the star but shows up for the polygon as well, because both use the same
    // field.
    QCOMPARE(b.settings.numberOfSides(), 7);
    QVERIFY(b.control("polygonWidthBox"));
    QCOMPARE(b.control<QDoubleSpinBox>("sidesBox")->value(), 7.0);
    // The star's own control is gone, which proves that the row has really changed to the
    // polygon's.
    QVERIFY(!b.control("innerRadiusBox"));
}

// Each expected string is the complete barState of the bar, so a control too many, such as a
// settings button, fails a row just as a missing one does.
void ToolSettingsBarTest::showsTheLookOfTheSelectedObject_data() {
    QTest::addColumn<ObjectFactory>("object");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("shown");

    QTest::newRow("an outline ellipse has no contour")
        << ObjectFactory(outlineEllipse) << kOnEllipse
        << "colorSwatch=ff0000ff strokeWidthBox=4 filledBox=off";
    QTest::newRow("a filled ellipse with its outline")
        << ObjectFactory(filledEllipse) << kInEllipse
        << "colorSwatch=ff00a000 strokeWidthBox=2 filledBox=on contourSwatch=ffff0000";
    QTest::newRow("a pen stroke") << ObjectFactory([] { return penStroke(); }) << kOnStroke
                                  << "colorSwatch=ff0000ff strokeWidthBox=3";
    QTest::newRow("a text") << ObjectFactory([] { return text(); }) << kOnText
                            << "colorSwatch=ff00a000 textEdit=Hi fontBox=Liberation Serif "
                               "fontSizeBox=20 alignLeftButton=off alignCenterButton=off "
                               "alignRightButton=on";
    // An object is on the canvas but the click misses it, so the bar must fall back to the hint.
    QTest::newRow("nothing selected") << ObjectFactory([] { return text(); }) << kOnNothing
                                      << "toolHint=Click an object to select it, drag to move it";
}

// Showing a look writes nothing: neither to the object nor to the settings of the next one.
void ToolSettingsBarTest::showsTheLookOfTheSelectedObject() {
    QFETCH(ObjectFactory, object);
    QFETCH(QPointF, at);
    QFETCH(QString, shown);
    SelectionBar c({object()});
    // Taken before the click, since the selection alone could already write an object's look into
    // the settings.
    const QString settings = describe(c.settings);

    c.select(at);

    QCOMPARE(barState(c.bar), shown);
    // Still only the object itself: showing its look has recorded no style step.
    QCOMPARE(c.steps().size(), 1);
    QCOMPARE(describe(c.settings), settings);
    // Ends the row that selects nothing; the hint has been compared already, and the tool tips
    // below are about a selection.
    if (c.area->selectedObjects().isEmpty())
        return;
    // The same controls serve settings and selection, so their tool tips have to change as well
    // and speak of what is selected.
    for (QWidget* control : c.bar.findChildren<QWidget*>()) {
        if (control->isVisible() && !control->toolTip().isEmpty())
            QVERIFY2(control->toolTip().contains("selected"), qPrintable(control->toolTip()));
    }
    c.select(kOnNothing);
    QCOMPARE(barState(c.bar), "toolHint=Click an object to select it, drag to move it");
}

// expect changes a copy of the look the object had before, so each field a row doesn't name has to
// stay. The Change alias must stand for the same type here and in the test, as QFETCH refuses a
// column of another type.
void ToolSettingsBarTest::aChangeToTheLookIsOneStepThatUndoTakesBack_data() {
    using Change = std::function<void(StepStyle&)>;
    QTest::addColumn<ObjectFactory>("object");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<Input>("input");
    QTest::addColumn<Change>("expect");

    QTest::newRow("the width of an outline")
        << ObjectFactory(outlineEllipse) << kOnEllipse << typeNumber("strokeWidthBox", "6")
        << Change([](StepStyle& s) { s.strokeWidth = 6; });
    QTest::newRow("filling an outline")
        << ObjectFactory(outlineEllipse) << kOnEllipse << click("filledBox")
        << Change([](StepStyle& s) { s.paintingStyle = PaintingStyle::fill; });
    // Only the painting style may differ afterwards; the contour is not part of the expected
    // change.
    QTest::newRow("an ellipse no longer filled keeps its outline")
        << ObjectFactory(filledEllipse) << kInEllipse << click("filledBox")
        << Change([](StepStyle& s) { s.paintingStyle = PaintingStyle::stroke; });
    QTest::newRow("the width of a pen stroke")
        << ObjectFactory([] { return penStroke(); }) << kOnStroke
        << typeNumber("strokeWidthBox", "7.5") << Change([](StepStyle& s) { s.strokeWidth = 7.5; });
    QTest::newRow("a text's font size")
        << ObjectFactory([] { return text(); }) << kOnText << typeNumber("fontSizeBox", "30")
        << Change([](StepStyle& s) { s.text->fontSize = 30; });
    // The Return after the paste confirms the text, and the whole edit has to count as one step.
    QTest::newRow("a text's text")
        << ObjectFactory([] { return text(); }) << kOnText << confirmText("textEdit", "Bye")
        << Change([](StepStyle& s) { s.text->text = "Bye"; });
    QTest::newRow("a text's font")
        << ObjectFactory([] { return text(); }) << kOnText
        << chooseItem("fontBox", "Liberation Mono")
        << Change([](StepStyle& s) { s.text->fontFamily = "Liberation Mono"; });
    QTest::newRow("a text's alignment")
        << ObjectFactory([] { return text(); }) << kOnText << click("alignLeftButton")
        << Change([](StepStyle& s) { s.text->textAlign = TextAlign::left; });
}

// The bar follows the undo at once, and the canvas shows what a fresh one paints.
void ToolSettingsBarTest::aChangeToTheLookIsOneStepThatUndoTakesBack() {
    using Change = std::function<void(StepStyle&)>;
    QFETCH(ObjectFactory, object);
    QFETCH(QPointF, at);
    QFETCH(Input, input);
    QFETCH(Change, expect);
    // The canvas changes this very object in place, so keeping the pointer lets the test read its
    // look after the change and after the undo.
    const StepPtr shape = object();
    SelectionBar c({shape});
    c.select(at);
    const StepStyle before = step_style::of(*shape);
    StepStyle expected = before;
    expect(expected);
    const QString shownBefore = barState(c.bar);
    const QString settings = describe(c.settings);

    QVERIFY(input(c.bar));

    QVERIFY(step_style::of(*shape) == expected);
    // The object and one style step. Two style steps would mean that a single input was recorded
    // twice.
    QCOMPARE(c.steps().size(), 2);
    QVERIFY(std::dynamic_pointer_cast<StyleStep>(c.steps().last()));
    // With a selection the bar must write to the object alone, never to the settings for the next
    // one.
    QCOMPARE(describe(c.settings), settings);
    QVERIFY(barState(c.bar) != shownBefore);
    // A restyled object stays selected, so the person can go on changing it.
    QCOMPARE(c.area->selectedObjects(), StepList{shape});
    // Compares what the canvas shows with a rendering made from scratch, which catches parts of
    // the old look that were not repainted.
    QCOMPARE(c.shown(), c.freshRender(at));

    c.layers.undoDrawStep();
    QVERIFY(step_style::of(*shape) == before);
    // Undo both restores the object's look and removes the style step, so only the object is left.
    QCOMPARE(c.steps(), StepList{shape});
    // No click comes between the undo and this line: the bar has to notice the undo by itself.
    QCOMPARE(barState(c.bar), shownBefore);
    QCOMPARE(c.shown(), c.freshRender(at));
}

// The test types 12 and presses the Up key twice, so a confirmed number is 12 + 1 + 1 = 14, while
// Escape leaves the stroke at the 3 it started with.
void ToolSettingsBarTest::aNumberChangesTheLookOnlyOnceConfirmed_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<double>("width");
    QTest::newRow("Return") << Qt::Key_Return << 14.0;
    QTest::newRow("Tab") << Qt::Key_Tab << 14.0;
    QTest::newRow("Escape") << Qt::Key_Escape << 3.0;
}

// Neither digits nor arrows record a step each: the number confirmed is one.
void ToolSettingsBarTest::aNumberChangesTheLookOnlyOnceConfirmed() {
    QFETCH(Qt::Key, key);
    QFETCH(double, width);
    const StepPtr stroke = penStroke(3.0);
    SelectionBar c({stroke});
    c.select(kOnStroke);
    QAbstractSpinBox* box = focusSpinBox(c.bar, "strokeWidthBox");
    QVERIFY(box);

    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    // The object and the step count are checked while the number is still open: so far four keys
    // have gone in and nothing may have been recorded.
    QCOMPARE(stroke->strokeWidth(), 3.0);
    QCOMPARE(c.steps().size(), 1);
    QTest::keyClick(box, key);
    // Leaving the box finishes its editing once more. After Return that must not record a second
    // step, and after Escape it must not bring the dropped number back.
    c.area->setFocus();

    QCOMPARE(stroke->strokeWidth(), width);
    // One step when the width is still 3, since only the stroke is there; otherwise the stroke and
    // a single style step.
    QCOMPARE(c.steps().size(), width == 3.0 ? 1 : 2);
    QCOMPARE(c.bar.findChild<QDoubleSpinBox*>("strokeWidthBox")->value(), width);
}

// Both objects measure 2500, more than their box can show, so the box stands at its limit of 1000
// although nobody typed that.
void ToolSettingsBarTest::aValueShownWithinTheBoxIsNotWrittenBack_data() {
    QTest::addColumn<ObjectFactory>("object");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("shown");

    QTest::newRow("a stroke wider than the box goes")
        << ObjectFactory([] { return penStroke(2500); }) << kOnStroke << "strokeWidthBox" << 1000.0;
    QTest::newRow("a text larger than the box goes")
        << ObjectFactory([] { return text(2500); }) << kOnText << "fontSizeBox" << 1000.0;
}

void ToolSettingsBarTest::aValueShownWithinTheBoxIsNotWrittenBack() {
    QFETCH(ObjectFactory, object);
    QFETCH(QPointF, at);
    QFETCH(QString, box);
    QFETCH(double, shown);
    const StepPtr shape = object();
    SelectionBar c({shape});
    c.select(at);
    // Makes sure that the click has hit the object; otherwise the checks below would pass without
    // testing anything.
    QCOMPARE(c.area->selectedObjects(), StepList{shape});
    const StepStyle before = step_style::of(*shape);
    QAbstractSpinBox* spin = focusSpinBox(c.bar, box);
    QVERIFY(spin);
    QCOMPARE(qobject_cast<QDoubleSpinBox*>(spin)->value(), shown);

    // Confirms the box without editing it, then leaves it. Either could be taken for a new value
    // of 1000 and would shrink the object from 2500.
    QTest::keyClick(spin, Qt::Key_Return);
    c.area->setFocus();

    QVERIFY(step_style::of(*shape) == before);
    QCOMPARE(c.steps(), StepList{shape});
}

// The two rows differ in what happens to the box. For the star the bar changes its row of
// controls, while a second pen stroke has the same controls, so the box with the typed 9 could
// pass the number on to it.
void ToolSettingsBarTest::aNumberTypedForOneObjectNeverLandsOnAnother_data() {
    QTest::addColumn<ObjectFactory>("other");
    QTest::addColumn<QPointF>("at");
    QTest::newRow("one with other controls") << ObjectFactory(outlineStar) << kOnStar;
    // Runs at y = 60, far enough from the first stroke at y = 120 for a click to pick it alone.
    QTest::newRow("one of the same kind")
        << ObjectFactory([] { return penStroke(5.0, 60); }) << QPointF(70, 60);
}

// The selection changes while a number is typed but not confirmed, without the box losing the
// keys first: the number is dropped.
void ToolSettingsBarTest::aNumberTypedForOneObjectNeverLandsOnAnother() {
    QFETCH(ObjectFactory, other);
    QFETCH(QPointF, at);
    const StepPtr stroke = penStroke(3.0);
    const StepPtr next = other();
    SelectionBar c({stroke, next});
    const StepStyle nextBefore = step_style::of(*next);
    c.select(kOnStroke);
    QAbstractSpinBox* box = focusSpinBox(c.bar, "strokeWidthBox");
    QVERIFY(box);
    QTest::keyClicks(box, "9");
    // The case only arises while the box still has the keyboard, so this is checked before the
    // selection moves.
    QVERIFY(box->hasFocus());

    c.selectKeepingTheFocus(at);
    QCOMPARE(c.area->selectedObjects(), StepList{next});
    // Events are handled both before and after the focus leaves the box, so an edit finished late
    // would still be noticed by the checks below.
    QApplication::processEvents();
    c.area->setFocus();
    QApplication::processEvents();

    // Neither object was restyled: the list holds the two strokes or shapes and no style step.
    QCOMPARE(c.steps(), (StepList{stroke, next}));
    QCOMPARE(stroke->strokeWidth(), 3.0);
    QVERIFY(step_style::of(*next) == nextBefore);
    // The box must show the new object's own width, 2 for the star and 5 for the second stroke,
    // and not the typed 9.
    QCOMPARE(c.bar.findChild<QDoubleSpinBox*>("strokeWidthBox")->value(), next->strokeWidth());
}

// The bar shows the look only while the selection tool is in hand; another tool's controls
// change that tool's settings, not the object still selected.
void ToolSettingsBarTest::anotherToolShowsItsSettingsAgain() {
    const StepPtr stroke = penStroke(3.0);
    SelectionBar c({stroke});
    c.select(kOnStroke);

    c.settings.setDrawingTool(DrawingTool::pen);
    // The stroke is still selected, but with the pen in hand the same box writes to the settings.
    QVERIFY(typeNumber("strokeWidthBox", "8")(c.bar));

    QCOMPARE(c.settings.strokeWidth(), 8.0);
    QCOMPARE(stroke->strokeWidth(), 3.0);
    QCOMPARE(c.steps().size(), 1);
    QVERIFY(c.bar.findChild<QWidget*>("settingsButton")->isVisible());
    c.settings.setDrawingTool(DrawingTool::objectSelection);
    // Back with the selection tool, the bar shows the stroke again with its own 3 and not the 8
    // just set for the pen.
    QCOMPARE(barState(c.bar), "colorSwatch=ff0000ff strokeWidthBox=3");
}

// The bar shows the first object's look and how many are selected; a change reaches each of them
// and keeps what else differs between them.
void ToolSettingsBarTest::severalSelectedChangeTogetherAsOneStep() {
    // The two differ in colour and width, so a change that copied the whole look of the first to
    // the second would show.
    const StepPtr thin =
        testing::makeRoundShape({50, 50}, 20, 20, 0xFF000000, PaintingStyle::stroke, 2);
    const StepPtr wide =
        testing::makeRoundShape({120, 50}, 20, 20, 0xFFFF0000, PaintingStyle::stroke, 8);
    SelectionBar c({thin, wide});
    // Selects both directly; the first in the list is the one whose look the bar shows.
    c.area->selectObjects({thin, wide});
    // With several objects selected the hint label is used for their number.
    QCOMPARE(c.bar.findChild<QLabel*>("toolHint")->text(), QStringLiteral("2 objects"));
    QCOMPARE(c.bar.findChild<QDoubleSpinBox*>("strokeWidthBox")->value(), 2.0);
    QCheckBox* filled = c.bar.findChild<QCheckBox*>("filledBox");
    QVERIFY(filled);

    // Both are outlines, so this one click has to fill both.
    filled->click();

    QCOMPARE(thin->paintingStyle(), PaintingStyle::fill);
    QCOMPARE(wide->paintingStyle(), PaintingStyle::fill);
    // Black and red must survive: only the painting style is passed on to both objects.
    QCOMPARE(thin->color(), 0xFF000000u);
    QCOMPARE(wide->color(), 0xFFFF0000u);
    QCOMPARE(c.shown(), c.freshRender(StepList{thin, wide}));
    // One undo takes back the change to both objects, and the comparison of the list below shows
    // that no style step is left over.
    c.layers.undoDrawStep();
    QCOMPARE(thin->paintingStyle(), PaintingStyle::stroke);
    QCOMPARE(wide->paintingStyle(), PaintingStyle::stroke);
    QCOMPARE(c.steps(), (StepList{thin, wide}));
}

QTEST_MAIN(ToolSettingsBarTest)
#include "test_tool_settings_bar.moc"
