#include "drawing_tool_box.h"

#include "settings/drawing_settings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ButtonText {
    const char* words;
    QKeySequence keys;
};

const QHash<QString, ButtonText>& buttonTexts() {
    static const QHash<QString, ButtonText> texts{
        {"new.svg", {"New document", QKeySequence::New}},
        {"open.svg", {"Open document", QKeySequence::Open}},
        {"save.svg", {"Save document", QKeySequence::Save}},
        {"export.svg",
         {"Export as PNG, JPG or SVG", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}},
        {"graphic.svg", {"Place a picture", {}}},
        {"layer_manager.svg", {"Layers", {}}},
        {"object_selection.svg", {"Select objects", {}}},
        {"ruler.svg", {"Guidelines", {}}},
        {"pen.svg", {"Pen", {}}},
        {"eraser.svg", {"Eraser", {}}},
        {"circle.svg", {"Ellipse or circle", {}}},
        {"polygon.svg", {"Polygon", {}}},
        {"star.svg", {"Star", {}}},
        {"line.svg", {"Line", {}}},
        {"text.svg", {"Text", {}}},
        {"color_tool.svg", {"Colour", {}}},
        {"color_picker.svg", {"Pick a colour from the drawing", {}}},
        {"backward.svg", {"Undo", QKeySequence::Undo}},
        {"forward.svg", {"Redo", QKeySequence::Redo}},
    };
    return texts;
}

// Undo and redo change the drawing, not what the next press draws: the tool stays in hand, as
// it does for their keys.
bool keepsTool(const QString& iconName) {
    return iconName == QLatin1String("backward.svg") || iconName == QLatin1String("forward.svg");
}

} // namespace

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
        if (!firstRow_)
            firstRow_ = row;
    }
}

void DrawingToolBox::addToFirstRow(QWidget* widget) {
    // The row ends with its stretch.
    firstRow_->insertWidget(firstRow_->count() - 1, widget, 0, Qt::AlignVCenter);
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
    button->setToolTip(toolTip(name));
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
    if (keepsTool(iconName)) {
        runCommand(iconName);
        return;
    }
    selectedIcon_ = iconName;
    showSelection();
    runCommand(iconName);
    settings_.setDrawingTool(getDrawingToolForAssetName(iconName));
    settings_.notify();
}

void DrawingToolBox::runCommand(const QString& iconName) {
    if (const auto command = buttonFunctions_.constFind(iconName);
        command != buttonFunctions_.constEnd())
        (*command)();
}

QKeySequence DrawingToolBox::shortcut(const QString& iconName) {
    return buttonTexts().value(iconName).keys;
}

QString DrawingToolBox::toolTip(const QString& iconName) {
    const auto text = buttonTexts().constFind(iconName);
    if (text == buttonTexts().constEnd())
        return QString(iconName).chopped(4).replace(QLatin1Char('_'), QLatin1Char(' '));
    const QString words = QString::fromUtf8(text->words);
    if (text->keys.isEmpty())
        return words;
    return words + QStringLiteral(" (") + text->keys.toString(QKeySequence::NativeText) + ')';
}

void DrawingToolBox::showSelection() {
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it)
        it.value()->setStyleSheet(it.key() == selectedIcon_
                                      ? QStringLiteral("QToolButton { border: 1px solid "
                                                       "rgba(0, 0, 0, 222); }")
                                      : QString());
}
