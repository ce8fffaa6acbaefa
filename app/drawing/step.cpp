/*
 * Provides what the step kinds share: the common fields, the path holder, the JSON form and the
 * SVG document. Reading starts in DrawStep::fromJson(), which picks a kind by its tag; that kind's
 * reader takes the fields and may come back here for nested steps, with the depth passed along to
 * stop runaway recursion. Writing runs the other way, each kind adding to the common JSON object.
 */
#include "step.h"

#include "delete_step.h"
#include "eraser.h"
#include "image_step.h"
#include "line.h"
#include "move_step.h"
#include "number_format.h"
#include "order_step.h"
#include "pen.h"
#include "polygon.h"
#include "rotate_step.h"
#include "round_shape.h"
#include "scale_step.h"
#include "star.h"
#include "style_step.h"
#include "text_entry_step.h"

#include <exception>
#include <stdexcept>

QString objectTypeName(StepKind kind) {
    // There is no default case, so compilers can warn when a new kind is left out. Each name must
    // match the tag tested in DrawStep::fromJson(), or saved steps could not be read back.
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
    case StepKind::styleStep:
        return QStringLiteral("styleStep");
    case StepKind::orderStep:
        return QStringLiteral("orderStep");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

bool isDrawnKind(StepKind kind) {
    switch (kind) {
    case StepKind::roundShape:
    case StepKind::polygon:
    case StepKind::star:
    case StepKind::pen:
    case StepKind::line:
    case StepKind::eraser:
    case StepKind::text:
    case StepKind::image:
        return true;
    case StepKind::moveStep:
    case StepKind::scaleStep:
    case StepKind::rotateStep:
    case StepKind::deleteStep:
    case StepKind::styleStep:
    case StepKind::orderStep:
        return false;
    }
    return false;
}

DrawStep::DrawStep(StepKind kind, QPointF center, quint32 color, PaintingStyle paintingStyle,
                   double strokeWidth)
    : kind_(kind), color_(color), paintingStyle_(paintingStyle), strokeWidth_(strokeWidth),
      center_(center) {}

QPainterPath& DrawStep::resetPath() {
    path_.clear();
    // Winding fill keeps areas where an outline overlaps itself in the same direction filled;
    // QPainterPath's default odd-even rule would leave holes there.
    path_.setFillRule(Qt::WindingFill);
    return path_;
}

void DrawStep::setPath(QPainterPath path) {
    path_ = std::move(path);
    // The incoming path brings its own fill rule, so the rule is set after the move.
    path_.setFillRule(Qt::WindingFill);
}

// The second argument, the new corner position, is ignored here because this default places a step
// by its centre. The contour's own centre is not shifted.
void DrawStep::moveBy(QPointF delta, QPointF) {
    center_ += delta;
    updatePath();
}

bool DrawStep::unscaleBy(double sx, double sy) {
    // Factors of 2 and 4 turn into 0.5 and 0.25. Neither may be zero; ScaleStep checks that before
    // calling. The call is virtual, so a kind that overrides scaleBy() gets its reversal from
    // here.
    return scaleBy(1.0 / sx, 1.0 / sy);
}

// A kind that does not override this has nothing to scale, which counts as success and not as a
// refusal.
bool DrawStep::scaleBy(double, double) {
    return true;
}

void DrawStep::updateContourPath() {
    if (contour_)
        contour_->updatePath();
}

Json DrawStep::toJson() const {
    Json json;
    json["color"] = color_;
    json["paintingStyle"] = json_fields::stringJson(json_fields::styleName(paintingStyle_));
    json["strokeWidth"] = strokeWidth_;
    json["rotation"] = rotation_;
    json["objectType"] = json_fields::stringJson(objectType());
    json["center"] = json_fields::offsetJson(center_);
    // The key is written even without a contour, then with a default Json value. A contour is
    // written in full by its own kind's toJson().
    json["contour"] = contour_ ? contour_->toJson() : Json();
    return json;
}

void DrawStep::checkNesting(JsonView json, int depth) {
    // The outermost step has depth 0, so depth 16 is still read and 17 throws. The kind readers
    // call this themselves because readContour() enters them directly, without passing through
    // DrawStep::fromJson().
    if (depth > kMaxNesting)
        throw std::invalid_argument("Steps are nested too deeply");
    json_fields::requireObject(json, "A step");
}

StepPtr DrawStep::fromJson(JsonView json, int depth) {
    checkNesting(json, depth);
    const auto type = json.member("objectType");
    if (!type)
        throw std::invalid_argument("Invalid JSON for DrawStep");
    if (!type->isString())
        throw std::invalid_argument("\"objectType\" must be a string");
    const std::string_view tag = type->toString();
    // The depth is handed on unchanged, since choosing the reader does not go a level deeper. A
    // new kind needs a branch here as well as a name in objectTypeName().
    if (tag == "roundShape")
        return RoundShape::fromJson(json, depth);
    if (tag == "polygon")
        return Polygon::fromJson(json, depth);
    if (tag == "star")
        return Star::fromJson(json, depth);
    if (tag == "pen")
        return Pen::fromJson(json, depth);
    if (tag == "line")
        return Line::fromJson(json, depth);
    if (tag == "text")
        return TextEntryStep::fromJson(json, depth);
    if (tag == "image")
        return ImageStep::fromJson(json, depth);
    if (tag == "eraser")
        return Eraser::fromJson(json, depth);
    if (tag == "rotateStep")
        return RotateStep::fromJson(json, depth);
    if (tag == "scaleStep")
        return ScaleStep::fromJson(json, depth);
    if (tag == "moveStep")
        return MoveStep::fromJson(json, depth);
    if (tag == "deleteStep")
        return DeleteStep::fromJson(json, depth);
    if (tag == "styleStep")
        return StyleStep::fromJson(json, depth);
    if (tag == "orderStep")
        return OrderStep::fromJson(json, depth);
    // An unknown tag is an error and not skipped, so the caller never receives a null step from
    // this function.
    throw std::invalid_argument("Unknown objectType: " + std::string(tag));
}

QString DrawStep::toSvgPath() const {
    return {};
}

QString DrawStep::exportToSvg(const QList<StepPtr>& steps, double width, double height) {
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\">\n")
                      .arg(formatSvgNumber(width), formatSvgNumber(height));
    for (const StepPtr& step : steps) {
        // The try block surrounds one step at a time, so a failure costs that step alone. Text is
        // appended only after toSvgPath() has returned, which leaves no half-written markup. The
        // list must hold no null pointers, as those raise no exception to catch.
        try {
            svg += step->toSvgPath();
        } catch (const std::exception& error) {
            svg += QStringLiteral("<!-- Fehler beim Verarbeiten des Elements: ") +
                   QString::fromUtf8(error.what()) + QStringLiteral(" -->");
        }
        // Added for steps without markup too, which keeps one line per step.
        svg += QLatin1Char('\n');
    }
    return svg + QStringLiteral("</svg>\n");
}
