#pragma once

#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <vector>

// The pixels of a picture that a later opaque fill paints over whole. Painted with full
// coverage, an opaque colour replaces what lay beneath it exactly, so whatever only reaches
// such pixels cannot show and need not be painted.
//
// The pixels are those of a picture on which the drawing's point p lies at toPixels.map(p):
// pixel (x, y) of the mask is the unit square at area's top-left corner + (x, y) there. Rects
// and paths are given in the drawing's coordinates.
class CoverMask {
public:
    explicit CoverMask(QRect area, const QTransform& toPixels = QTransform());

    // Whether every pixel within rect is covered; pixels outside the area are never painted,
    // so a rect wholly outside it is covered too. A rect with a non-finite side is not.
    bool covers(const QRectF& rect) const;

    // Marks the pixels that filling path colours whole: those that its outline, however
    // finely its curves are flattened, passes nowhere near.
    void addFill(const QPainterPath& path);

private:
    // Where, in one row, the outline may pass.
    struct Block {
        int row;
        double from;
        double to;
    };
    // Where an edge crosses the middle of a row, going down (+1) or up (-1).
    struct Crossing {
        int row;
        double x;
        int direction;
    };

    // Blocks where the edge passes, reach wide on every side.
    void addEdge(QPointF from, QPointF to, double reach);
    void addCurve(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int depth);
    void crossRows(QPointF from, QPointF to);
    void markInside(const Block& inside, std::vector<Block>::const_iterator block,
                    std::vector<Block>::const_iterator blockEnd);
    void markRow(int row, double from, double to);
    bool isRowCovered(int row, int from, int to) const;
    int rowAt(double y) const;
    int columnAt(double x) const;
    bool reachesArea(const QRectF& bounds) const;

    QRect area_;
    QTransform toPixels_;
    int wordsPerRow_;
    std::vector<std::uint64_t> bits_;
    // Of the fill being added.
    std::vector<Block> blocks_;
    std::vector<Crossing> crossings_;
    bool tooIntricate_ = false;
};
