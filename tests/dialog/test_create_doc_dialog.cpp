/*
 * Drives the dialog for a new document through its widgets, inside a FramedDialog, and checks what
 * reaches its create callback. The fixture's makeDialog wires that callback to a list, so an
 * accepted press of "createButton" adds a DocumentInfo there and a refused one leaves the list as
 * it was. Table rows are built before their dialog exists, so they carry user steps as Input
 * functions that the test replays later. Sizes of the named formats come from a fake function,
 * which lets a result tell which format and orientation the dialog asked for.
 */
#include "dialog/create_doc_dialog.h"
#include "support/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

using testing::FramedDialog;

// Lets QTest hold a DocumentInfo in a table column and QFETCH it back. The macro has to stand at
// global scope, so it cannot move into the namespace below.
Q_DECLARE_METATYPE(DocumentInfo)

namespace {

using Input = std::function<bool(const FramedDialog&)>;

// The maximum canvas of the tests: G = 1200, S = 700.
constexpr QSizeF maxCanvas{1200, 700};

// A canvas size that tells which format and orientation it was asked for.
QSizeF fakeCanvasSize(const DocumentInfo& info) {
    // The format's enum value makes each side unique: A4 has the value 1, so portrait gives 101 x
    // 202, and A3 in landscape gives 204 x 102. The expected rows below hold these numbers, so
    // reordering the enum changes them.
    const double side = 100 + int(info.selectedFormat);
    return info.isLandscape ? QSizeF(side * 2, side) : QSizeF(side, side * 2);
}

// Fields not set here keep the defaults of DocumentInfo. As the comparison takes in the whole
// JSON, a created document must agree with those defaults too wherever toJson writes them.
DocumentInfo documentInfo(const QString& title, Format format, double width, double height,
                          const QString& unit, bool landscape) {
    DocumentInfo info;
    info.title = title;
    info.selectedFormat = format;
    info.canvasWidth = width;
    info.canvasHeight = height;
    info.unit = unit;
    info.isLandscape = landscape;
    return info;
}

// Turns a document into text for QCOMPARE, so a mismatch prints both documents in full. A field
// that toJson leaves out is not compared.
QString describe(const DocumentInfo& info) {
    return QString::fromStdString(info.toJson().dump());
}

// Captures by value because the step runs in the test function, long after the row function and
// its temporary strings are gone.
Input enter(const QString& field, const QString& text) {
    return [=](const FramedDialog& d) { return d.enter(field, text); };
}

Input choose(const QString& box, const QString& item) {
    return [=](const FramedDialog& d) { return d.choose(box, item); };
}

Input click(const QString& control) {
    return [=](const FramedDialog& d) { return d.click(control); };
}

// Chains steps into one and stops at the first that returns false. An empty list gives true, which
// is what the untouched row relies on. The steps are copied into a QList because the array behind
// an initializer_list ends with the call.
Input inputs(std::initializer_list<Input> steps) {
    return [list = QList<Input>(steps)](const FramedDialog& d) {
        return std::all_of(list.begin(), list.end(), [&d](const Input& step) { return step(d); });
    };
}

// A widget that does not exist reads as hidden. isVisible also needs the parents to be shown, so
// the answer holds only while the dialog is open in its frame.
bool shows(const FramedDialog& dialog, const QString& name) {
    const QWidget* widget = dialog.find(name);
    return widget != nullptr && widget->isVisible();
}

// Error labels are found by name: the one for "widthField" is "widthFieldError". A hidden label
// gives an empty string even if it still holds an old text, so a row expects "" for a field
// without an error.
QString errorUnder(const FramedDialog& dialog, const QString& field) {
    const auto* label = dialog.find<QLabel>(field + "Error");
    return label != nullptr && label->isVisible() ? label->text() : QString();
}

} // namespace

class TestCreateDocDialog : public QObject {
    Q_OBJECT

private:
    // One entry for each call of the create callback. QTest runs all functions and rows on the
    // same object, so init has to empty it or the size checks would count earlier rows.
    QList<DocumentInfo> created_;

    // The callback keeps a pointer to this fixture, so the dialog must not outlive it. Each test
    // therefore holds its dialog in a local FramedDialog.
    QWidget* makeDialog() {
        return new CreateDocumentDialog(
            maxCanvas, fakeCanvasSize, [this](const DocumentInfo& info) { created_.append(info); });
    }

private slots:
    void init() { created_.clear(); }

