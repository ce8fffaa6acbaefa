#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SwitchBox;

// A text or number field with its label above it and room for an error text below it. The
// line edit carries the field's name, the error text the name followed by "Error".
class LabeledField : public QWidget {
    Q_OBJECT

public:
    enum class Kind { number, text };

    LabeledField(const QString& name, const QString& label, const QString& text,
                 Kind kind = Kind::number, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);

    // Shows the error under the field; an empty text removes it.
    void setError(const QString& error);

    // Keeps value in step with every change of the text. A text that is no number of its kind
    // leaves value at the last number, or makes it fallback where one is given: a field that
    // opens at the value in use falls back to its tool's fixed value, not to what it opened at.
    void bind(qint64& value);
    void bind(double& value);
    void bind(qint64& value, qint64 fallback);
    void bind(double& value, double fallback);

private:
    QLineEdit* edit_;
    QLabel* error_;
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
    LabeledField* addTextField(const QString& name, const QString& label, const QString& text);
    QComboBox* addDropDown(const QString& name, const QStringList& items);
    SwitchBox* addSwitch(const QString& name, const QString& text);
    void addWidget(QWidget* widget, Qt::Alignment alignment = {});
    // A widget with a field label above it.
    void addLabeledWidget(const QString& label, QWidget* widget);
    void addSpacing(int size);

    QPushButton* addButton(const QString& name, const QString& text);
    // The button that Return presses: the one that confirms the dialog.
    QPushButton* addDefaultButton(const QString& name, const QString& text);
    // A button that closes the dialog without doing anything else.
    QPushButton* addCloseButton(const QString& name, const QString& text);
    // The default button, which runs action and then closes the dialog.
    QPushButton* addConfirmButton(const QString& name, const QString& text,
                                  std::function<void()> action);

private:
    LabeledField* addLabeledField(const QString& name, const QString& label, const QString& text,
                                  LabeledField::Kind kind);

    QWidget& dialog_;
    QVBoxLayout* column_;
    QHBoxLayout* buttons_;
    ButtonPlacement placement_;
};
