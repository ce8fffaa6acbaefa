#include "line.h"

#include "scaling.h"

#include <cmath>

Line::Line(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
           bool isRoundLine, qint64 length, double angle)
    : DrawStep(StepKind::line, center, color, paintingStyle, strokeWidth),
      isRoundLine_(isRoundLine), length_(length), angle_(angle) {}

QPointF Line::endPoint() const {
    const double direction = angle_ + rotation();
    const auto length = static_cast<double>(length_);
    return center() + QPointF(length * std::cos(direction), length * std::sin(direction));
}

void Line::updatePath() {
    QPainterPath path;
    path.moveTo(center());
    path.lineTo(endPoint());
    setPath(std::move(path));
    updateContourPath();
}

StepPtr Line::clone() const {
    auto copy = std::make_shared<Line>(center(), color(), paintingStyle(), strokeWidth(),
                                       isRoundLine_, length_, angle_);
    copy->setContour(cloneContour());
    return copy;
}

// Only the horizontal factor counts: a line has one length.
bool Line::scaleBy(double sx, double) {
    const auto length = scaling::scaledRounded(length_, sx);
    if (!length)
        return false;
    length_ = *length;
    return true;
}
