#include "tool_settings_bar.h"

#include "page/tool_controls.h"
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
    connect(&settings_, &DrawingSettings::changed, this, &ToolSettingsBar::followSettings);
    showTool(tool_);
    keepHeight();
}

// The bar is as high whatever the tool, so that the canvas below never jumps.
void ToolSettingsBar::keepHeight() {
    QDoubleSpinBox probe(this);
    probe.ensurePolished();
    const QMargins margins = layout_->contentsMargins();
    setFixedHeight(std::max(probe.sizeHint().height(), settingsButton_->sizeHint().height()) +
                   margins.top() + margins.bottom());
}

void ToolSettingsBar::followSettings() {
    if (settings_.selectedTool() != tool_)
        showTool(settings_.selectedTool());
    else
        row_->showValues();
}

// The old row goes later: the change of tool may come from one of its own controls' signals,
// and losing the focus may still store a number typed into it.
void ToolSettingsBar::showTool(DrawingTool tool) {
    tool_ = tool;
    ToolSettingsRow* old = row_;
    row_ = new ToolSettingsRow(settings_, tool, this);
    connect(row_, &ToolSettingsRow::colorDialogRequested, this,
            &ToolSettingsBar::colorDialogRequested);
    connect(row_, &ToolSettingsRow::contourDialogRequested, this,
            &ToolSettingsBar::contourDialogRequested);
    layout_->insertWidget(0, row_);
    row_->show();
    if (old) {
        old->setParent(nullptr);
        old->deleteLater();
    }
    hint_->setText(toolHint(tool));
    hint_->setVisible(!hint_->text().isEmpty());
    settingsButton_->setVisible(hasSettingsDialog(tool));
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
