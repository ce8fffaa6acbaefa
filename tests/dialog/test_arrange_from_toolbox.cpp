/*
 * Drives the layer and guideline dialogs from the toolbox buttons of a whole application window,
 * and checks both the models and the painted pixels. AppWindow gives the window and its models;
 * the helpers find controls by object name and render widgets to an image, where dark pixels count
 * as drawn. Qt Test calls init before each test, so the settings point at a fresh temporary folder
 * before an AppWindow is made. Tests wait for a dialog to close with QTRY_VERIFY and fetch a new
 * pointer when it is opened again.
 */
#include "canvas/drawing_area.h"
#include "dialog/guidelines_dialog.h"
#include "dialog/layer_manager_dialog.h"
#include "dialog/step_row.h"
#include "platform/preferences.h"
#include "support/app_window.h"
#include "support/documents_dir.h"

#include <QComboBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using namespace testing;

namespace {

// What widget shows, painted over white.
QImage renderOnWhite(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // DrawChildren without DrawWindowBackground leaves the widget's own background out, so the
    // image stays white where nothing is painted.
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

bool isDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

bool hasInkAround(QWidget* widget, QPoint at) {
    // Rendered anew at each call, so the answer follows the current state. The 61 x 61 square is
    // cut off at the image border, as pixel() needs a point inside the image.
    const QImage image = renderOnWhite(widget);
    for (int y = at.y() - 30; y <= at.y() + 30; ++y)
        for (int x = at.x() - 30; x <= at.x() + 30; ++x)
            if (image.rect().contains(x, y) && isDark(image, x, y))
                return true;
    return false;
}

// The visible control named name of the layer dialog's row of layer index.
template <typename T = QAbstractButton>
T* inRow(LayerManagerDialog* dialog, int index, const QString& name) {
    // Several lists may carry this name, so hidden ones are passed over; the first visible one
    // decides, even if it has no such row.
    for (auto* list : dialog->findChildren<QWidget*>("layerList")) {
        if (!list->isVisible())
            continue;
        auto* row = list->findChild<QWidget*>(QStringLiteral("layerRow%1").arg(index));
        return row ? row->findChild<T*>(name) : nullptr;
    }
    return nullptr;
}

bool clickInRow(LayerManagerDialog* dialog, int index, const QString& name) {
    QAbstractButton* button = inRow(dialog, index, name);
    // A click sent to a disabled button does nothing, so returning false lets the caller's QVERIFY
    // fail here rather than at a later check.
    if (button == nullptr || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

LayerManagerDialog* openLayerManager(AppWindow& w) {
    w.press("layer_manager.svg");
    return shownDialog<LayerManagerDialog>();
}

void drawPolygon(AppWindow& w, QPoint at) {
    w.press("polygon.svg");
    QTest::mouseClick(w.page()->drawingArea(), Qt::LeftButton, {}, at);
}

} // namespace

class TestArrangeFromToolbox : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> settingsDir_;

private slots:
    void init() {
        docs_ = std::make_unique<DocumentsDir>();
        settingsDir_ = std::make_unique<QTemporaryDir>();
        // setPath affects only QSettings objects made afterwards, so the preference below has to
        // be set after it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
        preferences::setHasUnderstoodInfoPage(true);
    }

    // Layers added, a step moved between them, one hidden: the canvas follows each change, the
    // dialog's Undo takes the move back, and Cancel later brings back a deleted layer without
    // losing the unsaved state.
    void layersArrangedFromTheToolbox() {
        AppWindow w;
        LayerManager& layers = w.models().layerManager;
        LayerManagerDialog* dialog = openLayerManager(w);
        QVERIFY(dialog);
        QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::none);
        QVERIFY(click(dialog, "Add Layer"));
        QVERIFY(click(dialog, "OK"));
        QTRY_VERIFY(!shownDialog<LayerManagerDialog>());
        QCOMPARE(layers.layers().size(), 2);
        const QSizeF canvas = w.page()->canvasSize();
        QCOMPARE(QSizeF(layers.layers()[1]->width(), layers.layers()[1]->height()), canvas);

        const QPoint at(100, 100);
        drawPolygon(w, at);
        QCOMPARE(layers.layers()[1]->steps().value().size(), 1);
        QVERIFY(hasInkAround(w.page()->drawingArea(), at));

        dialog = openLayerManager(w);
        QVERIFY(clickInRow(dialog, 1, "layerTitle"));
        QVERIFY(inRow<StepRow>(dialog, 1, "stepRow0"));
        auto* box = inRow<QComboBox>(dialog, 1, "moveStepBox");
        box->setFocus();
        // Down on a closed combo box takes the next entry at once, so one key press moves the step
        // from layer 1 to layer 0.
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(layers.layers()[1]->steps().value().isEmpty());
        QCOMPARE(layers.layers()[0]->steps().value().size(), 1);

        // The polygon is now in layer 0, so hiding that layer must clear the spot.
        QVERIFY(clickInRow(dialog, 0, "visibilityButton"));
        QVERIFY(!hasInkAround(w.page()->drawingArea(), at));
        // One click takes back the move although hiding came later. The polygon is in layer 1
        // again, which was not hidden, so the ink returns.
        QTest::mouseClick(dialog->findChild<QPushButton*>("undoButton"), Qt::LeftButton);
        QCOMPARE(layers.layers()[1]->steps().value().size(), 1);
        QVERIFY(hasInkAround(w.page()->drawingArea(), at));
        QVERIFY(click(dialog, "OK"));
        QTRY_VERIFY(!shownDialog<LayerManagerDialog>());
        QVERIFY(w.app.isWindowModified());

        // Copied before the dialog opens: deleting shows on the canvas at once, and Cancel must
        // bring back the same layers in the same order.
        const QList<LayerPtr> before = layers.layers();
        dialog = openLayerManager(w);
        QVERIFY(clickInRow(dialog, 1, "deleteButton"));
        QVERIFY(!hasInkAround(w.page()->drawingArea(), at));
        QVERIFY(click(dialog, "Cancel"));
        QTRY_VERIFY(!shownDialog<LayerManagerDialog>());
        QCOMPARE(layers.layers(), before);
        QVERIFY(hasInkAround(w.page()->drawingArea(), at));

        // The prompt shows that the document still counts as unsaved after Cancel.
        w.press("new.svg");
        QTRY_VERIFY(shown<Alert>("saveChangesPrompt"));
        QVERIFY(click(shown<Alert>("saveChangesPrompt"), "Cancel"));
        QTRY_VERIFY(!shown<Alert>("saveChangesPrompt"));
    }

    void guidelinesSetFromTheToolbox() {
        AppWindow w;
        w.press("ruler.svg");
        QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::none);
        GuidelinesDialog* dialog = shownDialog<GuidelinesDialog>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>("horizontalField"), "100,200");
        QTest::keyClicks(dialog->findChild<QLineEdit*>("verticalField"), "50");
        QVERIFY(click(dialog, "Save"));
        QTRY_VERIFY(!shownDialog<GuidelinesDialog>());

