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

QImage decodeFirstFrame(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxPictureBytes)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(kMaxPictureBytes);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    return reader.read();
}

} // namespace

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
    QFuture<QImage> future = QtConcurrent::run(decodeFirstFrame, path);
    pending_.emplace(id, Pending{future, std::move(target)});
    watcher->setFuture(future);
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
    pending_.erase(it);
    if (!target || image.isNull())
        return;
    *target = image;
    emit pictureLoaded();
}
