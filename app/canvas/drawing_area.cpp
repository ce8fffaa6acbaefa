#include "drawing_area.h"

#include "canvas/object_menu.h"
#include "canvas/pointer_label.h"
#include "canvas/tool_cursor.h"
#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "drawing/text_entry_step.h"
#include "layers/guidelines_provider.h"
#include "layers/layer_manager.h"
#include "layers/size_label.h"
#include "layers/step_factory.h"
#include "render/color_pick.h"
#include "render/painter.h"
#include "render/text_layout.h"
#include "settings/drawing_settings.h"
#include "settings/snap_setting.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Canvas sizes come from documents and may be anything up to 1e308; what is shown of them ends
// before QWIDGETSIZE_MAX.
double shownLength(double length) {
    return std::fmin(std::fmax(length, 0.0), QWIDGETSIZE_MAX - 1 - 2 * DrawingArea::kBorder);
}

// Once the view is painted, the layers' pictures grow this far beyond the viewport, so that a
// short scroll shows what is painted already; they grow by a strip this wide at a time, in
// between whatever else the window does.
constexpr int kCachedMargin = 256;
constexpr int kGrowthStrip = 64;

// How long after the last zoom the layers are painted anew at the new scale.
constexpr int kSettleMilliseconds = 50;

shape_drag::Modifiers dragModifiers(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

HandleDrag::Modifiers gripModifiers(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier)};
}

// The resize arrow that matches a grip on an upright frame.
Qt::CursorShape gripCursor(selection_handles::Handle handle) {
    using selection_handles::Handle;
    switch (handle) {
    case Handle::topLeft:
    case Handle::bottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::topRight:
    case Handle::bottomLeft:
        return Qt::SizeBDiagCursor;
    case Handle::top:
    case Handle::bottom:
        return Qt::SizeVerCursor;
    case Handle::left:
    case Handle::right:
        return Qt::SizeHorCursor;
    case Handle::turn:
        break;
    }
    return Qt::PointingHandCursor;
}

// One notch of a common mouse wheel, in eighths of a degree, and the zoom factor it gives.
constexpr double kNotch = 120;
constexpr double kZoomPerNotch = 1.25;

} // namespace

DrawingArea::DrawingArea(LayerManager& layerManager, DrawingSettings& drawingSettings,
                         QWidget* parent)
    : QWidget(parent), layerManager_(layerManager), drawingSettings_(drawingSettings),
      selection_(layerManager) {
    setObjectName(QStringLiteral("drawingArea"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);
    connect(&gestures_, &PointerGestures::tapDown, this,
            [this](QPointF position, QInputDevice::DeviceType device) {
                onTapDown(snapDrawn(toCanvas(position)), device);
            });
    connect(&gestures_, &PointerGestures::tapUp, this, [this](QPointF position) {
        showCaught({});
        onTapUp(toCanvas(position));
    });
    connect(&gestures_, &PointerGestures::panUpdate, this,
            [this](QPointF position) { onPanUpdate(snapDrawn(toCanvas(position))); });
    connect(&gestures_, &PointerGestures::panEnd, this, &DrawingArea::onPanEnd);
    connect(&gestures_, &PointerGestures::secondaryPress, this, &DrawingArea::onSecondaryPress);
    connect(&gestures_, &PointerGestures::longPress, this, &DrawingArea::onLongPress);
    setFocusPolicy(Qt::ClickFocus);
    grabGesture(Qt::PinchGesture);
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        rebuildSurfaces();
        update();
    });
    connect(&navigation_, &ViewNavigation::changed, this, qOverload<>(&QWidget::update));
    connect(&navigation_, &ViewNavigation::zoomChanged, this, [this] {
        settle_.start();
        showToolCursor();
    });
    connect(&drawingSettings_, &Observable::changed, this, &DrawingArea::showToolCursor);
    grow_.setSingleShot(true);
    connect(&grow_, &QTimer::timeout, this, &DrawingArea::growSurfaces);
    connect(&layerManager_, &Observable::changed, this, [this] {
        if (actionUnderWay_)
            return;
        abandonGrip();
        endHiddenSelection();
        rebuildSurfaces();
        updateOverlay();
        update();
        emit selectionChanged();
    });
    // The pictures were painted before they were decoded: each one decoded shows at once.
    connect(&ImageLoader::instance(), &ImageLoader::pictureLoaded, this, [this] {
        rebuildSurfaces();
        update();
    });
    rebuildSurfaces();
    showToolCursor();
}

void DrawingArea::setSnapping(const GuidelinesProvider* guides, const SnapSetting* setting) {
    guides_ = guides;
    snapSetting_ = setting;
}

snapping::Targets DrawingArea::snapTargets() const {
    if (!guides_)
        return {};
    return snapping::targets(guides_->verticalGuidelines().value(),
                             guides_->horizontalGuidelines().value(), navigation_.page());
}

bool DrawingArea::snaps() const {
    return guides_ && snapSetting_ && snapSetting_->isOn() && !gripModifiers_.alt;
}

