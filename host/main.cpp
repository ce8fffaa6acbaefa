#include <QCoreApplication>
#include <QTextStream>

namespace {

const char* const kUsage = "Usage: lumatrace [--help] [--version]\n"
                           "\n"
                           "Lumatrace is a vector drawing program.\n"
                           "\n"
                           "  --help     show this help and exit\n"
                           "  --version  show the version and exit\n";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.contains(QStringLiteral("--version"))) {
        out << "lumatrace " << LUMATRACE_VERSION << "\n";
        return 0;
    }
    if (args.isEmpty() || args.contains(QStringLiteral("--help"))) {
        out << kUsage;
        return 0;
    }
    err << "lumatrace: unknown argument: " << args.first() << "\n" << kUsage;
    return 1;
}
