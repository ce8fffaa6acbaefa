#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QtGlobal>

// The text forms of numbers, colours and outlines in exported SVG markup.

// The shortest decimal that reads back as the same double. Whole values keep ".0" (300.0);
// magnitudes from 1e21 up or below 1e-6 take exponent form (1e+21, 1.5e-7). The sign of -0.0
// is kept ("-0.0") so that the text still reads back as the same double. NaN and the
// infinities, which only degenerate shapes produce, are written "NaN", "Infinity" and
// "-Infinity" rather than failing the export.
QString formatSvgNumber(double value);

// "#rrggbb" in lower case. SVG colours carry no alpha, so opacity is dropped.
QString formatSvgColor(quint32 argb);

// A "path" element stroking through the points in order with nothing filled, closed with "Z"
// when asked. No points give empty path data, which draws nothing.
QString svgOutlineElement(const QList<QPointF>& points, bool closed, quint32 color,
                          double strokeWidth);
