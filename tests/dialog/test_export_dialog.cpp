/*
 * Operates the export dialog through its list, boxes and buttons and checks the ExportSettings
 * that its callback receives. A test taps a row in the format list, may change scale or
 * background, then presses "exportButton" or "cancelButton". The callback stores what it gets in
 * the fixture's lists, so an empty list means that nothing was exported. Tapping is done with real
 * mouse clicks, so the list's own selection behaviour is part of what is tested.
 */
#include "dialog/export_dialog.h"
#include "support/dialogs.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testing::FramedDialog;

// Needed at global scope so that a table column can hold an ExportFormat.
Q_DECLARE_METATYPE(ExportFormat)

namespace {

// Returns all selected rows, not just the current one, so a format that stays highlighted beside
// the new one shows up in the comparison.
QStringList highlighted(const QListWidget& list) {
    QStringList rows;
    for (const QListWidgetItem* item : list.selectedItems())
        rows.append(item->text());
    return rows;
}

} // namespace

class TestExportDialog : public QObject {
    Q_OBJECT

private:
    // Filled together with settings_, one entry in each per export. It holds the formats alone, so
    // a test can compare the whole list with a single expected value.
    QList<ExportFormat> exported_;
    QList<ExportSettings> settings_;

    QWidget* makeDialog() {
        return new ExportDialog([this](const ExportSettings& settings) {
            exported_.append(settings.format);
            settings_.append(settings);
        });
    }

    // Clicks the middle of the row in viewport coordinates, the system visualItemRect uses. It
    // gives false unless exactly one row has the text. The modifiers let a test try clicks that
    // would normally deselect a row.
    static bool tap(const FramedDialog& dialog, const QString& row,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        auto* list = dialog.find<QListWidget>("formatList");
        const QList<QListWidgetItem*> items = list->findItems(row, Qt::MatchExactly);
        if (items.size() != 1)
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualItemRect(items.first()).center());
        return true;
    }

