#pragma once

#include "page/control_values.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QHBoxLayout;
struct NumberField;

// The controls of one tool, or of a selection's look, in a row, each bound to its field of the
// values: a change by the person goes to the values at once, while a selection's number or
// text waits until it is confirmed (Return, or leaving the field), so that typing records no
// step per key; the colour swatches only ask for their dialogs.
class ToolSettingsRow : public QWidget {
    Q_OBJECT

public:
    explicit ToolSettingsRow(std::unique_ptr<ControlValues> values, QWidget* parent = nullptr);

    ControlValues& values() const { return *values_; }
    const QList<ToolControl>& controls() const { return controls_; }

    // Puts every control's value back from the values; showing a value writes nothing.
    void showValues();
    // From now on changes go nowhere: the row shows things no longer there, and what is still
    // typed into it must not land on what is there now.
    void stopApplying() { applying_ = false; }

signals:
    void colorDialogRequested();
    void contourDialogRequested();

private:
    void add(ToolControl control);
    void addLabeled(const QString& label, QWidget* control, const QString& toolTip);
    void addNumber(ToolControl control, const NumberField& field);
    void addColor();
    void addContour();
    void addFilled();
    void addText();
    void addFont();
    void addAlignment();
    bool waitsForConfirmation() const;
    // Makes change to the values unless the row has stopped applying.
    void apply(const std::function<void(ControlValues&)>& change);

    std::unique_ptr<ControlValues> values_;
    QList<ToolControl> controls_;
    QHBoxLayout* layout_;
    std::vector<std::function<void()>> showers_;
    bool applying_ = true;
};
