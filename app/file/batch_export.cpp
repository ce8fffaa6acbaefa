#include "batch_export.h"

#include "document_folder.h"
#include "document_rebuild.h"
#include "document_writer.h"
#include "exporter.h"

#include <QFileInfo>

#include <exception>
#include <optional>
#include <stdexcept>

namespace batch_export {
namespace {

const char* const kUsage =
    "Usage: lumatrace [--export=FORMAT [--output=PATH] DOCUMENT] [--help] [--version]\n"
    "\n"
    "Without options Lumatrace opens its window. With --export it converts DOCUMENT, a\n"
    "Lumatrace document (.lmt), without a window:\n"
    "\n"
    "  --export=FORMAT  png, jpg or svg to export the drawing, lmt to save the document again\n"
    "  --output=PATH    where to write; by default the export folder of FORMAT under the\n"
    "                   documents folder (Lumatrace/png, ...), or the document folder for lmt,\n"
    "                   in a file named after the document's title\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

struct Request {
    QString format;
    std::optional<QString> output;
    QString document;
};

QString valueOf(const QString& argument, const QString& option) {
    const QString value = argument.mid(option.size());
    if (value.isEmpty())
        throw std::invalid_argument(option.toStdString() + " needs a value");
    return value;
}

Request parse(const QStringList& arguments) {
    Request request;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("--export=")))
            request.format = valueOf(argument, QStringLiteral("--export="));
        else if (argument.startsWith(QStringLiteral("--output=")))
            request.output = valueOf(argument, QStringLiteral("--output="));
        else if (argument.startsWith(QStringLiteral("--")))
            throw std::invalid_argument("unknown option " + argument.toStdString());
        else if (!request.document.isEmpty())
            throw std::invalid_argument("more than one document given");
        else
            request.document = argument;
    }
    if (request.format.isEmpty())
        throw std::invalid_argument("--export=FORMAT is missing");
    if (request.document.isEmpty())
        throw std::invalid_argument("no document given");
    return request;
}

// A saved document takes the name of its file as its title, as Save does.
void saveAs(const Request& request, document_rebuild::LoadedDocument document) {
    QString path;
    if (request.output) {
        path = *request.output;
        document.info.title = QFileInfo(path).completeBaseName();
    } else {
        path = document_folder::documentPath(document.info.title);
    }
    document_writer::writeFile(path, document_writer::documentText(document.info, document.layers));
}

void convert(const Request& request) {
    const auto format = exporter::formatFromName(request.format);
    if (!format && request.format != QStringLiteral("lmt"))
        throw std::invalid_argument("unknown format " + request.format.toStdString() +
                                    " (use png, jpg, svg or lmt)");
    document_rebuild::LoadedDocument document = document_rebuild::loadPath(request.document);
    if (!format) {
        saveAs(request, std::move(document));
        return;
    }
    const QString path =
        request.output ? *request.output : exporter::defaultPath(*format, document.info.title);
    exporter::exportTo(*format, document.layers, path);
}

} // namespace

bool wantsCommandLine(const QStringList& arguments) {
    return !arguments.isEmpty();
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    if (arguments.contains(QStringLiteral("--help"))) {
        out << kUsage;
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        out << "lumatrace " << LUMATRACE_VERSION << "\n";
        return 0;
    }
    try {
        convert(parse(arguments));
        return 0;
    } catch (const std::exception& e) {
        err << "lumatrace: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}

} // namespace batch_export
