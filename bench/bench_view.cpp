#include "bench_main.h"
#include "canvas/drawing_area.h"
#include "document_generator.h"
#include "layers/guidelines_provider.h"
#include "layers/layer_manager.h"
#include "layers/object_frame.h"
#include "layers/selection_handles.h"
#include "settings/drawing_settings.h"
#include "settings/snap_setting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// An A4 page in landscape at 96 pixels per inch.
constexpr double kA4Width = 1123;
constexpr double kA4Height = 794;

// The canvas of a 1280 x 720 window, which shows the A4 page whole at about 67 %.
constexpr QSize kViewport(1250, 560);

// What a drawing holds: objects of every kind, or one long pen stroke of that many points.
enum class Content { mixed, longStroke };

// A benchmark drawing of that size on an A4 page, shown fitted in the viewport.
struct ShownDrawing {
    LayerManager layers;
    DrawingSettings settings;
    DrawingArea area{layers, settings};

    explicit ShownDrawing(int size, Content content = Content::mixed) {
        const QList<LayerPtr> drawing =
            content == Content::mixed ? generateDrawing(size) : generateLongStroke(size);
        const StepList steps = drawing.first()->steps().value();
        // The steps themselves, with their outlines: copies would have none until drawn anew.
        layers.setLayers({std::make_shared<Layer>(steps, kA4Width, kA4Height)});
        area.resize(kViewport);
        area.show();
        settle();
    }

    void settle() {
        while (area.isZoomSettling()) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        area.repaint();
    }
};

void send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// One wheel step in or out about a point of the page, up to the frame that shows it: the
// pictures painted before stand in, scaled.
void zoomFirstFrame(benchmark::State& state) {
    ShownDrawing shown(static_cast<int>(state.range(0)));
    const QPointF pointer(600, 300);
    int step = 0;
    for (auto _ : state) {
        shown.area.navigation().zoomBy(step++ % 2 == 0 ? 1.25 : 0.8, pointer);
        shown.area.repaint();
        state.PauseTiming();
        shown.settle();
        state.ResumeTiming();
    }
}
// Each step waits untimed for the one before to settle: a few steps tell enough.
BENCHMARK(zoomFirstFrame)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

