/*
 * Checks the dialogs for rotating and scaling: the text they open with, the input they accept and
 * the numbers they hand to their callbacks. The callbacks write into the optionals rotated_ and
 * scaled_, so a test can tell a dialog that handed on nothing from one that handed on zero.
 * Rotation goes in and out in radians while its field shows degrees. The rotation tests send
 * single key presses, because the field filters characters as they are typed; the scale tests
 * mostly run a list of steps through fill(). init() empties both optionals before each test and
 * each data row.
 */
#include "dialog/rotation_dialog.h"
#include "dialog/scale_dialog.h"
#include "support/dialogs.h"

#include <QLineEdit>
#include <QTest>

#include <numbers>
#include <optional>
#include <tuple>

using testing::FramedDialog;

namespace {

constexpr double kPi = std::numbers::pi;

using ScaleResult = std::tuple<double, double, bool>;

// What a person does with the open dialog.
enum class Gesture { cancel, escape };

// Types the factors of steps into the scale dialog, in order: "x=..." or "y=..." into that
// field, "switch" flips the keep-ratio switch.
void fill(const FramedDialog& dialog, const QStringList& steps) {
    // The text after the two-character prefix is what gets typed: "x=-1" enters "-1" into the
    // width field. Any step that is neither "switch" nor starts with 'x' goes to the height field,
    // which is hidden until the switch has been flipped, so "switch" must come before "y=...". A
    // failing QVERIFY leaves just this function; the caller runs on, with the test already marked
    // as failed.
    for (const QString& step : steps) {
        if (step == QStringLiteral("switch"))
            QVERIFY(dialog.click("keepAspectRatioSwitch"));
        else
            QVERIFY(
                dialog.enter(step.startsWith('x') ? "scaleXField" : "scaleYField", step.mid(2)));
    }
}

} // namespace

// Lets a Gesture travel through the test data table; it has to stand at global scope and before
// the first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(Gesture)

class TestRotationScaleDialogs : public QObject {
    Q_OBJECT

private:
    // Empty means that the callback has not run. The value is in radians.
    std::optional<double> rotated_;
    std::optional<ScaleResult> scaled_;

    // The callback writes to the member through this, so the returned dialog must not outlive the
    // test object. Returning the new object directly builds it in the caller's variable, without a
    // copy or a move.
    FramedDialog rotationDialog(double rotation) {
        return FramedDialog(new RotationDialog(rotation, [this](double r) { rotated_ = r; }),
                            {450, 250});
    }

    FramedDialog scaleDialog() {
        return FramedDialog(new ScaleDialog([this](double x, double y, bool keep) {
                                // The order width, height, keep-ratio must match ScaleResult,
                                // since both factors are doubles and a swap would still compile.
                                scaled_ = {x, y, keep};
                            }),
                            {450, 450});
    }

    static QLineEdit* field(const FramedDialog& dialog, const char* name) {
        return dialog.find<QLineEdit>(QString::fromLatin1(name));
    }

    // Clicks into the field, puts the cursor at its end and types keys one by one.
    static void typeAtEnd(const FramedDialog& dialog, const char* name, const QString& keys) {
        QLineEdit* edit = field(dialog, name);
        // The click gives the field the focus but also moves the cursor to where it lands, so the
        // End key has to follow it.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, keys);
    }

