/*
 * Tests the dialog that reorders, hides, locks, adds and deletes layers and moves steps between
 * them, with undo and redo. A fixture holds the application's models and opens the dialog on them;
 * its helpers look up the rows on show, click their buttons and report a click that was not
 * possible. Tests then compare the manager's list of layer pointers, so they check that the same
 * layers come back and not equal copies. Setup made before opening ends with marking the work
 * saved where a test later asks about the saved state. The history lives in the manager, which is
 * why it can be followed beyond the closing of a dialog.
 */
#include "dialog/layer_manager_dialog.h"
#include "dialog/step_row.h"
#include "drawing/delete_step.h"
#include "drawing/move_step.h"
#include "page/app_models.h"
#include "support/dialogs.h"
#include "support/steps.h"
#include "support/white_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace testing;

namespace {

// Differs from the 800 x 600 default of emptyLayer, so a test can tell which of the two sizes a
// new layer took.
constexpr QSizeF canvasSize{640, 480};

LayerPtr emptyLayer(double width = 800, double height = 600) {
    return std::make_shared<Layer>(StepList{}, width, height);
}

// The application's models with count empty layers, nothing unsaved, and the layer dialog
// open on them.
struct Fixture {
    AppModels models;
    // Refers into models, so models has to be declared first.
    LayerManager& manager = models.layerManager;
    // Declared last and therefore destroyed first, while the models the dialog works on still
    // exist.
    std::unique_ptr<FramedDialog> dialog;

    explicit Fixture(int count = 3) {
        for (int i = 0; i < count; ++i)
            manager.addLayer(emptyLayer());
        // Marks the setup itself as saved, so that isSaved later tells whether the test changed
        // something.
        models.drawingSettings.markSaved();
    }

    void open() {
        // May be called again after a dialog has closed. The new dialog is built before the
        // assignment deletes the old one, so both exist for a moment.
        dialog = std::make_unique<FramedDialog>(
            new LayerManagerDialog(manager, models.drawingSettings, canvasSize), QSize(500, 670));
    }

    LayerPtr layer(int index) const { return manager.layers().at(index); }
    bool isSaved() const { return models.drawingSettings.isSaved(); }

    // The rows on show: the ones of earlier states may wait for their deletion.
    QWidget* row(int index) const {
        // Several lists can carry the same name at once. Looking for the row directly under the
        // dialog could return one from an outdated list, so the visible list is picked first. An
        // index past the last row gives null.
        for (auto* list : dialog->dialog().findChildren<QWidget*>("layerList")) {
            if (list->isVisible())
                return list->findChild<QWidget*>(QStringLiteral("layerRow%1").arg(index));
        }
        return nullptr;
    }

    QAbstractButton* button(int rowIndex, const QString& name) const {
        // Looked up anew on each call, since a change in the dialog can replace the rows; a
        // pointer kept from before a click may belong to an old one.
        QWidget* r = row(rowIndex);
        return r ? r->findChild<QAbstractButton*>(name) : nullptr;
    }

