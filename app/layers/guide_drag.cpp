/*
 * Moves one guideline by rewriting the provider's whole list at each step. The list is read once,
 * at construction, and split into the other guides and the dragged one; follow and leaveOnRuler
 * change position_, and show puts the two together again. Nobody else should change that list
 * during a drag, as the next step overwrites it.
 */
#include "layers/guide_drag.h"

#include "layers/guidelines_provider.h"
#include "layers/snapping.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QList<int> listOf(const GuidelinesProvider& guides, Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? guides.horizontalGuidelines().value()
                                         : guides.verticalGuidelines().value();
}

int wholePixel(double position) {
    if (!std::isfinite(position))
        return 0;
    return static_cast<int>(std::lround(std::clamp(position, double(INT_MIN), double(INT_MAX))));
}

} // namespace

GuideDrag::GuideDrag(GuidelinesProvider& guides, Qt::Orientation orientation)
    : guides_(guides), orientation_(orientation), others_(listOf(guides, orientation)),
      index_(others_.size()), before_(others_) {}

GuideDrag::GuideDrag(GuidelinesProvider& guides, Qt::Orientation orientation, int index)
    : GuideDrag(guides, orientation) {
    // An index outside the list leaves the state of a new guide, which is added at the end.
    if (index < 0 || index >= others_.size())
        return;
    index_ = index;
    // before_ was filled by the first constructor and still holds this guide, so cancel can bring
    // it back.
    position_ = others_.takeAt(index);
}

std::optional<double> GuideDrag::follow(double position, QSizeF page, double reach) {
    const bool horizontal = orientation_ == Qt::Horizontal;
    // The dragged guide is not in others_, so it cannot catch on itself.
    const snapping::Targets targets =
        horizontal ? snapping::targets({}, others_, page) : snapping::targets(others_, {}, page);
    const QList<double>& lines = horizontal ? targets.horizontal : targets.vertical;
    const std::optional<double> caught = snapping::nearest(position, lines, reach);
    position_ = wholePixel(caught.value_or(position));
    const double length = horizontal ? page.height() : page.width();
    // On a page 600.5 high a guide pulled to 640 stops at 600; a page without length sets no
    // bounds.
    if (length > 0)
        position_ = std::clamp(*position_, 0, wholePixel(std::floor(length)));
    show();
    return caught;
}

void GuideDrag::leaveOnRuler() {
    position_.reset();
    show();
}

void GuideDrag::show() {
    QList<int> shown = others_;
    if (position_)
        shown.insert(index_, *position_);
    if (orientation_ == Qt::Horizontal)
        guides_.setHorizontalGuidelines(std::move(shown));
    else
        guides_.setVerticalGuidelines(std::move(shown));
}

void GuideDrag::finish() {
    // With others at 40 and 80, letting go at 80 leaves 40, 80 and no second 80.
    if (position_ && others_.contains(*position_))
        position_.reset();
    show();
}

void GuideDrag::cancel() {
    if (orientation_ == Qt::Horizontal)
        guides_.setHorizontalGuidelines(before_);
    else
        guides_.setVerticalGuidelines(before_);
}
