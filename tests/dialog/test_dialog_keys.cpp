/*
 * Runs the same keyboard checks over many dialogs: focus on opening, Return and Escape. One table,
 * addDialogRows, gives each dialog a factory, a frame size, the steps it needs before a key is
 * pressed, and the names of its first field and confirming button. Three data-driven tests share
 * that table, and separate tests cover a focused cancel button, multi-line text and a refused
 * custom size. Dialogs that edit settings are judged by the DrawingSettings they were given, the
 * document dialogs by a counter that their callbacks raise.
 */
#include "dialog/color_picker_dialog.h"
#include "dialog/contour_settings_dialog.h"
#include "dialog/create_doc_dialog.h"
#include "dialog/export_dialog.h"
#include "dialog/image_entry_dialog.h"
#include "dialog/line_pref_dialog.h"
#include "dialog/open_doc_dialog.h"
#include "dialog/pen_pref_dialog.h"
#include "dialog/polygon_pref_dialog.h"
#include "dialog/round_shape_pref_dialog.h"
#include "dialog/save_doc_dialog.h"
#include "dialog/star_pref_dialog.h"
#include "dialog/text_entry_dialog.h"
#include "settings/drawing_settings.h"
#include "support/dialogs.h"
#include "support/documents_dir.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using testing::DialogFactory;
using testing::factory;
using testing::FramedDialog;

namespace {

// What the user does before pressing a key; false when a control was missing.
using Input = std::function<bool(const FramedDialog&)>;

// For dialogs that can be confirmed as they open. It returns true because the tests stop when the
// preparation reports false.
const Input nothing = [](const FramedDialog&) { return true; };

Input click(const QString& control) {
    return [=](const FramedDialog& d) { return d.click(control); };
}

// Clicks a row of the format list as a mouse would. The click goes to the viewport because
// visualItemRect is given in its coordinates. A text that matches no row, or more than one, gives
// false instead of a click on a guess.
Input tapRow(const QString& row) {
    return [=](const FramedDialog& d) {
        auto* list = d.find<QListWidget>("formatList");
        const QList<QListWidgetItem*> items = list->findItems(row, Qt::MatchExactly);
        if (items.size() != 1)
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items.first()).center());
        return true;
    };
}

constexpr QSize usualSize{450, 450};
// The colour picker is framed higher than the others, 750 instead of 450.
constexpr QSize colorSize{450, 750};

} // namespace

// Return confirms, Escape cancels and the first text field has the focus, in every dialog.
class TestDialogKeys : public QObject {
    Q_OBJECT

private:
    testing::DocumentsDir documents_;
    QTemporaryDir pictures_;
    // Raised by the callbacks of the document dialogs and set back by init before each row, so a
    // test can compare it with an absolute number.
    int actions_ = 0;

    // The document dialogs count the calls of their actions.
    DialogFactory documentDialog(int kind) {
        // Runs when FramedDialog asks for the widget, not when the row is made, so each row gets a
        // fresh dialog. The settings go unused, as these dialogs work on documents.
        return [this, kind](DrawingSettings&) -> QWidget* {
            // Takes arguments of any type, so one lambda serves callbacks with different
            // signatures. The open and save dialogs get it directly, with its result of true; the
            // other two wrap it and drop the result. It holds only the fixture pointer, so copies
            // stay valid after the factory returns.
            const auto count = [this](auto&&...) {
                ++actions_;
                return true;
            };
            // The numbers are the ones passed in addDialogRows and returnChecksTheCustomSize. Any
            // value beyond 2 gives the export dialog, so a new kind needs its case before the
            // default.
            switch (kind) {
            case 0:
                return new CreateDocumentDialog(
                    QSizeF(1200, 700), [](const DocumentInfo&) { return QSizeF(300, 400); },
                    [count](const DocumentInfo& info) { count(info); });
            case 1:
                return new OpenDocDialog(count);
            case 2:
                return new SaveDocDialog(count, "plan");
            default:
                return new ExportDialog(
                    [count](const ExportSettings& settings) { count(settings); });
            }
        };
    }

