#pragma once

#include <QHash>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>

#include <functional>

class DrawingSettings;
class QBoxLayout;
class QToolButton;

// The two rows of icon buttons in the drawing page's top bar. A press outlines the button,
// runs its command (opening a dialog, saving, ...) and then selects the tool of its icon, so a
// shape's tool is current while its dialog is still open. Undo and redo only run their command.
class DrawingToolBox : public QWidget {
    Q_OBJECT

public:
    DrawingToolBox(DrawingSettings& settings, const QStringList& firstRow,
                   const QStringList& secondRow, int iconSize, QWidget* parent = nullptr);

    using Command = std::function<void()>;
    void setCommand(const QString& iconName, Command command);
    void setIconSize(int iconSize);
    // Places widget after the first row's buttons, where that row leaves room.
    void addToFirstRow(QWidget* widget);

    const QString& selectedIcon() const { return selectedIcon_; }
    QToolButton* button(const QString& iconName) const;

    void press(const QString& iconName);
    // Runs the button's command alone, leaving the tool as it is: what its keys do.
    void runCommand(const QString& iconName);

    // The keys that run a button's command from anywhere in the window; none for most.
    static QKeySequence shortcut(const QString& iconName);
    // The button's tooltip: what it does, in words, and its keys.
    static QString toolTip(const QString& iconName);

private:
    QToolButton* createIconButton(const QString& name, int iconSize);
    void showSelection();

    DrawingSettings& settings_;
    QHash<QString, Command> buttonFunctions_;
    QHash<QString, QToolButton*> buttons_;
    QString selectedIcon_;
    QBoxLayout* firstRow_ = nullptr;
};
