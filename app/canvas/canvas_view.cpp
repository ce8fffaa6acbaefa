/*
 * Keeps a drawing area, its guideline overlay, two rulers and the scroll bars in step with the
 * drawing area's navigation. A change in the navigation runs through followView to the bars,
 * rulers and guidelines; a bar the person moves runs through scrollContentsBy back into the
 * navigation, whose change then updates the rest. The following_ flag breaks that circle.
 */
#include "canvas/canvas_view.h"

#include "canvas/drawing_area.h"
#include "canvas/guide_dragging.h"
#include "canvas/guidelines_widget.h"
#include "canvas/ruler.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kLineStep = 20;
// The room between the rulers and the page; the page ends with its border.
constexpr double kPageMargin = 16;
// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kNotch = 120;

// Clamps before rounding, so the result fits an int: a 500 pixel extent in an 800 pixel viewport
// gives -300 and becomes 0, which leaves nothing to scroll.
int wholeScroll(double pixels) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(pixels, 0.0), QWIDGETSIZE_MAX)));
}

void followAxis(QScrollBar& bar, double extent, int viewport, double position) {
    // The range comes before the value, because a bar clamps its value to the range it has. Extent
    // 1500 in a viewport of 600 gives 0 to 900.
    bar.setRange(0, wholeScroll(extent - viewport));
    bar.setPageStep(viewport);
    bar.setValue(wholeScroll(position));
}

} // namespace

CanvasView::CanvasView(DrawingArea* drawingArea, GuidelinesProvider& guidelines,
                       const SnapSetting* snapping, QWidget* parent)
    : QAbstractScrollArea(parent), drawingArea_(drawingArea),
      guidelines_(new GuidelinesWidget(guidelines, viewport())),
      horizontal_(new Ruler(Qt::Horizontal, this)), vertical_(new Ruler(Qt::Vertical, this)),
      guideDragging_(new GuideDragging(*drawingArea, *horizontal_, *vertical_, guidelines,
                                       *guidelines_, snapping, this)) {
    setObjectName(QStringLiteral("canvasView"));
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
    drawingArea_->setParent(viewport());
    drawingArea_->navigation().setMargins(kPageMargin, DrawingArea::kBorder);
    guidelines_->setObjectName(QStringLiteral("guidelines"));
    // The drawing area became a child of the viewport after the guidelines did and so lies above
    // them until this.
    guidelines_->raise();
    horizontal_->setObjectName(QStringLiteral("horizontalRuler"));
    vertical_->setObjectName(QStringLiteral("verticalRuler"));
    ViewNavigation& navigation = drawingArea_->navigation();
    connect(&navigation, &ViewNavigation::changed, this, &CanvasView::followView);
    connect(drawingArea_, &DrawingArea::pointerMoved, this,
            [this](QPointF position) { markPointer(position); });
    connect(drawingArea_, &DrawingArea::pointerLeft, this, [this] { markPointer(std::nullopt); });
    connect(guideDragging_, &GuideDragging::pointerMoved, this,
            [this](QPointF position) { markPointer(position); });
    drawingArea_->setSnapping(&guidelines, snapping);
    connect(drawingArea_, &DrawingArea::caughtChanged, guidelines_, &GuidelinesWidget::showCaught);
    followView();
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    placeChildren();
}

void CanvasView::placeChildren() {
    // Recorded before any geometry changes: resizing the drawing area updates its navigation, and
    // a followView set off by that must not lay out again.
    rulersPage_ = drawingArea_->navigation().page();
    horizontal_->setPageLength(rulersPage_.width());
    vertical_->setPageLength(rulersPage_.height());
    setViewportMargins(vertical_->thickness(), horizontal_->thickness(), 0, 0);
    // Read only after the margins are set, since they move the viewport. The rulers are placed in
    // this widget's coordinates, the drawing area and guidelines in the viewport's.
    const QRect shown = viewport()->geometry();
    horizontal_->setGeometry(shown.left(), 0, shown.width(), horizontal_->thickness());
    vertical_->setGeometry(0, shown.top(), vertical_->thickness(), shown.height());
    drawingArea_->setGeometry(viewport()->rect());
    guidelines_->setGeometry(viewport()->rect());
}

// Scroll bars, rulers and guidelines show what the navigation shows.
void CanvasView::followView() {
    const ViewNavigation& navigation = drawingArea_->navigation();
    const ViewTransform& view = navigation.transform();
    if (navigation.page() != rulersPage_)
        placeChildren();
    // Setting a bar calls scrollContentsBy at once, when the other bar may still hold its old
    // value and both hold rounded ones.
    following_ = true;
    const QSizeF extent = navigation.scrollExtent();
    const QPointF position = navigation.scrollPosition();
    followAxis(*horizontalScrollBar(), extent.width(), viewport()->width(), position.x());
    followAxis(*verticalScrollBar(), extent.height(), viewport()->height(), position.y());
    following_ = false;
    horizontal_->setView(view.zoom(), view.offset().x());
    vertical_->setView(view.zoom(), view.offset().y());
    guidelines_->setView(view);
}

// The deltas are not needed: both bars are read for an absolute position.
void CanvasView::scrollContentsBy(int, int) {
    if (following_)
        return;
    const QPointF position(horizontalScrollBar()->value(), verticalScrollBar()->value());
    drawingArea_->navigation().scrollToPosition(position);
}

void CanvasView::markPointer(std::optional<QPointF> position) {
    horizontal_->setPointer(position ? std::optional<double>(position->x()) : std::nullopt);
    vertical_->setPointer(position ? std::optional<double>(position->y()) : std::nullopt);
}

// A scroll bar would turn Shift and the wheel into page steps up and down; here they scroll
// sideways by lines, as in most programs.
void CanvasView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    int moved = 0;
    // With Shift held some platforms report the wheel sideways already, so x stands in when y is
    // zero.
    if (!pixels.isNull()) {
        moved = pixels.y() != 0 ? pixels.y() : pixels.x();
    } else {
        const int notches = angle.y() != 0 ? angle.y() : angle.x();
        // Multiplying first keeps parts of a notch: at 3 lines, 120 gives 60 pixels and 15 gives
        // 7, where dividing first would give 0.
        moved = notches * QApplication::wheelScrollLines() * kLineStep / kNotch;
    }
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() - moved);
    event->accept();
}
