#include "document_rebuild.h"

#include "canvas/layer_manager.h"
#include "drawing/delete_step.h"
#include "drawing/edit_step.h"
#include "drawing/image_step.h"
#include "drawing/move_step.h"
#include "drawing/text_entry_step.h"
#include "file/document_manager.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace document_rebuild {
namespace {

// What areDrawStepsEqual compares, as a key for finding the first equal object quickly. Most
// kinds are told apart by centre, colour, stroke width and painting style. Texts and pictures
// are stored without a centre: they are told apart by their place and what they show.
struct Identity {
    StepKind kind;
    double x;
    double y;
    quint32 color = 0;
    double width = 0;  // the stroke width, a text's font size, a picture's width
    double height = 0; // a picture's height
    int style = 0;     // the painting style, a text's alignment
    QString content;   // a text's text, a picture's path
    QString family;    // a text's font family

    explicit Identity(const DrawStep& s) : kind(s.kind()) {
        if (s.kind() == StepKind::text) {
            const auto& text = static_cast<const TextEntryStep&>(s);
            x = text.position().x();
            y = text.position().y();
            color = text.color();
            width = text.fontSize();
            style = static_cast<int>(text.textAlign());
            content = text.text();
            family = text.fontFamily();
        } else if (s.kind() == StepKind::image) {
            const auto& image = static_cast<const ImageStep&>(s);
            x = image.position().x();
            y = image.position().y();
            width = image.imageWidth();
            height = image.imageHeight();
            content = image.imagePath();
        } else {
            x = s.center().x();
            y = s.center().y();
            color = s.color();
            width = s.strokeWidth();
            style = static_cast<int>(s.paintingStyle());
        }
    }

    bool operator==(const Identity& o) const {
        return kind == o.kind && x == o.x && y == o.y && color == o.color && width == o.width &&
               height == o.height && style == o.style && content == o.content && family == o.family;
    }
};

struct IdentityHash {
    // 0.0 and -0.0 are equal, so they must hash alike.
    static std::size_t of(double v) { return std::hash<double>{}(v == 0.0 ? 0.0 : v); }

    std::size_t operator()(const Identity& i) const {
        std::size_t h = std::hash<int>{}(static_cast<int>(i.kind));
        for (const std::size_t part :
             {of(i.x), of(i.y), std::hash<quint32>{}(i.color), of(i.width), of(i.height),
              std::hash<int>{}(i.style), qHash(i.content), qHash(i.family)})
            h = h * 1000003u ^ part;
        return h;
    }
};

using FirstEqual = std::unordered_map<Identity, StepPtr, IdentityHash>;

FirstEqual indexFirstEqual(const StepList& steps) {
    FirstEqual index;
    index.reserve(static_cast<std::size_t>(steps.size()));
    for (const StepPtr& step : steps)
        index.try_emplace(Identity(*step), step);
    return index;
}

// A text or picture is placed, moved and scaled about its centre, which is not stored. It is
// its position, where it was placed or last moved to, unless an edit of it says otherwise
// (see centreAfter).
void centreOnPosition(DrawStep& step) {
    if (step.kind() == StepKind::text)
        step.setCenter(static_cast<const TextEntryStep&>(step).position());
    else if (step.kind() == StepKind::image)
        step.setCenter(static_cast<const ImageStep&>(step).position());
    if (const StepPtr& contour = step.contour())
        centreOnPosition(*contour);
}

// The centre an edit left its target with: every edit records the centre the target had
// when it was made, and a move carries it along.
QPointF centreAfter(const EditStep& edit) {
    if (edit.kind() == StepKind::moveStep) {
        const auto& move = static_cast<const MoveStep&>(edit);
        return move.center() + move.endOffset() - move.startOffset();
    }
    return edit.center();
}

bool isPlacedByPosition(const DrawStep& step) {
    return step.kind() == StepKind::text || step.kind() == StepKind::image;
}

void makeDrawable(const StepPtr& step) {
    step->updatePath();
    // A deleted object comes back on undo and must be drawable then.
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step);
        deletion && deletion->deletedDrawStep()) {
        centreOnPosition(*deletion->deletedDrawStep());
        deletion->deletedDrawStep()->updatePath();
    }
}

