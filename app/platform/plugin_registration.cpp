#include "plugin_registration.h"

#include "share.h"
#include "telemetry.h"

namespace plugins {
namespace {

struct Plugin {
    const char* name;
    void (*install)();
};

// The toolkit serves these itself; registering them only puts them in their place in the order.
void servedByToolkit() {}

void installTelemetryCore() {
    telemetry::initialize();
}

void installShare() {
    setShareHandler(shareOnDesktop);
}

constexpr Plugin inOrder[] = {
    {"file_selector", servedByToolkit},      {"telemetry_core", installTelemetryCore},
    {"permission_handler", servedByToolkit}, {"share", installShare},
    {"url_launcher", servedByToolkit},
};

} // namespace

void registerPlugins(const std::function<void(const QString& name)>& registered) {
    for (const Plugin& plugin : inOrder) {
        plugin.install();
        if (registered)
            registered(QString::fromLatin1(plugin.name));
    }
}

} // namespace plugins
