#pragma once

#include <QWidget>

// Explains every tool of the drawing toolbox, one tile per tool in toolbox order.
class InfoPage : public QWidget {
    Q_OBJECT

public:
    explicit InfoPage(QWidget* parent = nullptr);

signals:
    void backRequested();
};
