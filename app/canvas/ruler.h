#pragma once

#include "canvas/ruler_layout.h"

#include <QFontMetricsF>
#include <QRect>
#include <QWidget>

#include <optional>

// A ruler along one edge of the page's view: the top edge when horizontal, the left edge when
// vertical. It counts document units from the page's origin at the view's zoom and marks
// where the pointer is; it lays out only the stretch being painted, however long the page.
// Presses on it are for whoever pulls guides out of it.
class Ruler : public QWidget {
    Q_OBJECT

public:
    explicit Ruler(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }

    // The page's width for a horizontal ruler, its height for a vertical one: marks run from
    // document 0 to it.
    void setPageLength(double documentLength);
    // origin: where document position 0 lies along this widget, in its pixels.
    void setView(double zoom, double origin);
    void setPointer(std::optional<double> documentPosition);

    // The size across the ruler, the same for both: a vertical ruler's labels read upwards.
    int thickness() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintMarks(QPainter& painter, const QRect& painted) const;
    void paintFacingEdge(QPainter& painter) const;
    void paintLabel(QPainter& painter, const RulerLabel& label) const;
    // The line of pixels across the strip that marks the pointer; empty while it is not shown.
    QRect pointerMark() const;
    int along(QPoint point) const;

    Qt::Orientation orientation_;
    QFontMetricsF metrics_;
    double pageLength_ = 0;
    double zoom_ = 1;
    double origin_ = 0;
    std::optional<double> pointer_;
};
