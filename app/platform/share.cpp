/*
 * Passes a file's path to the installed handler, or to the clipboard-and-folder default while none
 * is set.
 */
#include "share.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

ShareHandler& installedHandler() {
    // Built on first use, and empty until a handler is set, which shareFile() tests for.
    static ShareHandler handler;
    return handler;
}

} // namespace

void shareFile(const QString& path) {
    if (const ShareHandler& handler = installedHandler())
        handler(path);
    else
        shareOnDesktop(path);
}

void setShareHandler(ShareHandler handler) {
    installedHandler() = std::move(handler);
}

void shareOnDesktop(const QString& path) {
    const QFileInfo file(path);
    // The clipboard takes ownership in setMimeData(), so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(file.absoluteFilePath())});
    mime->setText(file.absoluteFilePath());
    QGuiApplication::clipboard()->setMimeData(mime);
    // absolutePath() drops the file name: for /a/b.png this opens /a.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
}
