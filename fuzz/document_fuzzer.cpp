// Feeds arbitrary bytes to the document reader and the rebuild, then writes what was read
// again, as opening and saving a document would. Any crash, hang, leak or undefined
// behaviour is a finding, and so is a quick reading that differs from the reading by the
// structure of the whole text; thrown errors are the expected answer to bad input.
#include "drawing/image_loader.h"
#include "drawing/step.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "file/document_writer.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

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

// What one way of reading gives: the sections written out again, or the error.
std::string readingOf(ParsedDocument (*parse)(const QByteArray&), const QByteArray& text) {
    try {
        const ParsedDocument parsed = parse(text);
        return parsed.documentInfo.dump() + parsed.layers.root().minified();
    } catch (const std::exception& error) {
        return std::string("error ") + error.what();
    }
}

// The quick way of finding the sections must agree with the structure of the whole text:
// the same sections, or the same error.
void compareWithStructure(const QByteArray& text) {
    const std::string quick = readingOf(&DocumentParser::parseText, text);
    const std::string structured = readingOf(&DocumentParser::parseTextByStructure, text);
    if (quick != structured) {
        std::fprintf(stderr, "Sections differ:\n%s\n%s\n", quick.c_str(), structured.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    compareWithStructure(text);
    try {
        readAndWriteAgain(text);
    } catch (const std::exception&) {
    }
    ImageLoader::instance().waitForPending();
    return 0;
}
