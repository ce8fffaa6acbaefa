#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// How the dialogs' number fields show their values and read back what the user typed.

// A whole number without a decimal point: "100".
QString numberText(qint64 value);

// The shortest decimal that reads back as the same value, with at least one decimal: "5.0".
QString numberText(double value);

// The whole text as a whole number, or fallback when it is none ("12.5" and "" included).
qint64 parseInteger(const QString& text, qint64 fallback);

// The whole text as a finite decimal number; none for any other text, "nan" and "inf"
// included, so that no field can hand a non-finite number on to a drawing.
std::optional<double> decimalValue(const QString& text);

// The whole text as a finite decimal number, or fallback when it is none.
double parseDecimal(const QString& text, double fallback);
