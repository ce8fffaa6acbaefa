#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

// A ruler reads pixel distances from the canvas origin; it shows no document unit.
namespace ruler_metrics {

constexpr int thickness = 25;
constexpr int tickSpacing = 10;
constexpr int labelSpacing = 50;
constexpr int shortTickLength = 5;
constexpr int longTickLength = 10;
constexpr int labelOffset = 12;
// Labels start slightly before their tick so the digits sit centred-ish under it.
constexpr int labelLead = 2;
constexpr int labelPixelSize = 8;

} // namespace ruler_metrics

struct RulerLabel {
    QString text;
    QRectF rect;
};

// Everything a ruler paints, in the coordinates of its strip: the strip starts at (0, 0) and
// runs along x for a horizontal ruler, along y for a vertical one.
struct RulerLayout {
    QRectF strip;
    QList<QLineF> ticks;
    QList<RulerLabel> labels;

    // The strip together with its labels, which hang over the strip's start, its far end and,
    // on a vertical ruler, its outer side.
    QRectF bounds() const;
};

QFont rulerLabelFont();

// Ticks every 10 pixels up to the length cut to a whole number; every 50 pixels the tick is
// long and labelled with its distance.
RulerLayout layoutRuler(Qt::Orientation orientation, double length, const QFontMetricsF& metrics);
