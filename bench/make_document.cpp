// Writes a generated document for measuring whole programs side by side:
//   make_document OBJECTS PATH           a drawing of OBJECTS mixed objects
//   make_document --stroke POINTS PATH   one pen stroke of POINTS points
#include "document_generator.h"
#include "file/document_writer.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool stroke = !args.isEmpty() && args.first() == QStringLiteral("--stroke");
    const QStringList rest = stroke ? args.mid(1) : args;
    bool isNumber = false;
    const int count = rest.value(0).toInt(&isNumber);
    if (rest.size() != 2 || !isNumber || count <= 0) {
        std::fputs("usage: make_document [--stroke] COUNT PATH\n", stderr);
        return 2;
    }
    try {
        const QList<LayerPtr> layers = stroke ? generateLongStroke(count) : generateDrawing(count);
        document_writer::writeFile(rest[1],
                                   document_writer::documentText(initialDocumentInfo(), layers));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_document: %s\n", e.what());
        return 1;
    }
    return 0;
}
