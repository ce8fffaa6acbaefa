#pragma once

#include <QDialog>

// The greeting at the start of a drawing page, until the user says they have understood.
class InfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit InfoDialog(QWidget* parent = nullptr);

signals:
    void learnMore();
    void understood();
    void linkActivated();
};
