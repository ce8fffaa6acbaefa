/*
 * Checks the messages SizeRule gives for a width and a height typed as text, measured against a
 * maximum canvas. One data table keeps the canvas at 1200 by 700 and varies the typed pair; the
 * other varies the canvas. The rule is asked separately for the two sides, with the text of the
 * side in question first and the other second, because one check looks at the pair.
 */
#include "dialog/size_rule.h"

#include <QTest>

namespace {

// The texts are compared whole, so a change of wording or of the canvas in checksBothSides has to
// be repeated here.
const QString less = QStringLiteral("Width must be less than 1200");
const QString positiveWidth = QStringLiteral("Width must be greater than 0");
const QString positiveHeight = QStringLiteral("Height must be greater than 0");
const QString onlyOne = QStringLiteral("Only one dimension can be greater then 700");

} // namespace

class TestSizeRule : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds this table by the name checksBothSides plus _data and runs that function once
    // per row. Column names and types must match its QFETCH lines.
    void checksBothSides_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("widthError");
        QTest::addColumn<QString>("heightError");

        // Both bounds are inclusive: 1200 and 700 pass, while 1201 and 1200.5 further down do not.
        QTest::newRow("greater by smaller") << "1200"
                                            << "700"
                                            << ""
                                            << "";
        // Either side may be the longer one: a height of 1200 passes as long as the width stays
        // within 700.
        QTest::newRow("smaller by greater") << "700"
                                            << "1200"
                                            << ""
                                            << "";
        QTest::newRow("both at the smaller bound") << "700"
                                                   << "700"
                                                   << ""
                                                   << "";
        QTest::newRow("decimals and exponents") << "1e3"
                                                << "699.5"
                                                << ""
                                                << "";
        QTest::newRow("blanks around a number") << " 300 "
                                                << "200"
                                                << ""
                                                << "";
        QTest::newRow("width above the greater bound") << "1201"
                                                       << "700" << less << "";
        QTest::newRow("height above the greater bound") << "700"
                                                        << "1200.5"
                                                        << ""
                                                        << "Height must be less than 1200";
        // Neither side is over 1200, but both are over 700, so both get the pair message.
        QTest::newRow("both above the smaller bound") << "800"
                                                      << "900" << onlyOne << onlyOne;
        // 1201 breaks both limits and reports only the greater one. 900 is within 1200, so the
        // height still reports the pair.
        QTest::newRow("the greater bound wins over the pair") << "1201"
                                                              << "900" << less << onlyOne;
        QTest::newRow("zero") << "0"
                              << "500" << positiveWidth << "";
        QTest::newRow("negative") << "-5"
                                  << "500" << positiveWidth << "";
        QTest::newRow("letters") << "abc"
                                 << "500" << positiveWidth << "";
        QTest::newRow("blanks only") << " "
                                     << "500" << positiveWidth << "";
        QTest::newRow("nan") << "nan"
                             << "500" << positiveWidth << "";
        QTest::newRow("NaN") << "NaN"
                             << "500" << positiveWidth << "";
        QTest::newRow("inf") << "inf"
                             << "500" << positiveWidth << "";
        QTest::newRow("negative inf") << "-inf"
                                      << "500" << positiveWidth << "";
        // 1e999 is beyond the range of a double. It is reported like inf, as not a positive
        // number, rather than as too wide.
        QTest::newRow("overflowing exponent") << "1e999"
                                              << "500" << positiveWidth << "";
        QTest::newRow("empty width") << ""
                                     << "500"
                                     << "Please enter width"
                                     << "";
        QTest::newRow("empty height") << "500"
                                      << ""
                                      << ""
                                      << "Please enter height";
        QTest::newRow("other side no number") << "800"
                                              << "abc"
                                              << "" << positiveHeight;
        // Compared as a number, inf would be over 700 and give the width of 800 the pair message.
        // It does not count as a side, just like abc above.
        QTest::newRow("other side infinite") << "800"
                                             << "inf"
                                             << "" << positiveHeight;
    }

    void checksBothSides() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, widthError);
        QFETCH(QString, heightError);
        const SizeRule rule(QSizeF(1200, 700));

        QCOMPARE(rule.error(SizeRule::Side::width, width, height), widthError);
        QCOMPARE(rule.error(SizeRule::Side::height, height, width), heightError);
    }

    void boundsFollowTheCanvasWhateverItsOrientation_data() {
        QTest::addColumn<QSizeF>("maxCanvas");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooWide");

        QTest::newRow("landscape")
            << QSizeF(1200, 700) << "Max values you can enter are 700:1200 or 1200:700"
            << "Width must be less than 1200";
        // The expected texts equal those for landscape: the bounds are the shorter and the longer
        // side of the canvas, not its width and height.
        QTest::newRow("portrait") << QSizeF(700, 1200)
                                  << "Max values you can enter are 700:1200 or 1200:700"
                                  << "Width must be less than 1200";
        // Fractions are cut, not rounded: rounding would give 1224 and 540.
        QTest::newRow("fractions dropped")
            << QSizeF(1223.9, 539.7) << "Max values you can enter are 539:1223 or 1223:539"
            << "Width must be less than 1223";
    }

    void boundsFollowTheCanvasWhateverItsOrientation() {
        QFETCH(QSizeF, maxCanvas);
        QFETCH(QString, text);
        QFETCH(QString, tooWide);
        const SizeRule rule(maxCanvas);

        QCOMPARE(rule.maxValuesText(), text);
        // 1300 is over the longer side of each canvas in the table and 100 is under the shorter
        // one, so only the greater bound can cause the error.
        QCOMPARE(rule.error(SizeRule::Side::width, "1300", "100"), tooWide);
    }

    // The bounds are compared with their fractions; only the texts drop them.
    void aFractionalBoundLetsItsWholePartPass() {
        const SizeRule rule(QSizeF(1223.9, 539.7));

        // 1223.5 lies between 1223 and 1223.9, and 539.6 between 539 and 539.7, so comparing with
        // the cut bounds would give errors here.
        QCOMPARE(rule.error(SizeRule::Side::width, "1223.5", "539.6"), QString());
        QCOMPARE(rule.error(SizeRule::Side::height, "539.6", "1223.5"), QString());
    }
};

QTEST_MAIN(TestSizeRule)
#include "test_size_rule.moc"
