#pragma once

#include <QFuture>
#include <QImage>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

// The first frame of the picture file at path, or a null image when the file is missing, cannot
// be decoded or holds more than 8192 x 8192 pixels: what a placed picture shows.
QImage decodePicture(const QString& path);

// Decodes pictures off the UI thread and hands each result to its target on the UI thread.
// A file that is missing, cannot be decoded or holds more than 8192 x 8192 pixels leaves its
// target a null image, silently; a picture stored in its target is announced, so that whatever
// painted it empty paints again.
class ImageLoader : public QObject {
    Q_OBJECT

public:
    // The loader of the UI thread; first used from that thread.
    static ImageLoader& instance();

    void load(const QString& path, std::weak_ptr<QImage> target);

    // Blocks until every load started so far has finished and stored its picture.
    void waitForPending();
    bool hasPending() const { return !pending_.empty(); }

signals:
    void pictureLoaded();

private:
    struct Pending {
        QFuture<QImage> future;
        std::weak_ptr<QImage> target;
        QString path;
    };
    struct Decoding {
        QFuture<QImage> future;
        int users = 0;
    };

    void finish(quint64 id);

    std::map<quint64, Pending> pending_;
    std::map<QString, Decoding> decodings_;
    quint64 nextId_ = 0;
};
