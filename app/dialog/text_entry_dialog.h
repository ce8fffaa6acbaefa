#pragma once

#include <QString>
#include <QWidget>

class DialogForm;
class DrawingSettings;
class FontPreview;
class QPlainTextEdit;

// Text, font family and size of the next text object, starting at those in use and offering
// every installed font family; "Ok" stores all three and selects the text tool, each through
// its notifying setter.
class TextEntryDialog : public QWidget {
    Q_OBJECT

public:
    explicit TextEntryDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void addFontSizeField(DialogForm& form);
    void addFontChoice(DialogForm& form);
    void addTextField(DialogForm& form);
    void updateSettings();

    DrawingSettings& settings_;
    QString fontFamily_;
    double fontSize_;
    FontPreview* preview_;
    QPlainTextEdit* text_;
};
