#pragma once

#include "drawing/painting_style.h"

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <limits>

class QPainter;

// A text laid out from its top-left corner, left to right, without a width limit: every
// hard line break starts a new line and the alignment places each line within the width
// of the widest one. Painting and measuring both go through this class so that a text's
// outline always fits what is drawn.
//
// Sizes are logical pixels whatever the screen: the font is loaded at the next whole pixel
// size and drawn scaled down to the fractional size, since fonts only come in whole pixel
// sizes. Hinting is off and a line is as wide as its glyphs' design advances, so a text
// measures the same on every machine that has its font.
class TextLayout {
public:
    static constexpr int noLineLimit = std::numeric_limits<int>::max();

    // The family measured texts are laid out in, whatever their own family.
    static QString defaultFontFamily();

    TextLayout(const QString& text, const QString& fontFamily, double fontSize, TextAlign align,
               int maxLines = noLineLimit);
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    QSizeF size() const { return size_ * scale_; }

    // Draws the lines with their top-left corner at origin in the painter's pen colour.
    void draw(QPainter& painter, QPointF origin) const;

    // The same lines, the same glyphs at the same places, handed to the painter as text, so
    // that a device that keeps text (a PDF page) can embed the font and be searched.
    void drawAsText(QPainter& painter, QPointF origin) const;

private:
    // Line by line: the layout's list of all its runs merges every line's runs into those of
    // the lines before, which takes time growing with the square of the number of lines.
    QList<QGlyphRun> glyphRunsByLine() const;

    void layOut(TextAlign align, int maxLines);

    QTextLayout layout_;
    double scale_ = 1.0;
    QSizeF size_{0.0, 0.0};
};
