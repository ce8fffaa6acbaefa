/*
 * Drives the preference dialogs of the line, pen, eraser, polygon, star and round shape tools and
 * checks what they show and what they write to DrawingSettings. Most tests are tables: a row
 * carries a factory for the dialog, an action that prepares the settings and the input to perform,
 * so one body serves every dialog. The settings have to be prepared before the dialog is built,
 * because it takes its opening state from them. Expected settings come from calling the setters on
 * a second DrawingSettings, and testing::describe() turns both into comparable text. The last two
 * tests cover the contour dialog that opens over a shape dialog.
 */
#include "dialog/color_picker_control.h"
#include "dialog/contour_settings_dialog.h"
#include "dialog/dialog_frame.h"
#include "dialog/eraser_pref_dialog.h"
#include "dialog/line_pref_dialog.h"
#include "dialog/pen_pref_dialog.h"
#include "dialog/polygon_pref_dialog.h"
#include "dialog/round_shape_pref_dialog.h"
#include "dialog/star_pref_dialog.h"
#include "settings/drawing_settings.h"
#include "support/dialogs.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <tuple>

using testing::DialogFactory;
using testing::factory;
using testing::FramedDialog;

// What the user does in an open dialog; false when a control was missing or hidden.
using Input = std::function<bool(const FramedDialog&)>;
using SettingsAction = std::function<void(DrawingSettings&)>;
using SettingsRead = std::function<double(const DrawingSettings&)>;

namespace {

// Captures both strings by value, because the returned step sits in the data table and runs long
// after this call has ended.
Input enter(const QString& field, const QString& text) {
    return [=](const FramedDialog& d) { return d.enter(field, text); };
}

Input toggle(const QString& control) {
    return [=](const FramedDialog& d) { return d.click(control); };
}

// Copies the steps into a QList, since the array behind an initializer_list is gone once the
// calling expression ends. The steps run in order and stop at the first one that fails. An empty
// list counts as success, which is what the "unchanged" rows rely on.
Input inputs(std::initializer_list<Input> steps) {
    return [list = QList<Input>(steps)](const FramedDialog& d) {
        return std::all_of(list.begin(), list.end(), [&d](const Input& step) { return step(d); });
    };
}

// Leaves the settings as they are. As "before" it keeps the values of setUnusualValues(), among
// them the fill style; as "expect" it says that nothing may change.
const SettingsAction asIs = [](DrawingSettings&) {};

// Switches from the fill style of setUnusualValues() to an outline, so the shape dialogs open with
// their filled switch off.
const SettingsAction stroked = [](DrawingSettings& s) {
    s.setPaintingStyle(PaintingStyle::stroke);
};

} // namespace

class TestShapePrefDialogs : public QObject {
    Q_OBJECT

private slots:
    void opensAtTheValuesInUse_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<SettingsAction>("before");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");

