/*
 * Lists the layers and their steps and applies each action to the LayerManager at once, not on OK.
 * The manager's changed signal leads to rebuild, which replaces the whole list, so rows need no
 * updating of their own. What must outlast a rebuild, such as which layers are expanded, is kept
 * in the dialog. The restore point and the saved mark are taken at construction, before any edit;
 * cancel puts both back, while confirm keeps the edits and marks the drawing unsaved.
 */
#include "layer_manager_dialog.h"

#include "dialog/dialog_form.h"
#include "dialog/layer_row.h"
#include "dialog/step_row.h"
#include "layers/layer_manager.h"
#include "settings/drawing_settings.h"
#include "theme/lmt_theme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int messageMilliseconds = 4000;

QPushButton* historyButton(const QString& name, const QString& icon, const QString& toolTip) {
    auto* button = new QPushButton(QIcon(QStringLiteral(":/assets/svg/") + icon), QString());
    button->setObjectName(name);
    button->setIconSize({16, 16});
    button->setToolTip(toolTip);
    // Push buttons in a QDialog are auto-default and can take over the default role, which decides
    // what Return presses. Turning that off leaves the role to OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

LayerManagerDialog::LayerManagerDialog(LayerManager& layers, DrawingSettings& settings,
                                       QSizeF canvasSize, QWidget* parent)
    : QWidget(parent), layers_(layers), settings_(settings), canvasSize_(canvasSize),
      restorePoint_(layers), wasSaved_(settings.isSaved()) {
    DialogForm form(*this, QStringLiteral("Layer Manager"),
                    DialogForm::ButtonPlacement::atBothEnds);
    undo_ = historyButton(QStringLiteral("undoButton"), QStringLiteral("backwards.svg"),
                          QStringLiteral("Undo"));
    redo_ = historyButton(QStringLiteral("redoButton"), QStringLiteral("forward.svg"),
                          QStringLiteral("Redo"));
    // No refresh is needed here or in the other actions on the manager: its changed signal brings
    // the rebuild.
    connect(undo_, &QPushButton::clicked, this, [this] { layers_.undo(); });
    connect(redo_, &QPushButton::clicked, this, [this] { layers_.redo(); });
    auto* header = new QWidget;
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addStretch();
    headerLayout->addWidget(undo_);
    headerLayout->addStretch();
    headerLayout->addWidget(redo_);
    headerLayout->addStretch();
    form.addWidget(header);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("historyMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setStyleSheet(QStringLiteral("font-size: %1px;").arg(lmt_theme::dialogBodySize));
    message_->hide();
    messageTimer_.setSingleShot(true);
    connect(&messageTimer_, &QTimer::timeout, message_, &QLabel::hide);
    form.addWidget(message_);

    // The holder keeps its place in the form for the dialog's whole life; rebuild exchanges just
    // the list inside it.
    auto* holder = new QWidget;
    listHolder_ = new QVBoxLayout(holder);
    listHolder_->setContentsMargins(0, 0, 0, 0);
    form.addWidget(holder);

    // Cancel is a plain button, not a close button, because cancel has to restore the layers
    // before it closes the window.
    auto* cancelButton = form.addButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    auto* addButton = form.addButton(QStringLiteral("addLayerButton"), QStringLiteral("Add Layer"));
    connect(addButton, &QPushButton::clicked, this, [this] { addLayer(); });
    form.addConfirmButton(QStringLiteral("okButton"), QStringLiteral("OK"), [this] { confirm(); });

    connect(&layers_, &LayerManager::changed, this, [this] { rebuild(); });
    connect(&layers_, &LayerManager::commandsDropped, this, &LayerManagerDialog::showDropped);
    // No change has been signalled yet, so the first list is built by hand.
    rebuild();
}

void LayerManagerDialog::showDropped(int count) {
    message_->setText(count == 1 ? QStringLiteral("A change that no longer fits the layers was "
                                                  "dropped from the history.")
                                 : QStringLiteral("%1 changes that no longer fit the layers were "
                                                  "dropped from the history.")
                                       .arg(count));
    message_->show();
    // Starting a running timer begins its time anew, so a second message also stays for the full
    // four seconds.
    messageTimer_.start(messageMilliseconds);
}

// The rows are made anew from the manager after every change. The old ones go only once the
// event that changed the manager is over, since it may be one of their own clicks.
void LayerManagerDialog::rebuild() {
    undo_->setEnabled(layers_.canUndo());
    redo_->setEnabled(layers_.canRedo());
    // Expansion is remembered by layer address. Dropping the addresses of layers that are gone
    // keeps the set from growing stale; a deleted layer that comes back by undo starts collapsed.
    QSet<const Layer*> present;
    for (const LayerPtr& layer : layers_.layers())
        present.insert(layer.get());
    expanded_.intersect(present);

    QWidget* fresh = buildList();
    // Null until the first list is in place.
    if (list_ != nullptr) {
        // deleteLater leaves the old list in existence until control is back in the event loop, so
        // it is hidden now to keep two lists from showing together.
        list_->hide();
        list_->deleteLater();
    }
    list_ = fresh;
    listHolder_->addWidget(list_);
    list_->show();
}

QWidget* LayerManagerDialog::buildList() {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("layerList"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QList<LayerPtr> layers = layers_.layers();
    for (int index = 0; index < layers.size(); ++index)
        layout->addWidget(buildLayerRow(index, layers[index]));
    return list;
}

QWidget* LayerManagerDialog::buildLayerRow(int index, const LayerPtr& layer) {
    const int count = static_cast<int>(layers_.layers().size());
    auto* row = new LayerRow(index, count, layer->isVisible(), layer->isLocked(),
                             expanded_.contains(layer.get()));
    row->setObjectName(QStringLiteral("layerRow%1").arg(index));
    const auto stepCount = static_cast<int>(layer->steps().value().size());
    for (int stepIndex = 0; stepIndex < stepCount; ++stepIndex)
        row->addStepRow(buildStepRow(index, layer, stepIndex));

    // The slots capture the layer rather than its index, so a click still reaches the right layer
    // after the order has changed.
    connect(row, &LayerRow::expandToggled, this, [this, layer](bool expanded) {
        if (expanded)
            expanded_.insert(layer.get());
        else
            expanded_.remove(layer.get());
        // Expanding changes nothing in the manager, so no signal would bring the rebuild.
        rebuild();
    });
    connect(row, &LayerRow::moveUpClicked, this, [this, layer] { moveLayer(layer, -1); });
    connect(row, &LayerRow::moveDownClicked, this, [this, layer] { moveLayer(layer, 1); });
    connect(row, &LayerRow::visibilityClicked, this,
            [this, layer] { layers_.toggleVisibility(layer); });
    connect(row, &LayerRow::lockClicked, this, [this, layer] { layers_.toggleLock(layer); });
    connect(row, &LayerRow::deleteClicked, this, [this, layer] { layers_.deleteLayer(layer); });
    return row;
}

QWidget* LayerManagerDialog::buildStepRow(int layerIndex, const LayerPtr& layer, int stepIndex) {
    const StepPtr step = layer->steps().value().at(stepIndex);
    // The step can go to any layer but its own: for layer 1 of three, the targets are 0 and 2.
    QList<int> targets;
    for (int other = 0; other < layers_.layers().size(); ++other) {
        if (other != layerIndex)
            targets.append(other);
    }
    // The row is given a number counting from 1, while its object name and the lookup above count
    // from 0.
    auto* row =
        new StepRow(stepIndex + 1, step->objectType(), step == layers_.selectedStep(), targets);
    row->setObjectName(QStringLiteral("stepRow%1").arg(stepIndex));
    connect(row, &StepRow::tapped, this, [this, step] { layers_.selectStep(step); });
    // The layers as the row names them, whatever happens to the list before the choice.
    connect(row, &StepRow::moveChosen, this,
            [this, step, layer, layers = layers_.layers()](int target) {
                // The target is an index into the captured list, not the current one; with three
                // layers, -1 or 3 is ignored.
                if (target < 0 || target >= layers.size())
                    return;
                layers_.moveStepToLayer(step, layer, layers[target]);
                settings_.markUnsaved();
            });
    return row;
}

// The neighbour is found at the press: the row's layer may have moved since the row was made.
void LayerManagerDialog::moveLayer(const LayerPtr& layer, int by) {
    // indexOf gives -1 when the layer is no longer in the manager.
    const auto index = static_cast<int>(layers_.layers().indexOf(layer));
    const auto count = static_cast<int>(layers_.layers().size());
    // The index needs its own check: a missing layer moved down gives -1 + 1 = 0, which would pass
    // the range test. The top layer moved up gives 0 - 1 = -1 and stays where it is.
    if (index >= 0 && index + by >= 0 && index + by < count)
        layers_.moveLayer(index, index + by);
}

void LayerManagerDialog::addLayer() {
    const QList<LayerPtr>& layers = layers_.layers();
    // A new layer takes the size of the first one, so that it matches the existing layers; the
    // canvas size serves when there are none.
    const QSizeF size =
        layers.isEmpty() ? canvasSize_ : QSizeF(layers.first()->width(), layers.first()->height());
    layers_.addLayer(std::make_shared<Layer>(StepList{}, size.width(), size.height()));
    settings_.markUnsaved();
}

void LayerManagerDialog::confirm() {
    // The edits are already in the manager, so confirming just marks them; the confirm button then
    // closes the dialog.
    settings_.markUnsaved();
}

void LayerManagerDialog::cancel() {
    // Restoring may signal changes; cutting the connections first keeps the closing dialog from
    // rebuilding its list or showing a message about dropped changes.
    disconnect(&layers_, nullptr, this, nullptr);
    restorePoint_.restore(layers_);
    // Adding a layer or moving a step has marked the drawing unsaved in the meantime, so the mark
    // goes back to what it was when the dialog was made.
    if (wasSaved_)
        settings_.markSaved();
    else
        settings_.markUnsaved();
    window()->close();
}
