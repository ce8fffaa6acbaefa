#pragma once

#include "page/tool_controls.h"

#include <QWidget>

#include <functional>
#include <vector>

class DrawingSettings;
class QHBoxLayout;
struct NumberField;

// The controls of one tool in a row, each bound to its field of the settings: a change by the
// person is stored at once and notified; the colour swatches only ask for their dialogs.
class ToolSettingsRow : public QWidget {
    Q_OBJECT

public:
    ToolSettingsRow(DrawingSettings& settings, DrawingTool tool, QWidget* parent = nullptr);

    // Puts every control's value back from the settings; showing a value writes nothing.
    void showValues();

signals:
    void colorDialogRequested();
    void contourDialogRequested();

private:
    void add(ToolControl control);
    void addLabeled(const QString& label, QWidget* control, const QString& toolTip);
    void addNumber(const NumberField& field);
    void addColor();
    void addContour();
    void addFilled();
    void addText();
    void addFont();
    void addAlignment();

    DrawingSettings& settings_;
    QHBoxLayout* layout_;
    std::vector<std::function<void()>> showers_;
};
