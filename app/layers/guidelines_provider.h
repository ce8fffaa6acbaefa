#pragma once

#include "platform/observable.h"

#include <QList>
#include <QPointF>

// Guideline positions, relative to the canvas origin, and the origin within the page body.
// Each list notifies its own listeners; the provider itself notifies when the origin moves.
class GuidelinesProvider : public Observable {
    Q_OBJECT

public:
    using Observable::Observable;

    ObservableValue<QList<int>>& verticalGuidelines() { return verticalGuidelines_; }
    const ObservableValue<QList<int>>& verticalGuidelines() const { return verticalGuidelines_; }
    ObservableValue<QList<int>>& horizontalGuidelines() { return horizontalGuidelines_; }
    const ObservableValue<QList<int>>& horizontalGuidelines() const {
        return horizontalGuidelines_;
    }

    QPointF originPoint() const { return originPoint_; }
    void setOriginPoint(QPointF origin);

    void setVerticalGuidelines(QList<int> positions);
    void setHorizontalGuidelines(QList<int> positions);

    // Silent on purpose: the guidelines dialog clears and then sets the new lists, which
    // notify; the lines on screen stay until then.
    void clearGuidelines();

private:
    ObservableValue<QList<int>> verticalGuidelines_;
    ObservableValue<QList<int>> horizontalGuidelines_;
    QPointF originPoint_;
};
