#pragma once

#include "canvas/view_transform.h"

#include <QList>
#include <QWidget>

class GuidelinesProvider;

// The guidelines as thin black lines across the canvas's viewport, one screen pixel wide at
// every zoom, where the view shows their canvas positions. Presses pass through to the canvas
// below.
class GuidelinesWidget : public QWidget {
public:
    explicit GuidelinesWidget(const GuidelinesProvider& provider, QWidget* parent = nullptr);

    void setView(const ViewTransform& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeVertical();
    void takeHorizontal();

    const GuidelinesProvider& provider_;
    // Copies taken when a list notifies: clearing the provider's lists in place must leave
    // the lines on screen until new lists are set.
    QList<int> vertical_;
    QList<int> horizontal_;
    ViewTransform view_;
};
