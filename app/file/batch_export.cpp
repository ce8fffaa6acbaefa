/*
 * Answers the command line without a window: run prints help and version to out and errors to err,
 * and gives back the exit status. A conversion goes through answer to convert, which loads the
 * document and then exports or saves it. Failures travel as exceptions up to answer, which turns
 * them into one line and status 1.
 */
#include "batch_export.h"

#include "document_folder.h"
#include "document_name.h"
#include "document_rebuild.h"
#include "document_writer.h"
#include "exporter.h"

#include <QFileInfo>

#include <exception>
#include <stdexcept>

namespace batch_export {
namespace {

enum ExitStatus { kSuccess = 0, kFailure = 1, kWrongArguments = 2 };

// The reader would only say "File not found", which sends the user looking elsewhere.
document_rebuild::LoadedDocument load(const QString& path) {
    if (QFileInfo(path).isDir())
        throw std::runtime_error(path.toStdString() + " is a folder, not a document");
    return document_rebuild::loadPath(path);
}

// A saved document takes the name of its file as its title, as Save does. Without an output it
// goes to the document folder under the name of the document read, as Export names it.
void saveAs(const command_line::Conversion& conversion,
            const document_rebuild::LoadedDocument& document) {
    // A copy, so that the new title goes into the file only and the document handed back keeps the
    // one it was read with.
    DocumentInfo info = document.info;
    QString path;
    if (conversion.output) {
        path = *conversion.output;
        // Only the last extension is cut: out/plan.v2.lmt gets the title plan.v2.
        info.title = QFileInfo(path).completeBaseName();
    } else {
        // The name is made safe first, because documentPath throws for one that is not a plain
        // file name.
        info.title = document_name::safeFileName(document_name::ofFile(conversion.document));
        path = document_folder::documentPath(info.title);
    }
    document_writer::writeFile(path, document_writer::documentText(info, document.layers));
}

int refuse(const command_line::UsageError& error, QTextStream& err) {
    err << "lumatrace: " << error.message << "\n";
    if (error.showUsage)
        err << command_line::usage();
    else
        err << "Try 'lumatrace --help' for more information.\n";
    return kWrongArguments;
}

int answer(const command_line::Conversion& conversion, QTextStream& err,
           document_rebuild::LoadedDocument* kept) {
    try {
        // kept is filled only after convert has succeeded; a failure leaves it as it was.
        document_rebuild::LoadedDocument read = convert(conversion);
        if (kept)
            *kept = std::move(read);
        return kSuccess;
    } catch (const std::exception& e) {
        err << "lumatrace: " << QString::fromUtf8(e.what()) << "\n";
        return kFailure;
    }
}

} // namespace

document_rebuild::LoadedDocument convert(const command_line::Conversion& conversion) {
    document_rebuild::LoadedDocument document = load(conversion.document);
    const auto format = exporter::formatFromName(conversion.format);
    // No exporter format means the document itself is to be written, as for lmt.
    if (!format) {
        saveAs(conversion, document);
        return document;
    }
    const QString path =
        conversion.output
            ? *conversion.output
            : exporter::defaultPath(*format, document_name::ofFile(conversion.document));
    ExportSettings settings;
    settings.format = *format;
    // parse has already refused a scale or background that does not suit the format, so for a pdf
    // these stay at 1 and transparent.
    settings.scale = conversion.scale;
    settings.background = conversion.whiteBackground ? Background::white : Background::transparent;
    settings.page = pdf_encoder::pageOf(document.info);
    exporter::exportTo(settings, document.layers, path);
    return document;
}

int run(const command_line::Reply& reply, QTextStream& out, QTextStream& err,
        document_rebuild::LoadedDocument* kept) {
    if (std::holds_alternative<command_line::ShowHelp>(reply)) {
        out << command_line::usage();
        return kSuccess;
    }
    if (std::holds_alternative<command_line::ShowVersion>(reply)) {
        out << "lumatrace " << LUMATRACE_VERSION << "\n";
        return kSuccess;
    }
    if (const auto* error = std::get_if<command_line::UsageError>(&reply))
        return refuse(*error, err);
    // The three other kinds of reply have returned by now, so std::get finds a Conversion.
    return answer(std::get<command_line::Conversion>(reply), err, kept);
}

} // namespace batch_export