    // The chooser returns a fixed path at once, so no file window has to be operated. The path is
    // captured by value; initTestCase has saved the picture there before the rows are built.
    DialogFactory imageDialog() {
        const QString picture = pictures_.filePath("picture.png");
        return [picture](DrawingSettings& settings) {
            auto* dialog = new ImageEntryDialog(settings);
            dialog->setFileChooser([picture] { return picture; });
            return dialog;
        };
    }

    // Adds the rows for three tests, which fetch only the columns they use. An empty firstField
    // marks a dialog that is not expected to open on a text field: the focus test skips it and
    // escapeCancels types nothing there.
    void addDialogRows() {
        QTest::addColumn<DialogFactory>("make");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Input>("prepare");
        QTest::addColumn<QString>("firstField");
        QTest::addColumn<QString>("confirm");

        QTest::newRow("line") << factory<LinePrefDialog>() << usualSize << nothing << "lengthField"
                              << "okButton";
        QTest::newRow("pen") << factory<PenPrefDialog>() << usualSize << nothing
                             << "strokeWidthField"
                             << "okButton";
        QTest::newRow("polygon") << factory<PolygonPrefDialog>() << usualSize << nothing
                                 << "sidesField"
                                 << "okButton";
        QTest::newRow("star") << factory<StarPrefDialog>() << usualSize << nothing << "spikesField"
                              << "okButton";
        // The settings' first radii differ, so the dialog opens on an ellipse.
        QTest::newRow("round shape")
            << factory<RoundShapePrefDialog>() << usualSize << nothing << "radiusXField"
            << "okButton";
        QTest::newRow("colour") << factory<ColorPickerDialog>() << colorSize << nothing << ""
                                << "selectButton";
        QTest::newRow("contour") << factory<ContourSettingsDialog>() << usualSize << nothing << ""
                                 << "applyButton";
        QTest::newRow("text entry")
            << factory<TextEntryDialog>() << usualSize << nothing << "fontSizeField"
            << "okButton";
        // The click on "chooseImageButton" runs the fixed chooser, so a picture is chosen before
        // Return or Escape is pressed.
        QTest::newRow("image entry")
            << imageDialog() << usualSize << click("chooseImageButton") << ""
            << "addButton";
        QTest::newRow("create") << documentDialog(0) << usualSize << nothing << "titleField"
                                << "createButton";
        QTest::newRow("open") << documentDialog(1) << usualSize << nothing << ""
                              << "openButton";
        QTest::newRow("save") << documentDialog(2) << usualSize << nothing << "fileNameField"
                              << "saveButton";
        // A format has to be tapped first: the export button is disabled until then, and Return
        // would have nothing to press.
        QTest::newRow("export") << documentDialog(3) << usualSize << tapRow("SVG") << ""
                                << "exportButton";
    }

private slots:
    // Runs once before all tests and their tables, so the files exist when a dialog looks for
    // them.
    void initTestCase() {
        QVERIFY(pictures_.isValid());
        QImage picture(40, 20, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(pictures_.filePath("picture.png")));
        QVERIFY(QDir().mkpath(documents_.lumatrace()));
        QFile document(documents_.lumatrace() + "/plan.lmt");
        // Opening for writing creates the file, and it stays empty. That is enough here, as the
        // open dialog's callback only counts and never reads the document.
        QVERIFY(document.open(QIODevice::WriteOnly));
    }

    void init() { actions_ = 0; }

    void opensWithTheFocusInTheFirstTextField_data() { addDialogRows(); }

    void opensWithTheFocusInTheFirstTextField() {
        QFETCH(DialogFactory, make);
        QFETCH(QSize, size);
        QFETCH(QString, firstField);
        // QSKIP ends this row only; the others still run.
        if (firstField.isEmpty())
            QSKIP("no text field");
        DrawingSettings settings;

        const FramedDialog dialog(make, settings, size);

        // Asks the frame which child holds its focus, which does not depend on the window being
        // active. The cast gives null when the focus is on something other than a line edit.
        auto* field = qobject_cast<QLineEdit*>(dialog.frame().focusWidget());
        QVERIFY(field != nullptr);
        QCOMPARE(field->objectName(), firstField);
        // The whole content must be selected, so that typing replaces the old value instead of
        // adding to it.
        QCOMPARE(field->selectedText(), field->text());
        // The application-wide focus follows only when the window system has activated the window,
        // so this check retries.
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }

