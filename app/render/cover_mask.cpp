#include "cover_mask.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The toolkit rounds outlines to 1/64 of a pixel and may snap them by half a pixel; a pixel
// closer than this to where the outline may pass is never taken as covered whole.
constexpr double nearness = 1.0;
// A curve is cut in halves until its control points lie this close to the chord.
constexpr double flatEnough = 0.5;
constexpr int deepestCut = 10;
constexpr int bitsPerWord = 64;
// A fill whose outline crosses rows more often than this is not counted as cover: such fills
// are rare, and keeping track of them would take more memory than the picture.
constexpr std::size_t mostRowCrossings = std::size_t{1} << 20;

QRectF boundsOf(QPointF p0, QPointF p1, QPointF p2, QPointF p3) {
    const auto [left, right] = std::minmax({p0.x(), p1.x(), p2.x(), p3.x()});
    const auto [top, bottom] = std::minmax({p0.y(), p1.y(), p2.y(), p3.y()});
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

double distanceToSegment(QPointF point, QPointF a, QPointF b) {
    const QPointF along = b - a;
    const double length = QPointF::dotProduct(along, along);
    const double t =
        length > 0 ? std::clamp(QPointF::dotProduct(point - a, along) / length, 0.0, 1.0) : 0.0;
    const QPointF away = point - (a + t * along);
    return std::hypot(away.x(), away.y());
}

// The columns the segment from a to b spans between the heights top and bottom.
std::pair<double, double> columnsBetween(QPointF a, QPointF b, double top, double bottom) {
    if (a.y() == b.y())
        return std::minmax({a.x(), b.x()});
    const double t0 = std::clamp((top - a.y()) / (b.y() - a.y()), 0.0, 1.0);
    const double t1 = std::clamp((bottom - a.y()) / (b.y() - a.y()), 0.0, 1.0);
    return std::minmax({a.x() + t0 * (b.x() - a.x()), a.x() + t1 * (b.x() - a.x())});
}

bool isInside(int winding, Qt::FillRule rule) {
    return rule == Qt::WindingFill ? winding != 0 : (winding & 1) != 0;
}

} // namespace

CoverMask::CoverMask(QRect area, const QTransform& toPixels)
    : area_(area), toPixels_(toPixels),
      wordsPerRow_((std::max(area.width(), 0) + bitsPerWord - 1) / bitsPerWord),
      bits_(std::size_t(wordsPerRow_) * std::size_t(std::max(area.height(), 0))) {}

int CoverMask::rowAt(double y) const {
    return static_cast<int>(std::clamp(y - area_.top(), 0.0, double(std::max(area_.height(), 0))));
}

int CoverMask::columnAt(double x) const {
    return static_cast<int>(std::clamp(x - area_.left(), 0.0, double(std::max(area_.width(), 0))));
}

bool CoverMask::reachesArea(const QRectF& bounds) const {
    return bounds.right() + nearness > area_.left() &&
           bounds.left() - nearness < area_.left() + area_.width() &&
           bounds.bottom() + nearness > area_.top() &&
           bounds.top() - nearness < area_.top() + area_.height();
}

bool CoverMask::covers(const QRectF& drawn) const {
    const QRectF rect = toPixels_.mapRect(drawn);
    if (!std::isfinite(rect.left()) || !std::isfinite(rect.right()) || !std::isfinite(rect.top()) ||
        !std::isfinite(rect.bottom()))
        return false;
    const int left = columnAt(std::floor(rect.left()));
    const int right = columnAt(std::ceil(rect.right()));
    const int top = rowAt(std::floor(rect.top()));
    const int bottom = rowAt(std::ceil(rect.bottom()));
    for (int row = top; row < bottom && left < right; ++row) {
        if (!isRowCovered(row, left, right))
            return false;
    }
    return true;
}