    static void replaceByTyping(const FramedDialog& dialog, const char* name, const QString& keys) {
        QLineEdit* edit = field(dialog, name);
        QTest::mouseClick(edit, Qt::LeftButton);
        // Select all and Backspace leave the field empty before the first key. That matters when
        // keys is empty, because then nothing typed would replace the old text.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }

private slots:
    void init() {
        rotated_.reset();
        scaled_.reset();
    }

    void rotationShowsTheCurrentAngle_data() {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << "0.00";
        QTest::newRow("an eighth turn") << kPi / 4 << "45.00";
        QTest::newRow("backwards") << -kPi / 6 << "-30.00";
        // 0.2 rad is 0.2 * 180 / pi = 11.459... degrees, rounded to two decimals.
        QTest::newRow("a fraction") << 0.2 << "11.46";
        // About -0.00006 degrees rounds to zero, and the sign must go with it: the field shows
        // "0.00", not "-0.00".
        QTest::newRow("a hair below zero") << -1e-6 << "0.00";
        // NaN cannot be shown as an angle, so the field falls back to zero.
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << "0.00";
    }

    void rotationShowsTheCurrentAngle() {
        QFETCH(double, rotation);
        QFETCH(QString, text);
        const FramedDialog dialog = rotationDialog(rotation);
        QCOMPARE(field(dialog, "rotationField")->text(), text);
        QCOMPARE(dialog.find<QLabel>("titleLabel")->text(), QStringLiteral("Set Rotation"));
        QCOMPARE(dialog.find<QLabel>("rotationSuffix")->text(), QStringLiteral("Degrees"));
        dialog.screenshot("rotation_dialog");
    }

    // The keys a person types, what the field then shows and the angle "Set" hands on.
    void rotationTakesASignedDecimal_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("degrees");
        // With no key pressed, the opening text "45.00" itself is read back, which gives the angle
        // the dialog was opened with.
        QTest::newRow("unchanged") << false << ""
                                   << "45.00" << 45.0;
        QTest::newRow("90 over the text") << true << "90"
                                          << "90" << 90.0;
        // The field opens with two decimals but does not limit input to them: the 5 becomes a
        // third decimal.
        QTest::newRow("a 5 after 45.00") << false << "5"
                                         << "45.005" << 45.005;
        QTest::newRow("negative") << true << "-30"
                                  << "-30" << -30.0;
        QTest::newRow("a fraction") << true << "12.5"
                                    << "12.5" << 12.5;
        QTest::newRow("plus sign") << true << "+7"
                                   << "+7" << 7.0;
        // The second point is dropped when it is typed and the keys after it still count, so the 3
        // lands behind the 2 and gives 1.23.
        QTest::newRow("a second point") << true << "1.2.3"
                                        << "1.23" << 1.23;
        QTest::newRow("a second sign") << true << "--5"
                                       << "-5" << -5.0;
        // A sign is taken at the start of the text; after the 5 it is dropped.
        QTest::newRow("a sign after digits") << true << "5-"
                                             << "5" << 5.0;
        // The field drops 'e' and 'x' one by one, so "1e3x" leaves the digits "13", not 1000. The
        // scale fields do accept exponents.
        QTest::newRow("letters and exponents") << true << "1e3x"
                                               << "13" << 13.0;
        QTest::newRow("a point first") << true << ".5"
                                       << ".5" << 0.5;
    }

    void rotationTakesASignedDecimal() {
        QFETCH(bool, replace);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, degrees);
        const FramedDialog dialog = rotationDialog(kPi / 4);

        if (replace)
            replaceByTyping(dialog, "rotationField", keys);
        else
            typeAtEnd(dialog, "rotationField", keys);
        QCOMPARE(field(dialog, "rotationField")->text(), text);
        QVERIFY(dialog.click("setButton"));

