/*
 * Forwards each report to one process-wide backend, which initialize() replaces.
 */
#include "telemetry.h"

#include <QDebug>

namespace telemetry {
namespace {

class DebugLogBackend : public Backend {
public:
    void screenView(const QString& screen) override {
        qDebug().noquote() << "Screen view: " + screen;
    }
    void fatalError(const QString& what) override { qDebug().noquote() << "Fatal error: " + what; }
};

std::unique_ptr<Backend>& current() {
    // Created on first use, so reports made before initialize() reach the debug log.
    static std::unique_ptr<Backend> backend = std::make_unique<DebugLogBackend>();
    return backend;
}

} // namespace

void initialize(std::unique_ptr<Backend> backend) {
    // Null is swapped for the default, so the report functions can call through current()
    // unchecked. The assignment destroys the previous backend.
    current() = backend ? std::move(backend) : std::make_unique<DebugLogBackend>();
}

void reportScreenView(const QString& screen) {
    current()->screenView(screen);
}

void recordFatalError(const QString& what) {
    current()->fatalError(what);
}

} // namespace telemetry
