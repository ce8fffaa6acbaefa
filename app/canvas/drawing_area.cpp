#include "drawing_area.h"

#include "canvas/layer_manager.h"
#include "canvas/painter.h"
#include "canvas/step_factory.h"
#include "canvas/text_layout.h"
#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "drawing/text_entry_step.h"
#include "settings/drawing_settings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Canvas sizes come from documents and may be anything up to 1e308; a widget ends before
// QWIDGETSIZE_MAX, its border included (a minimum size of QWIDGETSIZE_MAX means none).
double shownLength(double length) {
    return std::fmin(std::fmax(length, 0.0), QWIDGETSIZE_MAX - 1 - 2 * DrawingArea::kBorder);
}

// The side of the square of canvas whose layer pictures are kept: at least what every screen
// together shows, so that one square holds whatever a window can show of a canvas.
int cachedSide() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screens = screen ? screen->virtualSize() : QSize();
    return std::max({2048, screens.width(), screens.height()});
}

// A square of cachedSide() around area, within the canvas's positive quarter.
QRect cachedAreaAround(const QRect& area) {
    const int side = cachedSide();
    const int left = area.left() - std::max(0, (side - area.width()) / 2);
    const int top = area.top() - std::max(0, (side - area.height()) / 2);
    return QRect(std::max(0, left), std::max(0, top), side, side);
}

} // namespace

DrawingArea::DrawingArea(LayerManager& layerManager, DrawingSettings& drawingSettings,
                         QWidget* parent)
    : QWidget(parent), layerManager_(layerManager), drawingSettings_(drawingSettings),
      cachedArea_(QPoint(0, 0), QSize(cachedSide(), cachedSide())) {
    setObjectName(QStringLiteral("drawingArea"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    tapTimer_.setSingleShot(true);
    tapTimer_.setInterval(kTouchPressDelayMs);
    connect(&tapTimer_, &QTimer::timeout, this, &DrawingArea::reportTap);
    longPressTimer_.setSingleShot(true);
    connect(&longPressTimer_, &QTimer::timeout, this, &DrawingArea::reportLongPress);
    connect(&layerManager_, &Observable::changed, this, [this] {
        rebuildSurfaces();
        update();
    });
    // The pictures were painted before they were decoded: each one decoded shows at once.
    connect(&ImageLoader::instance(), &ImageLoader::pictureLoaded, this, [this] {
        rebuildSurfaces();
        update();
    });
    rebuildSurfaces();
}

QPoint DrawingArea::canvasOrigin() const {
    return {kBorder, kBorder};
}

LayerPtr DrawingArea::getEditableLayer() const {
    return layerManager_.drawingLayer();
}

bool DrawingArea::drawsWith(QInputDevice::DeviceType device) {
    return device == QInputDevice::DeviceType::Mouse ||
           device == QInputDevice::DeviceType::TouchScreen;
}

QPointF DrawingArea::toCanvas(QPointF widgetPosition) const {
    return widgetPosition - QPointF(canvasOrigin());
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
                if (inLiveUpdate_)
                    return;
                if (LayerSurface* surface = surfaceOf(layer); surface && layer->isVisible())
                    rebuildSurface(*surface);
                else
                    rebuildSurfaces();
                update();
            }));
    }
    const LayerPtr first =
        layerManager_.layers().isEmpty() ? nullptr : layerManager_.layers().first();
    const QSize box =
        first ? QSizeF(shownLength(first->width()), shownLength(first->height())).toSize()
              : QSize();
    setMinimumSize(box + QSize(2 * kBorder, 2 * kBorder));
}

void DrawingArea::rebuildSurface(LayerSurface& surface) {
    surfacesRatio_ = devicePixelRatioF();
    surface.rebuild(currentStep_, selectedObject_, surfacesRatio_, cachedArea_);
}