        QVERIFY(!dialog.isOpen());
        QVERIFY(rotated_.has_value());
        // Back from degrees to radians: 90 gives pi / 2. QCOMPARE allows doubles a small relative
        // difference, so the dialog need not round in exactly the same way.
        QCOMPARE(*rotated_, degrees * kPi / 180.0);
    }

    void rotationSetWithoutANumberStaysOpen_data() {
        QTest::addColumn<QString>("keys");
        // These texts can all be typed, since each may be the start of a number, but none is a
        // number yet. The filter on the keys lets them through and the check at "Set" has to stop
        // them.
        QTest::newRow("empty") << "";
        QTest::newRow("a sign alone") << "-";
        QTest::newRow("a point alone") << ".";
        QTest::newRow("sign and point") << "+.";
    }

    void rotationSetWithoutANumberStaysOpen() {
        QFETCH(QString, keys);
        const FramedDialog dialog = rotationDialog(kPi / 4);
        replaceByTyping(dialog, "rotationField", keys);
        QCOMPARE(field(dialog, "rotationField")->text(), keys);

        QVERIFY(dialog.click("setButton"));
        QVERIFY(dialog.isOpen());
        QVERIFY(!rotated_.has_value());

        // A number after all is taken.
        typeAtEnd(dialog, "rotationField", QStringLiteral("9"));
        // The 9 completes every row: "9", "-9", ".9" and "+.9". Return confirms just as the button
        // does.
        dialog.press(Qt::Key_Return);
        QVERIFY(!dialog.isOpen());
        QVERIFY(rotated_.has_value());
    }

    void rotationClosedOtherwiseHandsNothingOn_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::newRow("cancel") << Gesture::cancel;
        QTest::newRow("escape") << Gesture::escape;
    }

    void rotationClosedOtherwiseHandsNothingOn() {
        QFETCH(Gesture, gesture);
        const FramedDialog dialog = rotationDialog(kPi / 4);
        // The typed 90 differs from the opening 45, so there is a changed value to throw away.
        replaceByTyping(dialog, "rotationField", QStringLiteral("90"));
        if (gesture == Gesture::cancel)
            QVERIFY(dialog.click("cancelButton"));
        else
            dialog.press(Qt::Key_Escape);
        QVERIFY(!dialog.isOpen());
        QVERIFY(!rotated_.has_value());
    }

    void scaleStartsLockedAtOne() {
        const FramedDialog dialog = scaleDialog();
        QCOMPARE(dialog.find<QLabel>("titleLabel")->text(), QStringLiteral("Scale settings"));
        auto* keep = dialog.find<QAbstractButton>("keepAspectRatioSwitch");
        QVERIFY(keep->isChecked());
        QCOMPARE(keep->text(), QStringLiteral("Seitenverhältnis beibehalten"));
        QCOMPARE(field(dialog, "scaleXField")->text(), QStringLiteral("1.0"));
        // While the ratio is locked, the width stands for both factors and the height field stays
        // hidden.
        QVERIFY(!field(dialog, "scaleYField")->isVisible());
        dialog.screenshot("scale_dialog");

        QVERIFY(dialog.click("okButton"));
        QVERIFY(!dialog.isOpen());
        // Confirming at once hands on the neutral factors; the result is compared as one tuple,
        // including the state of the switch.
        QCOMPARE(scaled_, std::optional<ScaleResult>(ScaleResult{1.0, 1.0, true}));
    }

    // Each row: switch presses and field texts in order, as "switch", "x=TEXT" or "y=TEXT".
    void scaleHandsOnTheFactors_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("keep");
        QTest::newRow("locked width 2") << QStringList{"x=2"} << 2.0 << 2.0 << true;
        QTest::newRow("unlocked height 3, width 2")
            << QStringList{"switch", "y=3", "x=2"} << 2.0 << 3.0 << false;
        // Text that is no number counts as factor 1, and the lock then applies that to the height
        // as well.
        QTest::newRow("width not a number") << QStringList{"x=abc"} << 1.0 << 1.0 << true;
        QTest::newRow("height not a number")
            << QStringList{"switch", "x=2", "y=abc"} << 2.0 << 1.0 << false;
        // The 3 typed for the height is given up when the ratio is locked again; both factors
        // become the width, 2.
        QTest::newRow("locked again takes the width")
            << QStringList{"switch", "x=2", "y=3", "switch"} << 2.0 << 2.0 << true;
        // A negative factor is allowed, and exponents are read: 2.5e-1 is 0.25.
        QTest::newRow("exponent and sign")
            << QStringList{"switch", "x=-1", "y=2.5e-1"} << -1.0 << 0.25 << false;
        // Infinity is treated like any other text that is no number and gives 1.
        QTest::newRow("infinity is no number") << QStringList{"x=inf"} << 1.0 << 1.0 << true;
    }

    void scaleHandsOnTheFactors() {
        QFETCH(QStringList, steps);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, keep);
        const FramedDialog dialog = scaleDialog();
        fill(dialog, steps);
        QVERIFY(dialog.click("okButton"));
        QVERIFY(!dialog.isOpen());
        QCOMPARE(scaled_, std::optional<ScaleResult>(ScaleResult{x, y, keep}));
    }

    // Each row as above; the factor named by field cannot be undone, since undoing divides by it.
    void scaleRefusesAFactorItCannotUndo_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        const QString zero = "A factor of 0 cannot be undone. Enter another factor.";
        const QString tiny = "This factor is too close to 0 to be undone. Enter a larger one.";
        QTest::newRow("locked width 0") << QStringList{"x=0"} << "scaleXField" << zero;
        QTest::newRow("unlocked width 0")
            << QStringList{"switch", "y=2", "x=0"} << "scaleXField" << zero;
        QTest::newRow("height 0") << QStringList{"switch", "y=0"} << "scaleYField" << zero;
        // Negative zero compares equal to zero, so it gets the message for zero and not the one
        // for tiny factors.
        QTest::newRow("negative 0") << QStringList{"x=-0"} << "scaleXField" << zero;
        // 1e-320 is not zero, but 1 / 1e-320 would be 1e320, beyond the largest double of about
        // 1.8e308, so the inverse overflows to infinity.
        QTest::newRow("inverse not finite") << QStringList{"x=1e-320"} << "scaleXField" << tiny;
    }

    void scaleRefusesAFactorItCannotUndo() {
        QFETCH(QStringList, steps);
        QFETCH(QString, field);
        QFETCH(QString, message);
        const FramedDialog dialog = scaleDialog();
        fill(dialog, steps);
        QVERIFY(dialog.click("okButton"));
        QVERIFY(dialog.isOpen());
        QVERIFY(!scaled_.has_value());
        // Each field has its own message label, named after the field with "Error" appended.
        auto* error = dialog.find<QLabel>(field + "Error");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), message);

        // Typing again takes the message away; a usable factor is taken.
        QVERIFY(dialog.enter(field, "0.5"));
        QVERIFY(!error->isVisible());
        // The label is already hidden at this point, before the new factor is confirmed: typing
        // clears the message, not the next confirmation.
        dialog.press(Qt::Key_Return);
        QVERIFY(!dialog.isOpen());
        QVERIFY(scaled_.has_value());
        // Picks the factor that was corrected. In the "height 0" row that is the second one, as
        // the ratio is unlocked there and the width keeps its own value.
        QCOMPARE(field == "scaleXField" ? std::get<0>(*scaled_) : std::get<1>(*scaled_), 0.5);
    }

    void scaleHeightFieldShowsTheCurrentFactor() {
        const FramedDialog dialog = scaleDialog();
        QVERIFY(dialog.enter("scaleXField", "2"));
        QVERIFY(dialog.click("keepAspectRatioSwitch"));
        QVERIFY(field(dialog, "scaleYField")->isVisible());
        // The height field was hidden while 2 was typed as width, yet it appears with that factor
        // rather than with the opening 1.0.
        QCOMPARE(field(dialog, "scaleYField")->text(), QStringLiteral("2.0"));
        QVERIFY(dialog.click("keepAspectRatioSwitch"));
        QVERIFY(!field(dialog, "scaleYField")->isVisible());
    }

    void scaleClosedOtherwiseHandsNothingOn_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::newRow("cancel") << Gesture::cancel;
        QTest::newRow("escape") << Gesture::escape;
    }

    void scaleClosedOtherwiseHandsNothingOn() {
        QFETCH(Gesture, gesture);
        const FramedDialog dialog = scaleDialog();
        // While locked, 3 would become both factors, so a result handed on by mistake could not
        // pass unnoticed.
        QVERIFY(dialog.enter("scaleXField", "3"));
        if (gesture == Gesture::cancel)
            QVERIFY(dialog.click("cancelButton"));
        else
            dialog.press(Qt::Key_Escape);
        QVERIFY(!dialog.isOpen());
        QVERIFY(!scaled_.has_value());
    }
};

QTEST_MAIN(TestRotationScaleDialogs)
#include "test_rotation_scale_dialogs.moc"
