#include "drawing_tool_box.h"

#include "settings/drawing_settings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

DrawingToolBox::DrawingToolBox(DrawingSettings& settings, const QStringList& firstRow,
                               const QStringList& secondRow, int iconSize, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setObjectName(QStringLiteral("drawingToolBox"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    for (const QStringList& names : {firstRow, secondRow}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        for (const QString& name : names)
            row->addWidget(createIconButton(name, iconSize));
        row->addStretch();
        column->addLayout(row);
    }
}

void DrawingToolBox::setCommand(const QString& iconName, Command command) {
    buttonFunctions_.insert(iconName, std::move(command));
}

void DrawingToolBox::setIconSize(int iconSize) {
    for (QToolButton* button : std::as_const(buttons_)) {
        button->setIconSize(QSize(iconSize - 2, iconSize - 2));
        button->setFixedSize(iconSize, iconSize);
    }
}

QToolButton* DrawingToolBox::button(const QString& iconName) const {
    return buttons_.value(iconName);
}

QToolButton* DrawingToolBox::createIconButton(const QString& name, int iconSize) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(QString(name).chopped(4).replace(QLatin1Char('_'), QLatin1Char(' ')));
    button->setIcon(QIcon(QStringLiteral(":/assets/svg/") + name));
    button->setIconSize(QSize(iconSize - 2, iconSize - 2));
    button->setFixedSize(iconSize, iconSize);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, name] { press(name); });
    buttons_.insert(name, button);
    return button;
}

// The tool is set at the press: a dialog the command opens comes up after the press is done.
void DrawingToolBox::press(const QString& iconName) {
    selectedIcon_ = iconName;
    showSelection();
    if (const auto command = buttonFunctions_.constFind(iconName);
        command != buttonFunctions_.constEnd())
        (*command)();
    settings_.setDrawingTool(getDrawingToolForAssetName(iconName));
    settings_.notify();
}

void DrawingToolBox::showSelection() {
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it)
        it.value()->setStyleSheet(it.key() == selectedIcon_
                                      ? QStringLiteral("QToolButton { border: 1px solid "
                                                       "rgba(0, 0, 0, 222); }")
                                      : QString());
}
