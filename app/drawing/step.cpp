#include "step.h"

QString objectTypeName(StepKind kind) {
    switch (kind) {
    case StepKind::roundShape:
        return QStringLiteral("roundShape");
    case StepKind::polygon:
        return QStringLiteral("polygon");
    case StepKind::star:
        return QStringLiteral("star");
    case StepKind::pen:
        return QStringLiteral("pen");
    case StepKind::line:
        return QStringLiteral("line");
    case StepKind::eraser:
        return QStringLiteral("eraser");
    case StepKind::text:
        return QStringLiteral("text");
    case StepKind::image:
        return QStringLiteral("image");
    case StepKind::moveStep:
        return QStringLiteral("moveStep");
    case StepKind::scaleStep:
        return QStringLiteral("scaleStep");
    case StepKind::rotateStep:
        return QStringLiteral("rotateStep");
    case StepKind::deleteStep:
        return QStringLiteral("deleteStep");
    }
    return {};
}

DrawStep::DrawStep(StepKind kind, QPointF center, quint32 color, PaintingStyle paintingStyle,
                   double strokeWidth)
    : kind_(kind), color_(color), paintingStyle_(paintingStyle), strokeWidth_(strokeWidth),
      center_(center) {
    path_.setFillRule(Qt::WindingFill);
}

QPainterPath& DrawStep::resetPath() {
    path_.clear();
    path_.setFillRule(Qt::WindingFill);
    return path_;
}

void DrawStep::setPath(QPainterPath path) {
    path_ = std::move(path);
    path_.setFillRule(Qt::WindingFill);
}

void DrawStep::moveBy(QPointF delta, QPointF) {
    center_ += delta;
    updatePath();
}

bool DrawStep::scaleBy(double, double) {
    return true;
}

void DrawStep::updateContourPath() {
    if (contour_)
        contour_->updatePath();
}
