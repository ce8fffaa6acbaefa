#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QPushButton;

// A question with a title, a text and its answers as buttons in the order given. Return picks
// the default answer; Escape or closing the alert picks none.
class Alert : public QDialog {
    Q_OBJECT

public:
    struct Choice {
        QString name; // the button's objectName, and what the answer is called
        QString text;
    };
    // Called once with the chosen answer's name, or with an empty name when none was chosen.
    using Answer = std::function<void(const QString& choice)>;

    Alert(const QString& title, const QString& text, const QList<Choice>& choices,
          const QString& defaultChoice, QWidget* parent);

    // Shows the alert over parent's window without waiting; the alert deletes itself after
    // the answer.
    static Alert* ask(QWidget* parent, const QString& title, const QString& text,
                      const QList<Choice>& choices, const QString& defaultChoice, Answer answer);

    QPushButton* button(const QString& choice) const;

signals:
    void answered(const QString& choice);

private:
    QString chosen_;
};
