/*
 * Event filters on the canvas and both rulers turn mouse events into the life of one GuideDrag.
 * While drag_ is empty, a left press may begin a drag and a move over the canvas only looks for a
 * guide to hover. Once drag_ is set, moves go to follow() and a release goes to end(), whichever
 * of the three widgets received them. Both end() and cancel() finish in stop(), which drops the
 * drag and its key catcher and clears the highlight and the label. Pointer positions travel in
 * global coordinates and are mapped to the widget, then to the document, where needed.
 */
#include "canvas/guide_dragging.h"

#include "canvas/drawing_area.h"
#include "canvas/guidelines_widget.h"
#include "canvas/ruler.h"
#include "layers/guidelines_provider.h"
#include "layers/snapping.h"
#include "settings/snap_setting.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

GuideDragging::GuideDragging(DrawingArea& area, Ruler& top, Ruler& left, GuidelinesProvider& guides,
                             GuidelinesWidget& lines, const SnapSetting* snapping, QObject* parent)
    : QObject(parent), area_(area), top_(top), left_(left), guides_(guides), lines_(lines),
      snapping_(snapping) {
    area_.installEventFilter(this);
    top_.installEventFilter(this);
    left_.installEventFilter(this);
    top_.setCursor(Qt::SplitVCursor);
    left_.setCursor(Qt::SplitHCursor);
}

GuideDragging::~GuideDragging() = default;

// While a guide is dragged the keyboard belongs to the drag, wherever the focus is: Escape puts
// the guide back, and no other key or shortcut acts under it.
class GuideDragging::KeyCatcher : public QObject {
public:
    explicit KeyCatcher(GuideDragging& dragging) : dragging_(dragging) {
        qApp->installEventFilter(this);
    }
    ~KeyCatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!dragging_.isDragging())
            return false;
        // Qt asks with ShortcutOverride before it fires a shortcut; accepting makes the key arrive
        // as an ordinary KeyPress, which the branch below then handles. Without this, an Escape
        // bound to a shortcut would not reach the drag.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            dragging_.cancel();
        // The Escape that has just ended the drag is swallowed too, although isDragging() is
        // already false here.
        return true;
    }

private:
    GuideDragging& dragging_;
};

// A horizontal guide is pulled from the top ruler and has a y position; a vertical one belongs to
// the left ruler and has an x.
Ruler& GuideDragging::rulerOf(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? top_ : left_;
}

bool GuideDragging::isOver(const QWidget& widget, QPointF globalPosition) const {
    return widget.rect().contains(widget.mapFromGlobal(globalPosition).toPoint());
}

// The nearest guide within reach of the pointer, measured where the line is shown.
std::optional<GuideDragging::GuideAt> GuideDragging::guideNear(QPointF areaPosition) const {
    const ViewTransform& view = area_.navigation().transform();
    std::optional<GuideAt> found;
    double best = grabDistance;
    const auto look = [&](const QList<int>& guides, Qt::Orientation orientation) {
        const bool horizontal = orientation == Qt::Horizontal;
        const double pointer = horizontal ? areaPosition.y() : areaPosition.x();
        for (int index = 0; index < guides.size(); ++index) {
            const QPointF shown = view.toScreen(QPointF(guides[index], guides[index]));
            // This is the centre of the pixel that GuidelinesWidget fills: a guide shown at 10.7
            // is painted in pixel 10, so its centre is 10.5 and it can be grabbed from 6.5 to
            // 14.5.
            const double line = std::floor(horizontal ? shown.y() : shown.x()) + 0.5;
            const double distance = std::abs(pointer - line);
            // The bound is inclusive, so a later guide wins a tie. Horizontal guides are looked at
            // last, so where two guides cross at equal distance the horizontal one is taken.
            if (distance <= best) {
                best = distance;
                found = GuideAt{orientation, index};
            }
        }
    };
    look(guides_.verticalGuidelines().value(), Qt::Vertical);
    look(guides_.horizontalGuidelines().value(), Qt::Horizontal);
    return found;
}

bool GuideDragging::eventFilter(QObject* watched, QEvent* event) {
    // A running drag is served before asking which widget the event came from, since the answer
    // does not depend on it.
    if (drag_) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            follow(mouse->globalPosition(), mouse->modifiers());
            return true;
        }
        case QEvent::MouseButtonRelease:
            end(static_cast<QMouseEvent*>(event)->globalPosition());
            return true;
        case QEvent::MouseButtonPress:
        // Further presses during a drag are swallowed, so that they neither start a second drag
        // nor reach the canvas.
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }
    if (watched == &area_)
        return filterArea(event);
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    // The filter sits on three widgets and the canvas has been dealt with, so anything but the top
    // ruler is the left one.
    const Qt::Orientation orientation = watched == &top_ ? Qt::Horizontal : Qt::Vertical;
    begin(std::make_unique<GuideDrag>(guides_, orientation));
    return true;
}

