#pragma once

#include <QWidget>

class QLabel;

// The bar on top of every secondary page: a back control and the page's title.
class PageTitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDefaultTitleSize = 20;

    explicit PageTitleBar(const QString& title, int titleSize = kDefaultTitleSize,
                          QWidget* parent = nullptr);

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
};