        // Equal radii make the round shape dialog open as a circle, with one radius field instead
        // of two. The unusual values 3.0 and 4.0 would open it as an ellipse.
        const SettingsAction circleInUse = [](DrawingSettings& s) {
            s.setRadiusX(6.5);
            s.setRadiusY(6.5);
        };
        // Whole-number settings such as length, sides and spikes are shown without a decimal
        // point; widths, angles and the round shape's radii carry one, as in "7.0".
        QTest::newRow("line length") << factory<LinePrefDialog>() << asIs << "lengthField"
                                     << "10";
        QTest::newRow("line degree") << factory<LinePrefDialog>() << asIs << "degreeField"
                                     << "180.0";
        QTest::newRow("line stroke") << factory<LinePrefDialog>() << asIs << "strokeWidthField"
                                     << "7.0";
        QTest::newRow("pen stroke") << factory<PenPrefDialog>() << asIs << "strokeWidthField"
                                    << "7.0";
        QTest::newRow("eraser width") << factory<EraserPrefDialog>() << asIs << "eraserWidthField"
                                      << "13.0";
        QTest::newRow("polygon sides") << factory<PolygonPrefDialog>() << asIs << "sidesField"
                                       << "11";
        QTest::newRow("polygon width") << factory<PolygonPrefDialog>() << asIs << "widthField"
                                       << "7";
        QTest::newRow("polygon height") << factory<PolygonPrefDialog>() << asIs << "heightField"
                                        << "8";
        // The shape dialogs show this field while the shape is filled, so the row depends on asIs
        // leaving the fill style in place.
        QTest::newRow("polygon stroke")
            << factory<PolygonPrefDialog>() << asIs << "strokeWidthField"
            << "7.0";
        QTest::newRow("star spikes") << factory<StarPrefDialog>() << asIs << "spikesField"
                                     << "11";
        QTest::newRow("star inner") << factory<StarPrefDialog>() << asIs << "innerRadiusField"
                                    << "2";
        QTest::newRow("star outer") << factory<StarPrefDialog>() << asIs << "outerRadiusField"
                                    << "3";
        QTest::newRow("star stroke") << factory<StarPrefDialog>() << asIs << "strokeWidthField"
                                     << "7.0";
        QTest::newRow("round stroke")
            << factory<RoundShapePrefDialog>() << asIs << "strokeWidthField"
            << "7.0";
        QTest::newRow("round radiusX") << factory<RoundShapePrefDialog>() << asIs << "radiusXField"
                                       << "3.0";
        QTest::newRow("round radiusY") << factory<RoundShapePrefDialog>() << asIs << "radiusYField"
                                       << "4.0";
        QTest::newRow("round radius")
            << factory<RoundShapePrefDialog>() << circleInUse << "radiusField"
            << "6.5";
    }

    void opensAtTheValuesInUse() {
        QFETCH(DialogFactory, make);
        QFETCH(SettingsAction, before);
        QFETCH(QString, field);
        QFETCH(QString, text);
        DrawingSettings settings;
        // The order matters: the unusual values come first, the row's action then overrides some
        // of them, and the dialog reads the result when it is built.
        testing::setUnusualValues(settings);
        before(settings);

        const FramedDialog dialog(make, settings);

        auto* edit = dialog.find<QLineEdit>(field);
        QVERIFY(edit != nullptr);
        // A field may exist and still be hidden by a switch, so finding it is not enough.
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), text);
        // Takes the first word of the row's name: "line length" gives "line_pref_dialog". Rows for
        // the same dialog therefore share one picture name.
        dialog.screenshot(QString(QTest::currentDataTag()).section(' ', 0, 0) + "_pref_dialog");
    }

    void confirmStoresAndNotifiesOnce_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<SettingsAction>("before");
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<SettingsAction>("expect");

        const auto selects = [](DrawingTool tool) {
            // Captures the tool by value, as the action outlives this call. Confirming an
            // unchanged dialog is expected to select its tool and alter nothing else.
            return SettingsAction([tool](DrawingSettings& s) { s.setSelectedTool(tool); });
        };
        // A filled shape's one stroke width is its contour's width too.
        const auto selectsFilled = [](DrawingTool tool) {
            // The contour width is read from the stroke width at the time the action runs. With
            // the unusual values that is 7.0, so confirming a filled shape moves the contour width
            // to 7.0 even when nothing was typed.
            return SettingsAction([tool](DrawingSettings& s) {
                s.setContourWidth(s.strokeWidth());
                s.setSelectedTool(tool);
            });
        };
        // Also sets the outline style, unlike the actions of the same name in the other tables.
        // The filled switch therefore starts off, and confirming leaves the contour width alone.
        const SettingsAction circleInUse = [](DrawingSettings& s) {
            s.setPaintingStyle(PaintingStyle::stroke);
            s.setRadiusX(6.0);
            s.setRadiusY(6.0);
        };

        QTest::newRow("line unchanged") << factory<LinePrefDialog>() << asIs << inputs({})
                                        << "okButton" << selects(DrawingTool::line);
        QTest::newRow("pen unchanged") << factory<PenPrefDialog>() << asIs << inputs({})
                                       << "okButton" << selects(DrawingTool::pen);
        QTest::newRow("eraser unchanged") << factory<EraserPrefDialog>() << asIs << inputs({})
                                          << "okButton" << selects(DrawingTool::eraser);
        // Outline and filled rows differ in what confirming writes: an outline leaves the contour
        // width as it was, a filled shape overwrites it.
        QTest::newRow("polygon outline unchanged")
            << factory<PolygonPrefDialog>() << stroked << inputs({}) << "okButton"
            << selects(DrawingTool::polygon);
        QTest::newRow("polygon filled unchanged")
            << factory<PolygonPrefDialog>() << asIs << inputs({}) << "okButton"
            << selectsFilled(DrawingTool::polygon);
        QTest::newRow("star outline unchanged")
            << factory<StarPrefDialog>() << stroked << inputs({}) << "okButton"
            << selects(DrawingTool::star);
        QTest::newRow("star filled unchanged") << factory<StarPrefDialog>() << asIs << inputs({})
                                               << "okButton" << selectsFilled(DrawingTool::star);
        QTest::newRow("ellipse unchanged")
            << factory<RoundShapePrefDialog>() << stroked << inputs({}) << "okButton"
            << selects(DrawingTool::roundShape);
        QTest::newRow("circle unchanged")
            << factory<RoundShapePrefDialog>() << circleInUse << inputs({}) << "okButton"
            << selects(DrawingTool::roundShape);
        QTest::newRow("filled ellipse unchanged")
            << factory<RoundShapePrefDialog>() << asIs << inputs({}) << "okButton"
            << selectsFilled(DrawingTool::roundShape);

        QTest::newRow("line degree in degrees")
            << factory<LinePrefDialog>() << asIs
            << inputs({enter("degreeField", "90"), enter("lengthField", "250"),
                       enter("strokeWidthField", "2.5")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   s.setLineLength(250);
                   // The angle is stored in degrees exactly as typed, without a conversion to
                   // radians.
                   s.setLineAngle(90.0);
                   s.setStrokeWidth(2.5);
                   s.setSelectedTool(DrawingTool::line);
               });
        QTest::newRow("line takes negative and zero")
            << factory<LinePrefDialog>() << asIs
            << inputs({enter("lengthField", "-7"), enter("strokeWidthField", "0")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   // The line dialog sets no lower limit: a negative length and a zero width are
                   // stored as entered.
                   s.setLineLength(-7);
                   s.setStrokeWidth(0.0);
                   s.setSelectedTool(DrawingTool::line);
               });
        QTest::newRow("pen") << factory<PenPrefDialog>() << asIs
                             << inputs({enter("strokeWidthField", "3.5")}) << "okButton"
                             << SettingsAction([](DrawingSettings& s) {
                                    s.setStrokeWidth(3.5);
                                    s.setSelectedTool(DrawingTool::pen);
                                });
        QTest::newRow("eraser keeps the pen's width")
            << factory<EraserPrefDialog>() << asIs << inputs({enter("eraserWidthField", "24")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   // The stroke width is missing here on purpose: the eraser has a width of its
                   // own, and the pen's 7.0 must survive.
                   s.setEraserWidth(24.0);
                   s.setSelectedTool(DrawingTool::eraser);
               });
        QTest::newRow("polygon outline keeps contour width")
            << factory<PolygonPrefDialog>() << stroked
            << inputs({enter("sidesField", "6"), enter("widthField", "80"),
                       enter("heightField", "40")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   // Neither width is listed, so both must keep their old values: the outline
                   // dialog hides the width field and does not touch the contour.
                   s.setNumberOfSides(6);
                   s.setPolygonWidth(80);
                   s.setPolygonHeight(40);
                   s.setSelectedTool(DrawingTool::polygon);
               });
        QTest::newRow("polygon filled")
            << factory<PolygonPrefDialog>() << stroked
            << inputs({toggle("filledSwitch"), enter("strokeWidthField", "3")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   s.setPaintingStyle(PaintingStyle::fill);
                   // One typed number ends up in two settings, because a filled shape uses the
                   // same width for its contour and its stroke.
                   s.setContourWidth(3.0);
                   s.setStrokeWidth(3.0);
                   s.setSelectedTool(DrawingTool::polygon);
               });
        QTest::newRow("polygon outline with width typed while filled")
            << factory<PolygonPrefDialog>() << stroked
            << inputs(
                   {toggle("filledSwitch"), enter("strokeWidthField", "3"), toggle("filledSwitch")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   // The 3 was typed while the switch was on and is still stored as stroke width
                   // after switching back. The contour width is not, since the shape ends as an
                   // outline.
                   s.setStrokeWidth(3.0);
                   s.setSelectedTool(DrawingTool::polygon);
               });
        QTest::newRow("polygon filled in use switched off")
            << factory<PolygonPrefDialog>() << asIs << inputs({toggle("filledSwitch")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   // Only the style and the tool change: the stroke width keeps its 7.0, and the
                   // contour width is not overwritten, as the shape is no longer filled when
                   // confirmed.
                   s.setPaintingStyle(PaintingStyle::stroke);
                   s.setSelectedTool(DrawingTool::polygon);
               });
        QTest::newRow("star outline keeps stroke width")
            << factory<StarPrefDialog>() << stroked
            << inputs({enter("spikesField", "7"), enter("innerRadiusField", "10"),
                       enter("outerRadiusField", "40"), toggle("filledSwitch"),
                       enter("strokeWidthField", "3"), toggle("filledSwitch")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   // Differs from the polygon: a width typed while filled is dropped once the star
                   // is switched back to an outline, so the stroke width stays at 7.0 and is not
                   // listed. Code shared between the two dialogs has to keep this difference.
                   s.setStarInnerRadius(10);
                   s.setStarOuterRadius(40);
                   s.setNumberOfSides(7);
                   s.setSelectedTool(DrawingTool::star);
               });
        QTest::newRow("star filled")
            << factory<StarPrefDialog>() << stroked
            << inputs({toggle("filledSwitch"), enter("strokeWidthField", "4")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   // While the star stays filled, its typed width does count, and as with the
                   // polygon it goes into both widths.
                   s.setPaintingStyle(PaintingStyle::fill);
                   s.setContourWidth(4.0);
                   s.setStrokeWidth(4.0);
                   s.setSelectedTool(DrawingTool::star);
               });
        QTest::newRow("circle from an ellipse in use")
            << factory<RoundShapePrefDialog>() << stroked
            << inputs({toggle("circleSwitch"), enter("radiusField", "40")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   // The single radius of a circle is stored as both radii; there is no separate
                   // setting for it.
                   s.setRadiusX(40.0);
                   s.setRadiusY(40.0);
                   s.setSelectedTool(DrawingTool::roundShape);
               });
        QTest::newRow("circle in use takes its radius from the first radius")
            << factory<RoundShapePrefDialog>() << stroked << inputs({toggle("circleSwitch")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   // The radii in use are 3.0 and 4.0. Switching to a circle without typing takes
                   // the first, so the second changes from 4.0 to 3.0 and the first needs no
                   // setter.
                   s.setRadiusY(3.0);
                   s.setSelectedTool(DrawingTool::roundShape);
               });
        QTest::newRow("ellipse from a circle in use")
            << factory<RoundShapePrefDialog>() << circleInUse
            << inputs({enter("radiusField", "40"), toggle("circleSwitch"),
                       enter("radiusXField", "50"), enter("radiusYField", "15")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   // The 40 typed for the circle leaves no trace: after the switch to an ellipse
                   // the two fields 50 and 15 decide.
                   s.setRadiusX(50.0);
                   s.setRadiusY(15.0);
                   s.setSelectedTool(DrawingTool::roundShape);
               });
        QTest::newRow("filled circle")
            << factory<RoundShapePrefDialog>() << circleInUse
            << inputs({toggle("filledSwitch"), enter("strokeWidthField", "2")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   // Both radii stay at 6.0, so filling the shape does not disturb the circle.
                   s.setPaintingStyle(PaintingStyle::fill);
                   s.setContourWidth(2.0);
                   s.setStrokeWidth(2.0);
                   s.setSelectedTool(DrawingTool::roundShape);
               });

        // Every row changes something before it cancels, so there is an edit to discard. The round
        // shape row has to flip the circle switch first, because the radius field is hidden while
        // the dialog shows an ellipse.
        const std::tuple<const char*, DialogFactory, Input> cancelled[] = {
            {"line", factory<LinePrefDialog>(), enter("lengthField", "9")},
            {"pen", factory<PenPrefDialog>(), enter("strokeWidthField", "9")},
            {"eraser", factory<EraserPrefDialog>(), enter("eraserWidthField", "9")},
            {"polygon", factory<PolygonPrefDialog>(),
             inputs({enter("sidesField", "9"), toggle("filledSwitch")})},
            {"star", factory<StarPrefDialog>(),
             inputs({enter("spikesField", "9"), toggle("filledSwitch")})},
            {"round shape", factory<RoundShapePrefDialog>(),
             inputs({toggle("circleSwitch"), enter("radiusField", "9")})},
        };
        for (const auto& [name, make, input] : cancelled) {
            // The last asIs is the expectation: after cancelling, the settings must match the
            // prepared ones, including the selected tool.
            QTest::addRow("%s cancelled", name) << make << asIs << input << "cancelButton" << asIs;
        }
    }

    // The settings' listeners, such as the tool bar, hear of a confirmed dialog once, when
    // every value it stores is in place; a cancelled dialog stores nothing and says nothing.
    void confirmStoresAndNotifiesOnce() {
        QFETCH(DialogFactory, make);
        QFETCH(SettingsAction, before);
        QFETCH(Input, input);
        QFETCH(QString, confirm);
        QFETCH(SettingsAction, expect);
        DrawingSettings settings;
        testing::setUnusualValues(settings);
        before(settings);
        // A second object goes through the same preparation and then gets the row's expected
        // changes by setter. A setting that the dialog alters unasked therefore shows up as a
        // difference, though no row names it.
        DrawingSettings expected;
        testing::setUnusualValues(expected);
        before(expected);
        expect(expected);
        const FramedDialog dialog(make, settings);
        QVERIFY(input(dialog));
        QStringList heard;
        // Connected after the inputs, so heard collects what the closing click sends. Each entry
        // describes the settings at the moment of the signal: a dialog that stored a value and
        // notified before storing the next would leave an unfinished description here.
        connect(&settings, &Observable::changed, this,
                [&] { heard << testing::describe(settings); });

        QVERIFY(dialog.click(confirm));

        QCOMPARE(testing::describe(settings), testing::describe(expected));
        const bool confirmed = confirm != "cancelButton";
        // Comparing the whole list checks two things at once: the number of notifications, one or
        // none, and that the settings were complete when it was sent.
        QCOMPARE(heard, confirmed ? QStringList{testing::describe(expected)} : QStringList{});
        QVERIFY(!dialog.isOpen());
    }

    // An entry that does not parse falls back to the tool's fixed value where the dialog has
    // one, never to the value in use the field opened at; elsewhere it keeps the last number.
    void entryThatDoesNotParse_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<SettingsRead>("read");
        QTest::addColumn<double>("expected");

        // The readers return double for whole-number settings too, so a single column of expected
        // values serves all rows.
        const SettingsRead lineLength = [](const DrawingSettings& s) { return s.lineLength(); };
        const SettingsRead lineAngle = [](const DrawingSettings& s) { return s.lineAngle(); };
        const SettingsRead strokeWidth = [](const DrawingSettings& s) { return s.strokeWidth(); };
        const SettingsRead eraserWidth = [](const DrawingSettings& s) { return s.eraserWidth(); };
        const SettingsRead sides = [](const DrawingSettings& s) { return s.numberOfSides(); };
        const SettingsRead radiusX = [](const DrawingSettings& s) { return s.radiusX(); };

        // The 7 parsed and was then replaced by letters. The result is neither that 7 nor the 10
        // in use but the tool's fixed length.
        QTest::newRow("line length letters give 100")
            << factory<LinePrefDialog>() << "lengthField" << QStringList{"7", "abc"} << lineLength
            << 100.0;
        QTest::newRow("line length cleared gives 100")
            << factory<LinePrefDialog>() << "lengthField" << QStringList{""} << lineLength << 100.0;
        // The length is a whole number, so "7.5" does not parse; it is not rounded or cut to 7.
        QTest::newRow("line length decimal gives 100")
            << factory<LinePrefDialog>() << "lengthField" << QStringList{"7", "7.5"} << lineLength
            << 100.0;
        QTest::newRow("line degree letters give 0.0") << factory<LinePrefDialog>() << "degreeField"
                                                      << QStringList{"45", "x"} << lineAngle << 0.0;
        QTest::newRow("line stroke cleared gives 5.0")
            << factory<LinePrefDialog>() << "strokeWidthField" << QStringList{""} << strokeWidth
            << 5.0;
        QTest::newRow("pen stroke cleared gives 5.0")
            << factory<PenPrefDialog>() << "strokeWidthField" << QStringList{"2", ""} << strokeWidth
            << 5.0;
        // Exponent notation is a valid width: 1e1 is stored as 10.
        QTest::newRow("pen stroke in exponent form")
            << factory<PenPrefDialog>() << "strokeWidthField" << QStringList{"1e1"} << strokeWidth
            << 10.0;
        QTest::newRow("eraser width cleared gives 10.0")
            << factory<EraserPrefDialog>() << "eraserWidthField" << QStringList{""} << eraserWidth
            << 10.0;
        // The polygon has no fixed value to fall back on, so with no valid entry at all the 11 it
        // opened with remains.
        QTest::newRow("polygon sides 12.5 keeps the sides in use")
            << factory<PolygonPrefDialog>() << "sidesField" << QStringList{"12.5"} << sides << 11.0;
        // enter() hands over the text in one go, so "12.5" is never seen as "12" and the earlier 7
        // stays. Typed key by key the same text gives 12, see typingParsesAtEveryKey().
        QTest::newRow("polygon sides 12.5 keeps the last whole number")
            << factory<PolygonPrefDialog>() << "sidesField" << QStringList{"7", "12.5"} << sides
            << 7.0;
        QTest::newRow("polygon width cleared keeps the last")
            << factory<PolygonPrefDialog>() << "widthField" << QStringList{"80", ""}
            << SettingsRead([](const DrawingSettings& s) { return s.polygonWidth(); }) << 80.0;
        // Spikes share the numberOfSides setting with the polygon, but the star dialog falls back
        // to a fixed 5 where the polygon dialog keeps the last number.
        QTest::newRow("star spikes letters give 5") << factory<StarPrefDialog>() << "spikesField"
                                                    << QStringList{"8", "many"} << sides << 5.0;
        QTest::newRow("star spikes cleared gives 5")
            << factory<StarPrefDialog>() << "spikesField" << QStringList{""} << sides << 5.0;
        // Within the one star dialog the rules differ by field: the spikes fall back to 5, the
        // radii keep the last valid number.
        QTest::newRow("star inner radius cleared keeps the last")
            << factory<StarPrefDialog>() << "innerRadiusField" << QStringList{"12", ""}
            << SettingsRead([](const DrawingSettings& s) { return s.starInnerRadius(); }) << 12.0;
        QTest::newRow("round radiusX letters keep the last")
            << factory<RoundShapePrefDialog>() << "radiusXField" << QStringList{"40", "r"}
            << radiusX << 40.0;

        // No number that is not finite reaches the settings, whatever its spelling.
        for (const char* text : {"nan", "NaN", "inf", "-inf", "1e999"}) {
            // "1e999" looks like an ordinary number but is too large for a double. All five
            // spellings must leave the radius at the 3.0 it opened with.
            QTest::addRow("round radiusX %s keeps the radius in use", text)
                << factory<RoundShapePrefDialog>() << "radiusXField" << QStringList{text} << radiusX
                << 3.0;
        }
        // A value that is not finite is treated like letters: the 40 typed before it stays.
        QTest::newRow("round radiusX nan keeps the last")
            << factory<RoundShapePrefDialog>() << "radiusXField" << QStringList{"40", "nan"}
            << radiusX << 40.0;
        // Where the field has a fixed value, an entry that is not finite leads to it, here 0.0 and
        // not the 45 typed before.
        QTest::newRow("line degree inf gives 0.0") << factory<LinePrefDialog>() << "degreeField"
                                                   << QStringList{"45", "inf"} << lineAngle << 0.0;
        QTest::newRow("pen stroke nan gives 5.0") << factory<PenPrefDialog>() << "strokeWidthField"
                                                  << QStringList{"nan"} << strokeWidth << 5.0;
    }

    void entryThatDoesNotParse() {
        QFETCH(DialogFactory, make);
        QFETCH(QString, field);
        QFETCH(QStringList, entries);
        QFETCH(SettingsRead, read);
        QFETCH(double, expected);
        DrawingSettings settings;
        testing::setUnusualValues(settings);
        const FramedDialog dialog(make, settings);

        // Each entry replaces the one before it, and the dialog sees them all in order; this is
        // how a row sets up a "last number" ahead of the bad entry.
        for (const QString& entry : entries)
            QVERIFY(dialog.enter(field, entry));
        QVERIFY(dialog.click("okButton"));

        QCOMPARE(read(settings), expected);
    }

    // Every key press parses the whole text, so a decimal point typed after "12" leaves 12.
    void typingParsesAtEveryKey() {
        DrawingSettings settings;
        const FramedDialog dialog(factory<PolygonPrefDialog>(), settings);
        auto* sides = dialog.find<QLineEdit>("sidesField");
        // Selects the opening text, so that the first key replaces it instead of adding to it.
        QTest::keyClick(sides, Qt::Key_A, Qt::ControlModifier);

        // The field passes through "1", "12", "12." and "12.5". The last two are not whole
        // numbers, so the 12 read at the second key is what remains.
        QTest::keyClicks(sides, "12.5");
        QVERIFY(dialog.click("okButton"));

        QCOMPARE(settings.numberOfSides(), 12);
    }

    // A switch opens at the state the settings hold, and flips the controls that depend on it.
    void switchShowsAndHidesItsControls_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<SettingsAction>("before");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("startsOn");
        QTest::addColumn<QStringList>("shownWhileOn");
        QTest::addColumn<QStringList>("shownWhileOff");

        // The filled switch hides these two when it is off and shows nothing in their place, hence
        // the empty lists in its rows. The circle switch instead swaps one radius field for two.
        const QStringList contour{"strokeWidthField", "contourButton"};
        const QStringList circle{"radiusField"};
        const QStringList ellipse{"radiusXField", "radiusYField"};
        // The circle switch has no setting behind it in these tests: its opening state follows
        // from whether the two radii are equal, here 5.0 and 5.0.
        const SettingsAction circleInUse = [](DrawingSettings& s) {
            s.setRadiusX(5.0);
            s.setRadiusY(5.0);
        };
        QTest::newRow("polygon filled") << factory<PolygonPrefDialog>() << asIs << "filledSwitch"
                                        << true << contour << QStringList{};
        QTest::newRow("polygon outline") << factory<PolygonPrefDialog>() << stroked
                                         << "filledSwitch" << false << contour << QStringList{};
        QTest::newRow("star filled") << factory<StarPrefDialog>() << asIs << "filledSwitch" << true
                                     << contour << QStringList{};
        QTest::newRow("star outline") << factory<StarPrefDialog>() << stroked << "filledSwitch"
                                      << false << contour << QStringList{};
        QTest::newRow("round shape filled") << factory<RoundShapePrefDialog>() << asIs
                                            << "filledSwitch" << true << contour << QStringList{};
        QTest::newRow("round shape outline") << factory<RoundShapePrefDialog>() << stroked
                                             << "filledSwitch" << false << contour << QStringList{};
        QTest::newRow("round shape circle") << factory<RoundShapePrefDialog>() << circleInUse
                                            << "circleSwitch" << true << circle << ellipse;
        // The unusual radii 3.0 and 4.0 differ, so the switch starts off.
        QTest::newRow("round shape ellipse") << factory<RoundShapePrefDialog>() << asIs
                                             << "circleSwitch" << false << circle << ellipse;
    }

    void switchShowsAndHidesItsControls() {
        QFETCH(DialogFactory, make);
        QFETCH(SettingsAction, before);
        QFETCH(QString, control);
        QFETCH(bool, startsOn);
        QFETCH(QStringList, shownWhileOn);
        QFETCH(QStringList, shownWhileOff);
        DrawingSettings settings;
        testing::setUnusualValues(settings);
        before(settings);
        const FramedDialog dialog(make, settings);
        // Checks the switch and every control that depends on it for one state. A failing check
        // leaves just this lambda; the test body goes on, but the failure is recorded.
        auto shows = [&](bool on) {
            QCOMPARE(dialog.find<QAbstractButton>(control)->isChecked(), on);
            for (const QString& name : shownWhileOn) {
                QVERIFY2(dialog.find(name) != nullptr, qPrintable(name));
                // Compares with on instead of requiring visibility, so the same loop proves that
                // the controls are hidden while the switch is off.
                QVERIFY2(dialog.find(name)->isVisible() == on, qPrintable(name));
            }
            for (const QString& name : shownWhileOff)
                QVERIFY2(dialog.find(name)->isVisible() == !on, qPrintable(name));
        };

        // Both states are checked, and the second press shows that flipping back restores the
        // opening view.
        shows(startsOn);
        QVERIFY(dialog.click(control));
        shows(!startsOn);
        // Row names contain blanks, so "round shape circle" becomes "round_shape_circle_switched".
        dialog.screenshot(QString(QTest::currentDataTag()).replace(' ', '_') + "_switched");
        QVERIFY(dialog.click(control));
        shows(startsOn);
    }

    void contourSettingsOpenOverTheShapeDialog_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::newRow("polygon") << factory<PolygonPrefDialog>();
        QTest::newRow("star") << factory<StarPrefDialog>();
        QTest::newRow("round shape") << factory<RoundShapePrefDialog>();
    }

    void contourSettingsOpenOverTheShapeDialog() {
        QFETCH(DialogFactory, make);
        DrawingSettings settings;
        const FramedDialog dialog(make, settings);
        // A new DrawingSettings starts with an outline, and the contour button is hidden until the
        // shape is filled.
        QVERIFY(dialog.click("filledSwitch"));

        QVERIFY(dialog.click("contourButton"));

        // The contour dialog sits in a frame of its own, a child of the shape dialog, so the
        // search starts there.
        auto* contour = dialog.dialog().findChild<DialogFrame*>();
        QVERIFY(contour != nullptr);
        QVERIFY(contour->isVisible());
        QCOMPARE(contour->size(), QSize(466, 466));
        QVERIFY(qobject_cast<ContourSettingsDialog*>(contour->content()) != nullptr);
        // The shape dialog has to stay open underneath while its contour dialog is shown.
        QVERIFY(dialog.isOpen());

        // Both dialogs have a button called "cancelButton", so the search is limited to the
        // content of the contour frame.
        QTest::mouseClick(contour->content()->findChild<QAbstractButton*>("cancelButton"),
                          Qt::LeftButton);
        // Lets the event loop run briefly, so that a close that is queued rather than immediate
        // has happened before the check.
        QTest::qWait(10);
        QVERIFY(!contour->isVisible());
        // Cancelling the inner dialog must not reach the one below it.
        QVERIFY(dialog.isOpen());
    }

    // The contour dialog starts at the contour colour of the moment at every opening.
    void contourSettingsOpenAgainAtTheCurrentColour() {
        DrawingSettings settings;
        const FramedDialog dialog(factory<PolygonPrefDialog>(), settings);
        QVERIFY(dialog.click("filledSwitch"));
        QVERIFY(dialog.click("contourButton"));
        // This pointer is used again after the second opening, so the test expects the frame to be
        // reused and not deleted when the contour dialog closes.
        auto* contour = dialog.dialog().findChild<DialogFrame*>();
        QTest::mouseClick(contour->content()->findChild<QAbstractButton*>("applyButton"),
                          Qt::LeftButton);
        // Changes the colour from outside between the two openings. A dialog that kept the colour
        // of its first opening would fail the check below.
        settings.updateContourColor(0xFF00FF00);
        // Created after the colour change, whose own signal must not be counted.
        QSignalSpy changes(&settings, &Observable::changed);

        QVERIFY(dialog.click("contourButton"));

        QVERIFY(contour->isVisible());
        QCOMPARE(contour->content()->findChild<ColorPickerControl*>()->color(), 0xFF00FF00u);
        // Loading the current colour into the picker must not be taken for a choice by the user:
        // opening the dialog writes nothing back to the settings.
        QCOMPARE(changes.count(), 0);
    }
};

// As the test class is defined in this .cpp file, its moc output is included at the very end,
// where the class is complete.
QTEST_MAIN(TestShapePrefDialogs)
#include "test_shape_pref_dialogs.moc"
