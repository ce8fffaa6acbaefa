#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// How the page is shown on the screen: a zoom and the screen position of the document's
// origin. Everything the drawing holds is in document coordinates; this is the one place that
// converts between them and the screen.
class ViewTransform {
public:
    static constexpr double minZoom = 0.1;
    static constexpr double maxZoom = 32.0;

    ViewTransform() = default;
    // At 100 %, the document's origin at offset.
    explicit ViewTransform(QPointF offset) : offset_(offset) {}

    double zoom() const { return zoom_; }
    // Where the document's (0, 0) lies on the screen.
    QPointF offset() const { return offset_; }
    void setOffset(QPointF offset) { offset_ = offset; }

    QPointF toScreen(QPointF document) const { return document * zoom_ + offset_; }
    QPointF toDocument(QPointF screen) const { return (screen - offset_) / zoom_; }
    QRectF toScreen(const QRectF& document) const;
    QRectF toDocument(const QRectF& screen) const;
    // A distance measured on the screen, such as how near a press must come to a line.
    double toDocument(double screenLength) const { return screenLength / zoom_; }

    // Sets the zoom, held within its limits, so that the document point under anchor (a screen
    // position) stays under it. A zoom that is no number changes nothing.
    void zoomAbout(double zoom, QPointF anchor);
    // The next of the usual levels above or below the current zoom, about anchor.
    void zoomInAbout(QPointF anchor);
    void zoomOutAbout(QPointF anchor);
    // The largest zoom, within the limits, at which page fits in viewport less margin on every
    // side, with the page centred.
    void fit(QSizeF page, QSizeF viewport, double margin);

    // Keeps the page within reach: along an axis where the page and its margins fit in the
    // viewport, all of it stays inside them; where it is larger, it may scroll until before
    // lies ahead of its start or after beyond its end, but no further. An offset that is no
    // number puts the page before from the viewport's start.
    void confine(QSizeF page, QSizeF viewport, double before, double after);

    // The usual zoom levels, from minZoom to maxZoom.
    static double nextLevel(double zoom);
    static double previousLevel(double zoom);

private:
    double zoom_ = 1.0;
    QPointF offset_;
};
