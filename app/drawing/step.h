#pragma once

#include "json_fields.h"
#include "painting_style.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <memory>

class DrawStep;

// Steps are shared and found by identity: layers, edit steps and the selection hold the
// same object, never copies.
using StepPtr = std::shared_ptr<DrawStep>;

enum class StepKind {
    roundShape,
    polygon,
    star,
    pen,
    line,
    eraser,
    text,
    image,
    moveStep,
    scaleStep,
    rotateStep,
    deleteStep,
    styleStep,
    orderStep,
};

// The kind tag as documents store it, for example "roundShape" or "moveStep".
QString objectTypeName(StepKind kind);

// Whether steps of the kind are drawn objects; the others, edits and deletions, draw nothing
// themselves but change a drawn object.
bool isDrawnKind(StepKind kind);

// One record on a layer: a drawn object or an edit of one. The geometry in path() is built
// by updatePath() whenever the fields change, never while painting.
class DrawStep {
public:
    virtual ~DrawStep() = default;
    DrawStep(const DrawStep&) = delete;
    DrawStep& operator=(const DrawStep&) = delete;

    StepKind kind() const { return kind_; }
    QString objectType() const { return objectTypeName(kind_); }

    quint32 color() const { return color_; }
    void setColor(quint32 color) { color_ = color; }
    PaintingStyle paintingStyle() const { return paintingStyle_; }
    void setPaintingStyle(PaintingStyle style) { paintingStyle_ = style; }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width) { strokeWidth_ = width; }
    QPointF center() const { return center_; }
    void setCenter(QPointF center) { center_ = center; }
    double rotation() const { return rotation_; }
    void setRotation(double radians) { rotation_ = radians; }

    // Step undo takes this step back together with the one before it in its layer: they were
    // one action, such as a move of several objects at once. Kept by the layer, not the step's
    // own JSON, and never copied with the step.
    bool joinsPrevious() const { return joinsPrevious_; }
    void setJoinsPrevious(bool joins) { joinsPrevious_ = joins; }
    const QPainterPath& path() const { return path_; }

    // The outline step of a filled shape; owned by this step and never part of a layer.
    const StepPtr& contour() const { return contour_; }
    void setContour(StepPtr contour) { contour_ = std::move(contour); }

    virtual void updatePath() = 0;

    // The stored form of the step. Kinds add their own keys after the common ones.
    virtual Json toJson() const;

    // Reads any kind by its "objectType". Throws std::invalid_argument ("Invalid JSON for
    // DrawStep", "Unknown objectType: ...") or the kind reader's error. The step comes back
    // with rotation 0 and an empty path; the document rebuild makes it drawable.
    static StepPtr fromJson(JsonView json, int depth = 0);

    // The step's SVG elements, its contour's after its own, on one line. Empty here: texts
    // and pictures are not carried into SVG, and edit steps leave no mark of their own.
    virtual QString toSvgPath() const;

    // A whole SVG document of width x height with one line per step, in order. A step whose
    // markup fails becomes a comment line and the rest is still written. Runs synchronously;
    // callers that must keep the interface responsive run it on another thread.
    static QString exportToSvg(const QList<StepPtr>& steps, double width, double height);

    // A new step of the same kind with copies of every field, rotation 0 and an empty path.
    virtual StepPtr clone() const = 0;

    // Shifts the step by delta and rebuilds its geometry. Kinds placed by their top-left
    // corner (texts, images) take newPosition as that corner.
    virtual void moveBy(QPointF delta, QPointF newPosition);

    // Scales the step's own sizes by the factors. Returns false and changes nothing when a
    // result would not be a finite, representable size.
    virtual bool scaleBy(double sx, double sy);
    // Takes back scaleBy with the same factors: by default a scale by their inverses.
    virtual bool unscaleBy(double sx, double sy);

protected:
    DrawStep(StepKind kind, QPointF center, quint32 color, PaintingStyle paintingStyle,
             double strokeWidth);

    // Empties the path for a rebuild and hands it out to be filled again.
    QPainterPath& resetPath();

    // Nested steps (contours, edited objects) are read recursively; a hostile file must not
    // be able to exhaust the stack.
    static constexpr int kMaxNesting = 16;
    static void checkNesting(JsonView json, int depth);

    template <typename Kind>
    static void readContour(DrawStep& step, const JsonMembers& json, int depth) {
        if (const auto contour = json_fields::find(json, "contour"))
            step.setContour(Kind::fromJson(*contour, depth + 1));
    }

    void setPath(QPainterPath path);
    StepPtr cloneContour() const { return contour_ ? contour_->clone() : nullptr; }
    void updateContourPath();

private:
    StepKind kind_;
    quint32 color_;
    PaintingStyle paintingStyle_;
    double strokeWidth_;
    QPainterPath path_;
    QPointF center_;
    double rotation_ = 0.0;
    StepPtr contour_;
    bool joinsPrevious_ = false;
};
