#include "text_layout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Large enough for any sensible text; bigger sizes are drawn scaled up from it.
constexpr int maxFontPixelSize = 4096;
// Lines never wrap; the width only has to hold the longest line.
constexpr double noWidthLimit = 1e7;

int fontPixelSize(double fontSize) {
    if (fontSize >= maxFontPixelSize)
        return maxFontPixelSize;
    return std::max(1, static_cast<int>(std::ceil(fontSize)));
}

// The toolkit breaks lines only at its own separator character.
QString withLineSeparators(QString text) {
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return text;
}

double lineOffset(TextAlign align, double free) {
    switch (align) {
    case TextAlign::right:
    case TextAlign::end:
        return free;
    case TextAlign::center:
        return free / 2;
    case TextAlign::left:
    case TextAlign::start:
    case TextAlign::justify:
        // Every line ends at a hard break or at the end, and such lines are not justified.
        return 0.0;
    }
    return 0.0;
}

} // namespace

QString TextLayout::defaultFontFamily() {
    return QStringLiteral("Roboto");
}

TextLayout::TextLayout(const QString& text, const QString& fontFamily, double fontSize,
                       TextAlign align, int maxLines) {
    if (!(fontSize > 0) || !std::isfinite(fontSize))
        return;
    const int pixelSize = fontPixelSize(fontSize);
    scale_ = fontSize / pixelSize;

    QFont font;
    font.setFamilies({fontFamily});
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    layout_.setFont(font);
    layout_.setText(withLineSeparators(text));
    layOut(align, maxLines);
}

void TextLayout::layOut(TextAlign align, int maxLines) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    layout_.setTextOption(option);

    std::vector<QTextLine> lines;
    double width = 0.0;
    double height = 0.0;
    layout_.beginLayout();
    while (std::ssize(lines) < maxLines) {
        QTextLine line = layout_.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(noWidthLimit);
        line.setPosition(QPointF(0.0, height));
        height += line.height();
        width = std::max(width, line.horizontalAdvance());
        lines.push_back(line);
    }
    layout_.endLayout();

    for (QTextLine& line : lines)
        line.setPosition(QPointF(lineOffset(align, width - line.horizontalAdvance()), line.y()));
    size_ = QSizeF(width, height);
}

void TextLayout::draw(QPainter& painter, QPointF origin) const {
    if (size_.isEmpty())
        return;
    // The glyphs' outlines are filled rather than drawn from the toolkit's glyph cache: a
    // cached glyph's edges differ by a few shades from a freshly drawn one, and every thread
    // that paints a band of a picture has its own cache.
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    for (const QGlyphRun& run : glyphRunsByLine()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g)
            outlines.addPath(font.pathForGlyph(glyphs[g]).translated(positions[g]));
    }
    painter.save();
    painter.translate(origin);
    painter.scale(scale_, scale_);
    painter.fillPath(outlines, painter.pen().color());
    painter.restore();
}

void TextLayout::drawAsText(QPainter& painter, QPointF origin) const {
    if (size_.isEmpty())
        return;
    painter.save();
    painter.translate(origin);
    painter.scale(scale_, scale_);
    for (const QGlyphRun& run : glyphRunsByLine())
        painter.drawGlyphRun(QPointF(), run);
    painter.restore();
}

QList<QGlyphRun> TextLayout::glyphRunsByLine() const {
    QList<QGlyphRun> runs;
    for (int i = 0; i < layout_.lineCount(); ++i)
        runs += layout_.lineAt(i).glyphRuns();
    return runs;
}
