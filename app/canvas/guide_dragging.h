#pragma once

#include "layers/guide_drag.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>

class DrawingArea;
class GuidelinesProvider;
class GuidelinesWidget;
class QMouseEvent;
class Ruler;
class SnapSetting;

// Guidelines taken by the pointer. A press in a ruler pulls a new guide out of it; a press on
// the canvas within a few screen pixels of a guide takes hold of that one, whatever the tool.
// The guide follows the pointer with its position beside it, snapping to the other guides and
// the page's edges and centre lines unless snapping is off or Alt is held. Let go over the
// canvas, it stays; over its own ruler, it is gone; anywhere else, or on Escape, everything is
// as it was before the press. Over a guide the pointer shows that it can be dragged.
class GuideDragging : public QObject {
    Q_OBJECT

public:
    // How near a press must come to a guide to take it, in screen pixels.
    static constexpr double grabDistance = 4;

    GuideDragging(DrawingArea& area, Ruler& top, Ruler& left, GuidelinesProvider& guides,
                  GuidelinesWidget& lines, const SnapSetting* snapping, QObject* parent = nullptr);
    ~GuideDragging() override;

    bool isDragging() const { return drag_ != nullptr; }

signals:
    // Where the pointer is over the canvas, in canvas coordinates, while the canvas does not
    // hear of it.
    void pointerMoved(QPointF position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct GuideAt {
        Qt::Orientation orientation;
        int index;
    };
    std::optional<GuideAt> guideNear(QPointF areaPosition) const;
    bool filterArea(QEvent* event);
    bool hover(const QMouseEvent& event);
    void begin(std::unique_ptr<GuideDrag> drag);
    void follow(QPointF globalPosition, Qt::KeyboardModifiers modifiers);
    void end(QPointF globalPosition);
    void cancel();
    void stop();
    Ruler& rulerOf(Qt::Orientation orientation) const;
    bool isOver(const QWidget& widget, QPointF globalPosition) const;

    DrawingArea& area_;
    Ruler& top_;
    Ruler& left_;
    GuidelinesProvider& guides_;
    GuidelinesWidget& lines_;
    const SnapSetting* snapping_;
    std::unique_ptr<GuideDrag> drag_;
    class KeyCatcher;
    std::unique_ptr<KeyCatcher> keys_;
    // The pointer rests over a guide and shows it can be taken.
    bool hovering_ = false;
};