    bool click(int rowIndex, const QString& name) const {
        QAbstractButton* b = button(rowIndex, name);
        // A missing, hidden or disabled button gives false, so a test's QVERIFY fails here instead
        // of a lost click showing up as a puzzling result later.
        if (b == nullptr || !b->isVisible() || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }

    bool clickHistory(const QString& name) const {
        auto* b = dialog->find<QPushButton>(name);
        if (!b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }

    StepRow* stepRow(int rowIndex, int stepIndex) const {
        QWidget* r = row(rowIndex);
        auto* step =
            r ? r->findChild<StepRow*>(QStringLiteral("stepRow%1").arg(stepIndex)) : nullptr;
        // The step row of a closed layer counts as absent, so tests use null to mean that the list
        // of steps is not open.
        return step != nullptr && step->isVisible() ? step : nullptr;
    }

    QStringList titles() const {
        QStringList texts;
        // Runs until the first index without a row, so the length of the result is the number of
        // rows on show.
        for (int i = 0; row(i) != nullptr; ++i)
            texts.append(row(i)->findChild<QToolButton*>("layerTitle")->text());
        return texts;
    }
};

QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Chooses an item of a step's drop-down as a user does: opens the list, clicks the item.
bool chooseItem(QComboBox* box, const QString& item) {
    // An item that is not offered gives false before the list is opened.
    const int index = box->findText(item);
    if (index < 0)
        return false;
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    // The item's place is read and clicked only once the popup window is really on screen.
    if (!QTest::qWaitForWindowExposed(list->window()))
        return false;
    // visualRect is in viewport coordinates, so the events below go to the viewport and not to the
    // list itself.
    const QRect rect = list->visualRect(box->model()->index(index, 0));
    // Moving the mouse over an item makes it the current one in a combo box's list, and the click
    // then takes the current item. Hence the move comes first.
    QMouseEvent move(QEvent::MouseMove, rect.center(), list->viewport()->mapToGlobal(rect.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // Choosing an item closes the list, so a list still open means that the click chose nothing.
    return !list->isVisible();
}

} // namespace

class TestLayerManagerDialog : public QObject {
    Q_OBJECT

private slots:
    void moveButtonsAtTheEnds_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        // A lone layer is both first and last, so neither direction is open to it.
        QTest::newRow("single layer") << 1 << 0 << false << false;
        QTest::newRow("first of three") << 3 << 0 << false << true;
        QTest::newRow("middle of three") << 3 << 1 << true << true;
        QTest::newRow("last of three") << 3 << 2 << true << false;
    }

    void moveButtonsAtTheEnds() {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, down);
        Fixture f(count);
        f.open();
        QCOMPARE(f.button(row, "moveUpButton")->isEnabled(), up);
        QCOMPARE(f.button(row, "moveDownButton")->isEnabled(), down);
        // Layers the fixture added through the manager leave nothing to undo.
        QVERIFY(!f.dialog->find<QPushButton>("undoButton")->isEnabled());
        QVERIFY(!f.dialog->find<QPushButton>("redoButton")->isEnabled());
    }

    void buttonsShowTheirIcons() {
        Fixture f(1);
        f.open();
        // The names and the tool tips below are matched by index, so both lists must keep the same
        // order.
        const QStringList names{"moveUpButton", "moveDownButton", "visibilityButton", "lockButton",
                                "deleteButton"};
        const QStringList tips{"Move Layer Up", "Move Layer Down", "Toggle Visibility",
                               "Toggle Lock", "Delete Layer"};
        for (int i = 0; i < names.size(); ++i) {
            QAbstractButton* b = f.button(0, names[i]);
            QCOMPARE(b->toolTip(), tips[i]);
            // The icon is drawn and its pixels are examined, because a button can hold an icon
            // that paints nothing.
            const QImage image = b->icon().pixmap(24, 24).toImage();
            QVERIFY2(hasInk(image, image.rect()), qPrintable(names[i]));
        }
        for (const QString& name : {QStringLiteral("undoButton"), QStringLiteral("redoButton")}) {
            const QImage image = f.dialog->find<QPushButton>(name)->icon().pixmap(16).toImage();
            QVERIFY2(hasInk(image, image.rect()), qPrintable(name));
        }
    }

    // Every icon the rows may show draws on the button.
    void iconsDraw_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"move_up.svg", "move_down.svg", "visible.svg", "hidden.svg",
                                 "unlocked.svg", "locked.svg", "delete.svg", "swap.svg"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void iconsDraw() {
        QFETCH(QString, name);
        const QIcon icon(QStringLiteral(":/assets/svg/") + name);
        for (int edge : {16, 24}) {
            const QImage image = icon.pixmap(edge, edge).toImage();
            // QIcon may hand out a smaller pixmap than was asked for, so the size is checked as
            // well as the drawing.
            QCOMPARE(image.size(), QSize(edge, edge));
            QVERIFY(hasInk(image, image.rect()));
        }
    }

    void moveDownThenUndoAndRedo() {
        Fixture f;
        const QList<LayerPtr> before = f.manager.layers();
        // With layers A, B, C the first one moves down to give B, A, C.
        const QList<LayerPtr> moved{before[1], before[0], before[2]};
        f.open();
        QVERIFY(f.click(0, "moveDownButton"));
        QCOMPARE(f.manager.layers(), moved);
        // Titles number the places and do not travel with the layers, so they read the same after
        // the move.
        QCOMPARE(f.titles(), (QStringList{"Layer 1", "Layer 2", "Layer 3"}));
        // Row 0 now shows B, which has become the first layer and cannot go higher.
        QVERIFY(!f.button(0, "moveUpButton")->isEnabled());
        QVERIFY(f.clickHistory("undoButton"));
        QCOMPARE(f.manager.layers(), before);
        QVERIFY(!f.dialog->find<QPushButton>("undoButton")->isEnabled());
        QVERIFY(f.clickHistory("redoButton"));
        QCOMPARE(f.manager.layers(), moved);
        QVERIFY(!f.dialog->find<QPushButton>("redoButton")->isEnabled());
    }

    void visibilityAndLockShowAtOnce() {
        Fixture f;
        // Locked before the opening, so the first check covers the state the dialog starts with
        // and not a reaction to a click.
        f.manager.toggleLock(f.layer(1));
        f.open();
        QCOMPARE(f.button(1, "lockButton")->property("iconName"), QVariant("locked.svg"));

        QVERIFY(f.click(1, "lockButton"));
        for (int i = 0; i < 3; ++i) {
            // Unlocking layer 1 leaves it as the one unlocked layer: 0 and 2 must be locked
            // afterwards, and their buttons must show it although they were not clicked.
            QCOMPARE(f.layer(i)->isLocked(), i != 1);
            QCOMPARE(f.button(i, "lockButton")->property("iconName"),
                     QVariant(i != 1 ? "locked.svg" : "unlocked.svg"));
        }

        QVERIFY(f.click(2, "visibilityButton"));
        QVERIFY(!f.layer(2)->isVisible());
        QCOMPARE(f.button(2, "visibilityButton")->property("iconName"), QVariant("hidden.svg"));
        // Hiding affects just the layer clicked; its neighbour keeps its icon.
        QCOMPARE(f.button(1, "visibilityButton")->property("iconName"), QVariant("visible.svg"));
    }

    void stepsMoveToAnotherLayer() {
        Fixture f;
        const StepPtr polygon = makePolygon();
        const StepPtr move = makeEdit<MoveStep>(polygon, QPointF(50, 50), QPointF(60, 60));
        f.layer(0)->steps().setValue({polygon, move});
        // Setting the steps is setup; marking it saved lets the later check show that the move of
        // a step made the work unsaved.
        f.models.drawingSettings.markSaved();
        f.open();
        // Layers open with their steps folded away; a click on the title unfolds them.
        QVERIFY(f.stepRow(0, 0) == nullptr);
        QVERIFY(f.click(0, "layerTitle"));
        QCOMPARE(f.stepRow(0, 0)->findChild<QLabel*>("stepTitle")->text(), "Step 1");
        QCOMPARE(f.stepRow(0, 0)->findChild<QLabel*>("stepKind")->text(), "polygon");
        QCOMPARE(f.stepRow(0, 1)->findChild<QLabel*>("stepTitle")->text(), "Step 2");
        QCOMPARE(f.stepRow(0, 1)->findChild<QLabel*>("stepKind")->text(), "moveStep");
        f.dialog->screenshot("layer_manager_dialog");

        auto* box = f.stepRow(0, 0)->findChild<QComboBox*>("moveStepBox");
        // The step's own layer is not offered as a target.
        QCOMPARE(items(box), (QStringList{"Move to Layer 2", "Move to Layer 3"}));
        // No item is chosen at first, so the box shows its placeholder and a choice of the first
        // item is still a change.
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->placeholderText(), "Move Step");
        QVERIFY(chooseItem(box, "Move to Layer 2"));
        // Only the polygon goes; the edit that refers to it stays behind on the first layer.
        QCOMPARE(f.layer(0)->steps().value(), StepList{move});
        QCOMPARE(f.layer(1)->steps().value(), StepList{polygon});
        QVERIFY(!f.isSaved());

        // The first layer stays open; the second was never opened.
        QVERIFY(f.stepRow(0, 0) != nullptr);
        QVERIFY(f.stepRow(1, 0) == nullptr);
        QVERIFY(f.clickHistory("undoButton"));
        // Undo puts the polygon back at the end of the list, so the order is now move, polygon and
        // no longer polygon, move.
        QCOMPARE(f.layer(0)->steps().value(), (StepList{move, polygon}));
        QVERIFY(f.layer(1)->steps().value().isEmpty());

        // A layer keeps its open list when it moves.
        QVERIFY(f.click(0, "moveDownButton"));
        // The open state follows the layer from row 0 to row 1, while the layer that took its
        // place is still closed.
        QVERIFY(f.stepRow(1, 1) != nullptr);
        QVERIFY(f.stepRow(0, 0) == nullptr);
    }

