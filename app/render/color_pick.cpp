#include "color_pick.h"

#include "drawing/line.h"
#include "layer_rendering.h"
#include "long_stroke.h"
#include "painter.h"
#include "stroke_near.h"
#include "stroke_thinning.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 outsideColor = 0xFF000000;
constexpr int tileMargin = 16;

bool near(const QRectF& bounds, double reach, const QRectF& pixel) {
    // A path as thin as a line still colours the pixels it crosses.
    const double grown = std::max(reach, 1.0);
    return !std::isfinite(grown) || bounds.adjusted(-grown, -grown, grown, grown).intersects(pixel);
}

// Whether the step may colour pixel; texts and pictures, laid out only when painted, always may.
bool mayReach(const DrawStep& step, const QRectF& pixel) {
    if (step.kind() == StepKind::text || step.kind() == StepKind::image)
        return true;
    const QRectF bounds =
        step.kind() == StepKind::line
            ? QRectF(step.center(), static_cast<const Line&>(step).endPoint()).normalized()
            : step.path().controlPointRect();
    Paint paint = Painter::pathPaint(step);
    if (step.kind() == StepKind::line)
        paint.style = PaintingStyle::stroke;
    if (near(bounds, paint.reach(), pixel))
        return true;
    const StepPtr& contour = step.contour();
    return contour && near(contour->path().controlPointRect(),
                           Painter::createContourPaint(step).reach(), pixel);
}

void paintNear(QPainter& painter, const DrawStep& step, const QRectF& pixel) {
    if (isLongStroke(step))
        paintStrokeNear(painter, step, thinnedPolyline(step.path()), pixel);
    else
        Painter::paintStep(painter, step);
}

} // namespace

namespace color_pick {

quint32 colorAt(const QList<LayerPtr>& layers, QPointF position) {
    const QSize size = renderedSize(layers);
    const double x = std::trunc(position.x());
    const double y = std::trunc(position.y());
    if (!(x >= 0 && x < size.width() && y >= 0 && y < size.height()))
        return outsideColor;
    const QPoint pixel(static_cast<int>(x), static_cast<int>(y));
    const QRect tile = QRect(pixel - QPoint(tileMargin, tileMargin),
                             QSize(2 * tileMargin + 1, 2 * tileMargin + 1)) &
                       QRect(QPoint(0, 0), size);
    // The toolkit smooths edges by where they lie in the picture, so the tile is painted in a
    // picture of the whole drawing's size. Its memory is taken but, outside the tile, never
    // touched; a drawing too large for that is painted in the tile alone, nearly the same.
    QImage whole(size, QImage::Format_ARGB32_Premultiplied);
    QImage image = whole.isNull() ? QImage(tile.size(), QImage::Format_ARGB32_Premultiplied)
                                  : std::move(whole);
    const QPoint origin = image.size() == size ? QPoint(0, 0) : tile.topLeft();
    {
        QPainter painter(&image);
        painter.translate(-origin);
        painter.setClipRect(tile);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(tile, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        for (const LayerPtr& layer : layers) {
            for (const StepPtr& step : layer->steps().value()) {
                if (mayReach(*step, tile))
                    paintNear(painter, *step, tile);
            }
        }
    }
    // Straight alpha, read as the whole rendered drawing is read.
    const QImage rgba =
        image.copy(QRect(pixel - origin, QSize(1, 1))).convertToFormat(QImage::Format_RGBA8888);
    const uchar* bytes = rgba.constBits();
    return quint32(bytes[3]) << 24 | quint32(bytes[0]) << 16 | quint32(bytes[1]) << 8 | bytes[2];
}

} // namespace color_pick
