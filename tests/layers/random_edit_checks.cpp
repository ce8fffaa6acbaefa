#include "random_edit_checks.h"

#include "drawing/delete_step.h"
#include "drawing/edit_step.h"
#include "drawing/image_loader.h"
#include "drawing/scale_step.h"
#include "file/document_folder.h"
#include "file/document_manager.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "file/document_session.h"
#include "file/document_writer.h"
#include "render/layer_rendering.h"
#include "settings/drawing_settings.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace testing::edit_checks {
namespace {

bool isFinite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

bool hasOnlyFiniteNumbers(const Json& json) {
    if (json.is_number_float())
        return std::isfinite(json.get<double>());
    if (json.is_structured()) {
        for (const Json& value : json)
            if (!hasOnlyFiniteNumbers(value))
                return false;
    }
    return true;
}

bool isFinite(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i)
        if (!isFinite(QPointF(path.elementAt(i))))
            return false;
    return true;
}

bool isFinite(const DrawStep& step) {
    if (!isFinite(step.center()) || !std::isfinite(step.rotation()) ||
        !std::isfinite(step.strokeWidth()) || !isFinite(step.path()) ||
        !hasOnlyFiniteNumbers(step.toJson()))
        return false;
    if (step.contour() && !isFinite(*step.contour()))
        return false;
    const auto* edit = dynamic_cast<const EditStep*>(&step);
    return !edit || !edit->drawStep() || isFinite(*edit->drawStep());
}

QString describe(const StepPtr& step, int layer, qsizetype index) {
    return QStringLiteral("%1 at %2 of layer %3").arg(step->objectType()).arg(index).arg(layer);
}

// The first difference, with a little of the text around it on both sides.
QString firstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 60);
    return QStringLiteral("they differ at byte %1:\n  saved: %2\n  again: %3")
        .arg(at)
        .arg(QString::fromUtf8(a.mid(from, 160)), QString::fromUtf8(b.mid(from, 160)));
}

QString comparePixels(const QList<LayerPtr>& saved, const QList<LayerPtr>& reopened) {
    ImageLoader::instance().waitForPending();
    const QImage before = renderLayers(saved);
    const QImage after = renderLayers(reopened);
    if (before.size() != after.size())
        return QStringLiteral("the reopened drawing has another size");
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                return QStringLiteral("the reopened drawing paints pixel (%1, %2) as %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(after.pixel(x, y), 8, 16, QChar('0'))
                    .arg(before.pixel(x, y), 8, 16, QChar('0'));
    return {};
}

Json storedLayers(const QList<LayerPtr>& layers) {
    Json json = Json::array();
    for (const LayerPtr& layer : layers)
        json.push_back(layer->toJson());
    return json;
}

// A move or a scale is undone by the opposite move or scale, which gives the numbers back only
// up to rounding: they may differ in their last digits, far below anything painted.
bool nearlyEqual(double a, double b) {
    return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

QString differenceBetween(const Json& a, const Json& b, const QString& path) {
    if (a.is_number_float() && b.is_number_float()) {
        if (nearlyEqual(a.get<double>(), b.get<double>()))
            return {};
    } else if (a.is_object() && b.is_object() && a.size() == b.size()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key())
                return path +
                       QStringLiteral(": key %1 became %2")
                           .arg(QString::fromStdString(x.key()), QString::fromStdString(y.key()));
            const QString difference = differenceBetween(
                x.value(), y.value(), path + '.' + QString::fromStdString(x.key()));
            if (!difference.isEmpty())
                return difference;
        }
        return {};
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const QString difference =
                differenceBetween(a[i], b[i], path + QStringLiteral("[%1]").arg(i));
            if (!difference.isEmpty())
                return difference;
        }
        return {};
    } else if (a == b) {
        return {};
    }
    return path + QStringLiteral(": %1 became %2")
                      .arg(QString::fromStdString(a.dump()).left(300),
                           QString::fromStdString(b.dump()).left(300));
}

// The copies of objects that edits and deletions keep are not read back as written: a file
// carries a rotation only in the rotate steps of its layers, and an edit is bound to the first
// equal object, which equals in centre, colour, width and style but may differ in the rest.
// What is drawn is compared in full.
void forgetCopies(Json& json) {
    if (json.is_object())
        for (const char* key : {"drawStep", "deletedDrawStep"})
            if (json.contains(key))
                json[key] = nullptr;
    if (json.is_structured())
        for (Json& value : json)
            forgetCopies(value);
}

// Saving what was read gives the file that was read, apart from the copies; and from then on,
// byte for byte the same file.
QString compareSavedAgain(const QByteArray& saved, const QList<LayerPtr>& savedLayers,
                          const document_rebuild::LoadedDocument& read) {
    const QByteArray again = document_writer::documentText(read.info, read.layers);
    if (saved == again)
        return {};
    Json before = storedLayers(savedLayers);
    Json after = storedLayers(read.layers);
    forgetCopies(before);
    forgetCopies(after);
    const document_rebuild::LoadedDocument third =
        document_rebuild::load(DocumentParser::parseText(again));
    const QByteArray thrice = document_writer::documentText(third.info, third.layers);
    if (before != after || again != thrice)
        return QStringLiteral("saving the read document changes it: ") +
               firstDifference(saved, again);
    return {};
}

} // namespace

