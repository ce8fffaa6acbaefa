#pragma once

#include <QAbstractScrollArea>
#include <QPointF>
#include <QSizeF>

#include <optional>

class DrawingArea;
class GuideDragging;
class GuidelinesProvider;
class GuidelinesWidget;
class Ruler;
class SnapSetting;

// The canvas as the window shows it: the drawing area filling the viewport with the guideline
// lines over it, the rulers fixed along the viewport's top and left edges, and scroll bars,
// all following the drawing area's navigation. Guides are pulled out of the rulers and dragged
// about; positions snap to them while snapping is on. The wheel scrolls up and down, with Shift
// held left and right; with Ctrl held the drawing area zooms.
class CanvasView : public QAbstractScrollArea {
    Q_OBJECT

public:
    CanvasView(DrawingArea* drawingArea, GuidelinesProvider& guidelines,
               const SnapSetting* snapping = nullptr, QWidget* parent = nullptr);

    DrawingArea* drawingArea() const { return drawingArea_; }
    Ruler* horizontalRuler() const { return horizontal_; }
    Ruler* verticalRuler() const { return vertical_; }
    GuidelinesWidget* guidelines() const { return guidelines_; }
    GuideDragging* guideDragging() const { return guideDragging_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void followView();
    void placeChildren();
    void markPointer(std::optional<QPointF> position);

    DrawingArea* drawingArea_;
    GuidelinesWidget* guidelines_;
    Ruler* horizontal_;
    Ruler* vertical_;
    GuideDragging* guideDragging_;
    // The page the rulers measure.
    QSizeF rulersPage_;
    // Set while the scroll bars are brought in line with the view, so they do not move it back.
    bool following_ = false;
};