    void aTapSelectsAStep() {
        Fixture f(1);
        const StepPtr star = makeStar();
        const StepPtr line = makeLine();
        f.layer(0)->steps().setValue({star, line});
        f.open();
        QVERIFY(f.click(0, "layerTitle"));
        QVERIFY(!f.stepRow(0, 1)->isSelected());
        // The click is aimed near the row's top left corner instead of the default, its middle.
        QTest::mouseClick(f.stepRow(0, 1), Qt::LeftButton, {}, QPoint(30, 5));
        QCOMPARE(f.manager.selectedStep(), line);
        QVERIFY(f.stepRow(0, 1)->isSelected());
        QVERIFY(!f.stepRow(0, 0)->isSelected());
    }

    // A new layer takes the first layer's size, or the canvas's when no layer is left.
    void addLayer_data() {
        QTest::addColumn<QList<QSizeF>>("sizes");
        QTest::addColumn<QSizeF>("added");
        // The second layer is 100 x 100, so taking the size of the last layer or of the canvas
        // would fail here.
        QTest::newRow("first layer's size")
            << QList<QSizeF>{{800, 600}, {100, 100}} << QSizeF(800, 600);
        QTest::newRow("no layer left") << QList<QSizeF>{} << canvasSize;
    }

    void addLayer() {
        QFETCH(QList<QSizeF>, sizes);
        QFETCH(QSizeF, added);
        Fixture f(0);
        // This layer exists only to be deleted in the dialog, so the manager becomes empty while
        // the dialog is open.
        f.manager.addLayer(emptyLayer());
        f.models.drawingSettings.markSaved();
        f.open();
        QVERIFY(f.click(0, "deleteButton"));
        QVERIFY(f.manager.layers().isEmpty());
        // Added through the manager behind the open dialog, which must take notice: both the new
        // layer's size and its row number depend on these layers.
        for (QSizeF size : sizes)
            f.manager.addLayer(emptyLayer(size.width(), size.height()));

        QVERIFY(f.dialog->click("addLayerButton"));
        QCOMPARE(f.manager.layers().size(), sizes.size() + 1);
        const LayerPtr layer = f.manager.layers().last();
        QCOMPARE(QSizeF(layer->width(), layer->height()), added);
        QVERIFY(layer->steps().value().isEmpty());
        QVERIFY(layer->isVisible() && !layer->isLocked());
        // Rows count from 0, so with two layers there before, the new one is row 2.
        QVERIFY(f.row(int(sizes.size())) != nullptr);
        QVERIFY(f.dialog->isOpen());
        QVERIFY(!f.isSaved());
    }

