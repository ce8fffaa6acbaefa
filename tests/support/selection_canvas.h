#pragma once

#include "canvas/object_menu.h"
#include "support/canvas.h"
#include "support/canvas_area.h"

#include <QApplication>
#include <QTest>

// A canvas with the selection tool in hand and the object menu it opens, driven with real
// clicks.
namespace testing {

// Two overlapping discs: a on the left, b, drawn later, on the right. Only a lies at
// aOnly, only b at bOnly, both at both.
struct TwoDiscs : CanvasArea {
    static constexpr quint32 kBlack = 0xFF000000;
    static constexpr quint32 kBlue = 0xFF0000FF;
    StepPtr a = makeRoundShape({60, 60}, 30, 30, kBlack);
    StepPtr b = makeRoundShape({100, 60}, 30, 30, kBlue);
    static constexpr QPointF aOnly{40, 60};
    static constexpr QPointF bOnly{120, 60};
    static constexpr QPointF both{80, 60};

    TwoDiscs() {
        layers.appendStep(layers.layers().first(), a);
        layers.appendStep(layers.layers().first(), b);
        settings.setDrawingTool(DrawingTool::objectSelection);
    }

    void press(QPointF at) { QTest::mouseClick(area.get(), Qt::LeftButton, {}, this->at(at)); }
    void pressSecondary(QPointF at) {
        QTest::mouseClick(area.get(), Qt::RightButton, {}, this->at(at));
    }
};

inline ObjectMenu* shownMenu() {
    return qobject_cast<ObjectMenu*>(QApplication::activePopupWidget());
}

inline void choose(ObjectMenu::Entry entry) {
    ObjectMenu* menu = shownMenu();
    QVERIFY(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->action(entry)).center());
}

} // namespace testing
