#pragma once

#include "canvas/ruler_layout.h"

#include <QPoint>
#include <QRectF>
#include <QWidget>

// A ruler along one edge of the canvas. Its labels hang over the ends of its strip, so the
// widget is larger than the strip; place it by the strip with moveStripTo().
class Ruler : public QWidget {
public:
    // length: the canvas width for a horizontal ruler, its height for a vertical one.
    Ruler(Qt::Orientation orientation, double length, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }
    const RulerLayout& rulerLayout() const { return layout_; }

    void moveStripTo(QPoint topLeft);
    QRectF stripGeometry() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    RulerLayout layout_;
    QPoint stripOffset_;
};
