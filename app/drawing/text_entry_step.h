#pragma once

#include "step.h"

// A text laid out from its top-left corner position and turned about it. It has no path:
// it is painted from its fields.
class TextEntryStep : public DrawStep {
public:
    TextEntryStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                  QString text, QString fontFamily, double fontSize, TextAlign textAlign,
                  QPointF position);

    const QString& text() const { return text_; }
    void setText(QString text) { text_ = std::move(text); }
    const QString& fontFamily() const { return fontFamily_; }
    void setFontFamily(QString family) { fontFamily_ = std::move(family); }
    double fontSize() const { return fontSize_; }
    void setFontSize(double size) { fontSize_ = size; }
    TextAlign textAlign() const { return textAlign_; }
    void setTextAlign(TextAlign align) { textAlign_ = align; }
    QPointF position() const { return position_; }
    void setPosition(QPointF position) { position_ = position; }

    void updatePath() override {}
    StepPtr clone() const override;
    Json toJson() const override;
    static std::shared_ptr<TextEntryStep> fromJson(JsonView json, int depth = 0);
    void moveBy(QPointF delta, QPointF newPosition) override;
    // The size follows the mean of the factors, and taking a scale back divides by that same
    // mean: the inverse factors' mean would leave a text scaled 1 x 3 and undone at 4/3 of its
    // size.
    bool scaleBy(double sx, double sy) override;
    bool unscaleBy(double sx, double sy) override;

private:
    bool resize(double sizeFactor, double sx, double sy);

    QString text_;
    QString fontFamily_;
    double fontSize_;
    TextAlign textAlign_;
    QPointF position_;
};
