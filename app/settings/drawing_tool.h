#pragma once

#include <QString>

#include <optional>

enum class DrawingTool {
    none,
    pen,
    roundShape,
    eraser,
    line,
    polygon,
    star,
    objectSelection,
    pipette,
    text,
    graphic,
};

// "DrawingTool." followed by the value's name, for log lines.
QString drawingToolText(DrawingTool tool);

// The tool behind a toolbox icon, by its exact file name ("circle.svg"); unknown icons give none.
DrawingTool getDrawingToolForAssetName(const QString& assetName);

// The toolbox icon of a tool; empty for none.
QString assetNameForDrawingTool(DrawingTool tool);

// The one-letter key that picks a tool (Qt::Key_P for the pen), and the tool a key picks.
std::optional<int> keyForDrawingTool(DrawingTool tool);
std::optional<DrawingTool> drawingToolForKey(int key);
