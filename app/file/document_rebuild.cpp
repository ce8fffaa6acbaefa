#include "document_rebuild.h"

#include "canvas/layer_manager.h"
#include "document_folder.h"
#include "drawing/delete_step.h"
#include "drawing/edit_step.h"
#include "drawing/rotate_step.h"
#include "file/document_manager.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <unordered_map>

namespace document_rebuild {
namespace {

// What areDrawStepsEqual compares, as a key for finding the first equal object quickly.
struct Identity {
    StepKind kind;
    double x;
    double y;
    quint32 color;
    double strokeWidth;
    PaintingStyle style;

    explicit Identity(const DrawStep& s)
        : kind(s.kind()), x(s.center().x()), y(s.center().y()), color(s.color()),
          strokeWidth(s.strokeWidth()), style(s.paintingStyle()) {}

    bool operator==(const Identity& o) const {
        return kind == o.kind && x == o.x && y == o.y && color == o.color &&
               strokeWidth == o.strokeWidth && style == o.style;
    }
};

struct IdentityHash {
    // 0.0 and -0.0 are equal, so they must hash alike.
    static std::size_t of(double v) { return std::hash<double>{}(v == 0.0 ? 0.0 : v); }

    std::size_t operator()(const Identity& i) const {
        std::size_t h = std::hash<int>{}(static_cast<int>(i.kind));
        for (const std::size_t part :
             {of(i.x), of(i.y), std::hash<quint32>{}(i.color), of(i.strokeWidth),
              std::hash<int>{}(static_cast<int>(i.style))})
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

void makeDrawable(const StepPtr& step) {
    step->updatePath();
    // A deleted object comes back on undo and must be drawable then.
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step);
        deletion && deletion->deletedDrawStep())
        deletion->deletedDrawStep()->updatePath();
}

} // namespace

bool areDrawStepsEqual(const DrawStep& a, const DrawStep& b) {
    return Identity(a) == Identity(b);
}

StepList relinkSteps(const StepList& loaded) {
    const FirstEqual firstEqual = indexFirstEqual(loaded);
    StepList relinked;
    relinked.reserve(loaded.size());
    for (const StepPtr& step : loaded) {
        const auto edit = std::dynamic_pointer_cast<EditStep>(step);
        if (!edit) {
            makeDrawable(step);
        } else if (const StepPtr& copy = edit->drawStep()) {
            const auto match = firstEqual.find(Identity(*copy));
            if (match != firstEqual.end())
                edit->setDrawStep(match->second);
            // The file keeps no rotation with the object itself: its rotate steps restore it.
            if (edit->kind() == StepKind::rotateStep)
                edit->apply();
        }
        relinked.append(step);
    }
    return relinked;
}

LoadedDocument load(const ParsedDocument& parsed) {
    LoadedDocument document;
    document.layers.reserve(static_cast<qsizetype>(parsed.layers.size()));
    for (const Json& stored : parsed.layers) {
        LayerPtr layer = Layer::fromJson(stored);
        // Nobody listens to a layer that is still being read.
        layer->steps().edit() = relinkSteps(layer->steps().value());
        document.layers.append(std::move(layer));
    }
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

bool restoreLastEdited(DocumentManager& documents, LayerManager& layers) {
    const QString folder = document_folder::path();
    document_folder::ensureExists(folder);
    const auto name = lastEditedFileName(folder);
    if (!name)
        return false;
    install(load(DocumentParser::parseFile(*name)), documents, layers);
    return true;
}

} // namespace document_rebuild
