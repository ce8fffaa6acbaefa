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
// The longest stretch laid out at once: more than any screen shows, so a ruler of any length
// costs no more than a screenful of ticks.
constexpr int longestSpan = 65536;

} // namespace ruler_metrics

struct RulerLabel {
    QString text;
    QRectF rect;
};

// The stretch of a ruler to lay out: distances from its start, both ends included.
struct RulerSpan {
    double first = 0;
    double last = ruler_metrics::longestSpan;
};

// Everything a ruler paints, in the coordinates of its strip: the strip starts at (0, 0) and
// runs along x for a horizontal ruler, along y for a vertical one.
struct RulerLayout {
    QRectF strip;
    RulerSpan span;
    QList<QLineF> ticks;
    QList<RulerLabel> labels;

    // The strip together with its labels, which hang over the strip's start, its far end and,
    // on a vertical ruler, its outer side.
    QRectF bounds() const;
};

QFont rulerLabelFont();

// The label of the tick at offset, a multiple of 50.
RulerLabel rulerLabel(Qt::Orientation orientation, int offset, const QFontMetricsF& metrics);

// Ticks every 10 pixels up to the length cut to a whole number; every 50 pixels the tick is
// long and labelled with its distance. Only the ticks inside span are laid out, and of them at
// most a longestSpan's worth from the first on.
RulerLayout layoutRuler(Qt::Orientation orientation, double length, const QFontMetricsF& metrics,
                        RulerSpan span = {});