// What a drawing tool presses and drags through snaps; the selection picks and the pipette
// reads exactly where the pointer is.
QPointF DrawingArea::snapDrawn(QPointF position) {
    if (!snaps() || !step_factory::drawsSteps(drawingSettings_.selectedTool())) {
        showCaught({});
        return position;
    }
    const snapping::PointSnap snap = snapping::point(position, snapTargets(), navigation_.zoom());
    showCaught(snap.caught);
    return snap.position;
}

QPointF DrawingArea::snapDragged(const QRectF& bounds) {
    if (!snaps()) {
        showCaught({});
        return {};
    }
    const snapping::BoxSnap snap = snapping::box(bounds, snapTargets(), navigation_.zoom());
    showCaught(snap.caught);
    return snap.offset;
}

void DrawingArea::showCaught(const snapping::Caught& caught) {
    if (caught == caught_)
        return;
    caught_ = caught;
    emit caughtChanged(caught_);
}

QPoint DrawingArea::canvasOrigin() const {
    return navigation_.transform().offset().toPoint();
}

LayerPtr DrawingArea::getEditableLayer() const {
    return layerManager_.drawingLayer();
}

bool DrawingArea::drawsWith(QInputDevice::DeviceType device) {
    return device == QInputDevice::DeviceType::Mouse ||
           device == QInputDevice::DeviceType::TouchScreen;
}

QPointF DrawingArea::toCanvas(QPointF widgetPosition) const {
    return navigation_.transform().toDocument(widgetPosition);
}

QRect DrawingArea::toScreen(const QRect& canvasArea) const {
    // Smoothing reaches a screen pixel past what the canvas area holds at any zoom.
    return navigation_.transform()
        .toScreen(QRectF(canvasArea))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

// The grab distance is meant on the screen, whatever the zoom.
double DrawingArea::grabReach() const {
    return navigation_.transform().toDocument(hit_testing::grabDistance);
}

void DrawingArea::rebuildSurfaces() {
    for (const auto& connection : layerConnections_)
        disconnect(connection);
    layerConnections_.clear();
    surfaces_.clear();
    for (const LayerPtr& layer : layerManager_.layers()) {
        if (!layer->isVisible())
            continue;
        surfaces_.emplace_back(layer);
        rebuildSurface(surfaces_.back());
    }
    // Visibility lives on the layer and notifies its steps, so every layer is watched.
    for (const LayerPtr& layer : layerManager_.layers()) {
        layerConnections_.push_back(
            connect(&layer->steps(), &Observable::changed, this, [this, layer] {
                if (inLiveUpdate_ || actionUnderWay_)
                    return;
                abandonGrip();
                endHiddenSelection();
                if (LayerSurface* surface = surfaceOf(layer); surface && layer->isVisible())
                    rebuildSurface(*surface);
                else
                    rebuildSurfaces();
                updateOverlay();
                update();
                emit selectionChanged();
            }));
    }
    const LayerPtr first =
        layerManager_.layers().isEmpty() ? nullptr : layerManager_.layers().first();
    navigation_.setPage(first ? QSizeF(shownLength(first->width()), shownLength(first->height()))
                              : QSizeF());
}

// What is shown comes first: the margin around it grows later.
void DrawingArea::rebuildSurface(LayerSurface& surface) {
    surfacesRatio_ = devicePixelRatioF();
    surface.rebuild(currentStep_, lifted_, navigation_.zoom(), surfacesRatio_, shownWindow());
    grow_.start();
}

// What the viewport shows, in zoomed pixels.
QRect DrawingArea::shownWindow() const {
    return rect().translated(-canvasOrigin());
}

// What the layers' pictures hold once they have grown.
QRect DrawingArea::surfaceWindow() const {
    return shownWindow().adjusted(-kCachedMargin, -kCachedMargin, kCachedMargin, kCachedMargin);
}

// A scroll past what the pictures hold moves their windows: they keep what lies near the view
// and paint only what they did not hold yet.
void DrawingArea::keepSurfacesCovering(const QRect& area) {
    const double zoom = navigation_.zoom();
    for (LayerSurface& surface : surfaces_) {
        if (surface.covers(area, zoom))
            continue;
        if (surface.zoom() == zoom)
            surface.moveWindow((surface.window() | area) & surfaceWindow());
        else
            rebuildSurface(surface);
        grow_.start();
    }
}

// One strip at a time, and not while a step is drawn, so that no pointer move waits long.
void DrawingArea::growSurfaces() {
    if (settle_.isActive() || currentStep_)
        return;
    bool grown = false;
    for (LayerSurface& surface : surfaces_) {
        if (surface.zoom() == navigation_.zoom())
            grown = surface.growToward(surfaceWindow(), kGrowthStrip) || grown;
    }
    if (grown)
        grow_.start();
}

LayerSurface* DrawingArea::surfaceOf(const LayerPtr& layer) {
    for (LayerSurface& surface : surfaces_) {
        if (surface.layer() == layer)
            return &surface;
    }
    return nullptr;
}

void DrawingArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintBorder(painter);
    // Moving to a screen of another density makes the cached pictures blurry or too large.
    if (surfacesRatio_ != devicePixelRatioF())
        rebuildSurfaces();
    // While a zoom settles, the pictures painted before it stand in.
    if (!settle_.isActive())
        keepSurfacesCovering(event->rect().translated(-canvasOrigin()));
    for (const LayerSurface& surface : surfaces_)
        surface.paint(painter, navigation_.transform(), event->rect());
    overlay_.paint(painter, navigation_.transform());
    paintSizeLabel(painter);
}

