#include "dialog/layer_manager_dialog.h"
#include "dialog/save_doc_dialog.h"
#include "platform/preferences.h"
#include "support/app_window.h"
#include "support/documents_dir.h"
#include "support/steps.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace testing;

// The layer dialog is modal: the window's keys wait until it is closed. Cancel puts back the
// layers and the history as they were at the opening, which a step undo, a step redo or a save
// behind the dialog would contradict.
class LayerDialogKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> settingsDir_;

    static void pressOnTheWindow(AppWindow& w, const QKeySequence& keys) {
        const QKeyCombination key = keys[0];
        QTest::keyClick(w.app.windowHandle(), key.key(), key.keyboardModifiers());
    }

private slots:
    void init() {
        docs_ = std::make_unique<DocumentsDir>();
        settingsDir_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
        preferences::setHasUnderstoodInfoPage(true);
    }

    void windowKeysWaitForTheLayerDialog_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("step undo") << QKeySequence(Qt::CTRL | Qt::Key_Z);
        QTest::newRow("step redo") << QKeySequence(Qt::CTRL | Qt::Key_Y);
        QTest::newRow("save") << QKeySequence(Qt::CTRL | Qt::Key_S);
    }

    void windowKeysWaitForTheLayerDialog() {
        QFETCH(QKeySequence, keys);
        AppWindow w;
        LayerManager& layers = w.models().layerManager;
        const LayerPtr layer = layers.layers().first();
        const StepPtr polygon = makePolygon();
        const StepPtr star = makeStar();
        layer->steps().setValue({polygon, star});
        layers.undoDrawStep();
        w.models().drawingSettings.markSaved();

        w.press("layer_manager.svg");
        QTRY_VERIFY(shownDialog<LayerManagerDialog>());
        // Even when the window behind the dialog is brought forward, as by switching windows.
        w.app.activateWindow();
        QCoreApplication::processEvents();
        pressOnTheWindow(w, keys);
        QCoreApplication::processEvents();
        QCOMPARE(layer->steps().value(), StepList{polygon});
        QCOMPARE(layers.undoneSteps(), StepList{star});
        QVERIFY(!shownDialog<SaveDocDialog>());

        QVERIFY(click(shownDialog<LayerManagerDialog>(), "Cancel"));
        QTRY_VERIFY(!shownDialog<LayerManagerDialog>());
        QVERIFY(!w.app.isWindowModified());

        // Closed, the dialog leaves the keys to the window again: the star comes back once.
        w.app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.app));
        pressOnTheWindow(w, QKeySequence(Qt::CTRL | Qt::Key_Y));
        pressOnTheWindow(w, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(layer->steps().value(), (StepList{polygon, star}));
    }
};

QTEST_MAIN(LayerDialogKeysTest)
#include "test_layer_dialog_keys.moc"
