#include "file/batch_export.h"
#include "page/lumatrace_application.h"
#include "page/my_drawing_app.h"
#include "platform/plugin_registration.h"
#include "window_geometry.h"

#ifdef Q_OS_WIN
#include "win32/com_apartment.h"
#include "win32/console.h"
#include "win32/text_utilities.h"
#include "win32/title_bar_theme_filter.h"
#endif

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// The toolkit's own notes (a missing runtime folder, a font fallback) are not the user's
// business on the command line: standard error carries only our one line on failure.
void keepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << "lumatrace: " << message << "\n";
}

// What the command line wrote is complete and synced by now. Freeing a big drawing object by
// object and tearing down the toolkit would keep the caller waiting for nothing: about a tenth
// of the export of 10,000 objects.
[[noreturn]] void endAtOnce(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

[[noreturn]] void runCommandLine(int argc, char* argv[], const command_line::Reply& reply) {
    // The command line renders off-screen: it must work without any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQuiet);
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    document_rebuild::LoadedDocument read;
    const int status = batch_export::run(reply, out, err, &read);
    out.flush();
    err.flush();
    endAtOnce(status);
}

// Without a display the toolkit would abort; say why and fail like any other program.
bool hasDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

int runWindow(int argc, char* argv[], const QString& document) {
    if (!hasDisplay()) {
        QTextStream(stderr) << "lumatrace: no display to open the window on (try --help)\n";
        return 1;
    }
    LumatraceApplication app(argc, argv);
    MyDrawingApp window;
    if (!document.isEmpty())
        window.openFile(document);
    const window_geometry::Rect& place = window_geometry::logical;
    window.setGeometry(place.x, place.y, place.width, place.height);
    window.show();
    if (!window.isVisible()) {
        QTextStream(stderr) << "lumatrace: the window could not be created\n";
        return 1;
    }
#ifdef Q_OS_WIN
    TitleBarThemeFilter titleBarTheme(&window);
    app.installNativeEventFilter(&titleBarTheme);
#endif
    return app.exec();
}

// Windows hands the program its arguments in UTF-16; argv would hold them in the ANSI code
// page and lose every character outside it.
QStringList programArguments([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
    QStringList arguments;
#ifdef Q_OS_WIN
    for (const std::string& argument : win32::commandLineArguments())
        arguments << QString::fromStdString(argument);
#else
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
#endif
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    win32::attachConsole();
    const win32::ComApartment com;
#endif
    plugins::registerPlugins();
    const QStringList arguments = programArguments(argc, argv);
    const command_line::Command command = command_line::parse(arguments);
    if (const auto* window = std::get_if<command_line::OpenWindow>(&command))
        return runWindow(argc, argv, window->document);
    runCommandLine(argc, argv, std::get<command_line::Reply>(command));
}
