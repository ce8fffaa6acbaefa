#pragma once

#include <QImage>
#include <QPalette>
#include <QWidget>

// A white parent for widgets under test, so that a grab shows their ink, and only their ink,
// on a known ground, including what they leave transparent.
namespace testing {

class WhitePage : public QWidget {
public:
    explicit WhitePage(QSize size) {
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
        setAutoFillBackground(true);
        resize(size);
    }

    QImage image() { return grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

inline bool isDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// Whether any pixel inside area (clipped to the image) is darker than the white ground.
inline bool hasInk(const QImage& image, const QRect& area) {
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

} // namespace testing