QString nonFiniteNumbers(const LayerManager& layers) {
    for (int l = 0; l < layers.layers().size(); ++l) {
        const StepList& steps = layers.layers()[l]->steps().value();
        for (qsizetype i = 0; i < steps.size(); ++i)
            if (!isFinite(*steps[i]))
                return describe(steps[i], l, i) +
                       QStringLiteral(" holds a number that is not finite");
    }
    for (const StepPtr& step : layers.undoneSteps())
        if (!isFinite(*step))
            return step->objectType() +
                   QStringLiteral(" in step redo holds a number that is not finite");
    return {};
}

QString misplacedSteps(const LayerManager& layers) {
    std::unordered_map<const DrawStep*, QString> placed;
    for (int l = 0; l < layers.layers().size(); ++l) {
        const StepList& steps = layers.layers()[l]->steps().value();
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const auto [earlier, fresh] = placed.emplace(steps[i].get(), describe(steps[i], l, i));
            if (!fresh)
                return describe(steps[i], l, i) + QStringLiteral(" is also ") + earlier->second;
        }
    }
    for (const StepPtr& step : layers.undoneSteps())
        if (const auto found = placed.find(step.get()); found != placed.end())
            return found->second + QStringLiteral(" is also waiting in step redo");
    for (const auto& [step, place] : placed) {
        if (const auto* edit = dynamic_cast<const EditStep*>(step)) {
            const DrawStep* target = edit->drawStep().get();
            if (!target || dynamic_cast<const EditStep*>(target) ||
                dynamic_cast<const DeleteStep*>(target))
                return place + QStringLiteral(" aims at no drawn object");
        }
        if (const auto* deletion = dynamic_cast<const DeleteStep*>(step)) {
            const auto found = placed.find(deletion->deletedDrawStep().get());
            if (found != placed.end())
                return place + QStringLiteral(" deleted ") + found->second +
                       QStringLiteral(", which is still drawn");
        }
    }
    return {};
}

QString roundTrip(const DocumentInfo& info, const QList<LayerPtr>& layers) {
    const QByteArray saved = document_writer::documentText(info, layers);
    const document_rebuild::LoadedDocument loaded =
        document_rebuild::load(DocumentParser::parseText(saved));
    const QString problem = compareSavedAgain(saved, layers, loaded);
    return problem.isEmpty() ? comparePixels(layers, loaded.layers) : problem;
}

QString reopenedFile(const QString& name, const QList<LayerPtr>& savedLayers) {
    QFile file(document_folder::documentPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the saved file cannot be read");
    const QByteArray saved = file.readAll();
    LayerManager layers;
    DocumentManager documents;
    DrawingSettings settings;
    document_session::open(name, {layers, documents, settings});
    const QString problem =
        compareSavedAgain(saved, savedLayers, {documents.documentInfo(), layers.layers()});
    return problem.isEmpty() ? comparePixels(savedLayers, layers.layers()) : problem;
}

namespace {

// A rotation, a style, and a move of a text or a picture, set an absolute value. Undone, such an
// edit gives its object the value from before it also where another layer holds a later edit of the
// object, and redone its own value: the later edit's result is then gone, by design.
bool setsWhatAnotherLayerMayChange(const LayerManager& layers, const LayerPtr& own,
                                   const DrawStep& step) {
    const auto* edit = dynamic_cast<const EditStep*>(&step);
    if (!edit || !edit->drawStep())
        return false;
    const StepKind target = edit->drawStep()->kind();
    const bool absolute = step.kind() == StepKind::rotateStep ||
                          step.kind() == StepKind::styleStep ||
                          (step.kind() == StepKind::moveStep &&
                           (target == StepKind::text || target == StepKind::image));
    if (!absolute)
        return false;
    for (const LayerPtr& layer : layers.layers()) {
        if (layer == own)
            continue;
        for (const StepPtr& other : layer->steps().value()) {
            const auto* otherEdit = dynamic_cast<const EditStep*>(other.get());
            if (otherEdit && otherEdit->drawStep() == edit->drawStep())
                return true;
        }
    }
    return false;
}

// The steps one step undo takes back: the last, and those it joins. A scale divides by its
// factors when undone, which whole-number sizes do not survive exactly.
bool undoesInexactly(const LayerManager& layers, const LayerPtr& layer) {
    const StepList& steps = layer->steps().value();
    for (qsizetype at = steps.size() - 1; at >= 0; --at) {
        const DrawStep& step = *steps[at];
        if (dynamic_cast<const ScaleStep*>(&step) ||
            setsWhatAnotherLayerMayChange(layers, layer, step))
            return true;
        if (!step.joinsPrevious())
            return false;
    }
    return false;
}

} // namespace

QString undoThenRedo(LayerManager& layers, int count) {
    // Step undo opens the last layer when every layer is locked; that is not part of the test.
    layers.getEditableLayer();
    const Json before = storedLayers(layers.layers());
    int undone = 0;
    for (; undone < count; ++undone) {
        const LayerPtr layer = layers.drawingLayer();
        if (!layer || layer->steps().value().isEmpty())
            break;
        if (undoesInexactly(layers, layer))
            break;
        layers.undoDrawStep();
    }
    for (int redone = 0; redone < undone; ++redone)
        layers.redoDrawStep();
    const QString difference = differenceBetween(before, storedLayers(layers.layers()), {});
    if (!difference.isEmpty())
        return QStringLiteral("undoing %1 steps and redoing them changes the drawing: ")
                   .arg(undone) +
               difference;
    return {};
}

} // namespace testing::edit_checks
