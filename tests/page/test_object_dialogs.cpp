#include "dialog/color_picker_control.h"
#include "dialog/color_picker_dialog.h"
#include "dialog/rotation_dialog.h"
#include "dialog/scale_dialog.h"
#include "dialog/text_entry_dialog.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"
#include "page/color_swatch.h"
#include "page/object_dialogs.h"
#include "page/tool_settings_bar.h"
#include "support/app_window.h"
#include "support/dialogs.h"
#include "support/selection_canvas.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <numbers>

using namespace testing;

namespace {

// Two discs on a canvas whose requests the page answers.
struct AnsweredDiscs : TwoDiscs {
    AnsweredDiscs() { object_dialogs::attach(*area); }
};

// A text on a canvas with the selection tool in hand, whose requests the page answers.
struct AnsweredText : CanvasArea {
    static constexpr QPointF kOnText{50, 50};
    StepPtr text = std::make_shared<TextEntryStep>(
        QPointF(40, 40), 0xFF0000FF, PaintingStyle::fill, 1.0, QStringLiteral("Hi"),
        QStringLiteral("Liberation Serif"), 20.0, TextAlign::right, QPointF(40, 40));

    AnsweredText() {
        layers.appendStep(layers.layers().first(), text);
        settings.setDrawingTool(DrawingTool::objectSelection);
        object_dialogs::attach(*area);
    }
};

using StyleChange = std::function<void(StepStyle&)>;

} // namespace

Q_DECLARE_METATYPE(StyleChange)

class ObjectDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void rotateAndScaleAskInADialog_data();
    void rotateAndScaleAskInADialog();
    void anOpenMenuOrDialogClosesWithItsObject_data();
    void anOpenMenuOrDialogClosesWithItsObject();
    void theCanvasMessagesShowOverTheWindow();
    void aDoubleClickOnATextCorrectsIt_data();
    void aDoubleClickOnATextCorrectsIt();
    void theSwatchesOfASelectionChooseItsColours_data();
    void theSwatchesOfASelectionChooseItsColours();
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

void ObjectDialogsTest::aDoubleClickOnATextCorrectsIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("corrected");
    QTest::newRow("Ok") << "Ok" << true;
    QTest::newRow("Cancel") << "Cancel" << false;
}

// The dialog opens with the text's own values and leaves those of the next text alone; the
// canvas has the keys again afterwards.
void ObjectDialogsTest::aDoubleClickOnATextCorrectsIt() {
    QFETCH(QString, button);
    QFETCH(bool, corrected);
    AnsweredText c;
    const QString settings = describe(c.settings);
    const StepStyle before = step_style::of(*c.text);

    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at(AnsweredText::kOnText));
    QTest::mouseDClick(c.area.get(), Qt::LeftButton, {}, c.at(AnsweredText::kOnText));
    TextEntryDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = shownDialog<TextEntryDialog>()));
    auto* text = dialog->findChild<QPlainTextEdit*>("textField");
    auto* size = dialog->findChild<QLineEdit*>("fontSizeField");
    QCOMPARE(text->toPlainText(), QStringLiteral("Hi"));
    QCOMPARE(size->text().toDouble(), 20.0);
    QCOMPARE(dialog->findChild<QComboBox*>("fontBox")->currentText(),
             QStringLiteral("Liberation Serif"));
    text->selectAll();
    QTest::keyClicks(text, "Bye");
    size->selectAll();
    QTest::keyClicks(size, "30");
    QVERIFY(click(dialog, button));
    QTRY_VERIFY(!shownDialog<TextEntryDialog>());

    QCOMPARE(describe(c.settings), settings);
    QTRY_VERIFY(c.area->hasFocus());
    if (!corrected) {
        QVERIFY(step_style::of(*c.text) == before);
        QCOMPARE(c.steps(), StepList{c.text});
        return;
    }
    StepStyle expected = before;
    expected.text->text = QStringLiteral("Bye");
    expected.text->fontSize = 30;
    QVERIFY(step_style::of(*c.text) == expected);
    QCOMPARE(c.steps().size(), 2);
    QVERIFY(std::dynamic_pointer_cast<StyleStep>(c.steps().last()));
    QCOMPARE(c.shown(), c.freshRender(AnsweredText::kOnText));
    c.layers.undoDrawStep();
    QVERIFY(step_style::of(*c.text) == before);
    QCOMPARE(c.shown(), c.freshRender(AnsweredText::kOnText));
}

void ObjectDialogsTest::theSwatchesOfASelectionChooseItsColours_data() {
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<StyleChange>("expect");

    QTest::newRow("colour") << "colorSwatch" << 0xFF00A000u << "Select"
                            << StyleChange([](StepStyle& s) { s.color = 0x80123456; });
    QTest::newRow("colour cancelled") << "colorSwatch" << 0xFF00A000u << "Cancel" << StyleChange();
    QTest::newRow("contour") << "contourSwatch" << 0xFFFF0000u << "Select"
                             << StyleChange([](StepStyle& s) { s.contourColor = 0x80123456; });
}

// The dialog starts at the object's colour and changes the object, not the next one's colour.
void ObjectDialogsTest::theSwatchesOfASelectionChooseItsColours() {
    QFETCH(QString, swatch);
    QFETCH(quint32, start);
    QFETCH(QString, button);
    QFETCH(StyleChange, expect);
    AppWindow w;
    const LayerPtr layer = w.models().layerManager.layers().first();
    auto shape = std::make_shared<RoundShape>(QPointF(100, 100), 0xFF00A000, PaintingStyle::fill,
                                              2.0, 40.0, 30.0);
    shape->setContour(std::make_shared<RoundShape>(QPointF(100, 100), 0xFFFF0000,
                                                   PaintingStyle::stroke, 3.0, 40.0, 30.0));
    shape->updatePath();
    w.models().layerManager.appendStep(layer, shape);
    DrawingArea* area = w.page()->drawingArea();
    QTest::keyClick(area, Qt::Key_V);
    QTest::mouseClick(area, Qt::LeftButton, {},
                      area->navigation().transform().toScreen(QPointF(100, 100)).toPoint());
    const StepStyle before = step_style::of(*shape);
    const qsizetype steps = layer->steps().value().size();
    const QString settings = describe(w.models().drawingSettings);
    auto* bar = w.page()->findChild<ToolSettingsBar*>();
    auto* clicked = bar->findChild<ColorSwatch*>(swatch);
    QVERIFY(clicked && clicked->isVisible());
    // The person was working in the bar before.
    bar->findChild<QWidget*>("strokeWidthBox")->setFocus();

    QTest::mouseClick(clicked, Qt::LeftButton);
    ColorPickerDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = shownDialog<ColorPickerDialog>()));
    auto* picker = dialog->findChild<ColorPickerControl*>("colorPicker");
    QCOMPARE(picker->color(), start);
    picker->dialog()->setCurrentColor(QColor::fromRgba(0x80123456));
    QVERIFY(click(dialog, button));
    QTRY_VERIFY(!shownDialog<ColorPickerDialog>());

    StepStyle expected = before;
    if (expect)
        expect(expected);
    QVERIFY(step_style::of(*shape) == expected);
    QCOMPARE(layer->steps().value().size(), steps + (expect ? 1 : 0));
    QCOMPARE(describe(w.models().drawingSettings), settings);
    QCOMPARE(clicked->color(), swatch == "colorSwatch" ? expected.color : *expected.contourColor);
    QTRY_COMPARE(w.app.focusWidget(), area);
}

QTEST_MAIN(ObjectDialogsTest)
#include "test_object_dialogs.moc"
