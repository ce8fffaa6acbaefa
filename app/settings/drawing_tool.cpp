#include "settings/drawing_tool.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::array toolNames{
    "none",    "pen",  "roundShape", "eraser", "line", "polygon", "star", "objectSelection",
    "pipette", "text", "graphic",
};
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

} // namespace

QString drawingToolText(DrawingTool tool) {
    return QStringLiteral("DrawingTool.") +
           QLatin1String(toolNames[static_cast<std::size_t>(tool)]);
}

DrawingTool getDrawingToolForAssetName(const QString& assetName) {
    for (const auto& [asset, tool] : assetTools) {
        if (assetName == QLatin1String(asset)) {
            return tool;
        }
    }
    return DrawingTool::none;
}
