/*
 * Checks how the contour dialog and the colour dialog pass colours between DrawingSettings and the
 * embedded picker. Each test makes its own settings, opens a framed dialog on them and, where it
 * picks, does so through the picker's inner QColorDialog. The contour dialog stores each pick at
 * once, whichever button closes it, whereas the colour dialog holds the pick back until Select. A
 * starting colour is set before the dialog is made, so that the picker can open at it.
 */
#include "dialog/color_picker_control.h"
#include "dialog/color_picker_dialog.h"
#include "dialog/contour_settings_dialog.h"
#include "settings/drawing_settings.h"
#include "support/dialogs.h"

#include <QColorDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using testing::factory;
using testing::FramedDialog;

namespace {

constexpr QSize colorDialogSize{450, 750};
constexpr quint32 green = 0xFF00FF00;
// Colours are 0xAARRGGBB; 0x80 is an alpha of 128 out of 255, about half.
constexpr quint32 halfBlue = 0x800000FF;

ColorPickerControl* picker(const FramedDialog& dialog) {
    return dialog.find<ColorPickerControl>("colorPicker");
}

// What moving the picker does: the embedded colour dialog takes a new current colour.
void pick(const FramedDialog& dialog, quint32 color) {
    // fromRgba keeps the alpha; the QColor constructor taking a QRgb would drop it, and halfBlue
    // would come back opaque.
    picker(dialog)->dialog()->setCurrentColor(QColor::fromRgba(color));
}

} // namespace

class TestColorDialogs : public QObject {
    Q_OBJECT

private slots:
    void contourStartsAtTheContourColour() {
        DrawingSettings settings;
        settings.updateContourColor(green);

        const FramedDialog dialog(factory<ContourSettingsDialog>(), settings);

        QVERIFY(picker(dialog) != nullptr);
        QCOMPARE(picker(dialog)->color(), green);
        dialog.screenshot("contour_settings_dialog");
    }

    void contourStoresEveryPickedColourAndNotifies_data() {
        QTest::addColumn<QString>("button");
        // Both rows expect the same result: Cancel closes this dialog but does not take the picks
        // back.
        QTest::newRow("cancel") << "cancelButton";
        QTest::newRow("apply") << "applyButton";
    }

    void contourStoresEveryPickedColourAndNotifies() {
        QFETCH(QString, button);
        DrawingSettings settings;
        const FramedDialog dialog(factory<ContourSettingsDialog>(), settings);
        QSignalSpy picked(picker(dialog), &ColorPickerControl::colorChanged);
        QSignalSpy changes(&settings, &Observable::changed);

        pick(dialog, green);
        QCOMPARE(settings.contourColor(), green);
        pick(dialog, halfBlue);
        QCOMPARE(settings.contourColor(), halfBlue);
        QVERIFY(dialog.click(button));

        QCOMPARE(settings.contourColor(), halfBlue);
        // The picker may signal more than once for a pick, so the number is left open; the
        // settings must notify just as often.
        QVERIFY(picked.count() >= 2);
        QCOMPARE(changes.count(), picked.count());
        QVERIFY(!dialog.isOpen());
    }

    void colourDialogOpensAtTheColourInUse() {
        DrawingSettings settings;
        settings.setColor(green);

        const FramedDialog dialog(factory<ColorPickerDialog>(), settings, colorDialogSize);

        QCOMPARE(picker(dialog)->color(), green);
        dialog.screenshot("color_picker_dialog");
    }

    // "Select" stores the colour and then tells the listeners once; "Cancel" does neither.
    void colourDialogStoresOnlyOnSelect_data() {
        QTest::addColumn<bool>("picks");
        QTest::addColumn<QString>("button");
        QTest::addColumn<quint32>("expected");
        QTest::addColumn<int>("notifications");
        QTest::newRow("select") << true << "selectButton" << halfBlue << 1;
        // Select notifies even if the colour is the same, so the notice depends on the button and
        // not on a difference.
        QTest::newRow("select unchanged") << false << "selectButton" << green << 1;
        QTest::newRow("cancel") << true << "cancelButton" << green << 0;
    }

    void colourDialogStoresOnlyOnSelect() {
        QFETCH(bool, picks);
        QFETCH(QString, button);
        QFETCH(quint32, expected);
        QFETCH(int, notifications);
        DrawingSettings settings;
        settings.setColor(green);
        const FramedDialog dialog(factory<ColorPickerDialog>(), settings, colorDialogSize);
        QList<quint32> heard;
        // The settings are read inside the handler, so a notice sent before the colour was stored
        // would be recorded with the old green.
        connect(&settings, &Observable::changed, this, [&] { heard << settings.selectedColor(); });

        if (picks)
            pick(dialog, halfBlue);
        QCOMPARE(settings.selectedColor(), green);
        QVERIFY(dialog.click(button));

        QCOMPARE(settings.selectedColor(), expected);
        // The list holds as many copies of expected as there should be notices; for Cancel it is
        // empty.
        QCOMPARE(heard, QList<quint32>(notifications, expected));
        QVERIFY(!dialog.isOpen());
    }

    // The embedded picker is a dialog of its own, which Escape would otherwise end, leaving the
    // dialog around it open without its picker. Escape ends that dialog instead.
    void escapeKeepsThePicker() {
        DrawingSettings settings;
        const FramedDialog dialog(factory<ContourSettingsDialog>(), settings);

        QTest::keyClick(picker(dialog)->dialog(), Qt::Key_Escape);

        // isHidden tells whether the picker itself was hidden; isVisible would be false anyway
        // once the dialog around it is closed.
        QVERIFY(!picker(dialog)->dialog()->isHidden());
        QVERIFY(!dialog.isOpen());
    }

    void readsTheColourOutInHsl_data() {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("text");
        // QColor gives -1 as the hue of black, white and greys; the label has to show 0.
        QTest::newRow("black") << 0xFF000000u << "HSL 0°, 0%, 0%";
        QTest::newRow("white") << 0xFFFFFFFFu << "HSL 0°, 0%, 100%";
        QTest::newRow("red") << 0xFFFF0000u << "HSL 0°, 100%, 50%";
        QTest::newRow("half blue") << halfBlue << "HSL 240°, 100%, 50%";
        // 0x33 is 0.2 and 0x66 is 0.4: lightness 0.6 / 2 = 30 %, saturation 0.2 / 0.6 = 33 %, and
        // equal green and blue put the hue at 180.
        QTest::newRow("dull teal") << 0xFF336666u << "HSL 180°, 33%, 30%";
    }

    void readsTheColourOutInHsl() {
        QFETCH(quint32, color);
        QFETCH(QString, text);
        DrawingSettings settings;
        const FramedDialog dialog(factory<ContourSettingsDialog>(), settings);

        pick(dialog, color);

        QCOMPARE(dialog.find<QLabel>("hslLabel")->text(), text);
    }
};

QTEST_MAIN(TestColorDialogs)
#include "test_color_dialogs.moc"