    void opensEmptyAtA4Portrait() {
        const FramedDialog dialog(makeDialog());
        auto* formats = dialog.find<QComboBox>("formatBox");

        QCOMPARE(dialog.find<QLineEdit>("titleField")->text(), "");
        QCOMPARE(formats->currentText(), "A4");
        // Gathers the texts in their order, so a moved entry fails as well as a missing or renamed
        // one.
        QStringList items;
        for (int i = 0; i < formats->count(); ++i)
            items.append(formats->itemText(i));
        QCOMPARE(items, QStringList({"A5", "A4", "A3", "SixteenTen", "SixteenNine", "FourThree",
                                     "ThreeTwo", "Custom", "Max"}));
        QVERIFY(shows(dialog, "landscapeSwitch"));
        QVERIFY(!dialog.find<QAbstractButton>("landscapeSwitch")->isChecked());
        for (const char* name : {"maxValuesLabel", "widthField", "heightField", "unitBox"})
            QVERIFY2(!shows(dialog, name), name);
        // The unit counts even while its box is hidden: the untouched row below expects "px" in
        // the created document.
        QCOMPARE(dialog.find<QComboBox>("unitBox")->currentText(), "px");
        dialog.screenshot("create_doc_dialog");
    }

    void createsFromTheForm_data() {
        QTest::addColumn<Input>("input");
        QTest::addColumn<DocumentInfo>("expected");

        QTest::newRow("untouched: untitled A4 portrait")
            << inputs({}) << documentInfo("", Format::a4, 101, 202, "px", false);
        QTest::newRow("titled A3 landscape")
            << inputs({enter("titleField", "plan"), choose("formatBox", "A3"),
                       click("landscapeSwitch")})
            << documentInfo("plan", Format::a3, 204, 102, "px", true);
        QTest::newRow("max") << inputs({choose("formatBox", "Max")})
                             << documentInfo("", Format::max, 108, 216, "px", false);
        // For a custom size the orientation follows from the sides: 30 is wider than 20, so the
        // result is landscape although nobody touched the switch.
        QTest::newRow("custom in cm lies as its sides do")
            << inputs({choose("formatBox", "Custom"), enter("widthField", "30"),
                       enter("heightField", "20"), choose("unitBox", "cm")})
            << documentInfo("", Format::custom, 30, 20, "cm", true);
        // The switch is on when Custom is chosen, yet 20.5 by 30 is higher than wide and must come
        // out as portrait. The row also covers a decimal fraction.
        QTest::newRow("custom portrait whatever the switch showed")
            << inputs({click("landscapeSwitch"), choose("formatBox", "Custom"),
                       enter("widthField", "20.5"), enter("heightField", "30")})
            << documentInfo("", Format::custom, 20.5, 30, "px", false);
        // Both bounds are inclusive: exactly 1200 by 700 passes, while 1201 is refused in the
        // error table.
        QTest::newRow("custom at both bounds")
            << inputs({choose("formatBox", "Custom"), enter("widthField", "1200"),
                       enter("heightField", "700")})
            << documentInfo("", Format::custom, 1200, 700, "px", true);
        // A5 has the enum value 0, so the fake size is 100 x 200. Only the unit survives from the
        // time Custom was chosen.
        QTest::newRow("unit chosen for custom stays with another format")
            << inputs({choose("formatBox", "Custom"), choose("unitBox", "mm"),
                       choose("formatBox", "A5")})
            << documentInfo("", Format::a5, 100, 200, "mm", false);
    }

    void createsFromTheForm() {
        QFETCH(Input, input);
        QFETCH(DocumentInfo, expected);
        const FramedDialog dialog(makeDialog());
        QVERIFY(input(dialog));

        QVERIFY(dialog.click("createButton"));

        // The size check has to come first: QCOMPARE leaves the function when it fails, and
        // first() must not be called on an empty list.
        QCOMPARE(created_.size(), 1);
        QCOMPARE(describe(created_.first()), describe(expected));
        QVERIFY(!dialog.isOpen());
    }

    void customShowsItsFieldsInPlaceOfTheSwitch() {
        const FramedDialog dialog(makeDialog());

        QVERIFY(dialog.choose("formatBox", "Custom"));

        QVERIFY(!shows(dialog, "landscapeSwitch"));
        for (const char* name : {"maxValuesLabel", "widthField", "heightField", "unitBox"})
            QVERIFY2(shows(dialog, name), name);
        // The label names the bounds in both orientations, smaller one first, because a custom
        // canvas may lie either way within 1200 by 700.
        QCOMPARE(dialog.find<QLabel>("maxValuesLabel")->text(),
                 "Max values you can enter are 700:1200 or 1200:700");
        dialog.screenshot("create_doc_dialog_custom");

        QVERIFY(dialog.choose("formatBox", "SixteenNine"));

        QVERIFY(shows(dialog, "landscapeSwitch"));
        for (const char* name : {"maxValuesLabel", "widthField", "heightField", "unitBox"})
            QVERIFY2(!shows(dialog, name), name);
    }