bool CoverMask::isRowCovered(int row, int from, int to) const {
    const std::uint64_t* words = bits_.data() + std::size_t(row) * wordsPerRow_;
    for (int column = from; column < to;) {
        const int bit = column % bitsPerWord;
        const int count = std::min(bitsPerWord - bit, to - column);
        const std::uint64_t wanted =
            (count == bitsPerWord ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << bit;
        if ((words[column / bitsPerWord] & wanted) != wanted)
            return false;
        column += count;
    }
    return true;
}

void CoverMask::markRow(int row, double from, double to) {
    const int first = columnAt(std::ceil(from));
    const int end = columnAt(std::floor(to));
    std::uint64_t* words = bits_.data() + std::size_t(row) * wordsPerRow_;
    for (int x = first; x < end;) {
        const int bit = x % bitsPerWord;
        const int count = std::min(bitsPerWord - bit, end - x);
        words[x / bitsPerWord] |=
            (count == bitsPerWord ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << bit;
        x += count;
    }
}

void CoverMask::crossRows(QPointF from, QPointF to) {
    if (from.y() == to.y())
        return;
    const auto [top, bottom] = std::minmax({from.y(), to.y()});
    // A row's middle on an edge's upper end is crossed, on its lower end not: where edges
    // meet, the middle is crossed once.
    const int first = rowAt(std::ceil(top - 0.5));
    const int end = rowAt(std::ceil(bottom - 0.5));
    const double slope = (to.x() - from.x()) / (to.y() - from.y());
    const int direction = from.y() < to.y() ? 1 : -1;
    if (crossings_.size() + std::size_t(end - first) > mostRowCrossings) {
        tooIntricate_ = true;
        return;
    }
    for (int row = first; row < end; ++row) {
        const double middle = area_.top() + row + 0.5;
        crossings_.push_back({row, from.x() + (middle - from.y()) * slope, direction});
    }
}

void CoverMask::addEdge(QPointF from, QPointF to, double reach) {
    crossRows(from, to);
    const auto [top, bottom] = std::minmax({from.y(), to.y()});
    const int first = rowAt(std::floor(top - reach));
    const int end = rowAt(std::ceil(bottom + reach));
    if (blocks_.size() + std::size_t(end - first) > mostRowCrossings) {
        tooIntricate_ = true;
        return;
    }
    for (int row = first; row < end; ++row) {
        const double rowTop = area_.top() + row - reach;
        const auto [left, right] = columnsBetween(from, to, rowTop, rowTop + 1 + 2 * reach);
        blocks_.push_back({row, left - reach, right + reach});
    }
}

void CoverMask::addCurve(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int depth) {
    // The curve, and any flattening of it, stays within the control points' hull, and so
    // within their farthest distance from the chord: the chord stands for it, that far wider.
    // Moved onto the chord within the hull, it passes no point outside: the winding there
    // stays the same.
    if (!reachesArea(boundsOf(p0, p1, p2, p3))) {
        crossRows(p0, p3);
        return;
    }
    const double bulge = std::max(distanceToSegment(p1, p0, p3), distanceToSegment(p2, p0, p3));
    if (bulge <= flatEnough || depth == deepestCut) {
        addEdge(p0, p3, nearness + bulge);
        return;
    }
    const QPointF p01 = (p0 + p1) / 2;
    const QPointF p12 = (p1 + p2) / 2;
    const QPointF p23 = (p2 + p3) / 2;
    const QPointF p012 = (p01 + p12) / 2;
    const QPointF p123 = (p12 + p23) / 2;
    const QPointF middle = (p012 + p123) / 2;
    addCurve(p0, p01, p012, middle, depth + 1);
    addCurve(middle, p123, p23, p3, depth + 1);
}

void CoverMask::addFill(const QPainterPath& path) {
    const QRectF bounds = toPixels_.mapRect(path.controlPointRect());
    if (path.isEmpty() || !std::isfinite(bounds.left()) || !std::isfinite(bounds.right()) ||
        !std::isfinite(bounds.top()) || !std::isfinite(bounds.bottom()) || !reachesArea(bounds))
        return;
    blocks_.clear();
    crossings_.clear();
    tooIntricate_ = false;
    const auto pointAt = [&](int i) { return toPixels_.map(QPointF(path.elementAt(i))); };
    // A fill closes every subpath from its last point back to its first.
    QPointF start = pointAt(0);
    QPointF last = start;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        const QPointF point = pointAt(i);
        if (element.isMoveTo()) {
            addEdge(last, start, nearness);
            start = last = point;
        } else if (element.isLineTo()) {
            addEdge(last, point, nearness);
            last = point;
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF end = pointAt(i + 2);
            addCurve(last, point, pointAt(i + 1), end, 0);
            last = end;
            i += 2;
        }
    }
    addEdge(last, start, nearness);
    if (tooIntricate_)
        return;

    std::sort(crossings_.begin(), crossings_.end(), [](const Crossing& a, const Crossing& b) {
        return std::tie(a.row, a.x) < std::tie(b.row, b.x);
    });
    std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) {
        return std::tie(a.row, a.from) < std::tie(b.row, b.from);
    });
    const Qt::FillRule rule = path.fillRule();
    auto block = blocks_.cbegin();
    int winding = 0;
    for (std::size_t i = 0; i < crossings_.size(); ++i) {
        const Crossing& crossing = crossings_[i];
        if (i == 0 || crossings_[i - 1].row != crossing.row)
            winding = 0;
        winding += crossing.direction;
        while (block != blocks_.cend() && block->row < crossing.row)
            ++block;
        const bool rowGoesOn = i + 1 < crossings_.size() && crossings_[i + 1].row == crossing.row;
        if (rowGoesOn && isInside(winding, rule))
            markInside({crossing.row, crossing.x, crossings_[i + 1].x}, block, blocks_.cend());
    }
}

// Marks the pixels of inside's row between its ends that no block of that row reaches; the
// blocks start at block, in order of where they begin.
void CoverMask::markInside(const Block& inside, std::vector<Block>::const_iterator block,
                           std::vector<Block>::const_iterator blockEnd) {
    double from = inside.from;
    for (; block != blockEnd && block->row == inside.row && block->from < inside.to; ++block) {
        if (block->from > from)
            markRow(inside.row, from, block->from);
        from = std::max(from, block->to);
    }
    if (from < inside.to)
        markRow(inside.row, from, inside.to);
}
