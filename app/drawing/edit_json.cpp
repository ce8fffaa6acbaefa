/*
 * Reads and writes what edit steps store in common, so that their own JSON code deals only with
 * what is particular to them.
 */
#include "edit_json.h"

namespace edit_json {

Attributes readAttributes(const JsonMembers& json) {
    namespace jf = json_fields;
    return {jf::readOffset(json, "center"), jf::readColor(json, "color"),
            jf::readRequiredPaintingStyle(json), jf::readDouble(json, "strokeWidth")};
}

// The object and its contour are both read one level deeper than the edit: an edit at depth 0
// reads both at depth 1.
StepPtr readEditedStep(const JsonMembers& json, const char* key, int depth) {
    const JsonView stored = json_fields::require(json, key);
    json_fields::requireObject(stored, key);
    StepPtr step = DrawStep::fromJson(stored, depth + 1);
    if (const auto contour = json_fields::find(json, "contour"))
        step->setContour(DrawStep::fromJson(*contour, depth + 1));
    return step;
}

// A null step is written as JSON null.
Json stepJson(const StepPtr& step) {
    return step ? step->toJson() : Json();
}

} // namespace edit_json
