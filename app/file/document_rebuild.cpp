#include "document_rebuild.h"

#include "drawing/delete_step.h"
#include "drawing/edit_step.h"
#include "drawing/image_step.h"
#include "drawing/json_members.h"
#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/text_entry_step.h"
#include "file/document_manager.h"
#include "layers/layer_manager.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace document_rebuild {
namespace {

// Where an object is placed, which tells most objects apart on its own: a text's or picture's
// position, any other object's centre.
QPointF placeOf(const DrawStep& s) {
    if (s.kind() == StepKind::text)
        return static_cast<const TextEntryStep&>(s).position();
    if (s.kind() == StepKind::image)
        return static_cast<const ImageStep&>(s).position();
    return s.center();
}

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

    explicit Identity(const DrawStep& s) : kind(s.kind()), x(placeOf(s).x()), y(placeOf(s).y()) {
        if (s.kind() == StepKind::text) {
            const auto& text = static_cast<const TextEntryStep&>(s);
            color = text.color();
            width = text.fontSize();
            style = static_cast<int>(text.textAlign());
            content = text.text();
            family = text.fontFamily();
        } else if (s.kind() == StepKind::image) {
            const auto& image = static_cast<const ImageStep&>(s);
            width = image.imageWidth();
            height = image.imageHeight();
            content = image.imagePath();
        } else {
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

using Identities = std::unordered_map<Identity, qsizetype, IdentityHash>;

// One layer's objects by what areDrawStepsEqual compares, and each step's stored form.
struct LayerIndex {
    const StepList* steps = nullptr;
    std::vector<JsonView> stored;
    Identities first;
    // The further equal objects, in their order on the layer; a drawing rarely has any.
    std::unordered_map<Identity, std::vector<qsizetype>, IdentityHash> others;
};

std::size_t placeHash(const DrawStep& s) {
    const QPointF place = placeOf(s);
    return IdentityHash::of(place.x()) * 1000003u ^ IdentityHash::of(place.y());
}

// The identities edits look for, and where those objects lie: most objects are passed over
// by their place alone, without building their whole identity.
struct WantedIdentities {
    std::unordered_set<Identity, IdentityHash> identities;
    std::unordered_set<std::size_t> places;

    void insert(const DrawStep& copy) {
        identities.insert(Identity(copy));
        places.insert(placeHash(copy));
    }
    bool mayContain(const DrawStep& s) const { return places.contains(placeHash(s)); }
};

// Indexes only the objects an edit may bind to: a drawing holds far fewer edits than objects.
LayerIndex indexLayer(const StepList& steps, std::vector<JsonView> stored,
                      const WantedIdentities& wanted) {
    LayerIndex index;
    index.steps = &steps;
    index.stored = std::move(stored);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!wanted.mayContain(*steps[i]))
            continue;
        Identity identity(*steps[i]);
        if (!wanted.identities.contains(identity))
            continue;
        if (const auto [at, fresh] = index.first.try_emplace(identity, i); !fresh)
            index.others[std::move(identity)].push_back(i);
    }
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

bool isEdit(const DrawStep& step) {
    const StepKind kind = step.kind();
    return kind == StepKind::moveStep || kind == StepKind::scaleStep ||
           kind == StepKind::rotateStep || kind == StepKind::styleStep ||
           kind == StepKind::orderStep;
}

bool isPlacedByPosition(const DrawStep& step) {
    return step.kind() == StepKind::text || step.kind() == StepKind::image;
}

// The ends of the rotate steps read for each object.
using RotationEnds = std::unordered_map<const DrawStep*, std::vector<double>>;

// The rotation a step was saved with. Replaying the rotate steps gives the same one, except
// where they are gone or out of order: a deletion takes the object's rotate steps with it and
// undoing it brings back the object alone, and rotate steps on several layers replay layer by
// layer rather than in the order they were made. Files written by other programs may store 0
// for a turned object, so a stored 0 counts only where one of the object's rotate steps ends
// there. Texts and pictures of older files store none; a stored rotation that is not a finite
// number is passed over.
void restoreRotation(DrawStep& step, std::optional<JsonView> stored,
                     const std::vector<double>& ends) {
    if (!stored || !stored->isObject())
        return;
    const JsonMembers members(*stored);
    if (const auto rotation = members.member("rotation"); rotation && rotation->isNumber()) {
        const double value = rotation->toDouble();
        const bool trusted = value != 0 || std::find(ends.begin(), ends.end(), value) != ends.end();
        if (std::isfinite(value) && trusted)
            step.setRotation(value);
    }
    if (const StepPtr& contour = step.contour())
        restoreRotation(*contour, members.member("contour"), ends);
}

const std::vector<double>& endsOf(const DrawStep& step, const RotationEnds& ends) {
    static const std::vector<double> none;
    const auto found = ends.find(&step);
    return found == ends.end() ? none : found->second;
}

void makeDrawable(const StepPtr& step, JsonView stored, const RotationEnds& ends) {
    restoreRotation(*step, stored, endsOf(*step, ends));
    step->updatePath();
    // A deleted object comes back on undo and must be drawable then.
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step);
        deletion && deletion->deletedDrawStep()) {
        centreOnPosition(*deletion->deletedDrawStep());
        restoreRotation(*deletion->deletedDrawStep(), stored.member("deletedDrawStep"), {});
        deletion->deletedDrawStep()->updatePath();
    }
}

struct Candidate {
    const LayerIndex* layer;
    qsizetype index;

