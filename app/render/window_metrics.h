#pragma once

#include <QSizeF>

// What the canvas layout needs to know about the window, filled from its screen.
struct WindowMetrics {
    QSizeF logicalSize;
    double devicePixelRatio = 1.0;
    QSizeF physicalSize;
    // Logical pixels covered by a status bar or notch at the top; 0 on desktop.
    double topInset = 0.0;
};
