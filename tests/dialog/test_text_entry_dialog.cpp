/*
 * Drives the text entry dialog through its widgets and compares the result with the
 * DrawingSettings it was opened on. A test fills the settings before opening the dialog, since the
 * fields and the preview take their starting values from them. Edits stay in the dialog until
 * okButton stores them, and cancelButton drops them. The widgets are looked up by name, so
 * renaming one in the dialog breaks the tests.
 */
#include "dialog/font_preview.h"
#include "dialog/text_entry_dialog.h"
#include "settings/drawing_settings.h"
#include "support/dialogs.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using testing::factory;
using testing::FramedDialog;

class TestTextEntryDialog : public QObject {
    Q_OBJECT

private slots:
    // Several tests start from Roboto and step to the next family, which needs Roboto to be an
    // entry in the box. A failure here stops the whole run before the first test.
    void initTestCase() { QVERIFY(QFontDatabase::families().contains("Roboto")); }

    void opensWithTheTextInUse() {
        DrawingSettings settings;
        settings.updateTextFont("Liberation Sans");
        settings.updateTextSize(40.5);
        settings.setText("old\nlines");

        const FramedDialog dialog(factory<TextEntryDialog>(), settings);

        QCOMPARE(dialog.find<QLineEdit>("fontSizeField")->text(), "40.5");
        QCOMPARE(dialog.find<QComboBox>("fontBox")->currentText(), "Liberation Sans");
        QCOMPARE(dialog.find<QPlainTextEdit>("textField")->toPlainText(), "old\nlines");
        QCOMPARE(dialog.find<FontPreview>("preview")->fontFamily(), "Liberation Sans");
        QCOMPARE(dialog.find<FontPreview>("preview")->fontSize(), 40.5);
        dialog.screenshot("text_entry_dialog");
    }

    void okWithoutChangesStoresTheValuesInUseAndNotifiesEach() {
        DrawingSettings settings;
        settings.updateTextFont("Liberation Sans");
        settings.updateTextSize(40.0);
        settings.setText("old");
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);
        // Created after the settings are filled and the dialog is open, so it counts only what the
        // click on OK causes.
        QSignalSpy changes(&settings, &Observable::changed);

        QVERIFY(dialog.click("okButton"));

        QCOMPARE(settings.fontFamily(), "Liberation Sans");
        QCOMPARE(settings.fontSize(), 40.0);
        QCOMPARE(settings.text(), "old");
        QCOMPARE(settings.selectedTool(), DrawingTool::text);
        // One notification for each of the four values checked above. Family, size and text are
        // stored unchanged, so setting an equal value has to notify as well.
        QCOMPARE(changes.count(), 4);
        QVERIFY(!dialog.isOpen());
    }

    // A family that is not installed shows no choice in the box but stays the family.
    void keepsAFamilyInUseThatIsNotInstalled() {
        DrawingSettings settings;
        settings.updateTextFont("No Such Family");
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);

        // With index -1 the box has no current text, so storing the text of the box on OK would
        // lose the family.
        QCOMPARE(dialog.find<QComboBox>("fontBox")->currentIndex(), -1);
        QVERIFY(dialog.click("okButton"));

        QCOMPARE(settings.fontFamily(), "No Such Family");
    }

    void offersTheInstalledFamilies() {
        DrawingSettings settings;
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);
        auto* box = dialog.find<QComboBox>("fontBox");

        QCOMPARE(box->count(), QFontDatabase::families().size());
        QVERIFY(box->findText("Liberation Sans") >= 0);
    }

    void storesTheEnteredTextFamilyAndSize() {
        DrawingSettings settings;
        settings.updateTextFont("Roboto");
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);
        auto* box = dialog.find<QComboBox>("fontBox");
        auto* text = dialog.find<QPlainTextEdit>("textField");

        QVERIFY(dialog.enter("fontSizeField", "24.5"));
        // The key moves the box to the entry after Roboto without opening its list. Which family
        // that is depends on the installed fonts, so the name is read back from the box.
        QTest::keyClick(box, Qt::Key_Down);
        const QString family = box->currentText();
        QTest::keyClicks(text, "Hello");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "World");
        QVERIFY(dialog.click("okButton"));

        // Guards the step above: if Roboto were the last entry, the key would change nothing and
        // the next comparison would prove nothing.
        QVERIFY(family != "Roboto");
        QCOMPARE(settings.fontFamily(), family);
        QCOMPARE(settings.fontSize(), 24.5);
        QCOMPARE(settings.text(), "Hello\nWorld");
    }

    void previewFollowsFamilyAndSize() {
        DrawingSettings settings;
        settings.updateTextFont("Roboto");
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);
        auto* preview = dialog.find<FontPreview>("preview");
        auto* box = dialog.find<QComboBox>("fontBox");
        QCOMPARE(preview->fontFamily(), "Roboto");
        const int smallHeight = preview->height();

        QVERIFY(dialog.enter("fontSizeField", "40"));
        QTest::keyClick(box, Qt::Key_Down);

        QCOMPARE(preview->fontSize(), 40.0);
        QCOMPARE(preview->fontFamily(), box->currentText());
        // The height follows only once the layout has handled its events, so this polls, while the
        // size and family above must be right at once.
        QTRY_VERIFY(preview->height() > smallHeight);
    }

    void fontSizeThatDoesNotParseKeepsTheLast_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<double>("expected");
        QTest::newRow("letters keep the size in use") << QStringList{"big"} << 30.0;
        // The fallback is the last number that parsed, not the size at opening: after 24 and a
        // cleared field the result is 24, not the 30 set in the test.
        QTest::newRow("24 then cleared keeps 24") << QStringList{"24", ""} << 24.0;
        QTest::newRow("24 then letters keep 24") << QStringList{"24", "x"} << 24.0;
        QTest::newRow("negative taken as it is") << QStringList{"-3"} << -3.0;
    }

    void fontSizeThatDoesNotParseKeepsTheLast() {
        QFETCH(QStringList, entries);
        QFETCH(double, expected);
        DrawingSettings settings;
        settings.updateTextSize(30.0);
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);

        for (const QString& entry : entries)
            QVERIFY(dialog.enter("fontSizeField", entry));
        QVERIFY(dialog.click("okButton"));

        QCOMPARE(settings.fontSize(), expected);
    }

    void cancelWritesNothing() {
        DrawingSettings settings;
        // Taken before the dialog opens, so a write during opening would show up in the comparison
        // too.
        const QString before = testing::describe(settings);
        const FramedDialog dialog(factory<TextEntryDialog>(), settings);
        QSignalSpy changes(&settings, &Observable::changed);

        QVERIFY(dialog.enter("fontSizeField", "30"));
        QTest::keyClicks(dialog.find<QPlainTextEdit>("textField"), "Hello");
        QVERIFY(dialog.click("cancelButton"));

        QCOMPARE(testing::describe(settings), before);
        // Stricter than comparing the values: storing an equal value also notifies, so zero means
        // that no setter ran.
        QCOMPARE(changes.count(), 0);
        QVERIFY(!dialog.isOpen());
    }
};

QTEST_MAIN(TestTextEntryDialog)
#include "test_text_entry_dialog.moc"
