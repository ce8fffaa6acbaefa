/*
 * Pins down the text that formatSvgNumber and formatSvgColor produce. Tables of values fix the
 * exact spelling, including where plain notation gives way to an exponent, and a run over random
 * doubles checks that the written digits lose nothing.
 */
#include "drawing/number_format.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

class NumberFormatTest : public QObject {
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void numbersReadBackAsTheSameDouble();
    void colors_data();
    void colors();
};

void NumberFormatTest::numbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    using limits = std::numeric_limits<double>;

    QTest::newRow("whole value keeps .0") << 30.0 << "30.0";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero keeps its sign") << -0.0 << "-0.0";
    QTest::newRow("negative fraction") << -1.5 << "-1.5";
    QTest::newRow("0.1 is not 0.1000000000000000055") << 0.1 << "0.1";
    QTest::newRow("0.1 + 0.2 needs all 17 digits") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("one third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("533.33") << 533.33 << "533.33";
    QTest::newRow("small fraction gets leading zeros") << 0.000123 << "0.000123";
    // Plain notation covers magnitudes from 1e-6 up to just below 1e21; the rows around both ends
    // hold the boundary on each side.
    QTest::newRow("1e-6 is the smallest plain number") << 1e-6 << "0.000001";
    QTest::newRow("below 1e-6 takes an exponent") << 1e-7 << "1e-7";
    QTest::newRow("exponent with mantissa digits") << 1.5e-7 << "1.5e-7";
    QTest::newRow("negative small exponent") << -1e-7 << "-1e-7";
    QTest::newRow("123.456e-10") << 123.456e-10 << "1.23456e-8";
    QTest::newRow("smallest subnormal") << limits::denorm_min() << "5e-324";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992.0";
    QTest::newRow("1e20 written out") << 1e20 << "100000000000000000000.0";
    // 17 digits identify this double, and four zeros fill the places up to the point.
    QTest::newRow("digits padded with zeros up to the point")
        << 123456789012345678901.0 << "123456789012345680000.0";
    // The neighbour of 1e21 is 999999999999999868928; sixteen nines are enough to tell it from
    // other doubles, and zeros fill the rest.
    QTest::newRow("largest double below 1e21")
        << std::nextafter(1e21, 0.0) << "999999999999999900000.0";
    QTest::newRow("1e21 takes an exponent") << 1e21 << "1e+21";
    QTest::newRow("negative large exponent") << -2.5e22 << "-2.5e+22";
    QTest::newRow("largest double") << limits::max() << "1.7976931348623157e+308";
    QTest::newRow("NaN") << limits::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << limits::infinity() << "Infinity";
    QTest::newRow("negative infinity") << -limits::infinity() << "-Infinity";
}

void NumberFormatTest::numbers() {
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(formatSvgNumber(value), expected);
}

// Doubles drawn from all bit patterns cover every exponent, both forms and both boundaries.
void NumberFormatTest::numbersReadBackAsTheSameDouble() {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        // NaN and the infinities have no digits to read back; the table above covers them.
        if (!std::isfinite(value))
            continue;
        const QString text = formatSvgNumber(value);
        bool ok = false;
        const double readBack = text.toDouble(&ok);
        // Comparing bits also tells -0.0 from 0.0, which == would treat as equal.
        QVERIFY2(ok &&
                     std::bit_cast<std::uint64_t>(readBack) == std::bit_cast<std::uint64_t>(value),
                 qPrintable(text));
    }
}

void NumberFormatTest::colors_data() {
    QTest::addColumn<quint32>("argb");
    QTest::addColumn<QString>("expected");

    QTest::newRow("opaque red") << 0xFFFF0000u << "#ff0000";
    // The top byte, 80, is alpha and does not reach the text.
    QTest::newRow("half transparent blue loses its alpha") << 0x800000FFu << "#0000ff";
    QTest::newRow("transparent black") << 0x00000000u << "#000000";
    // Unpadded, these channels would give #abc, which CSS reads as the different colour #aabbcc.
    QTest::newRow("small channels keep two digits") << 0xFF0A0B0Cu << "#0a0b0c";
    QTest::newRow("letters in lower case") << 0xFFABCDEFu << "#abcdef";
}

void NumberFormatTest::colors() {
    QFETCH(quint32, argb);
    QFETCH(QString, expected);

    QCOMPARE(formatSvgColor(argb), expected);
}

QTEST_GUILESS_MAIN(NumberFormatTest)
#include "test_number_format.moc"
