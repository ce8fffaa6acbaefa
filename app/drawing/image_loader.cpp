#include "image_loader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent>

namespace {

// A document names its pictures; it must not be able to make the loader read a device, a
// pipe or an endless file.
constexpr qint64 kMaxPictureBytes = 256 * 1024 * 1024;
// A picture is drawn at the size its step gives, whatever its own: beyond this many pixels
// (8192 x 8192, 256 MB decoded) it is refused like an unreadable one, before any of it is
// decoded. A header may claim far more pixels than its few bytes hold.
constexpr qint64 kMaxPicturePixels = qint64(8192) * 8192;
constexpr int kMaxPictureMegabytes = int(kMaxPicturePixels * 4 / (1024 * 1024));

} // namespace

QImage decodePicture(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxPictureBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(kMaxPictureBytes);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Formats that cannot tell their size before decoding are held to the same bound.
    reader.setAllocationLimit(kMaxPictureMegabytes);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
        return {};
    return reader.read();
}

ImageLoader& ImageLoader::instance() {
    static ImageLoader loader;
    return loader;
}

void ImageLoader::load(const QString& path, std::weak_ptr<QImage> target) {
    const quint64 id = nextId_++;
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, id, watcher] {
        finish(id);
        watcher->deleteLater();
    });
    // The steps of a document that name one picture, however many, decode it once and share
    // its pixels.
    Decoding& decoding = decodings_[path];
    if (decoding.users++ == 0)
        decoding.future = QtConcurrent::run(decodePicture, path);
    pending_.emplace(id, Pending{decoding.future, std::move(target), path});
    watcher->setFuture(decoding.future);
}

void ImageLoader::waitForPending() {
    while (!pending_.empty()) {
        const auto first = pending_.begin();
        first->second.future.waitForFinished();
        finish(first->first);
    }
}

// Runs once per load, whichever comes first: the watcher's signal or waitForPending.
void ImageLoader::finish(quint64 id) {
    const auto it = pending_.find(id);
    if (it == pending_.end())
        return;
    const QImage image = it->second.future.result();
    const auto target = it->second.target.lock();
    const auto decoding = decodings_.find(it->second.path);
    if (--decoding->second.users == 0)
        decodings_.erase(decoding);
    pending_.erase(it);
    if (!target || image.isNull())
        return;
    *target = image;
    emit pictureLoaded();
}
