#pragma once

#include <QString>

#include <functional>

// The platform services the application calls, made ready once at start by the host on every
// platform. On the desktop each is a stand-in of ours or the toolkit's own: the file selector
// is the toolkit's file dialog, telemetry writes to the debug log, the desktop asks for no
// permissions, sharing goes through the clipboard and links open in the default browser.
namespace plugins {

// Registers the file selector, the telemetry core, the permission handler, share and the URL
// launcher, in this order; `registered` hears each name once that service is in place.
void registerPlugins(const std::function<void(const QString& name)>& registered = {});

} // namespace plugins
