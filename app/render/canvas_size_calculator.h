#pragma once

#include "drawing/doc_info.h"
#include "render/window_metrics.h"

#include <QPointF>
#include <QSizeF>

#include <optional>

// Turns a page format into a canvas size that fits the window below the tool bar and beside
// the rulers, and supplies the other layout numbers of the drawing page.
class CanvasSizeCalculator {
public:
    static constexpr bool isMobile = false;

    static double calculatePixelsPerCentimeter(const WindowMetrics& window);
    static double calculateToolbarHeight(const WindowMetrics& window);

    // The custom width and height are read for Format::custom only, which needs both
    // (std::invalid_argument otherwise). A size that cannot keep its aspect while shrinking
    // (NaN, or a negative side) and does not fit as it is comes out as (0, 0).
    static QSizeF calculateCanvasSize(const WindowMetrics& window, const DocumentInfo& info,
                                      double toolbarHeight, std::optional<double> customWidth = {},
                                      std::optional<double> customHeight = {});

    static QPointF getOriginPoint(const DocumentInfo& info, double toolbarHeight);
};