    const StepPtr& step() const { return (*layer->steps)[index]; }
    std::string storedForm() const {
        return layer->stored[static_cast<std::size_t>(index)].minified();
    }
};

void appendEqual(const Identity& identity, const LayerIndex& layer,
                 std::vector<Candidate>& candidates) {
    const auto first = layer.first.find(identity);
    if (first == layer.first.end())
        return;
    candidates.push_back({&layer, first->second});
    if (const auto others = layer.others.find(identity); others != layer.others.end())
        for (const qsizetype index : others->second)
            candidates.push_back({&layer, index});
}

// The equal objects, those of the edit's own layer first and then the others' bottom up. The
// object actions record an edit on the layer that step undo works on, which need not hold the
// object; bound to its own copy, such a rotation would be lost on reading.
std::vector<Candidate> equalObjects(const Identity& identity, const std::vector<LayerIndex>& layers,
                                    std::size_t own) {
    std::vector<Candidate> candidates;
    appendEqual(identity, layers[own], candidates);
    for (std::size_t l = 0; l < layers.size(); ++l)
        if (l != own)
            appendEqual(identity, layers[l], candidates);
    return candidates;
}

// Of several equal objects, the one stored exactly as the edit's copy: the copy was written
// from the very object the edit acts on, rotation and shape included, so it tells identical
// looking objects apart. Without such a one, the first.
StepPtr findTarget(const Identity& identity, std::optional<JsonView> copy,
                   const std::vector<LayerIndex>& layers, std::size_t own) {
    const std::vector<Candidate> candidates = equalObjects(identity, layers, own);
    if (candidates.empty())
        return nullptr;
    if (candidates.size() > 1 && copy) {
        const std::string stored = copy->minified();
        for (const Candidate& candidate : candidates)
            if (candidate.storedForm() == stored)
                return candidate.step();
    }
    return candidates.front().step();
}

// Binds the edit to an equal object, or leaves it its own copy.
void relinkEdit(EditStep& edit, JsonView stored, const std::vector<LayerIndex>& layers,
                std::size_t own) {
    const StepPtr copy = edit.drawStep();
    if (!copy)
        return;
    const std::optional<JsonView> storedCopy = stored.member("drawStep");
    StepPtr target = findTarget(Identity(*copy), storedCopy, layers, own);
    if (target)
        edit.setDrawStep(std::move(target));
    else
        centreOnPosition(*copy);
    if (isPlacedByPosition(*edit.drawStep()))
        edit.drawStep()->setCenter(centreAfter(edit));
    // A rotation a file does not store with its object comes back from the rotate steps.
    if (edit.kind() == StepKind::rotateStep)
        edit.apply();
    if (edit.drawStep() == copy) {
        std::vector<double> ends;
        if (edit.kind() == StepKind::rotateStep)
            ends.push_back(static_cast<const RotateStep&>(edit).endRotation());
        restoreRotation(*copy, storedCopy, ends);
        copy->updatePath();
    }
}

void relinkLayers(const QList<StepList>& layers, std::vector<std::vector<JsonView>> stored) {
    WantedIdentities wanted;
    for (const StepList& steps : layers) {
        for (const StepPtr& step : steps) {
            centreOnPosition(*step);
            if (isEdit(*step))
                if (const StepPtr& copy = static_cast<const EditStep&>(*step).drawStep())
                    wanted.insert(*copy);
        }
    }
    std::vector<LayerIndex> indexes;
    indexes.reserve(static_cast<std::size_t>(layers.size()));
    for (qsizetype l = 0; l < layers.size(); ++l)
        indexes.push_back(
            indexLayer(layers[l], std::move(stored[static_cast<std::size_t>(l)]), wanted));
    for (std::size_t own = 0; own < indexes.size(); ++own) {
        const LayerIndex& layer = indexes[own];
        for (qsizetype i = 0; i < layer.steps->size(); ++i)
            if (const StepPtr& step = (*layer.steps)[i]; isEdit(*step))
                relinkEdit(static_cast<EditStep&>(*step), layer.stored[static_cast<std::size_t>(i)],
                           indexes, own);
    }
    RotationEnds ends;
    for (const StepList& steps : layers)
        for (const StepPtr& step : steps)
            if (step->kind() == StepKind::rotateStep) {
                const auto& rotation = static_cast<const RotateStep&>(*step);
                ends[rotation.drawStep().get()].push_back(rotation.endRotation());
            }
    // After the edits, so that what an object was saved with has the last word.
    for (const LayerIndex& layer : indexes)
        for (qsizetype i = 0; i < layer.steps->size(); ++i)
            if (const StepPtr& step = (*layer.steps)[i]; !isEdit(*step))
                makeDrawable(step, layer.stored[static_cast<std::size_t>(i)], ends);
}

} // namespace

bool areDrawStepsEqual(const DrawStep& a, const DrawStep& b) {
    return Identity(a) == Identity(b);
}

LoadedDocument load(const ParsedDocument& parsed) {
    LoadedDocument document;
    const JsonView layers = parsed.layers.root();
    document.layers.reserve(static_cast<qsizetype>(layers.size()));
    QList<StepList> steps;
    std::vector<std::vector<JsonView>> stored;
    steps.reserve(static_cast<qsizetype>(layers.size()));
    stored.reserve(layers.size());
    for (const JsonView layer : layers) {
        document.layers.append(Layer::fromJson(layer, &stored.emplace_back()));
        steps.append(document.layers.last()->steps().value());
    }
    relinkLayers(steps, std::move(stored));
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
