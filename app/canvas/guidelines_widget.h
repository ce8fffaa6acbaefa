#pragma once

#include "canvas/view_transform.h"
#include "layers/snapping.h"

#include <QList>
#include <QWidget>

class GuidelinesProvider;

// The guidelines as thin black lines across the canvas's viewport, one screen pixel wide at
// every zoom, where the view shows their canvas positions. The lines that hold a snapped
// position show in the highlight colour, and a guide being dragged tells its position beside
// the pointer. Presses pass through to the canvas below.
class GuidelinesWidget : public QWidget {
public:
    explicit GuidelinesWidget(const GuidelinesProvider& provider, QWidget* parent = nullptr);

    void setView(const ViewTransform& view);
    // Guides, page edges or centre lines; none when the caught is empty.
    void showCaught(const snapping::Caught& caught);
    // Words beside pointer, a position in this widget; empty text shows none.
    void showLabel(const QString& text, QPoint pointer);

    static QColor caughtColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintLabel(QPainter& painter) const;
    int shownX(double x) const;
    int shownY(double y) const;
    void updateColumn(double x);
    void updateRow(double y);
    void takeVertical();
    void takeHorizontal();

    const GuidelinesProvider& provider_;
    // Copies taken when a list notifies: clearing the provider's lists in place must leave
    // the lines on screen until new lists are set.
    QList<int> vertical_;
    QList<int> horizontal_;
    ViewTransform view_;
    snapping::Caught caught_;
    QString label_;
    QRect labelArea_;
};