    // Whatever happened in the dialog, Cancel brings the layers back as they were, and the
    // saved state and the history with them.
    void cancelBringsBackTheLayers_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("wasSaved");
        QTest::newRow("hide a layer") << "hide" << true;
        QTest::newRow("delete a layer, unsaved work") << "delete" << false;
        QTest::newRow("delete every layer") << "deleteAll" << true;
        QTest::newRow("add a layer") << "add" << true;
        QTest::newRow("move a step") << "moveStep" << true;
        QTest::newRow("undo a move of a layer") << "undo" << false;
    }

    void cancelBringsBackTheLayers() {
        QFETCH(QString, action);
        QFETCH(bool, wasSaved);
        Fixture f;
        const StepPtr star = makeStar();
        f.layer(0)->steps().setValue({star});
        const QList<LayerPtr> original = f.manager.layers();
        // With layers A, B, C this gives A, C, B and puts one change in the history before the
        // dialog opens. The star's layer stays first in both orders.
        f.manager.moveLayer(2, 1);
        const QList<LayerPtr> before = f.manager.layers();
        // Otherwise the move above leaves the work unsaved, and Cancel must not turn that into
        // saved.
        if (wasSaved)
            f.models.drawingSettings.markSaved();
        f.open();

        if (action == "hide") {
            QVERIFY(f.click(0, "visibilityButton"));
        } else if (action == "delete") {
            QVERIFY(f.click(1, "deleteButton"));
        } else if (action == "deleteAll") {
            // The first row is deleted each time, because the remaining rows move up.
            for (int i = 0; i < 3; ++i)
                QVERIFY(f.click(0, "deleteButton"));
        } else if (action == "add") {
            QVERIFY(f.dialog->click("addLayerButton"));
        } else if (action == "moveStep") {
            QVERIFY(f.click(0, "layerTitle"));
            QVERIFY(chooseItem(f.stepRow(0, 0)->findChild<QComboBox*>("moveStepBox"),
                               "Move to Layer 3"));
        } else {
            // Takes back the move from before the opening, so Cancel has to restore the order A,
            // C, B and also the entry in the history.
            QVERIFY(f.clickHistory("undoButton"));
        }
        QVERIFY(f.dialog->click("cancelButton"));
        QVERIFY(!f.dialog->isOpen());
        QCOMPARE(f.manager.layers(), before);
        QCOMPARE(before[0]->steps().value(), StepList{star});
        // The layers themselves are the same objects as before, so a hidden one must have been
        // made visible again.
        for (const LayerPtr& layer : before) {
            QVERIFY(layer->isVisible());
            QVERIFY(!layer->isLocked());
        }
        QCOMPARE(f.isSaved(), wasSaved);

        // The history is the one from before the opening: it takes back the move made then,
        // and nothing more.
        QCOMPARE(f.manager.history().size(), 1u);
        QVERIFY(!f.manager.canRedo());
        // Proves that the remaining entry is the right one: it leads from A, C, B back to A, B, C.
        f.manager.undo();
        QCOMPARE(f.manager.layers(), original);
        QVERIFY(!f.manager.canUndo());
        QCOMPARE(before[0]->steps().value(), StepList{star});
    }

