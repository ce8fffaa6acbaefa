#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SwitchBox;

// A number field with its label above it. The line edit carries the field's name.
class LabeledField : public QWidget {
    Q_OBJECT

public:
    // What a value becomes when the field's text is no number of its kind.
    enum class OnInvalid { restoreInitial, keepLast };

    LabeledField(const QString& name, const QString& label, const QString& text,
                 QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }

    // Keeps value in step with every change of the text; value's current content counts as
    // its initial value.
    void bind(qint64& value, OnInvalid onInvalid);
    void bind(double& value, OnInvalid onInvalid);

private:
    QLineEdit* edit_;
};

// The common shape of the tool dialogs, built into the dialog widget: a bold title, a column
// of controls that scrolls vertically when it does not fit, and a row of buttons below.
// Buttons close the dialog through its window, so the dialog works alike inside a
// DialogFrame and on its own.
class DialogForm {
public:
    enum class ButtonPlacement { right, atBothEnds };

    DialogForm(QWidget& dialog, const QString& title, ButtonPlacement placement);

    LabeledField* addField(const QString& name, const QString& label, const QString& text);
    SwitchBox* addSwitch(const QString& name, const QString& text);
    void addWidget(QWidget* widget, Qt::Alignment alignment = {});
    // A widget with a field label above it.
    void addLabeledWidget(const QString& label, QWidget* widget);
    void addSpacing(int size);

    QPushButton* addButton(const QString& name, const QString& text);
    // A button that closes the dialog without doing anything else.
    QPushButton* addCloseButton(const QString& name, const QString& text);
    // A button that runs action and then closes the dialog.
    QPushButton* addConfirmButton(const QString& name, const QString& text,
                                  std::function<void()> action);

private:
    QWidget& dialog_;
    QVBoxLayout* column_;
    QHBoxLayout* buttons_;
    ButtonPlacement placement_;
};
