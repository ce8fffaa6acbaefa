/*
 * Converts between numbers and text with QString's own functions, which use the C locale: the
 * decimal separator is a point whatever the system language.
 */
#include "number_text.h"

#include <QLocale>

#include <cmath>

QString numberText(qint64 value) {
    return QString::number(value);
}

QString numberText(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 5.0 comes out as "5" and becomes "5.0"; "0.25" stays. "1e+20" must stay too, since "1e+20.0"
    // would not parse.
    const bool plainDigits = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                             !text.contains(QLatin1String("inf")) &&
                             !text.contains(QLatin1String("nan"));
    if (plainDigits)
        text += QLatin1String(".0");
    return text;
}

qint64 parseInteger(const QString& text, qint64 fallback) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

std::optional<double> decimalValue(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double parseDecimal(const QString& text, double fallback) {
    return decimalValue(text).value_or(fallback);
}
