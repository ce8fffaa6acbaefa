#include "document_writer.h"

#include "document_folder.h"
#include "file/document_manager.h"
#include "layers/layer.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace document_writer {
namespace {

// "<" occurs in JSON text only inside strings, where \u003c reads back as the same character.
// Escaping it keeps a title or text that holds a tag from cutting a section short.
void appendCompact(QByteArray& out, const Json& json) {
    const std::string text = json.dump();
    std::size_t from = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', from)) {
        out.append(text.data() + from, static_cast<qsizetype>(at - from)).append("\\u003c");
        from = at + 1;
    }
    out.append(text.data() + from, static_cast<qsizetype>(text.size() - from));
}

// JSON has no form for NaN or infinity: the library would write null, which no reader takes
// for a number, and the document could never be opened again.
bool holdsOnlyFiniteNumbers(const Json& json) {
    switch (json.type()) {
    case Json::value_t::number_float:
        return std::isfinite(json.get_ref<const Json::number_float_t&>());
    case Json::value_t::array:
        return std::ranges::all_of(json.get_ref<const Json::array_t&>(), holdsOnlyFiniteNumbers);
    case Json::value_t::object:
        return std::ranges::all_of(json.get_ref<const Json::object_t&>(), [](const auto& entry) {
            return holdsOnlyFiniteNumbers(entry.second);
        });
    default:
        return true;
    }
}

[[noreturn]] void refuseNonFinite(const std::string& where) {
    throw std::runtime_error("Cannot save: " + where +
                             " holds a number that is not finite (not a number or infinite)");
}

// The text of a run of steps, each followed by a comma, and the first step of the run that
// holds a number no JSON can hold.
struct StepsText {
    QByteArray text;
    std::optional<qsizetype> nonFinite;
};

StepsText stepsText(const StepList& steps, qsizetype from, qsizetype to) {
    StepsText run;
    for (qsizetype i = from; i < to; ++i) {
        const Json step = Layer::stepJson(*steps[i]);
        if (!holdsOnlyFiniteNumbers(step)) {
            run.nonFinite = i;
            break;
        }
        appendCompact(run.text, step);
        run.text.append(',');
    }
    return run;
}

// Runs of steps are written on every core; a run is long enough to be worth a thread.
constexpr qsizetype kStepsPerRun = 2048;

// A layer's text as the whole layer's JSON would dump, written run by run: only one step's
// JSON per thread lives at a time, so a document of any size costs little more than its text.
void appendLayer(QByteArray& out, const Layer& layer, std::size_t number) {
    const std::string ofLayer = " of layer " + std::to_string(number);
    const StepList& steps = layer.steps().value();
    // The layer's own fields as the layer writes them, from a copy without steps.
    const Json fields =
        Layer(StepList{}, layer.width(), layer.height(), layer.isVisible(), layer.isLocked())
            .toJson();
    QByteArray head;
    appendCompact(head, fields);
    // The steps come last, so the head ends with their empty array and the closing brace.
    out.append(head.left(head.size() - 2));

    QList<qsizetype> runStarts;
    for (qsizetype from = 0; from < steps.size(); from += kStepsPerRun)
        runStarts.append(from);
    const QList<StepsText> runs = QtConcurrent::blockingMapped(runStarts, [&steps](qsizetype from) {
        return stepsText(steps, from, std::min(from + kStepsPerRun, steps.size()));
    });
    for (const StepsText& run : runs) {
        if (run.nonFinite)
            refuseNonFinite("object " + std::to_string(*run.nonFinite + 1) + ofLayer);
        out.append(run.text);
    }
    if (!steps.isEmpty())
        out.chop(1);
    if (!holdsOnlyFiniteNumbers(fields))
        refuseNonFinite("the size" + ofLayer);
    out.append("]}");
}

// A write the disk takes only in part says why only when the rest is tried again.
bool writeWhole(QSaveFile& file, const QByteArray& content) {
    for (qint64 written = 0; written < content.size();) {
        const qint64 count = file.write(content.constData() + written, content.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

QByteArray documentText(const DocumentInfo& info, const QList<LayerPtr>& layers) {
    const Json infoJson = info.toJson();
    if (!holdsOnlyFiniteNumbers(infoJson))
        refuseNonFinite("the document info");
    QByteArray text("<document>\n<documentInfo>");
    appendCompact(text, infoJson);
    text.append("</documentInfo>\n<layers>[");
    for (qsizetype i = 0; i < layers.size(); ++i) {
        if (i > 0)
            text.append(',');
        appendLayer(text, *layers[i], static_cast<std::size_t>(i + 1));
    }
    return text.append("]</layers>\n</document>");
}

void writeFile(const QString& path, const QByteArray& content) {
    document_folder::ensureExists(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Unbuffered: QSaveFile commits even when emptying its buffer fails, so on a disk that fills
    // up a cut-off file would replace the previous one and pass for saved.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !writeWhole(file, content) ||
        !file.commit())
        throw std::runtime_error("Cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

void saveDocument(const QString& name, const QList<LayerPtr>& layers, DocumentManager& documents) {
    const QString path = document_folder::documentPath(name);
    DocumentInfo info = documents.documentInfo();
    info.title = name;
    writeFile(path, documentText(info, layers));
    documents.setTitle(name);
}

} // namespace document_writer