        const GuidelinesProvider& guidelines = w.models().guidelinesProvider;
        // The extra parentheses keep the comma between the braces from splitting the macro
        // argument.
        QCOMPARE(guidelines.horizontalGuidelines().value(), (QList<int>{100, 200}));
        QCOMPARE(guidelines.verticalGuidelines().value(), QList<int>{50});
        auto* lines = w.page()->findChild<QWidget*>("guidelines");
        const QImage image = renderOnWhite(lines);
        // The lines lie over the canvas, which shows the page from its origin on.
        const QPoint origin = w.page()->drawingArea()->canvasOrigin();
        // The lines reach the far edges, so they are probed 2 pixels inside them. The light pixels
        // at 52 and 150 show that the lines are thin and the image is not dark all over.
        QVERIFY(isDark(image, origin.x() + 50, image.height() - 2));
        QVERIFY(!isDark(image, origin.x() + 52, image.height() - 2));
        QVERIFY(isDark(image, image.width() - 2, origin.y() + 100));
        QVERIFY(isDark(image, image.width() - 2, origin.y() + 200));
        QVERIFY(!isDark(image, image.width() - 2, origin.y() + 150));
    }
};

QTEST_MAIN(TestArrangeFromToolbox)
#include "test_arrange_from_toolbox.moc"
