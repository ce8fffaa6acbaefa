#pragma once

#include "page/tool_controls.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// What a row of the tool settings bar shows and changes, apart from any widget: the settings
// the next object is drawn with, or the look of the selected objects. Each setter is one
// change by the person; the colours are chosen in dialogs, not here.
class ControlValues {
public:
    virtual ~ControlValues() = default;

    // The controls in the order the bar shows them.
    virtual QList<ToolControl> controls() const = 0;
    virtual ControlSubject subject() const = 0;

    virtual quint32 color() const = 0;
    virtual quint32 contourColor() const = 0;
    // Whether the contour colour can be chosen now.
    virtual bool canChooseContour() const = 0;
    virtual bool isFilled() const = 0;
    virtual QString text() const = 0;
    virtual QString fontFamily() const = 0;
    virtual TextAlign textAlign() const = 0;
    // The value of a control that is a number (see numberField).
    virtual double number(ToolControl control) const = 0;

    virtual void setFilled(bool filled) = 0;
    virtual void setText(const QString& text) = 0;
    virtual void setFontFamily(const QString& family) = 0;
    virtual void setTextAlign(TextAlign align) = 0;
    virtual void setNumber(ToolControl control, double value) = 0;
};
