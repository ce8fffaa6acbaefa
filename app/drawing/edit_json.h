#pragma once

#include "step.h"

// What the edit kinds store alike: the attributes of their object at the time of the
// edit, and a complete copy of the object itself.
namespace edit_json {

struct Attributes {
    QPointF center;
    quint32 color;
    PaintingStyle paintingStyle;
    double strokeWidth;
};

Attributes readAttributes(const JsonMembers& json);

// The object stored under key, read as a new step. A contour stored beside it (at the edit's
// own level) belongs to that object.
StepPtr readEditedStep(const JsonMembers& json, const char* key, int depth);

Json stepJson(const StepPtr& step);

} // namespace edit_json
