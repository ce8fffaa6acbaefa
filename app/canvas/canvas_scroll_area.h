#pragma once

#include <QScrollArea>

// Holds the page body, so that rulers, canvas and guideline lines scroll together when the
// window is smaller than the page. The body fills the view when it is smaller. The wheel
// scrolls up and down, with Shift held left and right.
class CanvasScrollArea : public QScrollArea {
public:
    explicit CanvasScrollArea(QWidget* body, QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