// The equal object of the edit's own layer, else of the others from the bottom up. The object
// actions record an edit on the layer that step undo works on, which need not hold the object;
// bound to its own copy, such a rotation would be lost on reading.
StepPtr findEqual(const Identity& identity, const std::vector<FirstEqual>& layers,
                  std::size_t own) {
    if (const auto match = layers[own].find(identity); match != layers[own].end())
        return match->second;
    for (const FirstEqual& layer : layers)
        if (const auto match = layer.find(identity); match != layer.end())
            return match->second;
    return nullptr;
}

// Binds the edit to an equal object, or leaves it its own copy.
void relinkEdit(EditStep& edit, const std::vector<FirstEqual>& layers, std::size_t own) {
    const StepPtr copy = edit.drawStep();
    if (!copy)
        return;
    if (StepPtr match = findEqual(Identity(*copy), layers, own))
        edit.setDrawStep(std::move(match));
    else
        centreOnPosition(*copy);
    if (isPlacedByPosition(*edit.drawStep()))
        edit.drawStep()->setCenter(centreAfter(edit));
    // The file keeps no rotation with the object itself: its rotate steps restore it.
    if (edit.kind() == StepKind::rotateStep)
        edit.apply();
}

std::vector<FirstEqual> indexLayers(const QList<StepList>& layers) {
    std::vector<FirstEqual> indexes;
    indexes.reserve(static_cast<std::size_t>(layers.size()));
    for (const StepList& steps : layers) {
        for (const StepPtr& step : steps)
            centreOnPosition(*step);
        indexes.push_back(indexFirstEqual(steps));
    }
    return indexes;
}

void relinkLayers(const QList<StepList>& layers) {
    const std::vector<FirstEqual> indexes = indexLayers(layers);
    for (std::size_t own = 0; own < indexes.size(); ++own) {
        for (const StepPtr& step : layers[static_cast<qsizetype>(own)]) {
            if (const auto edit = std::dynamic_pointer_cast<EditStep>(step))
                relinkEdit(*edit, indexes, own);
            else
                makeDrawable(step);
        }
    }
}

} // namespace

bool areDrawStepsEqual(const DrawStep& a, const DrawStep& b) {
    return Identity(a) == Identity(b);
}

StepList relinkSteps(const StepList& loaded) {
    relinkLayers({loaded});
    return loaded;
}

LoadedDocument load(const ParsedDocument& parsed) {
    LoadedDocument document;
    const JsonView layers = parsed.layers.root();
    document.layers.reserve(static_cast<qsizetype>(layers.size()));
    QList<StepList> steps;
    steps.reserve(static_cast<qsizetype>(layers.size()));
    for (const JsonView stored : layers) {
        document.layers.append(Layer::fromJson(stored));
        steps.append(document.layers.last()->steps().value());
    }
    relinkLayers(steps);
    document.info = DocumentInfo::fromJson(parsed.documentInfo);
    return document;
}

LoadedDocument loadPath(const QString& path) {
    return load(DocumentParser::parsePath(path));
}

void install(LoadedDocument document, DocumentManager& documents, LayerManager& layers) {
    documents.setDocumentInfo(std::move(document.info));
    layers.clearLayers();
    for (const LayerPtr& layer : std::as_const(document.layers)) {
        layer->steps().notify();
        layers.addLayer(layer);
    }
}

std::optional<QString> lastEditedFileName(const QString& folder) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& entry : entries) {
        if (entry.filePath().endsWith(QStringLiteral(".lmt"), Qt::CaseSensitive))
            return entry.fileName().chopped(4);
    }
    return std::nullopt;
}

} // namespace document_rebuild
