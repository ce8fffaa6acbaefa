#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

// A ruler's marks count document units from the page's origin; it shows no unit.
namespace ruler_metrics {

constexpr int thickness = 25;
// Labels are never closer together on the screen than this.
constexpr double minLabelSpacing = 50;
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

// Document units between labelled ticks and between any two ticks.
struct RulerScale {
    double labelStep;
    double tickStep;
};

// The labels step by 1, 2 or 5 times a power of ten, at least 1, and are the nearest such
// step that keeps them minLabelSpacing apart on the screen; ticks split that step in five, or
// in four when it starts with 2. A zoom that is no positive number is taken as 100 %.
RulerScale rulerScaleFor(double zoom);

// A label and the box it covers; on a vertical ruler it reads upwards from the box's bottom.
struct RulerLabel {
    QString text;
    QRectF rect;
};

// What a ruler paints, in the coordinates of its widget: the ruler runs along x when
// horizontal, along y when vertical, and its outer edge is at 0 across it.
struct RulerLayout {
    QList<QLineF> ticks;
    QList<RulerLabel> labels;
};

QFont rulerLabelFont();

// How a document position reads on the ruler: whole numbers as whole numbers.
QString rulerLabelText(double documentPosition);

// The advance of the widest label a ruler over pageLength can carry, at any zoom.
double widestRulerLabel(double pageLength, const QFontMetricsF& metrics);

// The ticks from document 0 to pageLength that fall within the shownLength pixels of the
// ruler, and the labels that reach into them. origin: where document 0 lies along the ruler,
// in its pixels. Inputs that are no sensible numbers give an empty layout; a shown length
// beyond longestSpan is cut to it.
RulerLayout layoutRuler(Qt::Orientation orientation, double zoom, double origin, double shownLength,
                        double pageLength, const QFontMetricsF& metrics);
