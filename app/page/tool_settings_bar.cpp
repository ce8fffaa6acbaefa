#include "tool_settings_bar.h"

#include "canvas/drawing_area.h"
#include "page/selection_values.h"
#include "page/settings_values.h"
#include "page/tool_settings_row.h"
#include "settings/drawing_settings.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

// The theme's fields are roomy for dialogs; the bar keeps to about one line of text.
const char* const kCompactStyle = R"(
QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox { padding: 1px 4px; }
QLabel#toolHint { color: grey; }
)";

} // namespace

ToolSettingsBar::ToolSettingsBar(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), tool_(settings.selectedTool()),
      layout_(new QHBoxLayout(this)), hint_(new QLabel(this)),
      settingsButton_(new QToolButton(this)) {
    setObjectName(QStringLiteral("toolSettingsBar"));
    setStyleSheet(QString::fromLatin1(kCompactStyle));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout_->setContentsMargins(4, 2, 4, 2);
    layout_->setSpacing(8);

    hint_->setObjectName(QStringLiteral("toolHint"));
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    settingsButton_->setText(tr("Settings…"));
    settingsButton_->setToolTip(tr("Open the tool's settings dialog (double click the tool)"));
    connect(settingsButton_, &QToolButton::clicked, this, &ToolSettingsBar::toolDialogRequested);

    layout_->addWidget(hint_);
    layout_->addWidget(settingsButton_);
    layout_->addStretch();
    connect(&settings_, &DrawingSettings::changed, this, &ToolSettingsBar::follow);
    showTool(tool_);
    keepHeight();
}

void ToolSettingsBar::followSelection(DrawingArea& area) {
    if (area_)
        disconnect(area_, nullptr, this, nullptr);
    area_ = &area;
    connect(&area, &DrawingArea::selectionChanged, this, &ToolSettingsBar::follow);
    follow();
}

// The bar is as high whatever the tool, so that the canvas below never jumps.
void ToolSettingsBar::keepHeight() {
    QDoubleSpinBox probe(this);
    probe.ensurePolished();
    const QMargins margins = layout_->contentsMargins();
    setFixedHeight(std::max(probe.sizeHint().height(), settingsButton_->sizeHint().height()) +
                   margins.top() + margins.bottom());
}

void ToolSettingsBar::follow() {
    const DrawingTool tool = settings_.selectedTool();
    const StepList selected =
        area_ && tool == DrawingTool::objectSelection ? area_->selectedObjects() : StepList{};
    if (const StepPtr shown = firstStylable(selected))
        showSelection(selected.size(), styleControls(*shown));
    else if (showsSelection() || tool != tool_)
        showTool(tool);
    else
        row_->showValues();
}

bool ToolSettingsBar::showsSelection() const {
    return row_ && row_->values().subject() == ControlSubject::selection;
}

void ToolSettingsBar::showTool(DrawingTool tool) {
    tool_ = tool;
    replaceRow(std::make_unique<SettingsValues>(settings_, tool));
    showHint(toolHint(tool));
    settingsButton_->setVisible(hasSettingsDialog(tool));
}

// A row for other kinds of objects has other controls; for the same kind it stays, so that a
// field keeps the focus while the person works in it.
void ToolSettingsBar::showSelection(qsizetype count, const QList<ToolControl>& controls) {
    if (showsSelection() && row_->controls() == controls)
        row_->showValues();
    else
        replaceRow(selectionValues());
    if (count > 1)
        showHint(tr("%n objects", nullptr, static_cast<int>(count)),
                 tr("The bar shows the look of the first; a change applies to each of them"));
    else
        showHint({});
    settingsButton_->hide();
}

std::unique_ptr<ControlValues> ToolSettingsBar::selectionValues() const {
    return std::make_unique<SelectionValues>(
        [area = area_] { return area ? area->selectedObjects() : StepList{}; },
        [area = area_](const object_actions::StyleChange& change) {
            if (area)
                area->restyleSelection(change);
        });
}

// The old row goes later: the change may come from one of its own controls' signals, and
// losing the focus may still store a number typed into it. That number still goes to the
// settings it was typed for; a selection's row drops it, as the selection may be another now.
void ToolSettingsBar::replaceRow(std::unique_ptr<ControlValues> values) {
    ToolSettingsRow* old = row_;
    if (old && showsSelection())
        old->stopApplying();
    row_ = new ToolSettingsRow(std::move(values), this);
    ToolSettingsRow* row = row_;
    connect(row, &ToolSettingsRow::colorDialogRequested, this, [this, row] {
        if (row->values().subject() == ControlSubject::selection)
            emit selectionColorRequested(row->values().color());
        else
            emit colorDialogRequested();
    });
    connect(row, &ToolSettingsRow::contourDialogRequested, this, [this, row] {
        if (row->values().subject() == ControlSubject::selection)
            emit selectionContourRequested(row->values().contourColor());
        else
            emit contourDialogRequested();
    });
    layout_->insertWidget(0, row);
    row->show();
    if (old) {
        old->setParent(nullptr);
        old->deleteLater();
    }
}

void ToolSettingsBar::showHint(const QString& text, const QString& toolTip) {
    hint_->setText(text);
    hint_->setToolTip(toolTip);
    hint_->setVisible(!text.isEmpty());
}

// The controls leave these keys to their parents once they have taken the typed value.
// Escape drops a number typed but not confirmed.
void ToolSettingsBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        row_->showValues();
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit finished();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
