/*
 * Checks the texts, selection, scrolling and back button of the Impressum page. The settings are
 * pointed at a temporary folder first, and storePublisher() then replaces the stored publisher, so
 * that a page built afterwards shows known values or its defaults. A test with stored values
 * therefore has to store first and construct the page second.
 */
#include "page/impressum_page.h"
#include "support/page_fixture.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace testing;

namespace {

using Values = std::map<QString, QString>;

// A missing label gives an empty string, so a comparison with an expected text fails instead of
// crashing.
QString labelText(const QWidget& page, const char* name) {
    const auto* label = page.findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

void storePublisher(const Values& values) {
    QSettings settings("Lumatrace", "Lumatrace");
    // Clears keys left from an earlier call, which setValue() alone would keep: with only an
    // e-mail in the map, an old phone number would still be shown. An empty map just clears the
    // group.
    settings.remove("publisher");
    settings.beginGroup("publisher");
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
}

} // namespace

class TestImpressumPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QStandardPaths::setTestModeEnabled(true);
        // setPath() affects only QSettings objects created later, so this comes before the first
        // use in a test. Both scopes are redirected because a user-scope object falls back to
        // system-wide values for keys it lacks, and a publisher stored there could otherwise turn
        // up in the tests.
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, settingsDir_.path());
        installTheme();
    }

    // Leaves no stored publisher for the next test, also after a failure.
    void cleanup() { storePublisher({}); }

    void showsThePublisherFromTheSettings_data() {
        QTest::addColumn<Values>("stored");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("representative");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");

        // The name is expected twice, as the first line of the address and as the representative.
        QTest::newRow("nothing stored")
            << Values{} << "Lumatrace Software\nMusterstraße 1\n12345 Musterstadt, Germany"
            << "Lumatrace Software"
            << "Phone: +49 30 1234567"
            << "Email: info@lumatrace.example";
        QTest::newRow("everything stored")
            << Values{{"name", "Zeichenwerk GmbH"},
                      {"street", "Hauptstraße 7"},
                      {"town", "80331 München, Germany"},
                      {"phone", "+49 89 765432"},
                      {"email", "hallo@zeichenwerk.example"}}
            << "Zeichenwerk GmbH\nHauptstraße 7\n80331 München, Germany"
            << "Zeichenwerk GmbH"
            << "Phone: +49 89 765432"
            << "Email: hallo@zeichenwerk.example";
        // Each value falls back on its own, so one stored key does not blank the others.
        QTest::newRow("only the e-mail stored")
            << Values{{"email", "post@example.org"}}
            << "Lumatrace Software\nMusterstraße 1\n12345 Musterstadt, Germany"
            << "Lumatrace Software"
            << "Phone: +49 30 1234567"
            << "Email: post@example.org";
    }

    void showsThePublisherFromTheSettings() {
        // The alias is needed here: the comma in std::map<QString, QString> would split the
        // macro's arguments.
        QFETCH(Values, stored);
        QFETCH(QString, address);
        QFETCH(QString, representative);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        storePublisher(stored);

        ImpressumPage page;
        QCOMPARE(labelText(page, "address"), address);
        QCOMPARE(labelText(page, "representative"), representative);
        QCOMPARE(labelText(page, "phone"), phone);
        QCOMPARE(labelText(page, "email"), email);
    }

    void showsTheFixedTexts() {
        ImpressumPage page;
        QCOMPARE(labelText(page, "titleLabel"), QString("Impressum"));
        QCOMPARE(labelText(page, "heading"), QString("Impressum"));
        QCOMPARE(labelText(page, "legalBasis"), QString("Information according to § 5 TMG"));
        QCOMPARE(labelText(page, "representedByHeading"), QString("Represented by:"));
        QCOMPARE(labelText(page, "contactHeading"), QString("Contact:"));
        QCOMPARE(labelText(page, "disclaimerHeading"), QString("Disclaimer:"));

        // An empty line separates the paragraphs. A missing or empty label would give a single
        // part and fail the count.
        const QStringList privacy = labelText(page, "privacy").split("\n\n");
        QCOMPARE(privacy.size(), 5);
        QCOMPARE(privacy.first(), QString("Privacy"));
        QCOMPARE(privacy.at(2),
                 QString("We use Firebase Analytics and Firebase Crashlytics to analyze app usage "
                         "and improve our service. These tools collect anonymized data about your "
                         "use of the app, such as the frequency and duration of your sessions, "
                         "events triggered within the app, and crash reports. No personally "
                         "identifiable information is collected or shared."));
        // A newline left after the split would be a hard break inside a paragraph, or a third
        // newline in a row between two.
        QVERIFY(!privacy.join("").contains('\n'));
        QCOMPARE(labelText(page, "rights").split("\n\n").size(), 2);
        QVERIFY(!labelText(page, "rightsHeading").isEmpty());
    }

    void onlyTheEmailCanBeSelected() {
        ImpressumPage page;
        QVERIFY(showPage(page));
        const QList<QLabel*> labels = page.findChildren<QLabel*>();
        // Keeps the loop below from passing just because few or no labels were found.
        QVERIFY(labels.size() > 10);
        for (const QLabel* label : labels) {
            const bool selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
            QCOMPARE(selectable, label->objectName() == "email");
        }

        auto* email = page.findChild<QLabel*>("email");
        // The e-mail may lie below the visible part of the page, so it is scrolled into view
        // before the mouse is used on it.
        page.findChild<QScrollArea*>()->ensureWidgetVisible(email);
        const int middle = email->height() / 2;
        // Drags from the left edge to the right at half the label's height. Starting one pixel in
        // makes the selection begin with the first character, which the check for the leading
        // "Email: " relies on.
        QTest::mousePress(email, Qt::LeftButton, {}, QPoint(1, middle));
        QTest::mouseMove(email, QPoint(email->width() - 1, middle));
        QTest::mouseRelease(email, Qt::LeftButton, {}, QPoint(email->width() - 1, middle));
        QVERIFY(email->hasSelectedText());
        QVERIFY(email->selectedText().startsWith("Email: "));
    }

    void scrollsVertically() {
        ImpressumPage page;
        QVERIFY(showPage(page, {400, 500}));
        auto* scroll = page.findChild<QScrollArea*>("impressumScrollArea");
        // A maximum above 0 means that the text is taller than the small window. The horizontal
        // maximum of 0 shows that it fits the width and needs no sideways scrolling.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QVERIFY(saveScreenshot(page, "impressum_top"));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(saveScreenshot(page, "impressum_bottom"));
    }

    void backControlAsksToLeave() {
        ImpressumPage page;
        QSignalSpy back(&page, &ImpressumPage::backRequested);
        // The page is not shown in this test; the click is delivered straight to the button.
        QTest::mouseClick(page.findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QCOMPARE(back.count(), 1);
    }

private:
    // The folder is deleted together with the test object, so it lasts through the final
    // cleanup(), which still writes settings.
    QTemporaryDir settingsDir_;
};

QTEST_MAIN(TestImpressumPage)
#include "test_impressum_page.moc"
