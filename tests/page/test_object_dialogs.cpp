#include "dialog/rotation_dialog.h"
#include "dialog/scale_dialog.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "page/object_dialogs.h"
#include "support/app_window.h"
#include "support/selection_canvas.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <numbers>

using namespace testing;

namespace {

// Two discs on a canvas whose requests the page answers.
struct AnsweredDiscs : TwoDiscs {
    AnsweredDiscs() { object_dialogs::attach(*area); }
};

} // namespace

class ObjectDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void rotateAndScaleAskInADialog_data();
    void rotateAndScaleAskInADialog();
    void anOpenMenuOrDialogClosesWithItsObject_data();
    void anOpenMenuOrDialogClosesWithItsObject();
    void theCanvasMessagesShowOverTheWindow();
};

void ObjectDialogsTest::rotateAndScaleAskInADialog_data() {
    QTest::addColumn<bool>("rotating");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("recorded");

    QTest::newRow("rotate to 30 degrees") << true << "30"
                                          << "Set" << true;
    QTest::newRow("rotation cancelled") << true << "30"
                                        << "Cancel" << false;
    QTest::newRow("scale by 2") << false << "2"
                                << "Ok" << true;
    QTest::newRow("scaling cancelled") << false << "2"
                                       << "Cancel" << false;
}

void ObjectDialogsTest::rotateAndScaleAskInADialog() {
    QFETCH(bool, rotating);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(bool, recorded);
    AnsweredDiscs c;
    c.a->setRotation(0.5);

    c.press(TwoDiscs::aOnly);
    c.pressSecondary(TwoDiscs::aOnly);
    choose(rotating ? ObjectMenu::Entry::rotate : ObjectMenu::Entry::scale);
    QWidget* dialog = rotating ? static_cast<QWidget*>(shownDialog<RotationDialog>())
                               : static_cast<QWidget*>(shownDialog<ScaleDialog>());
    QVERIFY(dialog);
    if (rotating)
        QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QStringLiteral("28.65"));
    QVERIFY(typeInto(dialog, typed));
    QVERIFY(click(dialog, button));
    QTRY_VERIFY(!shownDialog<RotationDialog>() && !shownDialog<ScaleDialog>());

    QVERIFY(!c.area->selection().object());
    QCOMPARE(c.steps().size(), recorded ? 3 : 2);
    if (!recorded)
        return;
    if (rotating) {
        const auto rotate = std::dynamic_pointer_cast<RotateStep>(c.steps().last());
        QVERIFY(rotate);
        QCOMPARE(rotate->startRotation(), 0.5);
        QVERIFY(qFuzzyCompare(c.a->rotation(), std::numbers::pi / 6));
    } else {
        const auto scale = std::dynamic_pointer_cast<ScaleStep>(c.steps().last());
        QVERIFY(scale);
        QCOMPARE(scale->endScaleFactorX(), 2.0);
        QCOMPARE(scale->endScaleFactorY(), 2.0);
    }
    QCOMPARE(c.shown(), c.freshRender());
}

void ObjectDialogsTest::anOpenMenuOrDialogClosesWithItsObject_data() {
    QTest::addColumn<int>("prompt");
    QTest::newRow("menu") << 0;
    QTest::newRow("rotation dialog") << 1;
    QTest::newRow("scale dialog") << 2;
}

void ObjectDialogsTest::anOpenMenuOrDialogClosesWithItsObject() {
    QFETCH(int, prompt);
    AnsweredDiscs c;
    c.press(TwoDiscs::bOnly);
    c.pressSecondary(TwoDiscs::bOnly);
    if (prompt == 1)
        choose(ObjectMenu::Entry::rotate);
    if (prompt == 2)
        choose(ObjectMenu::Entry::scale);
    QTRY_VERIFY(prompt == 0 ? shownMenu() != nullptr
                            : shownDialog<RotationDialog>() || shownDialog<ScaleDialog>());

    c.layers.undoDrawStep();
    QTRY_VERIFY(!shownMenu() && !shownDialog<RotationDialog>() && !shownDialog<ScaleDialog>());
    QVERIFY(!c.area->selection().object());
    QCOMPARE(c.steps(), StepList{c.a});
}

// The drawing page answers its own canvas: a press that cannot draw tells why in the window.
void ObjectDialogsTest::theCanvasMessagesShowOverTheWindow() {
    AppWindow w;
    w.models().layerManager.layers().first()->setLocked(true);
    w.models().drawingSettings.setDrawingTool(DrawingTool::pen);
    DrawingArea* area = w.page()->drawingArea();
    QTest::mouseClick(area, Qt::LeftButton, {}, area->canvasOrigin() + QPoint(40, 40));
    const auto* shown = w.app.findChild<QLabel*>(QStringLiteral("transientMessage"));
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->text(),
             QStringLiteral("Every layer is locked. Unlock one in the Layer Manager to draw."));
}

QTEST_MAIN(ObjectDialogsTest)
#include "test_object_dialogs.moc"
