#pragma once

#include <QHash>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>

#include <functional>

class DrawingSettings;
class QBoxLayout;
class QToolButton;

// The two rows of icon buttons in the drawing page's top bar. A press on a tool's button picks
// the tool, and a double click also opens its settings; a press on any other button runs its
// command (saving, undo, the colour dialog, ...) and keeps the tool in hand. The current
// tool's button is outlined, however the tool was picked.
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

    // The current tool's icon; empty without a tool.
    QString selectedIcon() const;
    QToolButton* button(const QString& iconName) const;

    void press(const QString& iconName);
    // Picks the tool of the icon and opens its settings: a double click on its button.
    void openSettings(const QString& iconName);
    // Runs the button's command alone, leaving the tool as it is: what its keys do.
    void runCommand(const QString& iconName);

    // The keys that run a button's command from anywhere in the window; none for most.
    static QKeySequence shortcut(const QString& iconName);
    // The button's tooltip: what it does, in words, and its keys.
    static QString toolTip(const QString& iconName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* createIconButton(const QString& name, int iconSize);
    void showSelection();

    DrawingSettings& settings_;
    QHash<QString, Command> buttonFunctions_;
    QHash<QString, QToolButton*> buttons_;
    QString shownIcon_;
    QBoxLayout* firstRow_ = nullptr;
};
