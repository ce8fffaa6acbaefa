#pragma once

#include <QList>
#include <QSizeF>

#include <optional>

class GuidelinesProvider;

// A guideline dragged with the pointer: a new one out of a ruler, or one already placed. The
// provider's list follows the drag, so that the lines on screen show it. While the pointer is
// over the guide's ruler the guide is left out, as letting go there removes it. Guides keep to
// whole pixels and are no part of the document: nothing here is recorded for undo.
class GuideDrag {
public:
    // Horizontal guides lie at a y and come out of the top ruler; vertical ones at an x, out of
    // the left ruler.
    GuideDrag(GuidelinesProvider& guides, Qt::Orientation orientation);
    // The guide at index in its list.
    GuideDrag(GuidelinesProvider& guides, Qt::Orientation orientation, int index);

    Qt::Orientation orientation() const { return orientation_; }
    // Where the guide lies now; none while it is over its ruler.
    std::optional<int> position() const { return position_; }

    // The guide to position, a document coordinate, or to the nearest other guide or page edge
    // or centre line within reach document units (0 for none), then to the nearest whole
    // pixel on the page. The line that caught it, if one did.
    std::optional<double> follow(double position, QSizeF page, double reach);
    void leaveOnRuler();

    // Keeps the guide where it lies; let go on another guide, it becomes that one.
    void finish();
    // Puts the list back as it was before the drag.
    void cancel();

private:
    void show();

    GuidelinesProvider& guides_;
    Qt::Orientation orientation_;
    // The list without the dragged guide, and where in it the guide goes.
    QList<int> others_;
    int index_;
    QList<int> before_;
    std::optional<int> position_;
};