    // Layers A, B, C: "Move Layer Down" on the first, then "Delete Layer" on the first or the
    // third. Undo takes back exactly these changes, newest first, also once OK has closed the
    // dialog; Redo does them again.
    void deletedLayersComeBackInTheirPlaces_data() {
        QTest::addColumn<int>("deleted");
        QTest::newRow("delete layer 1") << 0;
        QTest::newRow("delete layer 3") << 2;
    }

    void deletedLayersComeBackInTheirPlaces() {
        QFETCH(int, deleted);
        Fixture f;
        QList<StepList> steps;
        for (int i = 0; i < 3; ++i) {
            // The three polygons get the x values 20, 50 and 80, so the layers can be told apart
            // by their steps.
            f.layer(i)->steps().setValue({makePolygon({20.0 + 30 * i, 50})});
            steps.append(f.layer(i)->steps().value());
        }
        const QList<LayerPtr> original = f.manager.layers();
        const QList<LayerPtr> moved{original[1], original[0], original[2]};
        QList<LayerPtr> left = moved;
        // The index counts in the moved order B, A, C: deleting row 0 leaves A, C, and deleting
        // row 2 leaves B, A.
        left.removeAt(deleted);
        f.open();
        QVERIFY(f.click(0, "moveDownButton"));
        QVERIFY(f.click(deleted, "deleteButton"));
        QCOMPARE(f.manager.layers(), left);
        QCOMPARE(f.titles(), (QStringList{"Layer 1", "Layer 2"}));
        QVERIFY(f.dialog->click("okButton"));
        QVERIFY(!f.dialog->isOpen());

        // A second dialog on the same manager must find the history the first one left.
        f.open();
        QVERIFY(f.clickHistory("undoButton"));
        // The first undo takes back the deletion alone, the second one the move before it.
        QCOMPARE(f.manager.layers(), moved);
        QCOMPARE(f.titles(), (QStringList{"Layer 1", "Layer 2", "Layer 3"}));
        QVERIFY(f.clickHistory("undoButton"));
        QCOMPARE(f.manager.layers(), original);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(original[i]->steps().value(), steps[i]);
        QVERIFY(!f.dialog->find<QPushButton>("undoButton")->isEnabled());

        QVERIFY(f.clickHistory("redoButton"));
        QVERIFY(f.clickHistory("redoButton"));
        QCOMPARE(f.manager.layers(), left);
        QVERIFY(!f.dialog->find<QPushButton>("redoButton")->isEnabled());
        // Every change still fitted, so no message about dropped ones may appear.
        QVERIFY(!f.dialog->find<QLabel>("historyMessage")->isVisible());
    }

