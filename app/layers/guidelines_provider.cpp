/*
 * Replaces the origin and the two guideline lists on request; setting the origin notifies the
 * provider's listeners even when the new point equals the old one.
 */
#include "layers/guidelines_provider.h"

#include <utility>

void GuidelinesProvider::setOriginPoint(QPointF origin) {
    originPoint_ = origin;
    notify();
}

void GuidelinesProvider::setVerticalGuidelines(QList<int> positions) {
    verticalGuidelines_.setValue(std::move(positions));
}

void GuidelinesProvider::setHorizontalGuidelines(QList<int> positions) {
    horizontalGuidelines_.setValue(std::move(positions));
}

void GuidelinesProvider::clearGuidelines() {
    verticalGuidelines_.edit().clear();
    horizontalGuidelines_.edit().clear();
}
