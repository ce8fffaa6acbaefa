/*
 * Names the application, starts telemetry and installs the theme, and wraps event delivery so that
 * an exception is recorded instead of passing into Qt's event loop.
 */
#include "lumatrace_application.h"

#include "platform/telemetry.h"
#include "theme/lmt_theme.h"

#include <exception>

LumatraceApplication::LumatraceApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Lumatrace"));
    setApplicationName(QStringLiteral("Lumatrace"));
    setApplicationVersion(QStringLiteral(LUMATRACE_VERSION));
    telemetry::initialize();
    lmt_theme::install(*this);
}

bool LumatraceApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        telemetry::recordFatalError(QString::fromUtf8(e.what()));
    } catch (...) {
        telemetry::recordFatalError(QStringLiteral("unknown exception"));
    }
    // Reached only after an exception; the event then counts as not handled.
    return false;
}
