#pragma once

#include "settings/drawing_tool.h"

#include <QtGlobal>

class DrawingSettings;

// The preference dialogs store their values without notifying the settings' listeners; the
// drawing area reads them when the next object starts. The tool and the colour have only
// notifying setters, so these two stores hold the notification back.
void storeToolQuietly(DrawingSettings& settings, DrawingTool tool);
void storeColorQuietly(DrawingSettings& settings, quint32 color);
