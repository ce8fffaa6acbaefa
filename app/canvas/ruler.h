#pragma once

#include "canvas/ruler_layout.h"

#include <QFontMetricsF>
#include <QPoint>
#include <QRectF>
#include <QWidget>

// A ruler along one edge of the canvas. Its labels hang over the ends of its strip, so the
// widget is larger than the strip; place it by the strip with moveStripTo(). A ruler longer
// than a screen lays out only the stretch being painted.
class Ruler : public QWidget {
public:
    // length: the canvas width for a horizontal ruler, its height for a vertical one. It is
    // cut to what a widget can span.
    Ruler(Qt::Orientation orientation, double length, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }
    // The ticks and labels laid out so far: the whole ruler, up to a longestSpan.
    const RulerLayout& rulerLayout() const { return layout_; }

    void moveStripTo(QPoint topLeft);
    QRectF stripGeometry() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF widgetBounds() const;
    void layOutAround(const QRect& painted);

    Qt::Orientation orientation_;
    double length_;
    QFontMetricsF metrics_;
    RulerLayout layout_;
    QPoint stripOffset_;
};