// A canvas larger than the cached square is kept only around what is painted; painting
// elsewhere moves the square there.
void DrawingArea::cacheAround(const QRect& dirty) {
    const bool covered = std::all_of(surfaces_.begin(), surfaces_.end(),
                                     [&dirty](const LayerSurface& s) { return s.covers(dirty); });
    if (covered)
        return;
    cachedArea_ = cachedAreaAround(dirty);
    for (LayerSurface& surface : surfaces_)
        rebuildSurface(surface);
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
    if (!layerManager_.layers().isEmpty()) {
        const LayerPtr& first = layerManager_.layers().first();
        painter.setPen(QPen(Qt::black, kBorder));
        painter.drawRect(
            QRectF(0.5, 0.5, shownLength(first->width()) + 1, shownLength(first->height()) + 1));
    }
    // Moving to a screen of another density makes the cached pictures blurry or too large.
    if (surfacesRatio_ != devicePixelRatioF())
        rebuildSurfaces();
    const QRect dirty = event->rect().translated(-canvasOrigin());
    cacheAround(dirty);
    for (const LayerSurface& surface : surfaces_)
        surface.paint(painter, canvasOrigin(), dirty);
}

// Steps outside every layer would be saved and exported without ever being seen.
bool DrawingArea::isOnVisibleLayer(QPointF position) const {
    const QList<LayerPtr>& layers = layerManager_.layers();
    return std::any_of(layers.begin(), layers.end(), [position](const LayerPtr& layer) {
        return layer->isVisible() &&
               QRectF(0, 0, layer->width(), layer->height()).contains(position);
    });
}

void DrawingArea::onTapDown(QPointF position, QInputDevice::DeviceType device) {
    const LayerPtr layer = getEditableLayer();
    if (!layer || layer->isLocked() || !isOnVisibleLayer(position)) {
        // Nor may a drag that follows move the step placed before.
        finishStep();
        lastPointerKind_.reset();
        return;
    }
    isSelectionGrabbed_ = false;
    selectedObject_.reset();
    lastPointerKind_ = device;
    if (!drawsWith(device))
        return;
    switch (drawingSettings_.selectedTool()) {
    case DrawingTool::pipette:
        pickColor(position);
        break;
    case DrawingTool::objectSelection:
        break;
    default:
        createNewStep(position, layer);
        break;
    }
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

void DrawingArea::pickColor(QPointF position) {
    pixelColors_.preload(layerManager_.layers());
    drawingSettings_.setColor(pixelColors_.colorAt(position));
}

void DrawingArea::onPanUpdate(QPointF position) {
    const LayerPtr layer = getEditableLayer();
    if (!layer || layer->isLocked() || !lastPointerKind_ || !drawsWith(*lastPointerKind_))
        return;
    lastDragPosition_ = position;
    if (!currentStep_)
        return;
    QRect changed = changedByDrag(*currentStep_, position);
    step_factory::followPointer(*currentStep_, position);
    if (!step_factory::strokePoints(*currentStep_))
        changed |= dirtyRect(*currentStep_);
    inLiveUpdate_ = true;
    currentLayer_->steps().notify();
    inLiveUpdate_ = false;
    update(changed.translated(canvasOrigin()));
}

void DrawingArea::onPanEnd() {
    isSelectionGrabbed_ = false;
    if (!currentStep_)
        return;
    update(dirtyRect(*currentStep_).translated(canvasOrigin()));
    finishStep();
    drawingSettings_.markUnsaved();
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

void DrawingArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    lastGlobalPosition_ = event->scenePosition();
    pressPosition_ = event->position();
    pressDevice_ = event->pointingDevice()->type();
    dragging_ = false;
    longPressed_ = false;
    tapReported_ = false;
    // A mouse press starts drawing at once; a finger must rest a moment first, so that a
    // swipe is not mistaken for a tap.
    if (pressDevice_ == QInputDevice::DeviceType::TouchScreen) {
        tapTimer_.start();
        longPressTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    } else {
        reportTap();
    }
}

void DrawingArea::reportTap() {
    if (tapReported_ || !pressPosition_)
        return;
    tapReported_ = true;
    onTapDown(toCanvas(*pressPosition_), pressDevice_);
}

void DrawingArea::reportLongPress() {
    if (dragging_ || !pressPosition_)
        return;
    reportTap();
    longPressed_ = true;
}

void DrawingArea::mouseMoveEvent(QMouseEvent* event) {
    if (!pressPosition_ || longPressed_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (!dragging_) {
        const QPointF travelled = event->position() - *pressPosition_;
        if (travelled.manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        tapTimer_.stop();
        longPressTimer_.stop();
    }
    onPanUpdate(toCanvas(event->position()));
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressPosition_)
        return;
    tapTimer_.stop();
    longPressTimer_.stop();
    if (!dragging_ && !longPressed_)
        reportTap();
    pressPosition_.reset();
    if (dragging_)
        onPanEnd();
    dragging_ = false;
}
