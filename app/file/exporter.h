#pragma once

#include "layers/layer.h"
#include "pdf_encoder.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

enum class ExportFormat { PNG, JPG, SVG, PDF };

// What a PNG shows where the drawing leaves the page uncovered or erased.
enum class Background { transparent, white };

// How the drawing is exported. The defaults give a picture of one pixel per logical pixel.
struct ExportSettings {
    ExportFormat format = ExportFormat::PNG;
    // PNG and JPG: pixels per logical pixel each way, from 1 to exporter::maxScale.
    int scale = 1;
    // PNG only: a JPG is always flattened on white.
    Background background = Background::transparent;
    // PDF only: the document's page format, which gives the sheet.
    pdf_encoder::Page page;
};

// Exports the drawing as the window shows it: the visible layers only, PNG and JPG painted at
// scale pixels per logical pixel of the largest layer, hidden ones included in that size; SVG
// with the shapes of the visible layers; PDF with all of them, in vectors. Every failure
// throws Failure, and nothing is written then.
namespace exporter {

constexpr int maxScale = 8;

// Why an export failed, and what the user can do about it.
class Failure : public std::runtime_error {
public:
    Failure(const std::string& reason, QString advice)
        : std::runtime_error(reason), advice_(std::move(advice)) {}
    const QString& advice() const { return advice_; }

private:
    QString advice_;
};

std::optional<ExportFormat> formatFromName(const QString& name); // "png", "jpg", "svg", "pdf"
QString extension(ExportFormat format);

// documents directory + "/Lumatrace/png" (jpg, svg, pdf)
QString folder(ExportFormat format);
// The folder's file named after the document: a safe file name of name, which never leaves
// the folder.
QString defaultPath(ExportFormat format, const QString& name);

QByteArray encode(const ExportSettings& settings, const QList<LayerPtr>& layers);
QByteArray encode(ExportFormat format, const QList<LayerPtr>& layers);

// Writes the export to path, replacing an earlier file as a whole.
void exportTo(const ExportSettings& settings, const QList<LayerPtr>& layers, const QString& path);
void exportTo(ExportFormat format, const QList<LayerPtr>& layers, const QString& path);

} // namespace exporter
