#pragma once

#include "drawing/step_style.h"

#include <QString>
#include <QWidget>

#include <functional>

class DialogForm;
class DrawingSettings;
class FontPreview;
class QPlainTextEdit;

// Text, font family and size of a text, starting at given ones and offering every installed
// font family; "Ok" hands all three on, with the alignment it started at.
class TextEntryDialog : public QWidget {
    Q_OBJECT

public:
    using Confirm = std::function<void(const TextStyle& entered)>;

    TextEntryDialog(const TextStyle& start, Confirm confirm, QWidget* parent = nullptr);
    // For the next text object, starting at the values in use; "Ok" stores all three and
    // selects the text tool, each through its notifying setter.
    explicit TextEntryDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void addFontSizeField(DialogForm& form);
    void addFontChoice(DialogForm& form);
    void addTextField(DialogForm& form);
    TextStyle entered() const;

    TextAlign textAlign_;
    QString fontFamily_;
    double fontSize_;
    FontPreview* preview_;
    QPlainTextEdit* text_;
};
