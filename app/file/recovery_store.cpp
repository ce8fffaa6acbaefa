/*
 * Keeps one recovery file for each store and hands out those that ended runs left behind. The
 * constructor chooses a random name and locks it; writeOwn and removeOwn work on that file.
 * takeLeftOver locks each copy it offers and holds the lock in taken_ until discard, adopt or
 * keepAside settles that path. Those three need the path as takeLeftOver returned it, because
 * taken_ is keyed by it.
 */
#include "file/recovery_store.h"

#include "file/document_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

const QString kSuffix = QStringLiteral(".lmtrecovery");

QString lockOf(const QString& copy) {
    return copy + QStringLiteral(".lock");
}

} // namespace

QString RecoveryStore::defaultFolder() {
    const QString overridden = qEnvironmentVariable("LUMATRACE_RECOVERY_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recovery");
}

RecoveryStore::RecoveryStore(QString folder)
    : folder_(std::move(folder)),
      ownPath_(folder_ + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + kSuffix) {
    // The lock is itself a file in this folder, so the folder has to exist first.
    QDir().mkpath(folder_);
    ownLock_ = std::make_unique<QLockFile>(lockOf(ownPath_));
    ownLock_->tryLock(0);
}

RecoveryStore::~RecoveryStore() = default;

void RecoveryStore::writeOwn(const QByteArray& copy) const {
    if (!QDir().mkpath(folder_))
        throw std::runtime_error("Could not create the folder " + folder_.toStdString());
    document_writer::writeFile(ownPath_, copy);
}

void RecoveryStore::removeOwn() const {
    QFile::remove(ownPath_);
}

// A lock whose copy is gone, left by a run killed after its work was saved, is cleared away.
void RecoveryStore::clearLeftOverLocks() const {
    const QFileInfoList locks = QDir(folder_).entryInfoList(
        {QStringLiteral("*") + kSuffix + QStringLiteral(".lock")}, QDir::Files);
    for (const QFileInfo& lock : locks) {
        const QString copy = lock.absoluteFilePath().chopped(5);
        if (QFileInfo::exists(copy) || copy == QFileInfo(ownPath_).absoluteFilePath())
            continue;
        // A window that has not written yet has a lock but no copy. While it runs it holds that
        // lock, so tryLock fails and the file stays; unlocking a lock gained here deletes its
        // file.
        QLockFile stale(lock.absoluteFilePath());
        if (stale.tryLock(0))
            stale.unlock();
    }
}

QStringList RecoveryStore::takeLeftOver() {
    clearLeftOverLocks();
    QFileInfoList copies =
        QDir(folder_).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    // QDir::Time lists the newest first.
    std::reverse(copies.begin(), copies.end());
    QStringList left;
    for (const QFileInfo& copy : copies) {
        const QString path = copy.absoluteFilePath();
        if (path == QFileInfo(ownPath_).absoluteFilePath() || taken_.count(path))
            continue;
        auto lock = std::make_unique<QLockFile>(lockOf(path));
        // QLockFile also gives way when the process that made the lock is gone, which frees a
        // crashed run's copy.
        if (!lock->tryLock(0))
            continue;
        taken_.emplace(path, std::move(lock));
        left.append(path);
    }
    return left;
}

void RecoveryStore::release(const QString& path) {
    taken_.erase(path);
}

void RecoveryStore::discard(const QString& path) {
    // The file goes before its lock, so no other window can find it unlocked in between.
    QFile::remove(path);
    release(path);
}

void RecoveryStore::adopt(const QString& path) {
    // QFile::rename does not replace an existing file, so the own copy must make way.
    QFile::remove(ownPath_);
    if (!QFile::rename(path, ownPath_))
        return;
    release(path);
}

QString RecoveryStore::keepAside(const QString& path) {
    QString aside = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1").arg(n);
    QFile::rename(path, aside);
    release(path);
    return aside;
}