    // Steps undone and redone on the canvas, then the object deleted there: the history's
    // commands of that object no longer fit. Undo passes over them, says so, and undoes the
    // change before them; the buttons then show that nothing is left.
    void changesThatNoLongerFitAreDroppedWithAMessage() {
        Fixture f(1);
        const StepPtr polygon = makePolygon();
        const StepPtr star = makeStar();
        f.layer(0)->steps().setValue({polygon, star});
        // Three draw commands enter the history: star removed, polygon removed, polygon put back.
        // The layer then holds the polygon alone.
        f.manager.undoDrawStep();
        f.manager.undoDrawStep();
        f.manager.redoDrawStep();
        const auto deletion = std::make_shared<DeleteStep>(polygon->center(), polygon->color(),
                                                           polygon->paintingStyle(), 1.0, polygon);
        // The deletion takes the polygon's place in the list. The two polygon commands cannot find
        // their object any more, while the star's command still can.
        QVERIFY(f.manager.deleteStep(deletion));
        f.open();
        auto* message = f.dialog->find<QLabel>("historyMessage");
        QVERIFY(!message->isVisible());

        QVERIFY(f.clickHistory("undoButton"));
        // The two polygon commands are dropped, then the star's removal is undone. The deletion
        // stays in its place, which shows that it was not the change undone here.
        QCOMPARE(f.layer(0)->steps().value(), (StepList{deletion, star}));
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), "2 changes that no longer fit the layers were dropped from "
                                  "the history.");
        QVERIFY(!f.dialog->find<QPushButton>("undoButton")->isEnabled());
        // The star's removal was undone properly and can be redone; the dropped commands are not
        // offered again.
        QVERIFY(f.dialog->find<QPushButton>("redoButton")->isEnabled());
    }

    // An object deleted on a lower layer; the dialog moves a layer and is cancelled. Undoing the
    // deletion afterwards still puts the object back on its own layer, at its place.
    void aDeletionUndoneAfterCancelFindsItsPlace() {
        Fixture f(2);
        const StepPtr polygon = makePolygon();
        const StepPtr star = makeStar();
        // Both objects are on layer 0 while layer 1 is empty, so an object put back on the wrong
        // layer is noticed.
        f.layer(0)->steps().setValue({polygon, star});
        const auto deletion = std::make_shared<DeleteStep>(polygon->center(), polygon->color(),
                                                           polygon->paintingStyle(), 1.0, polygon);
        QVERIFY(f.manager.deleteStep(deletion));
        // Keeps the layers in their first order, so the checks below do not depend on the order
        // the manager has after the dialog.
        const QList<LayerPtr> layers = f.manager.layers();
        f.open();
        // Puts the layers in another order while the deletion waits in the history; Cancel then
        // restores the first order.
        QVERIFY(f.click(1, "moveUpButton"));
        QVERIFY(f.dialog->click("cancelButton"));

        // The polygon must return ahead of the star, not at the end of the list.
        f.manager.undoDrawStep();
        QCOMPARE(layers[0]->steps().value(), (StepList{polygon, star}));
        QVERIFY(layers[1]->steps().value().isEmpty());
    }

    void okAndDismissal_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("savedAfter");
        // OK counts as a change even when nothing was done in the dialog.
        QTest::newRow("OK marks the work unsaved") << true << false;
        // Nothing was changed before the key, so the work is saved as it was at the opening.
        QTest::newRow("Escape leaves the saved state") << false << true;
    }

    void okAndDismissal() {
        QFETCH(bool, confirm);
        QFETCH(bool, savedAfter);
        Fixture f;
        f.open();
        if (confirm)
            QVERIFY(f.dialog->click("okButton"));
        else
            QTest::keyClick(&f.dialog->frame(), Qt::Key_Escape);
        QVERIFY(!f.dialog->isOpen());
        QCOMPARE(f.isSaved(), savedAfter);
        QCOMPARE(f.manager.layers().size(), 3);
    }
};

QTEST_MAIN(TestLayerManagerDialog)
#include "test_layer_manager_dialog.moc"