// One zoom step up to the sharp frame painted from the steps at the new scale: the wait for
// the zoom to settle, the painting and the frame. range(1) 1: one long stroke of range(0)
// points instead of that many objects.
void zoomSharpFrame(benchmark::State& state) {
    ShownDrawing shown(static_cast<int>(state.range(0)),
                       state.range(1) == 1 ? Content::longStroke : Content::mixed);
    const double zooms[] = {0.67, 1.0, 2.0, 4.0, 1.5};
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        shown.area.navigation().zoomAbout(zooms[step++ % 5], QPointF(600, 300));
        shown.area.repaint();
        shown.settle();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(zoomSharpFrame)
    ->Args({10000, 0})
    ->Args({100000, 1})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One scroll step at 400 %, up to its frame: range(1) pixels down or up, sideways a third of
// that. Between the steps, untimed, the window does what it would between two wheel notches,
// which lets the layers' pictures grow a strip. A wheel notch (60) mostly shows what the
// pictures hold already; 300 goes past them at every step, so that each frame paints what it
// uncovers.
void panAt400(benchmark::State& state) {
    ShownDrawing shown(static_cast<int>(state.range(0)));
    shown.area.navigation().zoomTo(4.0);
    shown.settle();
    const double distance = static_cast<double>(state.range(1));
    int step = 0;
    for (auto _ : state) {
        const double down = (step++ / 8) % 2 == 0 ? -distance : distance;
        shown.area.navigation().scrollBy(QPointF(down / 3, down));
        shown.area.repaint();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(panAt400)->Args({10000, 60})->Args({10000, 300})->Unit(benchmark::kMillisecond);

// One pointer move of a pen stroke, with its repaint, at the given zoom in percent.
void penMoveAtZoom(benchmark::State& state) {
    ShownDrawing shown(10000);
    shown.area.navigation().zoomTo(state.range(0) / 100.0);
    shown.settle();
    shown.settings.setDrawingTool(DrawingTool::pen);
    send(shown.area, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPointF at(100 + (step % 1000) * 0.9, 100 + 40 * ((step / 1000) % 10));
        send(shown.area, QEvent::MouseMove, at, Qt::LeftButton);
        QApplication::processEvents();
    }
    send(shown.area, QEvent::MouseButtonRelease, {100, 100}, Qt::NoButton);
}
BENCHMARK(penMoveAtZoom)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// One pointer move of a drag that sizes a shape over the drawing, with its repaint: the shape
// grows to some 300 pixels across and shrinks again. The argument picks a translucent filled
// star with its contour or a wide outlined ellipse.
void shapeDragMove(benchmark::State& state) {
    ShownDrawing shown(10000);
    const bool star = state.range(0) == 0;
    shown.settings.setDrawingTool(star ? DrawingTool::star : DrawingTool::roundShape);
    shown.settings.setPaintingStyle(star ? PaintingStyle::fill : PaintingStyle::stroke);
    shown.settings.setColor(0x8000A0FF);
    shown.settings.setStrokeWidth(star ? 3 : 12);
    shown.settings.setNumberOfSides(7);
    send(shown.area, QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const double reach = 10 + std::abs(step % 600 - 300);
        send(shown.area, QEvent::MouseMove, QPointF(300 + reach, 200 + reach * 0.7),
             Qt::LeftButton);
        QApplication::processEvents();
    }
    send(shown.area, QEvent::MouseButtonRelease, {300, 200}, Qt::NoButton);
}
BENCHMARK(shapeDragMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void sendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &release);
}

// Objects of the drawing selected with the selection tool: the `count` that lie nearest the
// page's centre, so that their grips lie on the page.
void selectMiddle(ShownDrawing& shown, int count) {
    shown.settings.setDrawingTool(DrawingTool::objectSelection);
    StepList steps = shown.layers.layers().first()->steps().value();
    const QPointF middle(kA4Width / 2, kA4Height / 2);
    const auto distance = [middle](const StepPtr& step) {
        return QLineF(object_frame::of(*step).center(), middle).length();
    };
    std::sort(steps.begin(), steps.end(), [&distance](const StepPtr& a, const StepPtr& b) {
        return distance(a) < distance(b);
    });
    shown.area.selectObjects(steps.first(std::min<qsizetype>(count, steps.size())));
    QApplication::processEvents();
}

// One pointer move of a drag of the turning grip, with its repaint, for one or for 200 selected
// objects of the 10,000: the stand-ins are made anew and their layer painted again.
void gripDragMove(benchmark::State& state) {
    ShownDrawing shown(10000);
    selectMiddle(shown, static_cast<int>(state.range(0)));
    const ObjectFrame frame = *shown.area.selectionOverlay().frame;
    const QPointF grip = shown.area.navigation().transform().toScreen(selection_handles::positionOf(
        selection_handles::Handle::turn, frame, shown.area.navigation().zoom()));
    send(shown.area, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        send(shown.area, QEvent::MouseMove, grip + QPointF(10 + step % 100, 0), Qt::LeftButton);
        QApplication::processEvents();
    }
    sendKey(shown.area, Qt::Key_Escape, Qt::NoModifier);
    send(shown.area, QEvent::MouseButtonRelease, grip, Qt::NoButton);
}
BENCHMARK(gripDragMove)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

// Ctrl+A over the 10,000 objects, and one arrow key that nudges them all as one action.
void selectAllAndNudge(benchmark::State& state) {
    ShownDrawing shown(10000);
    shown.area.setFocus();
    for (auto _ : state) {
        sendKey(shown.area, Qt::Key_A, Qt::ControlModifier);
        sendKey(shown.area, Qt::Key_Right, Qt::NoModifier);
        QApplication::processEvents();
    }
}
BENCHMARK(selectAllAndNudge)->Iterations(5)->Unit(benchmark::kMillisecond);

// One pointer move of a drag of 1 or 200 selected objects of the 10,000 among 40 guides, with
// snapping on or off: the selection's box is found once, and each move looks at every line.
void snappedSelectionDragMove(benchmark::State& state) {
    ShownDrawing shown(10000);
    GuidelinesProvider guides;
    QList<int> positions;
    for (int i = 1; i <= 20; ++i)
        positions.append(i * 37);
    guides.setVerticalGuidelines(positions);
    guides.setHorizontalGuidelines(positions);
    SnapSetting snapping(state.range(1) != 0);
    shown.area.setSnapping(&guides, &snapping);
    selectMiddle(shown, static_cast<int>(state.range(0)));
    const QPointF lead = shown.area.navigation().transform().toScreen(
        object_frame::of(*shown.area.selectedObjects().last()).center());
    send(shown.area, QEvent::MouseButtonPress, lead, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        send(shown.area, QEvent::MouseMove, lead + QPointF(10 + step % 100, step % 37),
             Qt::LeftButton);
        QApplication::processEvents();
    }
    sendKey(shown.area, Qt::Key_Escape, Qt::NoModifier);
    send(shown.area, QEvent::MouseButtonRelease, lead, Qt::NoButton);
}
BENCHMARK(snappedSelectionDragMove)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks<QApplication>(argc, argv);
}
