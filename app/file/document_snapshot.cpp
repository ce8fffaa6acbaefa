#include "file/document_snapshot.h"

#include "drawing/delete_step.h"
#include "drawing/edit_step.h"

#include <QHash>

namespace document_snapshot {
namespace {

// One copy per object, however many edits refer to it; an edit's object may lie on another
// layer, or on none any more.
class Copier {
public:
    StepPtr copyOf(const StepPtr& step) {
        if (!step)
            return nullptr;
        const auto found = copies_.constFind(step.get());
        if (found != copies_.constEnd())
            return *found;
        StepPtr copy = copyAlone(*step);
        copies_.insert(step.get(), copy);
        if (auto* edit = dynamic_cast<EditStep*>(copy.get()))
            edit->setDrawStep(copyOf(static_cast<const EditStep&>(*step).drawStep()));
        return copy;
    }

private:
    // A clone starts unturned and apart from any action, and a deletion's clone copies its
    // object apart from the rest.
    StepPtr copyAlone(const DrawStep& step) {
        StepPtr copy;
        if (const auto* deletion = dynamic_cast<const DeleteStep*>(&step)) {
            copy = std::make_shared<DeleteStep>(step.center(), step.color(), step.paintingStyle(),
                                                step.strokeWidth(),
                                                copyOf(deletion->deletedDrawStep()));
            copy->setContour(step.contour() ? step.contour()->clone() : nullptr);
        } else {
            copy = step.clone();
        }
        copy->setRotation(step.rotation());
        copy->setJoinsPrevious(step.joinsPrevious());
        if (copy->contour() && step.contour())
            copy->contour()->setRotation(step.contour()->rotation());
        return copy;
    }

    QHash<const DrawStep*, StepPtr> copies_;
};

} // namespace

QList<LayerPtr> of(const QList<LayerPtr>& layers) {
    Copier copier;
    QList<LayerPtr> copies;
    copies.reserve(layers.size());
    for (const LayerPtr& layer : layers) {
        StepList steps;
        steps.reserve(layer->steps().value().size());
        for (const StepPtr& step : layer->steps().value())
            steps.append(copier.copyOf(step));
        copies.append(std::make_shared<Layer>(std::move(steps), layer->width(), layer->height(),
                                              layer->isVisible(), layer->isLocked()));
    }
    return copies;
}

} // namespace document_snapshot
