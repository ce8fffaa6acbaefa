#include "file/batch_export.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

// The toolkit's own notes (a missing runtime folder, a font fallback) are not the user's
// business on the command line: standard error carries only our one line on failure.
void keepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << "lumatrace: " << message << "\n";
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line renders off-screen: it must work without any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQuiet);
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        arguments << QStringLiteral("--help");
    return batch_export::run(arguments, out, err);
}
