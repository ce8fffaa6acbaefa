/*
 * Plays a user who edits a drawing at random: performOne picks one weighted operation, runs it on
 * the layers, the selection and the settings, and logs its name with what it did. The helpers
 * below, between and chance draw from one generator seeded in the constructor, so adding, dropping
 * or reordering a draw changes what an old seed replays. The restore point doubles as the sign
 * that the layer dialog is open and decides which operations can be picked. Step edits raise a
 * counter and mark the settings unsaved; a save resets the counter and keeps the layer list for
 * comparison.
 */
#include "random_edit_session.h"

#include "drawing/edit_step.h"
#include "file/document_folder.h"
#include "layers/handle_drag.h"
#include "layers/object_actions.h"
#include "layers/object_frame.h"
#include "layers/step_factory.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace testing {

namespace {

QString point(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

QString toolName(DrawingTool tool) {
    switch (tool) {
    case DrawingTool::pen:
        return QStringLiteral("pen");
    case DrawingTool::roundShape:
        return QStringLiteral("round shape");
    case DrawingTool::eraser:
        return QStringLiteral("eraser");
    case DrawingTool::line:
        return QStringLiteral("line");
    case DrawingTool::polygon:
        return QStringLiteral("polygon");
    case DrawingTool::star:
        return QStringLiteral("star");
    case DrawingTool::text:
        return QStringLiteral("text");
    case DrawingTool::graphic:
        return QStringLiteral("picture");
    // The cases above cover the tools that chooseSettings picks from.
    default:
        return QStringLiteral("other tool");
    }
}

} // namespace

// Each row holds the logged name, the weight, whether the operation belongs to the layer dialog,
// and the method. Weights count only against rows of the same kind: outside the dialog they add up
// to 87, so draw comes up in 24 of 87 picks. Inside they add up to 25, of which cancel and confirm
// have 4, so a dialog lasts about six operations on average. Changing a weight changes what every
// seed replays.
const RandomEditSession::Operation RandomEditSession::kOperations[] = {
    {"draw", 24, false, &RandomEditSession::draw},
    {"select", 10, false, &RandomEditSession::select},
    {"drag", 4, false, &RandomEditSession::drag},
    {"copy", 3, false, &RandomEditSession::copy},
    {"scale", 3, false, &RandomEditSession::scale},
    {"rotate", 3, false, &RandomEditSession::rotate},
    {"delete", 3, false, &RandomEditSession::remove},
    {"nudge", 3, false, &RandomEditSession::nudge},
    {"restyle", 3, false, &RandomEditSession::restyle},
    {"select several", 4, false, &RandomEditSession::selectSeveral},
    {"drag a grip", 4, false, &RandomEditSession::dragGrip},
    {"reorder", 3, false, &RandomEditSession::reorder},
    {"step undo", 8, false, &RandomEditSession::stepUndo},
    {"step redo", 5, false, &RandomEditSession::stepRedo},
    {"open the layer dialog", 4, false, &RandomEditSession::openLayerDialog},
    {"save", 2, false, &RandomEditSession::save},
    {"reopen", 1, false, &RandomEditSession::reopen},
    {"add a layer", 3, true, &RandomEditSession::addLayer},
    {"remove a layer", 1, true, &RandomEditSession::removeLayer},
    {"move a layer", 3, true, &RandomEditSession::moveLayer},
    {"hide or show a layer", 2, true, &RandomEditSession::toggleVisibility},
    {"lock or unlock a layer", 2, true, &RandomEditSession::toggleLock},
    {"move a step to a layer", 4, true, &RandomEditSession::moveStepToLayer},
    {"select a step", 1, true, &RandomEditSession::selectStep},
    {"history undo", 3, true, &RandomEditSession::historyUndo},
    {"history redo", 2, true, &RandomEditSession::historyRedo},
    {"cancel the layer dialog", 2, true, &RandomEditSession::cancelLayerDialog},
    {"confirm the layer dialog", 2, true, &RandomEditSession::confirmLayerDialog},
};

RandomEditSession::RandomEditSession(quint64 seed, QString picture)
    : random_(seed), picture_(std::move(picture)) {
    // Adds up the drops for historyUndo and historyRedo. The lambda holds this, so the session
    // must stay at the address where it was built.
    QObject::connect(&layers_, &LayerManager::commandsDropped,
                     [this](int count) { droppedCommands_ += count; });
    document_folder::ensureExists(document_folder::path());
    layers_.clearAndInitialize(kCanvasWidth, kCanvasHeight);
}

void RandomEditSession::performOne() {
    // Set again only by an operation that saves, so the flag speaks of the latest operation alone.
    justSaved_ = false;
    const Operation& operation = pickOperation();
    // The name is logged before the operation runs, so one that throws still stands last in the
    // log.
    log_.append(QString::fromLatin1(operation.name));
    const QString details = (this->*operation.perform)();
    if (!details.isEmpty())
        log_.last() += QStringLiteral(": ") + details;
}

// While the layer dialog is open it is modal: only its own buttons can be used.
const RandomEditSession::Operation& RandomEditSession::pickOperation() {
    const bool inDialog = restorePoint_.has_value();
    int total = 0;
    for (const Operation& operation : kOperations)
        total += operation.inLayerDialog == inDialog ? operation.weight : 0;
    // The ticket is used up row by row. Outside the dialog, a ticket of 30 passes draw (24),
    // leaves 6, and lands on select (10).
    int ticket = below(total);
    for (const Operation& operation : kOperations) {
        if (operation.inLayerDialog != inDialog)
            continue;
        if (ticket < operation.weight)
            return operation;
        ticket -= operation.weight;
    }
    // The ticket is smaller than the sum of the weights walked over, so the loop has returned by
    // now.
    Q_UNREACHABLE();
}

// Gives 0 to count - 1. The count must be at least 1, so callers rule out empty lists first.
int RandomEditSession::below(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

double RandomEditSession::between(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

bool RandomEditSession::chance(double probability) {
    return between(0, 1) < probability;
}

// Mostly on the page, sometimes just beside it.
QPointF RandomEditSession::anyPoint() {
    // Rounded to quarters, which a double holds exactly: 17.3 becomes 69 / 4 = 17.25.
    return {std::round(between(-10, kCanvasWidth + 10) * 4) / 4,
            std::round(between(-10, kCanvasHeight + 10) * 4) / 4};
}

// A press that hits the object: a point of its outline, else the place it is moved by.
QPointF RandomEditSession::pointOn(const DrawStep& step) {
    // A step without a path always takes the second way, which lands up to 3 to the right of and
    // below its place.
    if (!step.path().isEmpty() && chance(0.7))
        return step.path().pointAtPercent(between(0, 1));
    return object_actions::placeOf(step) + QPointF(between(0, 3), between(0, 3));
}

StepPtr RandomEditSession::anyDrawnObject() {
    // Takes steps from locked and hidden layers too, so a press on the result may still be
    // refused. Gives null when the layers hold nothing but edits.
    StepList objects;
    for (const LayerPtr& layer : layers_.layers())
        for (const StepPtr& step : layer->steps().value())
            if (!dynamic_cast<const EditStep*>(step.get()))
                objects.append(step);
    return objects.isEmpty() ? nullptr : objects.at(below(static_cast<int>(objects.size())));
}

LayerPtr RandomEditSession::anyLayer() {
    const QList<LayerPtr>& layers = layers_.layers();
    return layers.isEmpty() ? nullptr : layers.at(below(static_cast<int>(layers.size())));
}

// The drawing area takes a press only on an open layer and over a visible one.
bool RandomEditSession::canvasTakesPress(QPointF position) const {
    // The lock is asked of the drawing layer alone, while the visible layer under the press may be
    // a different one.
    const LayerPtr layer = layers_.drawingLayer();
    if (!layer || layer->isLocked())
        return false;
    // The edges count as inside, so a press at exactly 0 or at the full width is taken.
    return std::any_of(layers_.layers().begin(), layers_.layers().end(), [&](const LayerPtr& l) {
        return l->isVisible() && QRectF(0, 0, l->width(), l->height()).contains(position);
    });
}

// Counts operations, not steps: copy, scale and others come here even with nothing selected. The
// count is therefore only an upper limit for undoing, and undoThenRedo also stops when no steps
// are left. The description is handed through so that callers can end with this call.
QString RandomEditSession::recordEdit(QString description) {
    ++stepEditsSinceSave_;
    settings_.markUnsaved();
    return description;
}

// What the preference dialogs accept: any finite number, usual values most of the time and
// the edges (zero, negative, tiny, huge) now and then.
QString RandomEditSession::chooseSettings() {
    // All settings are drawn and set whichever tool comes up, not just those the tool might use.
    const DrawingTool tool =
        oneOf({DrawingTool::pen, DrawingTool::roundShape, DrawingTool::eraser, DrawingTool::line,
               DrawingTool::polygon, DrawingTool::star, DrawingTool::text, DrawingTool::graphic});
    settings_.setSelectedTool(tool);
    settings_.setPaintingStyle(chance(0.5) ? PaintingStyle::fill : PaintingStyle::stroke);
    settings_.setSelectedColor(oneOf<quint32>({0xFF000000, 0xFFFF0000, 0x8000FF00, 0xFF0000FF}));
    settings_.updateContourColor(oneOf<quint32>({0xFF00FFFF, 0x40FF00FF}));
    settings_.setStrokeWidth(oneOf({1.0, 3.0, 0.0, 0.01, 12.5}));
    settings_.setEraserWidth(oneOf({10.0, 1.0, 0.0, 30.0}));
    settings_.setContourWidth(oneOf({1.0, 4.0, 0.0, 50.0}));
    settings_.setRadiusX(oneOf({30.0, 5.0, 0.0, 0.001, -4.0, 80.0}));
    settings_.setRadiusY(oneOf({20.0, 5.0, 0.0, 0.001, 70.0}));
    settings_.setLineAngle(oneOf({180.0, 0.0, 45.0, -90.0, 359.0}));
    settings_.setLineLength(oneOf<qint64>({10, 0, 1, 200, -5}));
    settings_.setPolygonWidth(oneOf<qint64>({25, 0, 1, 100, -3}));
    settings_.setPolygonHeight(oneOf<qint64>({25, 0, 2, 60}));
    settings_.setNumberOfSides(oneOf<qint64>({3, 5, 8, 0, 1, 2, 40}));
    settings_.setStarInnerRadius(oneOf<qint64>({30, 0, 5, -2}));
    settings_.setStarOuterRadius(oneOf<qint64>({60, 0, 10, 1}));
    settings_.setText(oneOf<QString>(
        {QStringLiteral("Lumatrace"), QStringLiteral("a\nbc"), QString(), QStringLiteral(" ")}));
    settings_.updateTextFont(oneOf<QString>(
        {QStringLiteral("Arial"), QStringLiteral("Roboto"), QStringLiteral("No Such Family")}));
    settings_.updateTextSize(oneOf({16.0, 1.0, 40.0}));
    // One time in five the path gets a suffix, to draw a picture whose file should not be there.
    settings_.setImagePath(chance(0.8) ? picture_ : picture_ + QStringLiteral(".missing"));
    settings_.setImageWidth(oneOf({100.0, 1.0, 0.5, 0.0, 300.0}));
    settings_.setImageHeight(oneOf({100.0, 2.0, 0.0, 50.0}));
    return toolName(tool);
}

// A press with a drawing tool, then a drag of a few pointer moves (none, or all at one
// point, gives a stroke of no length), then the release.
QString RandomEditSession::draw() {
    // Chosen before the press is tested, so a refused press still leaves new settings behind.
    const QString tool = chooseSettings();
    const QPointF start = anyPoint();
    if (!canvasTakesPress(start))
        return tool + QStringLiteral(" at ") + point(start) + QStringLiteral(", not taken");
    const LayerPtr layer = layers_.drawingLayer();
    selection_.clear();
    StepPtr step = step_factory::createStep(settings_, start);
    // The list is changed through edit() and announced separately by notify(). Later moves change
    // only the step, not the list, and are announced the same way.
    layer->steps().edit().append(step);
    layer->steps().notify();
    const int moves = oneOf({0, 1, 3, 12});
    // One stroke in ten keeps the pointer where it started, yet still goes through its moves.
    const bool still = chance(0.1);
    QPointF at = start;
    for (int move = 0; move < moves; ++move) {
        if (!still)
            at += QPointF(between(-15, 15), between(-15, 15));
        step_factory::followPointer(*step, at);
        layer->steps().notify();
    }
    // Brings the path up to date with the last move, before any check looks at the step.
    step->updatePath();
    return recordEdit(QStringLiteral("%1 from %2 to %3 in %4 moves")
                          .arg(tool, point(start), point(at))
                          .arg(moves));
}

QString RandomEditSession::select() {
    const StepPtr target = anyDrawnObject();
    // Aims at an object four times out of five when there is one. The press may still hit another
    // object or none, so the log tells what was selected, not what was aimed at.
    const QPointF at = target && chance(0.8) ? pointOn(*target) : anyPoint();
    if (!canvasTakesPress(at))
        return point(at) + QStringLiteral(", not taken");
    selection_.clear();
    selection_.pressAt(at);
    const StepPtr& object = selection_.object();
    return point(at) + QStringLiteral(" -> ") + (object ? selected() : QStringLiteral("nothing"));
}

QString RandomEditSession::drag() {
    if (!selection_.isGrabbed())
        return QStringLiteral("nothing grabbed");
    const QString object = selected();
    const int moves = oneOf({1, 2, 6});
    // Starts from the object's own place, not from the point pressed; with no single object
    // selected it starts from the origin.
    QPointF at = selection_.object() ? object_actions::placeOf(*selection_.object()) : QPointF();
    for (int move = 0; move < moves; ++move) {
        at += QPointF(between(-20, 20), between(-20, 20));
        selection_.dragTo(at);
    }
    // The grab is released before the edit is recorded, as letting go of the button ends a drag.
    selection_.release();
    return recordEdit(QStringLiteral("%1 to %2").arg(object, point(at)));
}

// Tells where the selected object lies now, for the log. The object may be on no layer at all,
// which is reported instead of failing.
QString RandomEditSession::selected() const {
    const StepPtr& object = selection_.object();
    if (!object)
        return QStringLiteral("nothing selected");
    const LayerPtr layer = layers_.layerOf(object);
    if (!layer)
        return object->objectType() + QStringLiteral(" on no layer");
    return QStringLiteral("%1 at %2 of layer %3")
        .arg(object->objectType())
        .arg(layer->steps().value().indexOf(object))
        .arg(layers_.layers().indexOf(layer));
}

QString RandomEditSession::copy() {
    // Described before the call, here and in the operations below, because the call may change
    // what is selected or where it lies.
    const QString object = selected();
    selection_.copy();
    return recordEdit(object);
}

QString RandomEditSession::scale() {
    const double sx = oneOf({2.0, 0.5, 1.0, -1.0, 0.001, 1000.0, 0.0});
    // Half the time both axes share one factor; otherwise the second is drawn from values of its
    // own. Zero, negative and extreme factors are included on purpose.
    const double sy = chance(0.5) ? sx : oneOf({3.0, 0.25, -2.0});
    const QString object = selected();
    selection_.scale(sx, sy);
    return recordEdit(QStringLiteral("%1 by %2 x %3").arg(object).arg(sx).arg(sy));
}

QString RandomEditSession::rotate() {
    const double degrees = oneOf({90.0, 45.0, 0.0, -30.0, 180.0, 720.0, 1e-9});
    const QString object = selected();
    // The choices are in degrees but the selection takes radians: 90 becomes about 1.571.
    selection_.rotate(degrees * std::numbers::pi / 180);
    return recordEdit(QStringLiteral("%1 to %2 degrees").arg(object).arg(degrees));
}

QString RandomEditSession::remove() {
    const QString object = selected();
    selection_.remove();
    return recordEdit(object);
}

QString RandomEditSession::nudge() {
    const double step = chance(0.5) ? 1 : 10;
    const QPointF offset = oneOf<QPointF>({{step, 0}, {-step, 0}, {0, step}, {0, -step}});
    const QString object = selected();
    selection_.nudge(offset);
    return recordEdit(QStringLiteral("%1 by %2").arg(object, point(offset)));
}

// What the tool bar offers: a few parts of the look changed at once, to the usual values and
// the edges the bar accepts (a width of zero, a text of nothing, a family the system lacks).
StepStyle RandomEditSession::changedStyle(StepStyle style) {
    if (chance(0.6))
        style.color = oneOf<quint32>({0xFF000000, 0xFFFF0000, 0x8000FF00, 0xFF0000FF});
    if (chance(0.4))
        style.paintingStyle = style.paintingStyle == PaintingStyle::fill ? PaintingStyle::stroke
                                                                         : PaintingStyle::fill;
    if (chance(0.4))
        style.strokeWidth = oneOf({1.0, 3.0, 0.0, 0.01, 12.5});
    // A contour colour or a text is changed only where the style already has one, so the result
    // never gains a part that the object lacks.
    if (style.contourColor && chance(0.5))
        style.contourColor = oneOf<quint32>({0xFF00FFFF, 0x40FF00FF, 0xFF000000});
    if (style.text && chance(0.7)) {
        if (chance(0.5))
            style.text->text = oneOf<QString>({QStringLiteral("Lumatrace"), QStringLiteral("a\nbc"),
                                               QString(), QStringLiteral(" ")});
        if (chance(0.5))
            style.text->fontFamily =
                oneOf<QString>({QStringLiteral("Arial"), QStringLiteral("Roboto"),
                                QStringLiteral("No Such Family")});
        if (chance(0.5))
            style.text->fontSize = oneOf({16.0, 1.0, 40.0, 0.5});
        if (chance(0.5))
            style.text->textAlign = oneOf({TextAlign::left, TextAlign::right, TextAlign::center,
                                           TextAlign::justify, TextAlign::start, TextAlign::end});
    }
    return style;
}

// Shift+click, a band or select all, as the canvas offers them.
QString RandomEditSession::selectSeveral() {
    // Also the index into the list of names at the end, so the branches and that list must keep
    // the same order.
    const int way = below(3);
    if (way == 0) {
        const StepPtr target = anyDrawnObject();
        const QPointF at = target ? pointOn(*target) : anyPoint();
        if (!canvasTakesPress(at))
            return point(at) + QStringLiteral(", not taken");
        selection_.togglePressAt(at);
    } else if (way == 1) {
        // The two corners come in any order; normalized() swaps them where needed so that width
        // and height are not negative.
        const QRectF band = QRectF(anyPoint(), anyPoint()).normalized();
        selection_.selectInside(band, chance(0.3));
    } else {
        selection_.selectAll();
    }
    // Not passed to recordEdit, since selecting adds no step.
    return QStringLiteral("%1 -> %2 objects")
        .arg(QStringList{"shift+click", "band", "all"}[way])
        .arg(selection_.objects().size());
}

// A grip of the selection dragged a few moves, with Shift or Alt now and then; let go, or put
// back as Escape does.
QString RandomEditSession::dragGrip() {
    const StepList objects = selection_.shownObjects();
    if (objects.isEmpty())
        return QStringLiteral("nothing selected");
    const ObjectFrame frame = object_frame::around(objects);
    const auto handle = selection_handles::kAll[below(std::size(selection_handles::kAll))];
    // The drag starts at the grip itself, and the moves add up from there.
    const QPointF press = selection_handles::positionOf(handle, frame, 1);
    HandleDrag drag(layers_, objects, handle, frame, press);
    // Drawn once and kept for the whole drag, so that finish sees the same keys as the moves
    // before it.
    HandleDrag::Modifiers modifiers{chance(0.3), chance(0.2)};
    QPointF at = press;
    const int moves = oneOf({1, 3});
    for (int move = 0; move < moves; ++move) {
        at += QPointF(between(-60, 60), between(-60, 60));
        drag.follow(at, modifiers);
    }
    const QString description = QStringLiteral("grip %1 of %2 objects to %3")
                                    .arg(static_cast<int>(handle))
                                    .arg(objects.size())
                                    .arg(point(at));
    // A drag that is put back leaves nothing to undo, so it is not recorded as an edit.
    if (chance(0.1)) {
        drag.cancel();
        return description + QStringLiteral(", put back");
    }
    drag.finish(at, modifiers);
    return recordEdit(description);
}

QString RandomEditSession::restyle() {
    // Taken as a copy of the pointer, so it stays valid even if restyling changes the selection.
    const StepPtr object = selection_.object();
    if (!object)
        return QStringLiteral("nothing selected");
    const QString description = selected();
    const StepStyle style = changedStyle(step_style::of(*object));
    // The new look is worked out beforehand and assigned whole, so the number of random draws does
    // not depend on how often the lambda is called.
    selection_.restyle([&style](StepStyle& look) { look = style; });
    return recordEdit(description);
}

QString RandomEditSession::reorder() {
    using object_actions::OrderChange;
    const auto [change, name] =
        oneOf<std::pair<OrderChange, const char*>>({{OrderChange::toFront, "to the front"},
                                                    {OrderChange::forward, "forward"},
                                                    {OrderChange::backward, "backward"},
                                                    {OrderChange::toBack, "to the back"}});
    const QString object = selected();
    selection_.reorder(change);
    return recordEdit(QStringLiteral("%1 %2").arg(object, QString::fromLatin1(name)));
}

QString RandomEditSession::stepUndo() {
    layers_.undoDrawStep();
    // Stops at zero because undo can go back past the last save: after a save, one undo leaves 0
    // and the redo after it gives 1.
    stepEditsSinceSave_ = std::max(0, stepEditsSinceSave_ - 1);
    return QString();
}

QString RandomEditSession::stepRedo() {
    layers_.redoDrawStep();
    // Counted as an edit, so it gives back what stepUndo took from the counter.
    return recordEdit(QString());
}

QString RandomEditSession::openLayerDialog() {
    // From here on pickOperation chooses only dialog operations, until cancel or confirm clears
    // the restore point.
    restorePoint_.emplace(layers_);
    // Cancelling has to bring back this state along with the layers.
    wasSavedBeforeDialog_ = settings_.isSaved();
    return QString();
}

QString RandomEditSession::save() {
    document_session::save(QString::fromLatin1(kDocumentName), models());
    stepEditsSinceSave_ = 0;
    justSaved_ = true;
    // Copies the list of pointers, not the layers. It matches the file only until the next edit,
    // which is why it is compared right after a save. In reopen it keeps the old layers at hand
    // while the document is read again.
    savedLayers_ = layers_.layers();
    return QString();
}

// The window lets go of the selection when another document comes in.
QString RandomEditSession::reopen() {
    // Saving first gives open a current file to read and sets justSaved_, so the read layers are
    // then compared with the ones saved.
    save();
    selection_.clearBoth();
    document_session::open(QString::fromLatin1(kDocumentName), models());
    return QString();
}

QString RandomEditSession::addLayer() {
    const QList<LayerPtr>& layers = layers_.layers();
    // The size is copied before the new layer goes in, since layers refers to the manager's own
    // list. With no layer left, the canvas size is used.
    const QSizeF size = layers.isEmpty()
                            ? QSizeF(kCanvasWidth, kCanvasHeight)
                            : QSizeF(layers.first()->width(), layers.first()->height());
    layers_.addLayer(std::make_shared<Layer>(StepList{}, size.width(), size.height()));
    settings_.markUnsaved();
    return QString();
}

QString RandomEditSession::removeLayer() {
    const LayerPtr layer = anyLayer();
    if (!layer)
        return QStringLiteral("no layer");
    // Read before the deletion; afterwards the layer would not be found.
    const auto index = layers_.layers().indexOf(layer);
    layers_.deleteLayer(layer);
    return QString::number(index);
}

// The up button of the first row and the down button of the last are disabled.
QString RandomEditSession::moveLayer() {
    const auto count = static_cast<int>(layers_.layers().size());
    if (count < 2)
        return QStringLiteral("too few layers");
    const int from = below(count);
    // The ends can move only inwards, the rest either way: with three layers, 0 goes to 1, 2 goes
    // to 1, and 1 goes to 0 or 2.
    const int to = from == 0 ? 1 : from == count - 1 ? from - 1 : from + oneOf({-1, 1});
    layers_.moveLayer(from, to);
    return QStringLiteral("%1 to %2").arg(from).arg(to);
}

QString RandomEditSession::toggleVisibility() {
    const LayerPtr layer = anyLayer();
    if (!layer)
        return QStringLiteral("no layer");
    layers_.toggleVisibility(layer);
    return QString::number(layers_.layers().indexOf(layer));
}

QString RandomEditSession::toggleLock() {
    const LayerPtr layer = anyLayer();
    if (!layer)
        return QStringLiteral("no layer");
    layers_.toggleLock(layer);
    return QString::number(layers_.layers().indexOf(layer));
}

// A step row offers every other layer as a target.
QString RandomEditSession::moveStepToLayer() {
    const LayerPtr from = anyLayer();
    // At least two layers are needed, or the loop below would never find another target.
    if (!from || from->steps().value().isEmpty() || layers_.layers().size() < 2)
        return QStringLiteral("nothing to move");
    const StepList& steps = from->steps().value();
    // Held by its own pointer, because steps refers to the list of the layer that the step is
    // about to leave.
    const StepPtr step = steps.at(below(static_cast<int>(steps.size())));
    LayerPtr to = from;
    while (to == from)
        to = anyLayer();
    // Built before the move, while the step can still be found at its old index.
    const QString description = QStringLiteral("%1 %2 of layer %3 to layer %4")
                                    .arg(step->objectType())
                                    .arg(steps.indexOf(step))
                                    .arg(layers_.layers().indexOf(from))
                                    .arg(layers_.layers().indexOf(to));
    layers_.moveStepToLayer(step, from, to);
    settings_.markUnsaved();
    return description;
}

QString RandomEditSession::selectStep() {
    const LayerPtr layer = anyLayer();
    if (!layer || layer->steps().value().isEmpty())
        return QStringLiteral("nothing to select");
    const StepList& steps = layer->steps().value();
    layers_.selectStep(steps.at(below(static_cast<int>(steps.size()))));
    return layers_.selectedStep()->objectType();
}

// The dialog's history buttons are enabled only when there is something to undo or redo.
QString RandomEditSession::historyUndo() {
    if (!layers_.canUndo())
        return QStringLiteral("disabled");
    const int index = layers_.currentIndex();
    // Drops may have been added up since the last history operation; only those of this undo may
    // count.
    droppedCommands_ = 0;
    layers_.undo();
    // Each dropped change lowers the index by one, and the undo itself by one more: from 5 with
    // two dropped, it must end at 5 - 2 - 1 = 2.
    return movedOnce(layers_.currentIndex() == index - droppedCommands_ - 1);
}

QString RandomEditSession::historyRedo() {
    if (!layers_.canRedo())
        return QStringLiteral("disabled");
    const int index = layers_.currentIndex();
    droppedCommands_ = 0;
    layers_.redo();
    // Drops do not enter here, as changes waiting for redo lie beyond the index: from 5 it must
    // end at 6.
    return movedOnce(layers_.currentIndex() == index + 1);
}

// An enabled button undoes or redoes one change; it may pass over changes that no longer fit
// the layers on its way.
QString RandomEditSession::movedOnce(bool moved) const {
    // The exception leaves performOne and is reported by runRandomEdits as the failure of this
    // operation.
    if (!moved)
        throw std::runtime_error("an enabled history button did not undo or redo one change");
    return droppedCommands_ > 0 ? QStringLiteral("dropped %1").arg(droppedCommands_) : QString();
}

QString RandomEditSession::cancelLayerDialog() {
    // The layers are restored first, since the reset discards the restore point and closes the
    // dialog.
    restorePoint_->restore(layers_);
    restorePoint_.reset();
    // Operations inside the dialog may have marked the settings unsaved, so the state from before
    // it is set in either direction.
    if (wasSavedBeforeDialog_)
        settings_.markSaved();
    else
        settings_.markUnsaved();
    return QString();
}

QString RandomEditSession::confirmLayerDialog() {
    // Without a restore, the changes stay. The drawing counts as unsaved even if nothing was
    // changed in the dialog.
    restorePoint_.reset();
    settings_.markUnsaved();
    return QString();
}

} // namespace testing
