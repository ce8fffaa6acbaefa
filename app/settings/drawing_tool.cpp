/*
 * Maps tools to log text, icon file names and shortcut keys through constant tables. Each lookup
 * scans its table from the top, and both directions of a mapping read the same table, so they
 * cannot disagree. The tool none has no icon or key row and falls through to the empty result.
 */
#include "settings/drawing_tool.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Indexed by the enum's value, so the order must match DrawingTool: eraser is 3, and toolNames[3]
// is "eraser".
constexpr std::array toolNames{
    "none",    "pen",  "roundShape", "eraser", "line", "polygon", "star", "objectSelection",
    "pipette", "text", "graphic",
};
// Compares counts only, here 10 + 1 = 11; two swapped names would still compile. A tool added
// after graphic must replace it here.
static_assert(toolNames.size() == static_cast<std::size_t>(DrawingTool::graphic) + 1);

constexpr std::array<std::pair<const char*, DrawingTool>, 10> assetTools{{
    {"pen.svg", DrawingTool::pen},
    {"circle.svg", DrawingTool::roundShape},
    {"line.svg", DrawingTool::line},
    {"polygon.svg", DrawingTool::polygon},
    {"star.svg", DrawingTool::star},
    {"object_selection.svg", DrawingTool::objectSelection},
    {"color_picker.svg", DrawingTool::pipette},
    {"text.svg", DrawingTool::text},
    {"graphic.svg", DrawingTool::graphic},
    {"eraser.svg", DrawingTool::eraser},
}};

// Letters most drawing programs use, and for the others one that is in the name.
constexpr std::array<std::pair<int, DrawingTool>, 10> toolKeys{{
    {Qt::Key_P, DrawingTool::pen},
    {Qt::Key_E, DrawingTool::eraser},
    {Qt::Key_O, DrawingTool::roundShape},
    {Qt::Key_G, DrawingTool::polygon},
    {Qt::Key_S, DrawingTool::star},
    {Qt::Key_L, DrawingTool::line},
    {Qt::Key_T, DrawingTool::text},
    {Qt::Key_I, DrawingTool::graphic},
    {Qt::Key_V, DrawingTool::objectSelection},
    {Qt::Key_K, DrawingTool::pipette},
}};

} // namespace

QString drawingToolText(DrawingTool tool) {
    return QStringLiteral("DrawingTool.") +
           QLatin1String(toolNames[static_cast<std::size_t>(tool)]);
}

// The comparison is exact and case-sensitive: "circle.svg" gives roundShape, while "Circle.svg" or
// a name with a folder gives none.
DrawingTool getDrawingToolForAssetName(const QString& assetName) {
    for (const auto& [asset, tool] : assetTools) {
        if (assetName == QLatin1String(asset)) {
            return tool;
        }
    }
    return DrawingTool::none;
}

QString assetNameForDrawingTool(DrawingTool tool) {
    for (const auto& [asset, assetTool] : assetTools) {
        if (assetTool == tool)
            return QString::fromLatin1(asset);
    }
    return {};
}

std::optional<int> keyForDrawingTool(DrawingTool tool) {
    for (const auto& [key, keyTool] : toolKeys) {
        if (keyTool == tool)
            return key;
    }
    return std::nullopt;
}

// Takes a bare key code; modifiers are not considered here.
std::optional<DrawingTool> drawingToolForKey(int key) {
    for (const auto& [toolKey, tool] : toolKeys) {
        if (toolKey == key)
            return tool;
    }
    return std::nullopt;
}
