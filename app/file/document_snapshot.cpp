#include "file/document_snapshot.h"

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
        StepPtr copy = step->clone();
        copies_.insert(step.get(), copy);
        if (auto* edit = dynamic_cast<EditStep*>(copy.get()))
            edit->setDrawStep(copyOf(static_cast<const EditStep&>(*step).drawStep()));
        return copy;
    }

private:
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
