#include "long_stroke.h"

#include "painter.h"
#include "step_extent.h"
#include "stroke_thinning.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr int longStrokeElements = 4096;
constexpr int tileRows = 16;
constexpr int tileColumns = 128;

// A segment reaches as far as the corners at its ends; the stroke's own ends are cut flat.
std::vector<float> segmentReachesOf(const QPolygonF& points, const Paint& paint) {
    const qsizetype count = points.size();
    const auto atLeast = [](double reach) {
        return std::nextafter(static_cast<float>(reach), std::numeric_limits<float>::infinity());
    };
    std::vector<float> reaches(std::max<qsizetype>(count, 1),
                               atLeast(paint.cornerReach({1, 0}, {1, 0})));
    for (qsizetype i = 1; i + 1 < count; ++i) {
        const float reach =
            atLeast(paint.cornerReach(points[i] - points[i - 1], points[i + 1] - points[i]));
        reaches[i] = std::max(reaches[i], reach);
        reaches[i + 1] = std::max(reaches[i + 1], reach);
    }
    return reaches;
}

// The tiles of an area, in rows first.
struct Tiling {
    QRect area;
    int columns;
    int rows;

    explicit Tiling(const QRect& area)
        : area(area), columns((area.width() + tileColumns - 1) / tileColumns),
          rows((area.height() + tileRows - 1) / tileRows) {}

    int count() const { return columns * rows; }
    QRect tile(int index) const {
        const QPoint corner =
            area.topLeft() + QPoint((index % columns) * tileColumns, (index / columns) * tileRows);
        return QRect(corner, QSize(tileColumns, tileRows)) & area;
    }
};

// The index of the cell of size, counted from origin, that holds value, held within lowest and
// highest; lowest where value is no number.
int cellAt(double value, double origin, int size, int lowest, int highest) {
    const double cell = std::floor((value - origin) / size);
    if (!(cell > lowest))
        return lowest;
    return cell < highest ? static_cast<int>(cell) : highest;
}

// The index range of the cells of size that the extent from low to high touches.
std::pair<int, int> cellsTouched(double low, double high, double origin, int size, int count) {
    return {cellAt(low, origin, size, 0, count), cellAt(high, origin, size, -1, count - 1)};
}

bool movesByWholeUnits(const QTransform& transform) {
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::round(transform.dx()) &&
           transform.dy() == std::round(transform.dy());
}

// The part of the canvas that can show anything, where the world transform puts the drawing,
// if that moves it by whole units only; none where it turns, scales or moves it by less.
std::optional<QRect> visibleArea(const QPainter& canvas) {
    const QTransform& transform = canvas.worldTransform();
    const QPaintDevice* device = canvas.device();
    if (!movesByWholeUnits(transform) || !device)
        return std::nullopt;
    const double ratio = device->devicePixelRatioF();
    QRectF area(0, 0, device->width() / ratio, device->height() / ratio);
    if (canvas.hasClipping())
        area &= transform.mapRect(canvas.clipBoundingRect());
    return area.toAlignedRect();
}

} // namespace

bool isLongStroke(const DrawStep& step) {
    const QPainterPath& path = step.path();
    return (step.kind() == StepKind::pen || step.kind() == StepKind::eraser) &&
           step.paintingStyle() == PaintingStyle::stroke && !step.contour() &&
           path.elementCount() > longStrokeElements && isPolyline(path);
}

LongStroke::LongStroke(const DrawStep& step)
    : paint_(Painter::pathPaint(step)), points_(thinnedPolyline(step.path())),
      reaches_(segmentReachesOf(points_, paint_)) {
    const double reach = paint_.reach();
    cuttable_ = !points_.isEmpty() && std::isfinite(reach) &&
                !(QLineF(points_.first(), points_.last()).length() <= reach);
}

// The segments that reach each tile, as runs. Cutting the stroke where it stays beyond a
// tile's reach leaves the tile's pixels as the whole stroke paints them.
std::vector<QPainterPath> LongStroke::tilesOf(const QRect& area, const QTransform& world) const {
    const Tiling tiling(area);
    std::vector<QPainterPath> tiles(tiling.count());
    std::vector<qsizetype> lastSegment(tiling.count(), -1);
    const double scaleX = std::abs(world.m11());
    const double scaleY = std::abs(world.m22());
    const double growth = smoothingGrowth(std::min(scaleX, scaleY));
    QPointF placedFrom = world.map(points_.value(0));
    for (qsizetype i = 1; i < points_.size(); ++i) {
        const QPointF placedTo = world.map(points_[i]);
        const double reach = reaches_[i] + growth;
        const auto [top, bottom] =
            cellsTouched(std::min(placedFrom.y(), placedTo.y()) - reach * scaleY,
                         std::max(placedFrom.y(), placedTo.y()) + reach * scaleY, area.top(),
                         tileRows, tiling.rows);
        const auto [left, right] =
            cellsTouched(std::min(placedFrom.x(), placedTo.x()) - reach * scaleX,
                         std::max(placedFrom.x(), placedTo.x()) + reach * scaleX, area.left(),
                         tileColumns, tiling.columns);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const int tile = row * tiling.columns + column;
                if (lastSegment[tile] != i - 1)
                    tiles[tile].moveTo(points_[i - 1]);
                tiles[tile].lineTo(points_[i]);
                lastSegment[tile] = i;
            }
        }
        placedFrom = placedTo;
    }
    return tiles;
}

void LongStroke::paintWhole(QPainter& canvas) const {
    QPainterPath whole;
    whole.addPolygon(points_);
    canvas.save();
    paint_.drawPath(canvas, whole);
    canvas.restore();
}

void LongStroke::paint(QPainter& canvas, const QRect& area) const {
    const QTransform world = canvas.worldTransform();
    const double ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    const double pixelWidth =
        paint_.strokeWidth * std::min(std::abs(world.m11()), std::abs(world.m22())) * ratio;
    if (!cuttable_ || world.type() > QTransform::TxScale ||
        (!(pixelWidth > 1) && !movesByWholeUnits(world))) {
        paintWhole(canvas);
        return;
    }
    const Tiling tiling(area);
    const std::vector<QPainterPath> tiles = tilesOf(area, world);
    for (int tile = 0; tile < tiling.count(); ++tile) {
        if (tiles[tile].isEmpty())
            continue;
        canvas.save();
        // Cut where the drawing is placed, so that the tile's edges fall between pixels.
        canvas.setWorldTransform(QTransform());
        canvas.setClipRect(tiling.tile(tile), Qt::IntersectClip);
        canvas.setWorldTransform(world);
        paint_.drawPath(canvas, tiles[tile]);
        canvas.restore();
    }
}

void LongStroke::paint(QPainter& canvas) const {
    if (const std::optional<QRect> area = visibleArea(canvas))
        paint(canvas, *area);
    else
        paintWhole(canvas);
}
