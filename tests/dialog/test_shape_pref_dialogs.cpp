#include "dialog/color_picker_control.h"
#include "dialog/contour_settings_dialog.h"
#include "dialog/dialog_frame.h"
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

Input enter(const QString& field, const QString& text) {
    return [=](const FramedDialog& d) { return d.enter(field, text); };
}

Input toggle(const QString& control) {
    return [=](const FramedDialog& d) { return d.click(control); };
}

Input inputs(std::initializer_list<Input> steps) {
    return [list = QList<Input>(steps)](const FramedDialog& d) {
        return std::all_of(list.begin(), list.end(), [&d](const Input& step) { return step(d); });
    };
}

const SettingsAction asIs = [](DrawingSettings&) {};

const SettingsAction stroked = [](DrawingSettings& s) {
    s.setPaintingStyle(PaintingStyle::stroke);
};

} // namespace

class TestShapePrefDialogs : public QObject {
    Q_OBJECT

private slots:
    void opensAtFixedValuesWhateverTheSettings_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");

        QTest::newRow("line length") << factory<LinePrefDialog>() << "lengthField"
                                     << "100";
        QTest::newRow("line degree") << factory<LinePrefDialog>() << "degreeField"
                                     << "0.0";
        QTest::newRow("line stroke") << factory<LinePrefDialog>() << "strokeWidthField"
                                     << "5.0";
        QTest::newRow("pen stroke") << factory<PenPrefDialog>() << "strokeWidthField"
                                    << "5.0";
        QTest::newRow("polygon sides") << factory<PolygonPrefDialog>() << "sidesField"
                                       << "4";
        QTest::newRow("polygon width") << factory<PolygonPrefDialog>() << "widthField"
                                       << "100";
        QTest::newRow("polygon height") << factory<PolygonPrefDialog>() << "heightField"
                                        << "100";
        QTest::newRow("polygon stroke") << factory<PolygonPrefDialog>() << "strokeWidthField"
                                        << "1.0";
        QTest::newRow("star spikes") << factory<StarPrefDialog>() << "spikesField"
                                     << "5";
        QTest::newRow("star inner") << factory<StarPrefDialog>() << "innerRadiusField"
                                    << "30";
        QTest::newRow("star outer") << factory<StarPrefDialog>() << "outerRadiusField"
                                    << "60";
        QTest::newRow("star stroke") << factory<StarPrefDialog>() << "strokeWidthField"
                                     << "5.0";
        QTest::newRow("round stroke") << factory<RoundShapePrefDialog>() << "strokeWidthField"
                                      << "1.0";
        QTest::newRow("round radius") << factory<RoundShapePrefDialog>() << "radiusField"
                                      << "25.0";
        QTest::newRow("round radiusX") << factory<RoundShapePrefDialog>() << "radiusXField"
                                       << "30.0";
        QTest::newRow("round radiusY") << factory<RoundShapePrefDialog>() << "radiusYField"
                                       << "20.0";
    }

    void opensAtFixedValuesWhateverTheSettings() {
        QFETCH(DialogFactory, make);
        QFETCH(QString, field);
        QFETCH(QString, text);
        DrawingSettings settings;
        testing::setUnusualValues(settings);

        const FramedDialog dialog(make, settings);

        auto* edit = dialog.find<QLineEdit>(field);
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->text(), text);
        dialog.screenshot(QString(QTest::currentDataTag()).section(' ', 0, 0) + "_pref_dialog");
    }

    void confirmStoresWithoutNotifying_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<SettingsAction>("before");
        QTest::addColumn<Input>("input");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<SettingsAction>("expect");

        QTest::newRow("line unchanged") << factory<LinePrefDialog>() << asIs << inputs({})
                                        << "okButton" << SettingsAction([](DrawingSettings& s) {
                                               s.setLineLength(100);
                                               s.setLineAngle(0.0);
                                               s.setStrokeWidth(5.0);
                                               s.setDrawingTool(DrawingTool::line);
                                           });
        QTest::newRow("line degree in degrees")
            << factory<LinePrefDialog>() << asIs
            << inputs({enter("degreeField", "90"), enter("lengthField", "250"),
                       enter("strokeWidthField", "2.5")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   s.setLineLength(250);
                   s.setLineAngle(90.0);
                   s.setStrokeWidth(2.5);
                   s.setDrawingTool(DrawingTool::line);
               });
        QTest::newRow("line takes negative and zero")
            << factory<LinePrefDialog>() << asIs
            << inputs({enter("lengthField", "-7"), enter("strokeWidthField", "0")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   s.setLineLength(-7);
                   s.setLineAngle(0.0);
                   s.setStrokeWidth(0.0);
                   s.setDrawingTool(DrawingTool::line);
               });
        QTest::newRow("pen") << factory<PenPrefDialog>() << asIs
                             << inputs({enter("strokeWidthField", "3.5")}) << "okButton"
                             << SettingsAction([](DrawingSettings& s) {
                                    s.setStrokeWidth(3.5);
                                    s.setDrawingTool(DrawingTool::pen);
                                });
        QTest::newRow("polygon outline keeps contour width")
            << factory<PolygonPrefDialog>() << asIs
            << inputs({enter("sidesField", "6"), enter("widthField", "80"),
                       enter("heightField", "40")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   s.setPaintingStyle(PaintingStyle::stroke);
                   s.setStrokeWidth(1.0);
                   s.setNumberOfSides(6);
                   s.setPolygonWidth(80);
                   s.setPolygonHeight(40);
                   s.setDrawingTool(DrawingTool::polygon);
               });
        QTest::newRow("polygon filled")
            << factory<PolygonPrefDialog>() << stroked
            << inputs({toggle("filledSwitch"), enter("strokeWidthField", "3")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   s.setPaintingStyle(PaintingStyle::fill);
                   s.setContourWidth(3.0);
                   s.setStrokeWidth(3.0);
                   s.setNumberOfSides(4);
                   s.setPolygonWidth(100);
                   s.setPolygonHeight(100);
                   s.setDrawingTool(DrawingTool::polygon);
               });
        QTest::newRow("polygon outline with width typed while filled")
            << factory<PolygonPrefDialog>() << asIs
            << inputs(
                   {toggle("filledSwitch"), enter("strokeWidthField", "3"), toggle("filledSwitch")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   s.setPaintingStyle(PaintingStyle::stroke);
                   s.setStrokeWidth(3.0);
                   s.setNumberOfSides(4);
                   s.setPolygonWidth(100);
                   s.setPolygonHeight(100);
                   s.setDrawingTool(DrawingTool::polygon);
               });
        QTest::newRow("star outline keeps stroke width")
            << factory<StarPrefDialog>() << asIs
            << inputs({enter("spikesField", "7"), enter("innerRadiusField", "10"),
                       enter("outerRadiusField", "40")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   s.setPaintingStyle(PaintingStyle::stroke);
                   s.setStarInnerRadius(10);
                   s.setStarOuterRadius(40);
                   s.setNumberOfSides(7);
                   s.setDrawingTool(DrawingTool::star);
               });
        QTest::newRow("star filled")
            << factory<StarPrefDialog>() << stroked << inputs({toggle("filledSwitch")})
            << "okButton" << SettingsAction([](DrawingSettings& s) {
                   s.setPaintingStyle(PaintingStyle::fill);
                   s.setContourWidth(5.0);
                   s.setStrokeWidth(5.0);
                   s.setStarInnerRadius(30);
                   s.setStarOuterRadius(60);
                   s.setNumberOfSides(5);
                   s.setDrawingTool(DrawingTool::star);
               });
        QTest::newRow("circle") << factory<RoundShapePrefDialog>() << asIs
                                << inputs({enter("radiusField", "40")}) << "okButton"
                                << SettingsAction([](DrawingSettings& s) {
                                       s.setPaintingStyle(PaintingStyle::stroke);
                                       s.setStrokeWidth(1.0);
                                       s.setRadiusX(40.0);
                                       s.setRadiusY(40.0);
                                       s.setDrawingTool(DrawingTool::roundShape);
                                   });
        QTest::newRow("ellipse") << factory<RoundShapePrefDialog>() << asIs
                                 << inputs({enter("radiusField", "40"), toggle("circleSwitch"),
                                            enter("radiusXField", "50"),
                                            enter("radiusYField", "15")})
                                 << "okButton" << SettingsAction([](DrawingSettings& s) {
                                        s.setPaintingStyle(PaintingStyle::stroke);
                                        s.setStrokeWidth(1.0);
                                        s.setRadiusX(50.0);
                                        s.setRadiusY(15.0);
                                        s.setDrawingTool(DrawingTool::roundShape);
                                    });
        QTest::newRow("filled circle")
            << factory<RoundShapePrefDialog>() << stroked
            << inputs({toggle("filledSwitch"), enter("strokeWidthField", "2")}) << "okButton"
            << SettingsAction([](DrawingSettings& s) {
                   s.setPaintingStyle(PaintingStyle::fill);
                   s.setContourWidth(2.0);
                   s.setStrokeWidth(2.0);
                   s.setRadiusX(25.0);
                   s.setRadiusY(25.0);
                   s.setDrawingTool(DrawingTool::roundShape);
               });

        const std::tuple<const char*, DialogFactory, QString> cancelled[] = {
            {"line", factory<LinePrefDialog>(), "lengthField"},
            {"pen", factory<PenPrefDialog>(), "strokeWidthField"},
            {"polygon", factory<PolygonPrefDialog>(), "sidesField"},
            {"star", factory<StarPrefDialog>(), "spikesField"},
            {"round shape", factory<RoundShapePrefDialog>(), "radiusField"},
        };
        for (const auto& [name, make, field] : cancelled) {
            QTest::addRow("%s cancelled", name)
                << make << asIs << inputs({enter(field, "9")}) << "cancelButton" << asIs;
        }
    }

    // The dialogs store plain preferences: listeners hear nothing, the drawing area reads them
    // when the next shape starts.
    void confirmStoresWithoutNotifying() {
        QFETCH(DialogFactory, make);
        QFETCH(SettingsAction, before);
        QFETCH(Input, input);
        QFETCH(QString, confirm);
        QFETCH(SettingsAction, expect);
        DrawingSettings settings;
        testing::setUnusualValues(settings);
        before(settings);
        DrawingSettings expected;
        testing::setUnusualValues(expected);
        before(expected);
        expect(expected);
        const FramedDialog dialog(make, settings);
        QVERIFY(input(dialog));
        QSignalSpy changes(&settings, &Observable::changed);

        QVERIFY(dialog.click(confirm));

        QCOMPARE(testing::describe(settings), testing::describe(expected));
        QCOMPARE(changes.count(), 0);
        QVERIFY(!dialog.isOpen());
    }

    void entryThatDoesNotParse_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<SettingsRead>("read");
        QTest::addColumn<double>("expected");

        const SettingsRead lineLength = [](const DrawingSettings& s) { return s.lineLength(); };
        const SettingsRead lineAngle = [](const DrawingSettings& s) { return s.lineAngle(); };
        const SettingsRead strokeWidth = [](const DrawingSettings& s) { return s.strokeWidth(); };
        const SettingsRead sides = [](const DrawingSettings& s) { return s.numberOfSides(); };

        QTest::newRow("line length letters restore 100")
            << factory<LinePrefDialog>() << "lengthField" << QStringList{"7", "abc"} << lineLength
            << 100.0;
        QTest::newRow("line length cleared restores 100")
            << factory<LinePrefDialog>() << "lengthField" << QStringList{"7", ""} << lineLength
            << 100.0;
        QTest::newRow("line length decimal restores 100")
            << factory<LinePrefDialog>() << "lengthField" << QStringList{"7", "7.5"} << lineLength
            << 100.0;
        QTest::newRow("line degree letters restore 0.0")
            << factory<LinePrefDialog>() << "degreeField" << QStringList{"45", "x"} << lineAngle
            << 0.0;
        QTest::newRow("line stroke cleared restores 5.0")
            << factory<LinePrefDialog>() << "strokeWidthField" << QStringList{"2", ""}
            << strokeWidth << 5.0;
        QTest::newRow("pen stroke cleared restores 5.0")
            << factory<PenPrefDialog>() << "strokeWidthField" << QStringList{"2", ""} << strokeWidth
            << 5.0;
        QTest::newRow("pen stroke in exponent form")
            << factory<PenPrefDialog>() << "strokeWidthField" << QStringList{"1e1"} << strokeWidth
            << 10.0;
        QTest::newRow("polygon sides 12.5 keeps 4")
            << factory<PolygonPrefDialog>() << "sidesField" << QStringList{"12.5"} << sides << 4.0;
        QTest::newRow("polygon sides 12.5 keeps the last whole number")
            << factory<PolygonPrefDialog>() << "sidesField" << QStringList{"7", "12.5"} << sides
            << 7.0;
        QTest::newRow("polygon width cleared keeps the last")
            << factory<PolygonPrefDialog>() << "widthField" << QStringList{"80", ""}
            << SettingsRead([](const DrawingSettings& s) { return s.polygonWidth(); }) << 80.0;
        QTest::newRow("star spikes letters restore 5") << factory<StarPrefDialog>() << "spikesField"
                                                       << QStringList{"8", "many"} << sides << 5.0;
        QTest::newRow("star inner radius cleared keeps the last")
            << factory<StarPrefDialog>() << "innerRadiusField" << QStringList{"12", ""}
            << SettingsRead([](const DrawingSettings& s) { return s.starInnerRadius(); }) << 12.0;
        QTest::newRow("round radius letters keep the last")
            << factory<RoundShapePrefDialog>() << "radiusField" << QStringList{"40", "r"}
            << SettingsRead([](const DrawingSettings& s) { return s.radiusX(); }) << 40.0;

        // No number that is not finite reaches the settings, whatever its spelling.
        const SettingsRead radiusX = [](const DrawingSettings& s) { return s.radiusX(); };
        for (const char* text : {"nan", "NaN", "inf", "-inf", "1e999"}) {
            QTest::addRow("round radius %s keeps 25.0", text)
                << factory<RoundShapePrefDialog>() << "radiusField" << QStringList{text} << radiusX
                << 25.0;
        }
        QTest::newRow("round radius nan keeps the last")
            << factory<RoundShapePrefDialog>() << "radiusField" << QStringList{"40", "nan"}
            << radiusX << 40.0;
        QTest::newRow("line degree inf restores 0.0")
            << factory<LinePrefDialog>() << "degreeField" << QStringList{"45", "inf"} << lineAngle
            << 0.0;
        QTest::newRow("pen stroke nan restores 5.0")
            << factory<PenPrefDialog>() << "strokeWidthField" << QStringList{"nan"} << strokeWidth
            << 5.0;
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
        QTest::keyClick(sides, Qt::Key_A, Qt::ControlModifier);

        QTest::keyClicks(sides, "12.5");
        QVERIFY(dialog.click("okButton"));

        QCOMPARE(settings.numberOfSides(), 12);
    }

    void switchShowsAndHidesItsControls_data() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("startsOn");
        QTest::addColumn<QStringList>("shownWhileOn");
        QTest::addColumn<QStringList>("shownWhileOff");

        const QStringList contour{"strokeWidthField", "contourButton"};
        QTest::newRow("polygon filled")
            << factory<PolygonPrefDialog>() << "filledSwitch" << false << contour << QStringList{};
        QTest::newRow("star filled")
            << factory<StarPrefDialog>() << "filledSwitch" << false << contour << QStringList{};
        QTest::newRow("round shape filled") << factory<RoundShapePrefDialog>() << "filledSwitch"
                                            << false << contour << QStringList{};
        QTest::newRow("round shape circle")
            << factory<RoundShapePrefDialog>() << "circleSwitch" << true
            << QStringList{"radiusField"} << QStringList{"radiusXField", "radiusYField"};
    }

    void switchShowsAndHidesItsControls() {
        QFETCH(DialogFactory, make);
        QFETCH(QString, control);
        QFETCH(bool, startsOn);
        QFETCH(QStringList, shownWhileOn);
        QFETCH(QStringList, shownWhileOff);
        DrawingSettings settings;
        const FramedDialog dialog(make, settings);
        auto shows = [&](bool on) {
            for (const QString& name : shownWhileOn) {
                QVERIFY2(dialog.find(name) != nullptr, qPrintable(name));
                QVERIFY2(dialog.find(name)->isVisible() == on, qPrintable(name));
            }
            for (const QString& name : shownWhileOff)
                QVERIFY2(dialog.find(name)->isVisible() == !on, qPrintable(name));
        };

        shows(startsOn);
        QVERIFY(dialog.click(control));
        shows(!startsOn);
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
        QVERIFY(dialog.click("filledSwitch"));

        QVERIFY(dialog.click("contourButton"));

        auto* contour = dialog.dialog().findChild<DialogFrame*>();
        QVERIFY(contour != nullptr);
        QVERIFY(contour->isVisible());
        QCOMPARE(contour->size(), QSize(466, 466));
        QVERIFY(qobject_cast<ContourSettingsDialog*>(contour->content()) != nullptr);
        QVERIFY(dialog.isOpen());

        QTest::mouseClick(contour->content()->findChild<QAbstractButton*>("cancelButton"),
                          Qt::LeftButton);
        QTest::qWait(10);
        QVERIFY(!contour->isVisible());
        QVERIFY(dialog.isOpen());
    }

    // The contour dialog starts at the contour colour of the moment at every opening.
    void contourSettingsOpenAgainAtTheCurrentColour() {
        DrawingSettings settings;
        const FramedDialog dialog(factory<PolygonPrefDialog>(), settings);
        QVERIFY(dialog.click("filledSwitch"));
        QVERIFY(dialog.click("contourButton"));
        auto* contour = dialog.dialog().findChild<DialogFrame*>();
        QTest::mouseClick(contour->content()->findChild<QAbstractButton*>("applyButton"),
                          Qt::LeftButton);
        settings.updateContourColor(0xFF00FF00);
        QSignalSpy changes(&settings, &Observable::changed);

        QVERIFY(dialog.click("contourButton"));

        QVERIFY(contour->isVisible());
        QCOMPARE(contour->content()->findChild<ColorPickerControl*>()->color(), 0xFF00FF00u);
        QCOMPARE(changes.count(), 0);
    }
};

QTEST_MAIN(TestShapePrefDialogs)
#include "test_shape_pref_dialogs.moc"