// One screen pixel wide around the page, at every zoom.
void DrawingArea::paintBorder(QPainter& painter) const {
    if (layerManager_.layers().isEmpty())
        return;
    const QPointF origin = canvasOrigin();
    const QSizeF page = navigation_.page() * navigation_.zoom();
    painter.setPen(QPen(Qt::black, kBorder));
    painter.drawRect(QRectF(origin - QPointF(0.5, 0.5), page + QSizeF(1, 1)));
}

// Steps outside every layer would be saved and exported without ever being seen.
bool DrawingArea::isOnVisibleLayer(QPointF position) const {
    const QList<LayerPtr>& layers = layerManager_.layers();
    return std::any_of(layers.begin(), layers.end(), [position](const LayerPtr& layer) {
        return layer->isVisible() &&
               QRectF(0, 0, layer->width(), layer->height()).contains(position);
    });
}

// The whole canvas, hidden layers included: where a press would draw if it could.
bool DrawingArea::isOnCanvas(QPointF position) const {
    const QList<LayerPtr>& layers = layerManager_.layers();
    return std::any_of(layers.begin(), layers.end(), [position](const LayerPtr& layer) {
        return QRectF(0, 0, layer->width(), layer->height()).contains(position);
    });
}

void DrawingArea::onTapDown(QPointF position, QInputDevice::DeviceType device) {
    const LayerPtr layer = getEditableLayer();
    const DrawingTool tool = drawingSettings_.selectedTool();
    // A step on a hidden layer would be drawn unseen.
    const step_factory::DrawingBlock block =
        step_factory::drawsSteps(tool) ? step_factory::drawingBlock(layerManager_.layers())
                                       : step_factory::DrawingBlock::none;
    const bool blocked = block != step_factory::DrawingBlock::none;
    if (!layer || layer->isLocked() || blocked || !isOnVisibleLayer(position)) {
        // Nor may a drag that follows move the step placed before.
        finishStep();
        lastPointerKind_.reset();
        if (blocked && drawsWith(device) && isOnCanvas(position))
            tellWhyNothingIsDrawn(block);
        return;
    }
    // Whatever this press does, the step placed before is finished: a drag that follows must
    // not move it, and a selection outlines it like any other.
    finishStep();
    lifted_.clear();
    lastPointerKind_ = device;
    if (tool == DrawingTool::objectSelection && drawsWith(device)) {
        pressWithSelectionTool(position);
        return;
    }
    const bool hadSelection = selection_.object() != nullptr;
    selection_.clear();
    if (drawsWith(device)) {
        if (tool == DrawingTool::pipette)
            pickColor(position);
        else if (awaitsInput())
            emit inputWanted(position);
        else
            createNewStep(position, layer);
        if (currentStep_ && step_factory::sizesByDrag(tool))
            shapeDrag_ = ShapeDrag{position, position};
    }
    if (hadSelection)
        showSelection();
}

void DrawingArea::onTapUp(QPointF position) {
    gripDrag_.reset();
    bandFrom_.reset();
    if (drawingSettings_.selectedTool() != DrawingTool::objectSelection || !lastPointerKind_ ||
        !drawsWith(*lastPointerKind_))
        return;
    const StepPtr before = selection_.object();
    selection_.tapAt(position, grabReach());
    if (selection_.object() != before)
        showSelection();
}

void DrawingArea::tellWhyNothingIsDrawn(step_factory::DrawingBlock block) {
    switch (block) {
    case step_factory::DrawingBlock::none:
        return;
    case step_factory::DrawingBlock::everyLayerLocked:
        emit messageRequested(
            QStringLiteral("Every layer is locked. Unlock one in the Layer Manager to draw."));
        return;
    case step_factory::DrawingBlock::everyLayerHidden:
        emit messageRequested(
            QStringLiteral("Every layer is hidden. Show one in the Layer Manager to draw."));
        return;
    case step_factory::DrawingBlock::everyLayerLockedOrHidden:
        emit messageRequested(QStringLiteral("Every layer is locked or hidden. Show or unlock "
                                             "one in the Layer Manager to draw."));
        return;
    case step_factory::DrawingBlock::drawingLayerHidden:
        emit messageRequested(QStringLiteral("The top open layer, which you draw on, is "
                                             "hidden. Show or lock it in the Layer Manager."));
        return;
    }
}