    void returnPressesTheConfirmingButton_data() { addDialogRows(); }

    void returnPressesTheConfirmingButton() {
        QFETCH(DialogFactory, make);
        QFETCH(QSize, size);
        QFETCH(Input, prepare);
        QFETCH(QString, confirm);
        DrawingSettings settings;
        const FramedDialog dialog(make, settings, size);
        QVERIFY(prepare(dialog));
        // Counts clicks of the confirming button itself, so a Return that closed the dialog some
        // other way would still fail. The spy has to be connected before the key is pressed.
        QSignalSpy pressed(dialog.find<QPushButton>(confirm), &QPushButton::clicked);

        dialog.press(Qt::Key_Return);

        QCOMPARE(pressed.count(), 1);
        QVERIFY(!dialog.isOpen());
    }

    void escapeCancels_data() { addDialogRows(); }

    void escapeCancels() {
        QFETCH(DialogFactory, make);
        QFETCH(QSize, size);
        QFETCH(Input, prepare);
        QFETCH(QString, firstField);
        QFETCH(QString, confirm);
        DrawingSettings settings;
        const FramedDialog dialog(make, settings, size);
        QVERIFY(prepare(dialog));
        // Leaves an unconfirmed edit in the dialogs that open on a text field, so Escape has
        // something to drop.
        if (!firstField.isEmpty())
            QTest::keyClicks(dialog.frame().focusWidget(), "9");
        // Taken after the preparation and the typing, so the comparison below covers what happens
        // from the Escape key on.
        const QString before = testing::describe(settings);
        QSignalSpy pressed(dialog.find<QPushButton>(confirm), &QPushButton::clicked);

        dialog.press(Qt::Key_Escape);

        QVERIFY(!dialog.isOpen());
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(testing::describe(settings), before);
        QCOMPARE(actions_, 0);
    }

    // Return presses the button the keyboard is on, as a user who tabbed there means.
    void returnOnAFocusedButtonPressesThatButton() {
        DrawingSettings settings;
        const QString before = testing::describe(settings);
        const FramedDialog dialog(factory<PolygonPrefDialog>(), settings);
        // Changes the number of sides first: if Return pressed the confirming button instead of
        // the focused one, the settings would show it.
        QVERIFY(dialog.enter("sidesField", "9"));
        dialog.find<QPushButton>("cancelButton")->setFocus(Qt::TabFocusReason);

        dialog.press(Qt::Key_Return);

        QVERIFY(!dialog.isOpen());
        QCOMPARE(testing::describe(settings), before);
    }

    // The text field takes Return for its new lines; Ctrl+Return confirms from there.
    void ctrlReturnConfirmsFromAMultiLineText() {
        DrawingSettings settings;
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);
        auto* text = dialog.find<QPlainTextEdit>("textField");
        text->setFocus(Qt::TabFocusReason);

        QTest::keyClicks(text, "Hello");
        dialog.press(Qt::Key_Return);
        QTest::keyClicks(text, "World");
        // Shows that the plain Return did not confirm. Its new line turns up between the two words
        // in the final text.
        QVERIFY(dialog.isOpen());
        dialog.press(Qt::Key_Return, Qt::ControlModifier);

        QVERIFY(!dialog.isOpen());
        QCOMPARE(settings.text(), "Hello\nWorld");
    }

    // Return in the field of a size that does not pass leaves the dialog open with its errors.
    void returnChecksTheCustomSize() {
        DrawingSettings settings;
        // Kind 0 is the create dialog. Its callback would raise actions_, so the zero below shows
        // that no document was made.
        const FramedDialog dialog(documentDialog(0), settings);
        QVERIFY(dialog.choose("formatBox", "Custom"));
        QVERIFY(dialog.enter("widthField", "nan"));
        QVERIFY(dialog.enter("heightField", "20"));

        dialog.press(Qt::Key_Return);

        QVERIFY(dialog.isOpen());
        QCOMPARE(actions_, 0);
        QCOMPARE(dialog.find<QLabel>("widthFieldError")->text(), "Width must be greater than 0");
    }
};

QTEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
