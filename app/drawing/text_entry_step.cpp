#include "text_entry_step.h"

#include "scaling.h"

TextEntryStep::TextEntryStep(QPointF center, quint32 color, PaintingStyle paintingStyle,
                             double strokeWidth, QString text, QString fontFamily, double fontSize,
                             TextAlign textAlign, QPointF position)
    : DrawStep(StepKind::text, center, color, paintingStyle, strokeWidth), text_(std::move(text)),
      fontFamily_(std::move(fontFamily)), fontSize_(fontSize), textAlign_(textAlign),
      position_(position) {}

// A copy is always a stroke text without contour, whatever the original was.
StepPtr TextEntryStep::clone() const {
    return std::make_shared<TextEntryStep>(center(), color(), PaintingStyle::stroke, strokeWidth(),
                                           text_, fontFamily_, fontSize_, textAlign_, position_);
}

void TextEntryStep::moveBy(QPointF delta, QPointF newPosition) {
    setCenter(center() + delta);
    position_ = newPosition;
}

// Texts keep their proportions: the font grows by the mean of the two factors.
bool TextEntryStep::scaleBy(double sx, double sy) {
    const auto size = scaling::scaled(fontSize_, (sx + sy) / 2);
    const QPointF position = scaling::scalePoint(position_, center(), sx, sy);
    if (!size || !scaling::isFinite(position))
        return false;
    fontSize_ = *size;
    position_ = position;
    return true;
}