// Nothing may act on an object the person can no longer see.
void DrawingArea::endHiddenSelection() {
    if (!selection_.endIfHidden())
        return;
    lifted_.clear();
    emit selectionChanged();
    showToolCursor();
    if (objectPrompt_)
        objectPrompt_->close();
}

// A press on a grip of the selection takes hold of it; Shift adds or takes away the object
// pressed; a press on no object begins a rubber band.
void DrawingArea::pressWithSelectionTool(QPointF position) {
    gripDrag_.reset();
    bandFrom_.reset();
    if (pressGrip(position))
        return;
    const bool adding = gripModifiers_.shift;
    const bool onObject = adding ? selection_.togglePressAt(position, grabReach())
                                 : selection_.pressAt(position, grabReach());
    if (!onObject) {
        bandFrom_ = position;
        bandAdds_ = adding;
    }
    showSelection();
}

bool DrawingArea::pressGrip(QPointF position) {
    const StepList objects = selection_.shownObjects();
    if (objects.isEmpty() || !overlay_.frame)
        return false;
    const auto handle = selection_handles::handleAt(*overlay_.frame, position, navigation_.zoom());
    if (!handle)
        return false;
    selection_.release();
    gripDrag_ =
        std::make_unique<HandleDrag>(layerManager_, objects, *handle, *overlay_.frame, position);
    gripPointer_ = position;
    return true;
}

// The stand-ins show in the layers' pictures; the layers' watchers hear nothing until the drag
// is recorded.
void DrawingArea::followGrip(QPointF position) {
    gripPointer_ = position;
    gripDrag_->follow(position, gripModifiers_);
    liftSelection(gripDrag_->shown());
}

// The dragged objects are painted over their layers' pictures, which are painted without them
// once, when the drag begins.
void DrawingArea::liftSelection(const StepList& objects) {
    if (lifted_.isEmpty()) {
        lifted_ = objects;
        repaintLayersOf(objects);
        return;
    }
    // A move keeps the objects themselves; a grip shows new stand-ins at every move.
    if (objects != lifted_) {
        lifted_ = objects;
        for (LayerSurface& surface : surfaces_)
            surface.replaceLifted(lifted_);
    }
    updateOverlay();
    update();
}

void DrawingArea::finishGrip() {
    const std::unique_ptr<HandleDrag> drag = std::move(gripDrag_);
    lifted_.clear();
    actOnSelection([this, &drag] { drag->finish(gripPointer_, gripModifiers_); });
}

// A grip let go of without a record: Escape, or the drawing changed under the drag.
bool DrawingArea::abandonGrip() {
    if (!gripDrag_)
        return false;
    const std::unique_ptr<HandleDrag> drag = std::move(gripDrag_);
    lifted_.clear();
    drag->cancel();
    rebuildSurfaces();
    updateOverlay();
    update();
    return true;
}

void DrawingArea::stretchBand(QPointF position) {
    overlay_.band = QRectF(*bandFrom_, position).normalized();
    update();
}

void DrawingArea::finishBand() {
    const std::optional<QRectF> drawn = std::exchange(overlay_.band, std::nullopt);
    bandFrom_.reset();
    if (drawn)
        selection_.selectInside(*drawn, bandAdds_);
    showSelection();
}

// The frames follow the selection and are painted over every layer.
void DrawingArea::showSelection() {
    updateOverlay();
    update();
    emit selectionChanged();
}

void DrawingArea::updateOverlay() {
    const StepList objects = gripDrag_ ? gripDrag_->shown() : selection_.shownObjects();
    QList<ObjectFrame> frames;
    frames.reserve(objects.size());
    overlay_.outlines.clear();
    for (const StepPtr& object : objects) {
        frames.append(object_frame::of(*object));
        overlay_.outlines.append(frames.last().outline());
    }
    overlay_.frame.reset();
    if (!frames.isEmpty())
        overlay_.frame = object_frame::around(frames);
}

// The objects may lie under others, so their whole layers are painted again.
void DrawingArea::repaintLayersOf(const StepList& objects) {
    QList<LayerPtr> layers;
    for (const StepPtr& object : objects) {
        const LayerPtr layer = layerManager_.layerOf(object);
        if (layer && !layers.contains(layer))
            layers.append(layer);
    }
    for (const LayerPtr& layer : layers) {
        if (LayerSurface* surface = surfaceOf(layer))
            rebuildSurface(*surface);
    }
    updateOverlay();
    update();
}

void DrawingArea::createNewStep(QPointF position, const LayerPtr& layer) {
    StepPtr step = step_factory::createStep(drawingSettings_, position);
    if (!step)
        return;
    finishStep();
    currentStep_ = std::move(step);
    currentLayer_ = layer;
    layer->steps().edit().append(currentStep_);
    layer->steps().notify();
    // A shape placed by a click is finished without any drag: the step itself is the change.
    drawingSettings_.markUnsaved();
}