    // Two rules bound a custom size: no side may exceed 1200, and at most one may exceed 700. In
    // the row with 800 and 900 each side is below 1200, but no orientation fits both, so both
    // fields get the message.
    void sizeErrorsShowUnderTheirFields_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("widthError");
        QTest::addColumn<QString>("heightError");

        QTest::newRow("both empty") << ""
                                    << ""
                                    << "Please enter width"
                                    << "Please enter height";
        QTest::newRow("too wide") << "1201"
                                  << "700"
                                  << "Width must be less than 1200"
                                  << "";
        QTest::newRow("both above the smaller bound")
            << "800"
            << "900"
            << "Only one dimension can be greater then 700"
            << "Only one dimension can be greater then 700";
        QTest::newRow("zero") << "0"
                              << "20"
                              << "Width must be greater than 0"
                              << "";
        QTest::newRow("nan") << "nan"
                             << "20"
                             << "Width must be greater than 0"
                             << "";
        QTest::newRow("inf") << "20"
                             << "inf"
                             << ""
                             << "Height must be greater than 0";
    }

    void sizeErrorsShowUnderTheirFields() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, widthError);
        QFETCH(QString, heightError);
        const FramedDialog dialog(makeDialog());
        QVERIFY(dialog.choose("formatBox", "Custom"));
        QVERIFY(dialog.enter("widthField", width));
        QVERIFY(dialog.enter("heightField", height));

        QVERIFY(dialog.click("createButton"));

        // Both labels are compared in each row, so an error that appears under the wrong field
        // fails too.
        QCOMPARE(errorUnder(dialog, "widthField"), widthError);
        QCOMPARE(errorUnder(dialog, "heightField"), heightError);
        QVERIFY(created_.isEmpty());
        QVERIFY(dialog.isOpen());
        // Takes the picture on the row that shows both errors at once. The QLatin1String makes
        // this a comparison of text, not of pointers.
        if (QTest::currentDataTag() == QLatin1String("both above the smaller bound"))
            dialog.screenshot("create_doc_dialog_errors");
    }

    // Errors are checked on "Create" only: typing leaves them, the next press clears them.
    void errorsStayUntilTheNextPress() {
        const FramedDialog dialog(makeDialog());
        QVERIFY(dialog.choose("formatBox", "Custom"));
        QVERIFY(dialog.enter("widthField", "800"));
        QVERIFY(dialog.enter("heightField", "900"));
        QVERIFY(dialog.click("createButton"));

        // 800 by 600 is a valid size, since only one side is above 700, so the message checked
        // next is a leftover from the first press.
        QVERIFY(dialog.enter("heightField", "600"));

        QCOMPARE(errorUnder(dialog, "heightField"), "Only one dimension can be greater then 700");
        QVERIFY(dialog.click("createButton"));
        QCOMPARE(errorUnder(dialog, "widthField"), "");
        QCOMPARE(errorUnder(dialog, "heightField"), "");
        QCOMPARE(created_.size(), 1);
        QCOMPARE(created_.first().canvasWidth, 800.0);
    }

    void customComesBackEmptyWithoutErrors() {
        const FramedDialog dialog(makeDialog());
        QVERIFY(dialog.choose("formatBox", "Custom"));
        // 1300 is above the bound and the height is empty, so the press is refused and the dialog
        // stays open with errors and a typed value to lose.
        QVERIFY(dialog.enter("widthField", "1300"));
        QVERIFY(dialog.click("createButton"));
        QVERIFY(dialog.choose("formatBox", "A5"));

        QVERIFY(dialog.choose("formatBox", "Custom"));

        QCOMPARE(dialog.find<QLineEdit>("widthField")->text(), "");
        QCOMPARE(dialog.find<QLineEdit>("heightField")->text(), "");
        QCOMPARE(errorUnder(dialog, "widthField"), "");
        QCOMPARE(errorUnder(dialog, "heightField"), "");
    }

    // The title is filled in first, so there is input that cancelling has to drop.
    void cancelCreatesNothing() {
        const FramedDialog dialog(makeDialog());
        QVERIFY(dialog.enter("titleField", "plan"));

        QVERIFY(dialog.click("cancelButton"));

        QVERIFY(created_.isEmpty());
        QVERIFY(!dialog.isOpen());
    }
};

QTEST_MAIN(TestCreateDocDialog)
#include "test_create_doc_dialog.moc"
