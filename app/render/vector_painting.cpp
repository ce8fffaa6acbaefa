#include "vector_painting.h"

#include "painter.h"
#include "step_extent.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace {

// An eraser as a clip: everything of the area but what the eraser covers.
struct Cut {
    std::size_t position; // of the eraser among the steps
    QRectF reach;
    QPainterPath outside;
};

Cut cutOf(std::size_t position, const DrawStep& eraser, const QRectF& area) {
    const QPainterPath covered = Painter::pathPaint(eraser).coveredOutline(eraser.path());
    const QRectF reach = covered.boundingRect();
    // A path of parts that do not overlap, so that the even-odd rule leaves out what it
    // covers once and no more, wherever the eraser's stroke runs over itself.
    QPainterPath outside;
    outside.addRect(area.united(reach).adjusted(-1, -1, 1, 1));
    outside.addPath(covered.simplified());
    outside.setFillRule(Qt::OddEvenFill);
    return {position, reach, outside};
}

// The erasers after position that reach what the step can colour.
std::vector<const Cut*> cutsOver(const DrawStep& step, std::size_t position,
                                 const std::vector<Cut>& cuts) {
    const StepExtent extent = extentOf(step);
    std::vector<const Cut*> over;
    for (const Cut& cut : cuts) {
        if (cut.position > position && extent.reaches(cut.reach))
            over.push_back(&cut);
    }
    return over;
}

// Every change of the clip starts the page's clip anew, with all its paths, so a run of steps
// under the same erasers keeps the one clip.
void clipTo(QPainter& canvas, const std::vector<const Cut*>& cuts) {
    if (cuts.empty()) {
        canvas.setClipping(false);
        return;
    }
    canvas.setClipPath(cuts.front()->outside, Qt::ReplaceClip);
    for (std::size_t i = 1; i < cuts.size(); ++i)
        canvas.setClipPath(cuts[i]->outside, Qt::IntersectClip);
}

} // namespace

void paintAsVectors(QPainter& canvas, const QList<LayerPtr>& layers, const QRectF& area) {
    std::vector<const DrawStep*> steps;
    std::vector<Cut> cuts;
    for (const LayerPtr& layer : layers) {
        for (const StepPtr& step : layer->steps().value()) {
            if (step->kind() == StepKind::eraser)
                cuts.push_back(cutOf(steps.size(), *step, area));
            steps.push_back(step.get());
        }
    }
    canvas.save();
    Painter::prepare(canvas);
    std::vector<const Cut*> clip;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i]->kind() == StepKind::eraser)
            continue;
        std::vector<const Cut*> over = cutsOver(*steps[i], i, cuts);
        if (over != clip) {
            clip = std::move(over);
            clipTo(canvas, clip);
        }
        Painter::drawStepAsVectors(canvas, *steps[i]);
    }
    canvas.restore();
}