// A text without words would be an object no one can see or select.
bool DrawingArea::awaitsInput() const {
    const DrawingTool tool = drawingSettings_.selectedTool();
    return (tool == DrawingTool::text && drawingSettings_.text().isEmpty()) ||
           (tool == DrawingTool::graphic && drawingSettings_.imagePath().isEmpty());
}

void DrawingArea::drawAt(QPointF position) {
    const LayerPtr layer = getEditableLayer();
    if (!layer || layer->isLocked() || !isOnVisibleLayer(position) || awaitsInput())
        return;
    finishStep();
    createNewStep(position, layer);
    finishStep();
}

void DrawingArea::pickColor(QPointF position) {
    drawingSettings_.setColor(color_pick::colorAt(layerManager_.layers(), position));
}

void DrawingArea::onPanUpdate(QPointF position) {
    const LayerPtr layer = getEditableLayer();
    if (!layer || layer->isLocked() || !lastPointerKind_ || !drawsWith(*lastPointerKind_))
        return;
    if (gripDrag_) {
        followGrip(position);
        return;
    }
    if (bandFrom_) {
        stretchBand(position);
        return;
    }
    if (selection_.isGrabbed()) {
        dragSelection(position);
        return;
    }
    if (!currentStep_)
        return;
    if (shapeDrag_) {
        shapeDrag_->pointer = position;
        sizeShape();
        return;
    }
    QRect changed = changedByDrag(*currentStep_, position);
    step_factory::followPointer(*currentStep_, position);
    if (!step_factory::strokePoints(*currentStep_))
        changed |= dirtyRect(*currentStep_);
    inLiveUpdate_ = true;
    currentLayer_->steps().notify();
    inLiveUpdate_ = false;
    update(toScreen(changed));
}

// The shape is made anew from the press to the pointer and takes the place of the one before:
// it stays the one step the press began. Short of the drag distance it is what a click makes.
void DrawingArea::sizeShape() {
    const QPointF press = shapeDrag_->press;
    const double travelled = QLineF(press, shapeDrag_->pointer).length() * navigation_.zoom();
    const bool dragged = travelled >= PointerGestures::kMouseDragDistance;
    StepPtr step = dragged ? step_factory::createDraggedStep(drawingSettings_, press,
                                                             shapeDrag_->pointer, dragModifiers_)
                           : step_factory::createStep(drawingSettings_, press);
    StepList& steps = currentLayer_->steps().edit();
    if (!step || steps.isEmpty() || steps.last() != currentStep_)
        return;
    QRect changed = toScreen(dirtyRect(*currentStep_) | dirtyRect(*step)) | sizeLabelArea_;
    steps.last() = step;
    currentStep_ = std::move(step);
    if (LayerSurface* surface = surfaceOf(currentLayer_))
        surface->replaceLive(currentStep_);
    sizeLabel_ = dragged ? size_label::describe(*currentStep_) : QString();
    sizeLabelArea_ = placeSizeLabel(sizeLabel_);
    inLiveUpdate_ = true;
    currentLayer_->steps().notify();
    inLiveUpdate_ = false;
    update(changed | sizeLabelArea_);
}

QRect DrawingArea::placeSizeLabel(const QString& text) const {
    if (!shapeDrag_)
        return {};
    const QPoint pointer = navigation_.transform().toScreen(shapeDrag_->pointer).toPoint();
    return pointer_label::place(fontMetrics(), text, pointer, size());
}

void DrawingArea::paintSizeLabel(QPainter& painter) const {
    pointer_label::paint(painter, sizeLabelArea_, sizeLabel_);
}

void DrawingArea::dragSelection(QPointF position) {
    if (!selection_.dragTo(position, [this](const QRectF& bounds) { return snapDragged(bounds); }))
        return;
    setCursor(Qt::ClosedHandCursor);
    liftSelection(selection_.shownObjects());
}

void DrawingArea::onPanEnd() {
    showCaught({});
    if (gripDrag_) {
        finishGrip();
        return;
    }
    if (bandFrom_) {
        finishBand();
        return;
    }
    if (selection_.isGrabbed()) {
        lifted_.clear();
        actOnSelection([this] { selection_.release(); });
        showToolCursor();
    }
    if (!currentStep_)
        return;
    update(toScreen(dirtyRect(*currentStep_)) | sizeLabelArea_);
    finishStep();
    drawingSettings_.markUnsaved();
    grow_.start();
}

// The step drawn last joins the layer's picture and no drag changes it any more.
void DrawingArea::finishStep() {
    if (currentStep_)
        currentStep_->updatePath();
    if (currentStep_ && currentLayer_)
        if (LayerSurface* surface = surfaceOf(currentLayer_))
            surface->bake(currentStep_);
    currentStep_.reset();
    currentLayer_.reset();
    shapeDrag_.reset();
    sizeLabel_.clear();
    sizeLabelArea_ = QRect();
}

