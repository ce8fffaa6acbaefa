#pragma once

#include "drawing/round_shape.h"
#include "layers/layer.h"
#include "render/painter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <memory>

// Helpers for tests that paint steps and look at the pixels.
namespace testing {

inline QImage transparentCanvas(QSize size = QSize(200, 200)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A transparent canvas painted by a painter of steps that outlines selected.
inline QImage paintLayer(const StepList& steps, const StepPtr& selected = nullptr,
                         QSize size = QSize(200, 200)) {
    const ObservableValue<StepList> list(steps);
    QImage image = transparentCanvas(size);
    QPainter canvas(&image);
    Painter(list, selected).paint(canvas, QSizeF(size));
    return image;
}

// The pixel as straight, not premultiplied, ARGB.
inline quint32 colorAt(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).rgba();
}

inline QString hex(quint32 color) {
    return QStringLiteral("0x%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// The smallest rectangle holding every pixel with at least minAlpha; empty when none has.
inline QRect inkBounds(const QImage& image, int minAlpha = 1) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) >= minAlpha)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline std::shared_ptr<RoundShape> makeRoundShape(QPointF center, double radiusX, double radiusY,
                                                  quint32 color,
                                                  PaintingStyle style = PaintingStyle::fill,
                                                  double strokeWidth = 1.0) {
    auto step = std::make_shared<RoundShape>(center, color, style, strokeWidth, radiusX, radiusY);
    step->updatePath();
    return step;
}

} // namespace testing

#define COMPARE_COLOR(actual, expected)                                                            \
    QVERIFY2((actual) == (expected),                                                               \
             qPrintable(QStringLiteral("got %1, expected %2")                                      \
                            .arg(testing::hex(actual), testing::hex(expected))))
