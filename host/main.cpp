#include "file/batch_export.h"
#include "page/lumatrace_application.h"
#include "page/my_drawing_app.h"
#include "platform/plugin_registration.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

// The toolkit's own notes (a missing runtime folder, a font fallback) are not the user's
// business on the command line: standard error carries only our one line on failure.
void keepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << "lumatrace: " << message << "\n";
}

int runCommandLine(int argc, char* argv[], const command_line::Reply& reply) {
    // The command line renders off-screen: it must work without any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQuiet);
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return batch_export::run(reply, out, err);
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
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    if (!window.isVisible()) {
        QTextStream(stderr) << "lumatrace: the window could not be created\n";
        return 1;
    }
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    plugins::registerPlugins();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    const command_line::Command command = command_line::parse(arguments);
    if (const auto* window = std::get_if<command_line::OpenWindow>(&command))
        return runWindow(argc, argv, window->document);
    return runCommandLine(argc, argv, std::get<command_line::Reply>(command));
}
