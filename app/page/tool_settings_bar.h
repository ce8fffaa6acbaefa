#pragma once

#include "page/tool_controls.h"
#include "settings/drawing_tool.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class ControlValues;
class DrawingArea;
class DrawingSettings;
class QBoxLayout;
class QLabel;
class QToolButton;
class ToolSettingsRow;

// A thin row beside the toolbox with the current tool's settings as controls that apply at
// once. It follows the settings: the row changes with the tool, and what a dialog stores shows
// in it. While the selection tool is in hand and the canvas it follows has objects with a look
// selected, the row shows that look instead and changes the selected objects. The page opens
// the dialogs the bar asks for.
class ToolSettingsBar : public QWidget {
    Q_OBJECT

public:
    explicit ToolSettingsBar(DrawingSettings& settings, QWidget* parent = nullptr);

    // Shows the look of what area selects, and follows its selection from now on.
    void followSelection(DrawingArea& area);

signals:
    void colorDialogRequested();
    void contourDialogRequested();
    void toolDialogRequested();
    // The swatches of a selection's look: the colours to start the dialogs at.
    void selectionColorRequested(quint32 color);
    void selectionContourRequested(quint32 color);
    // Return or Escape in one of the bar's controls: the person is done with the bar.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow();
    void showTool(DrawingTool tool);
    void showSelection(qsizetype count, const QList<ToolControl>& controls);
    std::unique_ptr<ControlValues> selectionValues() const;
    void replaceRow(std::unique_ptr<ControlValues> values);
    bool showsSelection() const;
    void showHint(const QString& text, const QString& toolTip = {});
    void keepHeight();

    DrawingSettings& settings_;
    QPointer<DrawingArea> area_;
    DrawingTool tool_;
    QBoxLayout* layout_;
    ToolSettingsRow* row_ = nullptr;
    QLabel* hint_;
    QToolButton* settingsButton_;
};