// Where the step paints, before any stroke width: texts and pictures as the painter places
// them, every line in its own family and alignment, turned by their rotation.
QRectF DrawingArea::paintedArea(const DrawStep& step) {
    if (const auto* text = dynamic_cast<const TextEntryStep*>(&step)) {
        const TextLayout layout(text->text(), text->fontFamily(), text->fontSize(),
                                text->textAlign());
        // Glyphs such as an italic f reach a little past their advance.
        const double overhang = text->fontSize() / 4;
        const QRectF box =
            QRectF(QPointF(), layout.size()).adjusted(-overhang, -overhang, overhang, overhang);
        return QTransform::fromTranslate(text->position().x(), text->position().y())
            .rotateRadians(text->rotation())
            .mapRect(box);
    }
    if (const auto* image = dynamic_cast<const ImageStep*>(&step)) {
        const QRectF box(image->position(), QSizeF(image->imageWidth(), image->imageHeight()));
        const QPointF middle = box.center();
        return QTransform::fromTranslate(middle.x(), middle.y())
            .rotateRadians(image->rotation())
            .translate(-middle.x(), -middle.y())
            .mapRect(box);
    }
    return step.path().isEmpty() ? Painter::calculateBoundingRect(step)
                                 : step.path().controlPointRect();
}

// A growing stroke changes only around its newest segment; any other step moves whole.
QRect DrawingArea::changedByDrag(const DrawStep& step, QPointF next) const {
    const QList<QPointF>* points = step_factory::strokePoints(step);
    if (!points)
        return dirtyRect(step);
    const QPointF last = points->isEmpty() ? next : points->last();
    const double margin = 2 * std::max(step.strokeWidth(), 1.0) + 2;
    return QRectF(last, next)
        .normalized()
        .adjusted(-margin, -margin, margin, margin)
        .toAlignedRect();
}

QRect DrawingArea::dirtyRect(const DrawStep& step) const {
    QRectF area = paintedArea(step);
    double reach = step.strokeWidth();
    if (const StepPtr& contour = step.contour()) {
        area |= contour->path().controlPointRect();
        reach = std::max(reach, contour->strokeWidth());
    }
    // Miter joins reach out up to four half widths; antialiasing one pixel more.
    const double margin = 2 * std::max(reach, 1.0) + 2;
    return area.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

bool DrawingArea::pressPans(const QMouseEvent& event) const {
    return event.button() == Qt::MiddleButton || (spaceHeld_ && event.button() == Qt::LeftButton);
}

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    if (!panFrom_ && pressPans(*event)) {
        panFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (panFrom_)
        return;
    lastGlobalPosition_ = event->scenePosition();
    dragModifiers_ = dragModifiers(event->modifiers());
    gripModifiers_ = gripModifiers(event->modifiers());
    gestures_.press(*event);
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(toCanvas(event->position()));
    if (panFrom_) {
        navigation_.scrollBy(event->position() - *panFrom_);
        panFrom_ = event->position();
        return;
    }
    if (event->buttons() == Qt::NoButton)
        followPointer(toCanvas(event->position()));
    dragModifiers_ = dragModifiers(event->modifiers());
    gripModifiers_ = gripModifiers(event->modifiers());
    gestures_.move(*event);
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
    if (panFrom_) {
        if (event->buttons() == Qt::NoButton)
            endPan();
        return;
    }
    gestures_.release(*event);
}

// The second press of a double click presses like any other; on a selected text with the
// selection tool it also asks for the text's dialog, and its release keeps the text selected.
void DrawingArea::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton ||
        drawingSettings_.selectedTool() != DrawingTool::objectSelection)
        return;
    const StepList hits = hit_testing::findAllStepsAtPosition(toCanvas(event->position()),
                                                              layerManager_.layers(), grabReach());
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        if (!selection_.contains(*hit))
            continue;
        if (!dynamic_cast<const TextEntryStep*>(hit->get()))
            return;
        selection_.stayOnRelease();
        emit textEditRequested(*hit);
        return;
    }
}

void DrawingArea::endPan() {
    panFrom_.reset();
    if (spaceHeld_)
        setCursor(Qt::OpenHandCursor);
    else
        showToolCursor();
}

void DrawingArea::leaveEvent(QEvent* event) {
    emit pointerLeft();
    QWidget::leaveEvent(event);
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    navigation_.setViewport(size());
}

// Without Ctrl the wheel scrolls, which whoever holds the canvas does.
void DrawingArea::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    const double notches = (angle.y() != 0 ? angle.y() : angle.x()) / kNotch;
    navigation_.zoomBy(std::pow(kZoomPerNotch, notches), event->position());
    event->accept();
}

bool DrawingArea::event(QEvent* event) {
    if (zoomByGesture(event))
        return true;
    return QWidget::event(event);
}

// A pinch on a touch screen or a touch pad zooms about the fingers.
bool DrawingArea::zoomByGesture(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return false;
        navigation_.zoomBy(1 + gesture->value(), gesture->position());
        return true;
    }
    if (event->type() != QEvent::Gesture)
        return false;
    auto* gestures = static_cast<QGestureEvent*>(event);
    auto* pinch = static_cast<QPinchGesture*>(gestures->gesture(Qt::PinchGesture));
    if (!pinch)
        return false;
    if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
        navigation_.zoomBy(pinch->scaleFactor(), mapFromGlobal(pinch->centerPoint()));
    gestures->accept(pinch);
    return true;
}

