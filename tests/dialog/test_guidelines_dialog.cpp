/*
 * Drives the guidelines dialog as a user would, with clicks and keys, and compares its two text
 * fields with the position lists of a provider. The provider belongs to the test object and
 * outlives the dialogs opened on it, so init empties both lists before a test function or data row
 * starts. A test sets positions, opens the dialog, types or clicks, then reads the lists back.
 * Change spies are attached after the opening, so they count what the dialog does and not the
 * setup.
 */
#include "dialog/guidelines_dialog.h"
#include "layers/guidelines_provider.h"
#include "support/dialogs.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using testing::FramedDialog;

class TestGuidelinesDialog : public QObject {
    Q_OBJECT

private:
    GuidelinesProvider guidelines_;

    std::unique_ptr<FramedDialog> open() {
        return std::make_unique<FramedDialog>(new GuidelinesDialog(guidelines_));
    }

    // Types text at the end of the named field, key by key.
    static void type(const FramedDialog& dialog, const QString& field, const QString& text) {
        // The click gives the field the focus but may leave the cursor in the middle of the text.
        // end(false) then moves it to the end without selecting; a selection would be replaced by
        // the first key typed.
        auto* edit = dialog.find<QLineEdit>(field);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->end(false);
        QTest::keyClicks(edit, text);
    }

private slots:
    void init() {
        guidelines_.setHorizontalGuidelines({});
        guidelines_.setVerticalGuidelines({});
    }

    void showsTheCurrentPositions() {
        // The positions are set before the opening, since the fields must show them from the
        // start.
        guidelines_.setHorizontalGuidelines({0, 100, 150});
        guidelines_.setVerticalGuidelines({-500, 7});
        const auto dialog = open();
        QCOMPARE(dialog->find<QLineEdit>("horizontalField")->text(), QStringLiteral("0,100,150"));
        QCOMPARE(dialog->find<QLineEdit>("verticalField")->text(), QStringLiteral("-500,7"));
        QCOMPARE(dialog->find<QLabel>("hintLabel")->text(),
                 QStringLiteral("Use comma separated writing style\nLike: 0,100,150"));
        dialog->screenshot("guidelines_dialog");
    }

    void saveSetsBothLists_data() {
        QTest::addColumn<QString>("horizontalText");
        QTest::addColumn<QString>("verticalText");
        QTest::addColumn<QList<int>>("horizontal");
        QTest::addColumn<QList<int>>("vertical");
        // The lists start empty, so the typed text is all a field holds. A field left empty is
        // saved as the one position -500, not as an empty list.
        QTest::newRow("one field empty") << "10,20"
                                         << "" << QList<int>{10, 20} << QList<int>{-500};
        // Nothing between two commas still counts as a piece and becomes -500, so 200 stays the
        // third position.
        QTest::newRow("empty piece") << "100,,200"
                                     << "50" << QList<int>{100, -500, 200} << QList<int>{50};
        // Refused keys drop out one by one and the rest closes up: "-1 a,2" leaves "1,2", and
        // "3.5" leaves "35".
        QTest::newRow("signs, letters and spaces are not typed")
            << "-1 a,2"
            << "3.5" << QList<int>{1, 2} << QList<int>{35};
    }

    void saveSetsBothLists() {
        QFETCH(QString, horizontalText);
        QFETCH(QString, verticalText);
        QFETCH(QList<int>, horizontal);
        QFETCH(QList<int>, vertical);
        const auto dialog = open();
        QSignalSpy horizontalSpy(&guidelines_.horizontalGuidelines(), &Observable::changed);
        QSignalSpy verticalSpy(&guidelines_.verticalGuidelines(), &Observable::changed);
        type(*dialog, "horizontalField", horizontalText);
        type(*dialog, "verticalField", verticalText);
        QVERIFY(dialog->click("saveButton"));
        QCOMPARE(guidelines_.horizontalGuidelines().value(), horizontal);
        QCOMPARE(guidelines_.verticalGuidelines().value(), vertical);
        // One signal per list, however many positions it holds; adding them one at a time would
        // count more.
        QCOMPARE(horizontalSpy.count(), 1);
        QCOMPARE(verticalSpy.count(), 1);
        QVERIFY(!dialog->isOpen());
    }

    void typingKeepsAnUnreadablePosition() {
        guidelines_.setVerticalGuidelines({-500});
        const auto dialog = open();
        // The comma and the 7 are accepted, the space and the minus are not. The minus already in
        // "-500" must survive, although it could not be typed.
        type(*dialog, "verticalField", ",7 -");
        QCOMPARE(dialog->find<QLineEdit>("verticalField")->text(), QStringLiteral("-500,7"));
        dialog->press(Qt::Key_Return);
        QCOMPARE(guidelines_.verticalGuidelines().value(), (QList<int>{-500, 7}));
        QVERIFY(!dialog->isOpen());
    }

    void cancelKeepsThePositions() {
        guidelines_.setHorizontalGuidelines({5});
        const auto dialog = open();
        // The 6 lands behind the 5, so a Cancel that saved by mistake would leave 56 in the list.
        type(*dialog, "horizontalField", "6");
        QVERIFY(dialog->click("cancelButton"));
        QCOMPARE(guidelines_.horizontalGuidelines().value(), QList<int>{5});
        QVERIFY(!dialog->isOpen());
    }

    // Clear All takes the lines off the page at once and leaves the dialog open; what follows
    // decides what stays.
    void clearAll_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QList<int>>("positions");
        // Clearing leaves both fields blank, and Save reads a blank field as -500, so neither list
        // stays empty.
        QTest::newRow("then Save") << "saveButton" << QList<int>{-500};
        // Cancel does not bring back the positions from before the clearing.
        QTest::newRow("then Cancel") << "cancelButton" << QList<int>{};
    }

    void clearAll() {
        QFETCH(QString, then);
        QFETCH(QList<int>, positions);
        guidelines_.setHorizontalGuidelines({0, 100});
        guidelines_.setVerticalGuidelines({50});
        const auto dialog = open();
        QSignalSpy horizontalSpy(&guidelines_.horizontalGuidelines(), &Observable::changed);
        QSignalSpy verticalSpy(&guidelines_.verticalGuidelines(), &Observable::changed);
        QVERIFY(dialog->click("clearAllButton"));
        QVERIFY(dialog->isOpen());
        // Counted before the second button is clicked, because a Save that follows changes both
        // lists again.
        QCOMPARE(horizontalSpy.count(), 1);
        QCOMPARE(verticalSpy.count(), 1);
        QVERIFY(guidelines_.horizontalGuidelines().value().isEmpty());
        QVERIFY(guidelines_.verticalGuidelines().value().isEmpty());
        QCOMPARE(dialog->find<QLineEdit>("horizontalField")->text(), QString());
        QCOMPARE(dialog->find<QLineEdit>("verticalField")->text(), QString());

        QVERIFY(dialog->click(then));
        QCOMPARE(guidelines_.horizontalGuidelines().value(), positions);
        QCOMPARE(guidelines_.verticalGuidelines().value(), positions);
        QVERIFY(!dialog->isOpen());
    }
};

QTEST_MAIN(TestGuidelinesDialog)
#include "test_guidelines_dialog.moc"
