#pragma once

#include "canvas/layer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

enum class ExportFormat { PNG, JPG, SVG };

// Exports the drawing as the window shows it: the visible layers only, PNG and JPG painted at
// one pixel per logical pixel of the largest layer, hidden ones included in that size; SVG
// with the shapes of the visible layers. Every failure throws, and nothing is written then.
namespace exporter {

std::optional<ExportFormat> formatFromName(const QString& name); // "png", "jpg", "svg"
QString extension(ExportFormat format);

// documents directory + "/Lumatrace/png" (jpg, svg)
QString folder(ExportFormat format);
// The folder's file named after the document title; throws for a title that is no plain name.
QString defaultPath(ExportFormat format, const QString& title);

QByteArray encode(ExportFormat format, const QList<LayerPtr>& layers);

// Writes the export to path, replacing an earlier file as a whole.
void exportTo(ExportFormat format, const QList<LayerPtr>& layers, const QString& path);

} // namespace exporter
