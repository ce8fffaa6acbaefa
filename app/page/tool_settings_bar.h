#pragma once

#include "settings/drawing_tool.h"

#include <QWidget>

class DrawingSettings;
class QBoxLayout;
class QLabel;
class QToolButton;
class ToolSettingsRow;

// A thin row beside the toolbox with the current tool's settings as controls that apply at
// once. It follows the settings: the row changes with the tool, and what a dialog stores shows
// in it. The page opens the dialogs the bar asks for.
class ToolSettingsBar : public QWidget {
    Q_OBJECT

public:
    explicit ToolSettingsBar(DrawingSettings& settings, QWidget* parent = nullptr);

signals:
    void colorDialogRequested();
    void contourDialogRequested();
    void toolDialogRequested();
    // Return or Escape in one of the bar's controls: the person is done with the bar.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followSettings();
    void showTool(DrawingTool tool);
    void keepHeight();

    DrawingSettings& settings_;
    DrawingTool tool_;
    QBoxLayout* layout_;
    ToolSettingsRow* row_ = nullptr;
    QLabel* hint_;
    QToolButton* settingsButton_;
};
