#include "canvas/ruler_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this a label step means nothing any more; it also keeps a vanishing zoom from
// making the step infinite.
constexpr double kLargestLabelStep = 1e300;

// An aliased one-pixel line at p covers the pixel that p rounds to.
constexpr double kPixelCentre = 0.5;

bool isPositiveNumber(double value) {
    return std::isfinite(value) && value > 0;
}

QLineF tickLine(Qt::Orientation orientation, double at, int tickLength) {
    if (orientation == Qt::Horizontal)
        return QLineF(at, 0, at, tickLength);
    return QLineF(0, at, tickLength, at);
}

// A vertical ruler's labels are turned to read upwards, so that they fit its thickness; each
// starts just below its tick, as a horizontal one starts just before it.
RulerLabel labelAt(Qt::Orientation orientation, double at, double documentPosition,
                   const QFontMetricsF& metrics) {
    const QString text = rulerLabelText(documentPosition);
    const double advance = metrics.horizontalAdvance(text);
    if (orientation == Qt::Horizontal)
        return {text, QRectF(at - ruler_metrics::labelLead, ruler_metrics::labelOffset, advance,
                             metrics.height())};
    return {text, QRectF(ruler_metrics::labelOffset, at + ruler_metrics::labelLead - advance,
                         metrics.height(), advance)};
}

QChar widestDigit(const QFontMetricsF& metrics) {
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    }
    return widest;
}

// value * by / over: exact wherever value * by is, finite wherever the result is.
double scaled(double value, double by, double over) {
    const double product = value * by;
    return std::isfinite(product) ? product / over : value / over * by;
}

// Ticks numbered from document 0 on; every ticksPerLabel-th is labelled.
struct TickNumbering {
    double labelStep;
    double ticksPerLabel;

    explicit TickNumbering(const RulerScale& scale)
        : labelStep(scale.labelStep), ticksPerLabel(std::round(scale.labelStep / scale.tickStep)) {}

    double tickAt(double position) const { return scaled(position, ticksPerLabel, labelStep); }
    double positionOf(double tick) const { return scaled(tick, labelStep, ticksPerLabel); }
    bool isLabelled(double tick) const { return std::fmod(tick, ticksPerLabel) == 0; }
};

struct TickRange {
    double first;
    double last;
};

// Ticks from a label's length before the shown stretch to a label's length after it, as labels
// reach into it from either side; none beyond the page.
TickRange visitedTicks(double zoom, double origin, double shownLength, double pageLength,
                       double labelReach, const TickNumbering& numbering) {
    const double reach = labelReach + ruler_metrics::labelLead + kPixelCentre;
    const double firstShown = -reach;
    const double lastShown = shownLength + reach;
    const double from = std::fmax(0.0, (firstShown - origin) / zoom);
    const double to = std::fmin(pageLength, (lastShown - origin) / zoom);
    return {std::ceil(numbering.tickAt(from)), std::floor(numbering.tickAt(to))};
}

// Where a ruler's marks go: the shown stretch of one orientation.
struct Strip {
    Qt::Orientation orientation;
    double shownLength;
    const QFontMetricsF& metrics;
};

// The tick at at, if shown, and its label, if it has one and it reaches into the strip.
void addTick(RulerLayout& layout, const Strip& strip, double at, double position, bool labelled) {
    if (at >= -kPixelCentre && at < strip.shownLength - kPixelCentre)
        layout.ticks.append(
            tickLine(strip.orientation, at,
                     labelled ? ruler_metrics::longTickLength : ruler_metrics::shortTickLength));
    if (!labelled)
        return;
    const RulerLabel label = labelAt(strip.orientation, at, position, strip.metrics);
    const bool horizontal = strip.orientation == Qt::Horizontal;
    const double start = horizontal ? label.rect.left() : label.rect.top();
    const double extent = horizontal ? label.rect.width() : label.rect.height();
    if (start < strip.shownLength && start + extent > 0)
        layout.labels.append(label);
}

} // namespace

RulerScale rulerScaleFor(double zoom) {
    if (!isPositiveNumber(zoom))
        zoom = 1;
    const double wanted = std::clamp(ruler_metrics::minLabelSpacing / zoom, 1.0, kLargestLabelStep);
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (const double leading : {1.0, 2.0, 5.0}) {
        const double step = leading * power;
        if (step * zoom >= ruler_metrics::minLabelSpacing)
            return {step, step / (leading == 2.0 ? 4 : 5)};
    }
    return {10 * power, 2 * power};
}

QFont rulerLabelFont() {
    QFont font;
    font.setPixelSize(ruler_metrics::labelPixelSize);
    return font;
}

QString rulerLabelText(double documentPosition) {
    // Adding zero turns a negative zero into "0" rather than "-0".
    return QString::number(documentPosition + 0.0, 'g', 15);
}

double widestRulerLabel(double pageLength, const QFontMetricsF& metrics) {
    if (!std::isfinite(pageLength))
        return 0;
    QString text = rulerLabelText(std::floor(std::fmax(pageLength, 0.0)));
    const QChar widest = widestDigit(metrics);
    for (QChar& character : text) {
        if (character.isDigit())
            character = widest;
    }
    return metrics.horizontalAdvance(text);
}

RulerLayout layoutRuler(Qt::Orientation orientation, double zoom, double origin, double shownLength,
                        double pageLength, const QFontMetricsF& metrics) {
    RulerLayout layout;
    if (!isPositiveNumber(zoom) || !std::isfinite(origin) || !isPositiveNumber(shownLength) ||
        !std::isfinite(pageLength) || pageLength < 0)
        return layout;
    const RulerScale scale = rulerScaleFor(zoom);
    // Ticks closer than a pixel show nothing but a smear.
    if (scale.tickStep * zoom < 1)
        return layout;
    const Strip strip{orientation, std::fmin(shownLength, ruler_metrics::longestSpan), metrics};
    const double labelReach = widestRulerLabel(pageLength, metrics);
    const TickNumbering numbering(scale);
    const TickRange range =
        visitedTicks(zoom, origin, strip.shownLength, pageLength, labelReach, numbering);
    // Where a double no longer tells one tick from the next there is nothing to count.
    if (range.last + 1 == range.last)
        return layout;
    for (double tick = range.first; tick <= range.last; ++tick) {
        const double position = numbering.positionOf(tick);
        addTick(layout, strip, origin + position * zoom, position, numbering.isLabelled(tick));
    }
    return layout;
}
