#pragma once

#include "step.h"

// A straight segment from center, length long, in the direction angle + rotation.
class Line : public DrawStep {
public:
    Line(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
         bool isRoundLine, qint64 length, double angle);

    // Kept and stored, but drawn the same either way.
    bool isRoundLine() const { return isRoundLine_; }
    void setRoundLine(bool round) { isRoundLine_ = round; }
    qint64 length() const { return length_; }
    void setLength(qint64 length) { length_ = length; }
    double angle() const { return angle_; }
    void setAngle(double radians) { angle_ = radians; }

    QPointF endPoint() const;

    void updatePath() override;
    StepPtr clone() const override;
    Json toJson() const override;
    QString toSvgPath() const override;
    static std::shared_ptr<Line> fromJson(JsonView json, int depth = 0);
    bool scaleBy(double sx, double sy) override;

private:
    bool isRoundLine_;
    qint64 length_;
    double angle_;
};
