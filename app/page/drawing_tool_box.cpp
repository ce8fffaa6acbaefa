/*
 * Builds two rows of icon buttons and routes their clicks, with the icon's file name as the key
 * that ties together button, tooltip, tool and command. A click goes to press, which either sets
 * the tool in the shared settings or runs the command stored under that name. The settings'
 * changed signal then leads to showSelection, so the outline follows the settings and not the
 * click itself. Commands are looked up when they run, so they can be set after construction.
 */
#include "drawing_tool_box.h"

#include "settings/drawing_settings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ButtonText {
    const char* words;
    QKeySequence keys;
};

// A tool without a key gives an empty sequence, and toolTip then leaves out the brackets.
QKeySequence toolKey(DrawingTool tool) {
    const std::optional<int> key = keyForDrawingTool(tool);
    return key ? QKeySequence(*key) : QKeySequence();
}

// Built once on first use. An icon missing here still works: shortcut returns an empty sequence
// and toolTip falls back to the file name.
const QHash<QString, ButtonText>& buttonTexts() {
    static const QHash<QString, ButtonText> texts{
        {"new.svg", {"New document", QKeySequence::New}},
        {"open.svg", {"Open document", QKeySequence::Open}},
        {"save.svg", {"Save document", QKeySequence::Save}},
        {"export.svg",
         {"Export as PNG, JPG or SVG", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}},
        {"graphic.svg", {"Place a picture", toolKey(DrawingTool::graphic)}},
        {"layer_manager.svg", {"Layers", {}}},
        {"object_selection.svg", {"Select objects", toolKey(DrawingTool::objectSelection)}},
        {"ruler.svg", {"Guidelines", {}}},
        {"pen.svg", {"Pen", toolKey(DrawingTool::pen)}},
        {"eraser.svg", {"Eraser", toolKey(DrawingTool::eraser)}},
        {"circle.svg", {"Ellipse or circle", toolKey(DrawingTool::roundShape)}},
        {"polygon.svg", {"Polygon", toolKey(DrawingTool::polygon)}},
        {"star.svg", {"Star", toolKey(DrawingTool::star)}},
        {"line.svg", {"Line", toolKey(DrawingTool::line)}},
        {"text.svg", {"Text", toolKey(DrawingTool::text)}},
        {"color_tool.svg", {"Colour", {}}},
        {"color_picker.svg", {"Pick a colour from the drawing", toolKey(DrawingTool::pipette)}},
        {"backward.svg", {"Undo", QKeySequence::Undo}},
        {"forward.svg", {"Redo", QKeySequence::Redo}},
    };
    return texts;
}

// The selection and the pipette have nothing to set.
bool toolHasSettings(const QString& iconName) {
    const DrawingTool tool = getDrawingToolForAssetName(iconName);
    return tool != DrawingTool::none && tool != DrawingTool::objectSelection &&
           tool != DrawingTool::pipette;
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
        // Only the first pass finds the pointer null, so it keeps the upper row for addToFirstRow.
        if (!firstRow_)
            firstRow_ = row;
    }
    connect(&settings_, &Observable::changed, this, &DrawingToolBox::showSelection);
    // The signal reports later changes only, so a tool that is already selected needs this first
    // call.
    showSelection();
}

// With three buttons and the stretch the count is 4, so the widget goes in at index 3. Widgets
// added later land to the right of earlier ones.
void DrawingToolBox::addToFirstRow(QWidget* widget) {
    // The row ends with its stretch.
    firstRow_->insertWidget(firstRow_->count() - 1, widget, 0, Qt::AlignVCenter);
}

// A second command for the same icon replaces the first. The command must be callable, as
// runCommand invokes whatever is stored and an empty function would throw.
void DrawingToolBox::setCommand(const QString& iconName, Command command) {
    buttonFunctions_.insert(iconName, std::move(command));
}

void DrawingToolBox::setIconSize(int iconSize) {
    for (QToolButton* button : std::as_const(buttons_)) {
        button->setIconSize(QSize(iconSize - 2, iconSize - 2));
        button->setFixedSize(iconSize, iconSize);
    }
}

// Null for an icon that is in neither row.
QToolButton* DrawingToolBox::button(const QString& iconName) const {
    return buttons_.value(iconName);
}

QToolButton* DrawingToolBox::createIconButton(const QString& name, int iconSize) {
    auto* button = new QToolButton(this);
    // eventFilter gets only the watched object, so the object name has to carry the icon name.
    button->setObjectName(name);
    button->setToolTip(toolTip(name));
    button->setIcon(QIcon(QStringLiteral(":/assets/svg/") + name));
    button->setIconSize(QSize(iconSize - 2, iconSize - 2));
    button->setFixedSize(iconSize, iconSize);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, name] { press(name); });
    // Only tool buttons are watched. On the others a double click stays two clicks and runs the
    // command twice.
    if (getDrawingToolForAssetName(name) != DrawingTool::none)
        button->installEventFilter(this);
    buttons_.insert(name, button);
    return button;
}

void DrawingToolBox::press(const QString& iconName) {
    const DrawingTool tool = getDrawingToolForAssetName(iconName);
    if (tool == DrawingTool::none)
        runCommand(iconName);
    else
        settings_.setDrawingTool(tool);
}

// The icon must belong to a tool: for any other, press already runs the command and the second
// call would run it again.
void DrawingToolBox::openSettings(const QString& iconName) {
    press(iconName);
    runCommand(iconName);
}

bool DrawingToolBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        openSettings(watched->objectName());
    // The base class returns false, so the button still handles the double click. The click that
    // may follow on release just sets the same tool again.
    return QWidget::eventFilter(watched, event);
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
    // An icon without an entry is named after its file: "my_icon.svg" loses its last four
    // characters and reads "my icon".
    if (text == buttonTexts().constEnd())
        return QString(iconName).chopped(4).replace(QLatin1Char('_'), QLatin1Char(' '));
    QString words = QString::fromUtf8(text->words);
    if (!text->keys.isEmpty())
        words += QStringLiteral(" (") + text->keys.toString(QKeySequence::NativeText) + ')';
    if (toolHasSettings(iconName))
        words += QStringLiteral("; double-click for its settings");
    return words;
}

QString DrawingToolBox::selectedIcon() const {
    return assetNameForDrawingTool(settings_.selectedTool());
}

// Restyling every button is slow: the outline moves only when the tool changes.
void DrawingToolBox::showSelection() {
    const QString selected = selectedIcon();
    // shownIcon_ starts empty, so with no tool selected the first call returns here and every
    // button stays plain.
    if (selected == shownIcon_)
        return;
    shownIcon_ = selected;
    // One pass over all buttons both clears the old outline and sets the new one.
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it)
        it.value()->setStyleSheet(it.key() == selected
                                      ? QStringLiteral("QToolButton { border: 1px solid "
                                                       "rgba(0, 0, 0, 222); }")
                                      : QString());
}
