#pragma once

#include "layers/layer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

enum class ExportFormat { PNG, JPG, SVG };

// Exports the drawing as the window shows it: the visible layers only, PNG and JPG painted at
// one pixel per logical pixel of the largest layer, hidden ones included in that size; SVG
// with the shapes of the visible layers. Every failure throws Failure, and nothing is written
// then.
namespace exporter {

// Why an export failed, and what the user can do about it.
class Failure : public std::runtime_error {
public:
    Failure(const std::string& reason, QString advice)
        : std::runtime_error(reason), advice_(std::move(advice)) {}
    const QString& advice() const { return advice_; }

private:
    QString advice_;
};

std::optional<ExportFormat> formatFromName(const QString& name); // "png", "jpg", "svg"
QString extension(ExportFormat format);

// documents directory + "/Lumatrace/png" (jpg, svg)
QString folder(ExportFormat format);
// The folder's file named after the document: a safe file name of name, which never leaves
// the folder.
QString defaultPath(ExportFormat format, const QString& name);

QByteArray encode(ExportFormat format, const QList<LayerPtr>& layers);

// Writes the export to path, replacing an earlier file as a whole.
void exportTo(ExportFormat format, const QList<LayerPtr>& layers, const QString& path);

} // namespace exporter