void DrawingArea::followPointer(QPointF position) {
    if (drawingSettings_.selectedTool() == DrawingTool::objectSelection)
        cursorOverSelection(position);
}

// With the selection tool the pointer shows a grip's arrow, or an open hand over an object a
// press can take hold of.
void DrawingArea::cursorOverSelection(QPointF position) {
    if (overlay_.frame) {
        if (const auto handle =
                selection_handles::handleAt(*overlay_.frame, position, navigation_.zoom())) {
            setCursor(gripCursor(*handle));
            return;
        }
    }
    if (hit_testing::findAllStepsAtPosition(position, layerManager_.layers(), grabReach())
            .isEmpty())
        showToolCursor();
    else
        setCursor(Qt::OpenHandCursor);
}

// The hands of a drag that moves the page stay while it lasts.
void DrawingArea::showToolCursor() {
    if (panFrom_ || spaceHeld_)
        return;
    setCursor(tool_cursor::forTool(drawingSettings_.selectedTool(),
                                   drawingSettings_.eraserWidth() * navigation_.zoom()));
}

void DrawingArea::onSecondaryPress(QPointF windowPosition, QInputDevice::DeviceType device) {
    if (device != QInputDevice::DeviceType::Mouse)
        return;
    lastGlobalPosition_ = windowPosition;
    endHiddenSelection();
    if (!selection_.object()) {
        selection_.clearBoth();
        return;
    }
    showContextMenu(windowPosition);
}

// On a touch screen the press was a tap first, so with the selection tool the menu is that of
// the object the tap has just selected.
void DrawingArea::onLongPress(QPointF windowPosition, QInputDevice::DeviceType device) {
    if (device != QInputDevice::DeviceType::TouchScreen ||
        lastPointerKind_ != QInputDevice::DeviceType::TouchScreen)
        return;
    onSecondaryPress(windowPosition, QInputDevice::DeviceType::Mouse);
}

void DrawingArea::showContextMenu(QPointF windowPosition) {
    auto* menu = new ObjectMenu(this);
    attachObjectPrompt(menu);
    connect(menu, &ObjectMenu::chosen, this, [this](ObjectMenu::Entry entry) {
        switch (entry) {
        case ObjectMenu::Entry::copy:
            copySelectedObject();
            break;
        case ObjectMenu::Entry::scale:
            if (selection_.object())
                emit scaleRequested();
            break;
        case ObjectMenu::Entry::rotate:
            if (selection_.object())
                emit rotateRequested(selection_.object()->rotation());
            break;
        case ObjectMenu::Entry::remove:
            deleteSelectedObject();
            break;
        case ObjectMenu::Entry::toFront:
            reorderSelectedObject(object_actions::OrderChange::toFront);
            break;
        case ObjectMenu::Entry::forward:
            reorderSelectedObject(object_actions::OrderChange::forward);
            break;
        case ObjectMenu::Entry::backward:
            reorderSelectedObject(object_actions::OrderChange::backward);
            break;
        case ObjectMenu::Entry::toBack:
            reorderSelectedObject(object_actions::OrderChange::toBack);
            break;
        }
    });
    menu->popupAround(*window(), windowPosition);
}

// An action on many objects records a step for each: the canvas catches up once at its end
// rather than after every step.
void DrawingArea::actOnSelection(const std::function<void()>& action) {
    actionUnderWay_ = true;
    action();
    actionUnderWay_ = false;
    endHiddenSelection();
    rebuildSurfaces();
    showSelection();
}

void DrawingArea::copySelectedObject() {
    const LayerPtr target = layerManager_.drawingLayer();
    bool copied = false;
    actOnSelection([this, &copied] { copied = selection_.copy(); });
    if (!copied && selection_.object() && target && !target->isVisible())
        emit messageRequested(QStringLiteral("The top open layer, which copies go to, is hidden. "
                                             "Show or lock it in the Layer Manager."));
}

StepList DrawingArea::selectedObjects() const {
    return selection_.shownObjects();
}

void DrawingArea::selectObjects(const StepList& objects) {
    selection_.select(objects);
    showSelection();
}

void DrawingArea::selectAll() {
    finishStep();
    drawingSettings_.setDrawingTool(DrawingTool::objectSelection);
    selection_.selectAll();
    showSelection();
}

void DrawingArea::restyleSelection(const object_actions::StyleChange& change) {
    actOnSelection([this, &change] { selection_.restyle(change); });
}

void DrawingArea::restyleObject(const StepPtr& object, const object_actions::StyleChange& change) {
    actOnSelection([this, &object, &change] {
        object_actions::restyleObjects(layerManager_, {object}, change);
    });
}

