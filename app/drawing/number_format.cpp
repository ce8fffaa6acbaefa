#include "number_format.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// A finite double as the shortest digits that read back as it: d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    QString digits;
    int exponent = 0;
};

Decimal shortestDecimal(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, result.ptr);
    Decimal decimal;
    std::size_t i = 0;
    if (text[i] == '-') {
        decimal.negative = true;
        ++i;
    }
    const std::size_t e = text.find('e');
    for (; i < e; ++i) {
        if (text[i] != '.')
            decimal.digits += QLatin1Char(text[i]);
    }
    const char sign = text[e + 1];
    std::from_chars(text.data() + e + 2, text.data() + text.size(), decimal.exponent);
    if (sign == '-')
        decimal.exponent = -decimal.exponent;
    return decimal;
}

// 1.5e-7, 1e+21: the mantissa gets a point only when it has more than one digit.
QString exponentForm(const Decimal& d) {
    QString text = d.digits.left(1);
    if (d.digits.size() > 1)
        text += QLatin1Char('.') + d.digits.mid(1);
    text += d.exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+");
    return text + QString::number(std::abs(d.exponent));
}

QString plainForm(const Decimal& d) {
    const QString& digits = d.digits;
    const qsizetype count = digits.size();
    const qsizetype pointAt = d.exponent + 1;
    if (pointAt <= 0)
        return QStringLiteral("0.") + QString(-pointAt, QLatin1Char('0')) + digits;
    if (pointAt >= count)
        return digits + QString(pointAt - count, QLatin1Char('0')) + QStringLiteral(".0");
    return digits.left(pointAt) + QLatin1Char('.') + digits.mid(pointAt);
}

QString pathData(const QList<QPointF>& points, bool closed) {
    QStringList items;
    items.reserve(points.size() + 1);
    for (qsizetype i = 0; i < points.size(); ++i) {
        items << (i == 0 ? QLatin1Char('M') : QLatin1Char('L')) + formatSvgNumber(points[i].x()) +
                     QLatin1Char(',') + formatSvgNumber(points[i].y());
    }
    if (closed && !points.isEmpty())
        items << QStringLiteral("Z");
    return items.join(QLatin1Char(' '));
}

} // namespace

QString formatSvgNumber(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const Decimal d = shortestDecimal(value);
    const bool plain = d.exponent >= -6 && d.exponent < 21;
    const QString text = plain ? plainForm(d) : exponentForm(d);
    return d.negative ? QLatin1Char('-') + text : text;
}

QString formatSvgColor(quint32 argb) {
    return QLatin1Char('#') +
           QString::number(argb & 0xFFFFFFu, 16).rightJustified(6, QLatin1Char('0'));
}

QString svgOutlineElement(const QList<QPointF>& points, bool closed, quint32 color,
                          double strokeWidth) {
    return QStringLiteral("<path d=\"%1\" stroke=\"%2\" stroke-width=\"%3\" fill=\"none\" />")
        .arg(pathData(points, closed), formatSvgColor(color), formatSvgNumber(strokeWidth));
}