private slots:
    // The same fixture object serves all tests and rows, so exports of an earlier row would
    // otherwise count in the next.
    void init() {
        exported_.clear();
        settings_.clear();
    }

    void opensWithNothingChosen() {
        const FramedDialog dialog(makeDialog());
        auto* list = dialog.find<QListWidget>("formatList");

        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), "PNG");
        QCOMPARE(list->item(1)->text(), "JPG");
        QCOMPARE(list->item(2)->text(), "SVG");
        QCOMPARE(list->item(3)->text(), "PDF");
        QCOMPARE(highlighted(*list), QStringList());
        QVERIFY(!dialog.find<QPushButton>("exportButton")->isEnabled());
        // The click reports success because the button is there, but a disabled button emits
        // nothing. Hence no export follows and the dialog stays open.
        QVERIFY(dialog.click("exportButton"));
        QVERIFY(exported_.isEmpty());
        QVERIFY(dialog.isOpen());
        dialog.screenshot("export_dialog");
    }

    void exportsTheLastTappedFormatOnce_data() {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("PNG") << QStringList{"PNG"} << ExportFormat::PNG;
        QTest::newRow("JPG") << QStringList{"JPG"} << ExportFormat::JPG;
        QTest::newRow("SVG") << QStringList{"SVG"} << ExportFormat::SVG;
        QTest::newRow("PDF") << QStringList{"PDF"} << ExportFormat::PDF;
        // The last two rows tap twice: another format must replace the first choice, and a second
        // tap on the same one must not clear it.
        QTest::newRow("JPG then SVG") << QStringList{"JPG", "SVG"} << ExportFormat::SVG;
        QTest::newRow("SVG tapped twice") << QStringList{"SVG", "SVG"} << ExportFormat::SVG;
    }

    void exportsTheLastTappedFormatOnce() {
        QFETCH(QStringList, taps);
        QFETCH(ExportFormat, format);
        const FramedDialog dialog(makeDialog());
        for (const QString& row : taps)
            QVERIFY(tap(dialog, row));
        // Exactly one row may be highlighted, the last one tapped.
        QCOMPARE(highlighted(*dialog.find<QListWidget>("formatList")), QStringList{taps.last()});
        if (taps.size() == 2)
            dialog.screenshot("export_dialog_chosen");

        QVERIFY(dialog.click("exportButton"));

        QCOMPARE(exported_, QList<ExportFormat>{format});
        QVERIFY(!dialog.isOpen());
    }

    // A Ctrl+click on the chosen row would clear a list's selection; the choice stays.
    void theChosenRowStaysChosen() {
        const FramedDialog dialog(makeDialog());
        QVERIFY(tap(dialog, "JPG"));

        QVERIFY(tap(dialog, "JPG", Qt::ControlModifier));

        QCOMPARE(highlighted(*dialog.find<QListWidget>("formatList")), QStringList{"JPG"});
        // The button must stay usable too, as it is enabled only with a format chosen.
        QVERIFY(dialog.find<QPushButton>("exportButton")->isEnabled());
    }

    // Scale shows for pictures, the background for PNG alone; a format without them exports
    // with the defaults whatever was chosen before.
    void picturesOfferScaleAndBackground_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("scaleShown");
        QTest::addColumn<bool>("backgroundShown");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("white");
        // The test sets 3x and White under PNG before it taps the row's format. JPG keeps the
        // scale of 3 but loses the white background, while SVG and PDF fall back to scale 1 as
        // well.
        QTest::newRow("PNG") << "PNG" << true << true << 3 << true;
        QTest::newRow("JPG") << "JPG" << true << false << 3 << false;
        QTest::newRow("SVG") << "SVG" << false << false << 1 << false;
        QTest::newRow("PDF") << "PDF" << false << false << 1 << false;
    }

    void picturesOfferScaleAndBackground() {
        QFETCH(QString, format);
        QFETCH(bool, scaleShown);
        QFETCH(bool, backgroundShown);
        QFETCH(int, scale);
        QFETCH(bool, white);
        const FramedDialog dialog(makeDialog());
        auto* scaleChoice = dialog.find<QComboBox>("scaleChoice");
        auto* backgroundChoice = dialog.find<QComboBox>("backgroundChoice");
        // With no format chosen yet, neither box is shown, though both already hold their
        // defaults.
        QVERIFY(!scaleChoice->isVisible() && !backgroundChoice->isVisible());
        QCOMPARE(scaleChoice->currentText(), "1x");
        QCOMPARE(backgroundChoice->currentText(), "Transparent");
        // PNG is the one format that offers both boxes, so both choices can be made here before
        // the switch to the row's format.
        QVERIFY(tap(dialog, "PNG"));
        scaleChoice->setCurrentText("3x");
        backgroundChoice->setCurrentText("White");

        QVERIFY(tap(dialog, format));
        QCOMPARE(scaleChoice->isVisible(), scaleShown);
        QCOMPARE(backgroundChoice->isVisible(), backgroundShown);
        QVERIFY(dialog.click("exportButton"));

        // Guards the index below: a failed QCOMPARE leaves the function before settings_[0] is
        // read.
        QCOMPARE(settings_.size(), 1);
        QCOMPARE(settings_[0].scale, scale);
        QCOMPARE(settings_[0].background == Background::white, white);
    }

    void cancelExportsNothing() {
        const FramedDialog dialog(makeDialog());
        // With a format chosen the export could go ahead, so the empty list below is due to
        // cancelling and not to a disabled button.
        QVERIFY(tap(dialog, "PNG"));

        QVERIFY(dialog.click("cancelButton"));

        QVERIFY(exported_.isEmpty());
        QVERIFY(!dialog.isOpen());
    }
};

QTEST_MAIN(TestExportDialog)
#include "test_export_dialog.moc"
