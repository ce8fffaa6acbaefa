#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// What the exported photos page shows, apart from its widgets: which files the export folders
// hold and what their previews look like.
namespace exported_files {

constexpr int kPreviewWidth = 175;

// The files of the png, jpg, svg and pdf export folders, in that order. Within a folder the
// listing's own order is kept: whatever the user put there is shown, sub-folders aside. A
// missing folder adds nothing and is not created.
QStringList list();
QStringList filesIn(const QString& folder);

// Judged by the path's last "." alone, ignoring case, as the user named the file.
bool isSvg(const QString& path);

// Previews show shapes by their own attributes, as viewers without style sheet support do:
// every style block that sits on one line is dropped, one spread over several lines stays.
QString withoutStyleBlocks(const QString& svgText);

struct Preview {
    QImage image;            // null when the file could not be decoded
    bool unreadable = false; // an SVG or PDF file that could not be read or parsed
};

// Decodes the file kPreviewWidth pixels wide, its height following the picture's aspect
// ratio. Safe to call off the user-interface thread.
Preview loadPreview(const QString& path);

} // namespace exported_files
