#include "render/canvas_size_calculator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double dotsPerInch = 96.0;
constexpr double inchesPerCentimetre = 0.393701;
constexpr double rulerThickness = 25.0;
constexpr double canvasMargin = 32.0;
constexpr double fitStep = 10.0;

// The tool bar holds two rows of toolbox buttons, each padded by 16 pixels. Buttons grow by
// 4 pixels at each of these shorter window sides, from 30 below the first.
constexpr double smallestIconSize = 30.0;
constexpr double iconGrowth = 4.0;
constexpr std::array iconGrowthSides{360.0, 480.0, 600.0, 720.0, 840.0, 960.0, 1080.0};
constexpr double iconPadding = 16.0;
constexpr double iconRows = 2.0;

struct PageSize {
    double width;
    double height;
    double aspect;
};

PageSize paper(double widthCm, double heightCm, double pixelsPerCm) {
    return {widthCm * pixelsPerCm, heightCm * pixelsPerCm, widthCm / heightCm};
}

PageSize ratio(double aspect, double availableHeight) {
    return {availableHeight * aspect, availableHeight, aspect};
}

PageSize customPage(std::optional<double> width, std::optional<double> height) {
    if (!width || !height) {
        throw std::invalid_argument("A custom page format needs a custom width and height");
    }
    return {*width, *height, *width / *height};
}

PageSize portraitPageSize(Format format, double pixelsPerCm, QSizeF available,
                          std::optional<double> customWidth, std::optional<double> customHeight) {
    switch (format) {
    case Format::a5:
        return paper(14.8, 21.0, pixelsPerCm);
    case Format::a4:
        return paper(21.0, 29.7, pixelsPerCm);
    case Format::a3:
        return paper(29.7, 42.0, pixelsPerCm);
    case Format::sixteenTen:
        return ratio(0.625, available.height());
    case Format::sixteenNine:
        return ratio(0.5625, available.height());
    case Format::fourThree:
        return ratio(0.75, available.height());
    case Format::threeTwo:
        return ratio(0.6666666666666666, available.height());
    case Format::custom:
        return customPage(customWidth, customHeight);
    case Format::max:
        return {available.width(), available.height(), available.width() / available.height()};
    }
    throw std::invalid_argument("Unknown page format");
}

// Shrinking keeps the aspect. A non-negative aspect fits after one round; with a NaN anywhere,
// or an aspect of negative sign (one negative side), no round ever brings the page into the
// area and the fit would run forever.
bool canShrinkKeepingAspect(const PageSize& page, double width, double height, QSizeF available) {
    return !std::isnan(width) && !std::isnan(height) && !std::isnan(page.aspect) &&
           !std::signbit(page.aspect) && !std::isnan(available.width()) &&
           !std::isnan(available.height());
}

// Shrinks in steps that grow by 10 pixels each round until the page fits.
QSizeF fitIntoArea(const PageSize& page, QSizeF available) {
    double width = page.width;
    double height = page.height;
    for (double step = fitStep; !(height <= available.height() && width <= available.width());
         step += fitStep) {
        if (!canShrinkKeepingAspect(page, width, height, available)) {
            return QSizeF(0.0, 0.0);
        }
        if (height > available.height()) {
            height = available.height() - step;
            width = height * page.aspect;
        }
        if (width > available.width()) {
            width = available.width() - step;
            height = width / page.aspect;
        }
    }
    return QSizeF(width, height);
}

} // namespace

// Measured through the window's diagonal; for any non-empty window this comes down to 96 dots
// per logical inch at the device pixel ratio, whatever the monitor's real size.
double CanvasSizeCalculator::calculatePixelsPerCentimeter(const WindowMetrics& window) {
    const double ratio = window.devicePixelRatio;
    if (window.physicalSize.isNull()) {
        return dotsPerInch * ratio * inchesPerCentimetre;
    }
    const double physicalWidth = window.physicalSize.width();
    const double physicalHeight = window.physicalSize.height();
    const double widthInches = physicalWidth / ratio / dotsPerInch;
    const double heightInches = physicalHeight / ratio / dotsPerInch;
    const double pixelsPerInch =
        std::sqrt(physicalWidth * physicalWidth + physicalHeight * physicalHeight) /
        std::sqrt(widthInches * widthInches + heightInches * heightInches);
    return pixelsPerInch * inchesPerCentimetre;
}

double CanvasSizeCalculator::calculateToolbarHeight(const WindowMetrics& window) {
    const double shorterSide = std::min(window.logicalSize.width(), window.logicalSize.height());
    double iconSize = smallestIconSize;
    for (const double side : iconGrowthSides) {
        if (shorterSide >= side) {
            iconSize += iconGrowth;
        }
    }
    return (iconSize + iconPadding) * iconRows + window.topInset;
}

QSizeF CanvasSizeCalculator::calculateCanvasSize(const WindowMetrics& window,
                                                 const DocumentInfo& info, double toolbarHeight,
                                                 std::optional<double> customWidth,
                                                 std::optional<double> customHeight) {
    const QSizeF available(window.logicalSize.width() - rulerThickness - canvasMargin,
                           window.logicalSize.height() - toolbarHeight - rulerThickness -
                               canvasMargin);
    const PageSize page =
        portraitPageSize(info.selectedFormat, calculatePixelsPerCentimeter(window), available,
                         customWidth, customHeight);
    QSizeF size = fitIntoArea(page, available);
    // Landscape is the fitted portrait page turned, the same sheet in both orientations, so it
    // may exceed the area. A custom size carries its orientation in its own numbers.
    if (info.isLandscape && info.selectedFormat != Format::custom) {
        size.transpose();
    }
    return QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
}

// The canvas starts right of and below the rulers, whatever the document or tool bar.
QPointF CanvasSizeCalculator::getOriginPoint(const DocumentInfo&, double) {
    return QPointF(41.0, 41.0);
}
