/*
 * Each function blocks the settings' signals during one setter call; QSignalBlocker restores the
 * previous blocking state on return.
 */
#include "quiet_settings.h"

#include "settings/drawing_settings.h"

#include <QSignalBlocker>

void storeToolQuietly(DrawingSettings& settings, DrawingTool tool) {
    const QSignalBlocker quiet(settings);
    settings.setDrawingTool(tool);
}

void storeColorQuietly(DrawingSettings& settings, quint32 color) {
    const QSignalBlocker quiet(settings);
    settings.setColor(color);
}