void DrawingArea::deleteSelectedObject() {
    actOnSelection([this] { selection_.remove(); });
}

void DrawingArea::nudgeSelectedObject(QPointF offset) {
    actOnSelection([this, offset] { selection_.nudge(offset); });
}

void DrawingArea::reorderSelectedObject(object_actions::OrderChange change) {
    actOnSelection([this, change] { selection_.reorder(change); });
}

void DrawingArea::clearSelection() {
    selection_.clearBoth();
    showSelection();
}

void DrawingArea::scaleSelectedObject(double scaleX, double scaleY) {
    actOnSelection([this, scaleX, scaleY] { selection_.scale(scaleX, scaleY); });
}

void DrawingArea::rotateSelectedObject(double radians) {
    actOnSelection([this, radians] { selection_.rotate(radians); });
}

void DrawingArea::attachObjectPrompt(QWidget* prompt) {
    objectPrompt_ = prompt;
}

void DrawingArea::finishObjectDialog() {
    selection_.clear();
    showSelection();
}

// The keys act while the canvas has the focus, which a press on it gives; in a dialog over the
// window they keep their usual meaning.
void DrawingArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld_ = true;
        if (!panFrom_)
            setCursor(Qt::OpenHandCursor);
        return;
    }
    if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
        event->key() == Qt::Key_Alt)
        holdDragModifier(*event, true);
    if (pickToolByKey(*event))
        return;
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event->key();
    const bool plain = modifiers == Qt::NoModifier;
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // With nothing to nudge, the arrows scroll the page as usual.
    if (arrow && !selection_.object()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const double nudge = modifiers == Qt::ShiftModifier ? 10 : 1;
    if (plain && key == Qt::Key_Escape && (abandonGrip() || bandFrom_)) {
        bandFrom_.reset();
        overlay_.band.reset();
        update();
        return;
    }
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    using object_actions::OrderChange;
    if (plain && (key == Qt::Key_Delete || key == Qt::Key_Backspace))
        deleteSelectedObject();
    else if (plain && key == Qt::Key_Escape)
        clearSelection();
    else if (modifiers == Qt::ControlModifier && key == Qt::Key_A)
        selectAll();
    else if (modifiers == Qt::ControlModifier && key == Qt::Key_D)
        copySelectedObject();
    else if ((plain || modifiers == Qt::ShiftModifier) && key == Qt::Key_Left)
        nudgeSelectedObject({-nudge, 0});
    else if ((plain || modifiers == Qt::ShiftModifier) && key == Qt::Key_Right)
        nudgeSelectedObject({nudge, 0});
    else if ((plain || modifiers == Qt::ShiftModifier) && key == Qt::Key_Up)
        nudgeSelectedObject({0, -nudge});
    else if ((plain || modifiers == Qt::ShiftModifier) && key == Qt::Key_Down)
        nudgeSelectedObject({0, nudge});
    else if ((ctrl || ctrlShift) && key == Qt::Key_Up)
        reorderSelectedObject(ctrlShift ? OrderChange::toFront : OrderChange::forward);
    else if ((ctrl || ctrlShift) && key == Qt::Key_Down)
        reorderSelectedObject(ctrlShift ? OrderChange::toBack : OrderChange::backward);
    else
        QWidget::keyPressEvent(event);
}

void DrawingArea::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
        event->key() == Qt::Key_Alt)
        holdDragModifier(*event, false);
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    spaceHeld_ = false;
    if (!panFrom_)
        showToolCursor();
}

// A letter picks its tool; a drag under way keeps the one it began with.
bool DrawingArea::pickToolByKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers != Qt::NoModifier || event.isAutoRepeat())
        return false;
    const std::optional<DrawingTool> tool = drawingToolForKey(event.key());
    if (!tool)
        return false;
    if (!gestures_.isDragging()) {
        finishStep();
        drawingSettings_.setDrawingTool(*tool);
    }
    return true;
}

// Shift or Ctrl pressed or let go during a drag changes the shape at once, without waiting
// for the pointer to move. Some platforms report a modifier key's own change only afterwards.
void DrawingArea::holdDragModifier(const QKeyEvent& event, bool pressed) {
    Qt::KeyboardModifiers held = event.modifiers();
    const Qt::KeyboardModifier changed = event.key() == Qt::Key_Shift     ? Qt::ShiftModifier
                                         : event.key() == Qt::Key_Control ? Qt::ControlModifier
                                                                          : Qt::AltModifier;
    held.setFlag(changed, pressed);
    dragModifiers_ = dragModifiers(held);
    gripModifiers_ = gripModifiers(held);
    if (shapeDrag_ && currentStep_ && gestures_.isDragging())
        sizeShape();
    if (gripDrag_ && gestures_.isDragging())
        followGrip(gripPointer_);
}

// A Space released elsewhere would never reach the canvas.
void DrawingArea::focusOutEvent(QFocusEvent* event) {
    spaceHeld_ = false;
    if (!panFrom_)
        showToolCursor();
    QWidget::focusOutEvent(event);
}