bool GuideDragging::filterArea(QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        return hover(*static_cast<QMouseEvent*>(event));
    // Qt sends the second of two quick presses as a double click instead of a press, so both must
    // be able to take a guide.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // button() is the one just pressed and buttons() are all those held, so a left press while
    // another button is down stays with the canvas.
    if (mouse->button() != Qt::LeftButton || mouse->buttons() != Qt::LeftButton ||
        area_.pressPans(*mouse))
        return false;
    const std::optional<GuideAt> guide = guideNear(mouse->position());
    if (!guide)
        return false;
    begin(std::make_unique<GuideDrag>(guides_, guide->orientation, guide->index));
    return true;
}

// Over a guide the canvas hears nothing of the pointer, so that its own pointer stays away.
bool GuideDragging::hover(const QMouseEvent& event) {
    // With a button held no guide is looked for, so a stroke that crosses one still reaches the
    // canvas.
    const std::optional<GuideAt> guide =
        event.buttons() == Qt::NoButton ? guideNear(event.position()) : std::nullopt;
    if (guide) {
        hovering_ = true;
        area_.setCursor(guide->orientation == Qt::Horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
        emit pointerMoved(area_.navigation().transform().toDocument(event.position()));
        return true;
    }
    // The tool's cursor is put back once, on the first move off the guide, and that same move goes
    // on to the canvas.
    if (hovering_) {
        hovering_ = false;
        area_.showToolCursor();
    }
    return false;
}

void GuideDragging::begin(std::unique_ptr<GuideDrag> drag) {
    drag_ = std::move(drag);
    keys_ = std::make_unique<KeyCatcher>(*this);
}

void GuideDragging::follow(QPointF globalPosition, Qt::KeyboardModifiers modifiers) {
    const bool horizontal = drag_->orientation() == Qt::Horizontal;
    if (isOver(rulerOf(drag_->orientation()), globalPosition)) {
        drag_->leaveOnRuler();
        lines_.showCaught({});
        lines_.showLabel({}, {});
        return;
    }
    const QPointF pointer = area_.mapFromGlobal(globalPosition);
    const ViewTransform& view = area_.navigation().transform();
    const QPointF position = view.toDocument(pointer);
    const bool snaps = snapping_ && snapping_->isOn() && !(modifiers & Qt::AltModifier);
    // The reach is converted from screen to document units, because the drag compares document
    // positions.
    const double reach = snaps ? view.toDocument(snapping::reach) : 0;
    const std::optional<double> caught =
        drag_->follow(horizontal ? position.y() : position.x(), area_.navigation().page(), reach);
    // A horizontal guide can only be caught in y: caught at 100, it highlights row 100 and no
    // column.
    lines_.showCaught(horizontal ? snapping::Caught{std::nullopt, caught}
                                 : snapping::Caught{caught, std::nullopt});
    // The pointer is in the canvas's coordinates while showLabel() expects the widget's own, so
    // this relies on both having the same origin.
    lines_.showLabel(QString::number(drag_->position().value_or(0)), pointer.toPoint());
    emit pointerMoved(position);
}

void GuideDragging::end(QPointF globalPosition) {
    // The ruler is tested again here because the release may land on it without a move before. A
    // drag that has no position is cancelled even over the canvas.
    if (isOver(rulerOf(drag_->orientation()), globalPosition)) {
        drag_->leaveOnRuler();
        drag_->finish();
    } else if (isOver(area_, globalPosition) && drag_->position()) {
        drag_->finish();
    } else {
        drag_->cancel();
    }
    stop();
}

void GuideDragging::cancel() {
    if (!drag_)
        return;
    drag_->cancel();
    stop();
}

void GuideDragging::stop() {
    drag_.reset();
    // Escape may be ending the drag from within the catcher itself.
    if (keys_) {
        // Deleting the catcher now could destroy an object whose eventFilter() is still running.
        // It is detached at once, and deleted when control is back in the event loop; its
        // destructor then removes the filter again, to no effect.
        qApp->removeEventFilter(keys_.get());
        keys_.release()->deleteLater();
    }
    lines_.showCaught({});
    lines_.showLabel({}, {});
    hovering_ = false;
    area_.showToolCursor();
}
