#pragma once

#include <QString>
#include <QWidget>

// A sample text in a chosen family and size, laid out the way the canvas lays out text
// objects, so the preview matches what the text tool will draw.
class FontPreview : public QWidget {
    Q_OBJECT

public:
    FontPreview(const QString& sample, QWidget* parent = nullptr);

    void showIn(const QString& family, double size);
    const QString& fontFamily() const { return family_; }
    double fontSize() const { return size_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString sample_;
    QString family_;
    double size_ = 0.0;
};
