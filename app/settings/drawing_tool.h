#pragma once

#include <QString>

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
