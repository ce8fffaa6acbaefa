// Feeds arbitrary bytes to the document reader and the rebuild, then writes what was read
// again, as opening and saving a document would. Any crash, hang, leak or undefined
// behaviour is a finding; thrown errors are the expected answer to bad input.
#include "drawing/image_loader.h"
#include "drawing/step.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "file/document_writer.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

void readAndWriteAgain(const QByteArray& text) {
    const ParsedDocument parsed = DocumentParser::parseText(text);
    const document_rebuild::LoadedDocument document = document_rebuild::load(parsed);
    document_writer::documentText(document.info, document.layers);
    StepList steps;
    for (const LayerPtr& layer : document.layers)
        steps.append(layer->steps().value());
    DrawStep::exportToSvg(steps, 100, 100);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        readAndWriteAgain(text);
    } catch (const std::exception&) {
    }
    ImageLoader::instance().waitForPending();
    return 0;
}
