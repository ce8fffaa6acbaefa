#pragma once

#include "canvas/drawing_area.h"
#include "layers/layer_manager.h"
#include "settings/drawing_settings.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace testing {

// A drawing area on one or more layers of 200 x 150, shown so it gets real events.
struct CanvasArea {
    LayerManager layers;
    DrawingSettings settings;
    std::unique_ptr<DrawingArea> area;

    explicit CanvasArea(int layerCount = 1, QSize size = QSize(200, 150),
                        QSize areaSize = QSize(202, 152)) {
        layers.clearAndInitialize(size.width(), size.height());
        for (int i = 1; i < layerCount; ++i)
            layers.addLayer(std::make_shared<Layer>(StepList{}, size.width(), size.height()));
        area = std::make_unique<DrawingArea>(layers, settings);
        area->resize(areaSize);
        area->show();
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    }

    // Widget position of a canvas position, at the zoom shown.
    QPoint at(QPointF canvas) const {
        return area->navigation().transform().toScreen(canvas).toPoint();
    }

    void drag(QPointF from, QList<QPointF> through, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(area.get(), button, {}, at(from));
        for (QPointF p : through)
            QTest::mouseMove(area.get(), at(p));
        QTest::mouseRelease(area.get(), button, {}, at(through.isEmpty() ? from : through.last()));
    }

    const StepList& steps(int layer = 0) const { return layers.layers()[layer]->steps().value(); }

    // What the window shows now, after the pending repaints, and what a canvas built afresh
    // on the same layers paints.
    QImage shown() const {
        QApplication::processEvents();
        return area->screen()
            ->grabWindow(area->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage freshRender() {
        DrawingArea fresh(layers, settings);
        fresh.resize(area->size());
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The same with the object under selectedAt selected, by a canvas that has never been
    // pressed before: choose a place where only that object lies.
    QImage freshRender(QPointF selectedAt) {
        DrawingArea fresh(layers, settings);
        fresh.resize(area->size());
        const DrawingTool tool = settings.selectedTool();
        const StepPtr layerSelection = layers.selectedStep();
        settings.setDrawingTool(DrawingTool::objectSelection);
        fresh.onTapDown(selectedAt, QInputDevice::DeviceType::Mouse);
        settings.setDrawingTool(tool);
        layers.selectStep(layerSelection);
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The same with exactly these objects selected.
    QImage freshRender(const StepList& selected) {
        DrawingArea fresh(layers, settings);
        fresh.resize(area->size());
        const StepPtr layerSelection = layers.selectedStep();
        fresh.selectObjects(selected);
        layers.selectStep(layerSelection);
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Whether two pictures of the same size differ nowhere by more than antialiasing does when a
// stroke is rasterized in pieces instead of whole.
bool looksTheSame(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 4 || std::abs(qGreen(p) - qGreen(q)) > 4 ||
                std::abs(qBlue(p) - qBlue(q)) > 4)
                return false;
        }
    }
    return true;
}

} // namespace testing
