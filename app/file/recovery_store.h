#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

// The recovery copies in their folder, never the documents folder. Each window writes its own
// copy under a name no other window uses and holds a lock beside it while it runs; a copy
// whose lock nobody holds was left by a run that did not end normally.
class RecoveryStore {
public:
    // LUMATRACE_RECOVERY_DIR when set, else the application's data folder + "/recovery".
    static QString defaultFolder();

    explicit RecoveryStore(QString folder = defaultFolder());
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const QString& folder() const { return folder_; }
    // This window's copy.
    const QString& ownPath() const { return ownPath_; }

    // Replaces this window's copy as a whole; a failed write leaves the previous copy intact.
    // Throws std::runtime_error when the copy cannot be written. Safe on any thread.
    void writeOwn(const QByteArray& copy) const;
    void removeOwn() const;

    // The copies left by runs that did not end normally, oldest first. Their locks are taken
    // for this run, so that no other window offers them at the same time; locks left without
    // a copy are cleared away.
    QStringList takeLeftOver();
    // A copy taken over: deleted, or made this window's own copy.
    void discard(const QString& path);
    void adopt(const QString& path);
    // A copy that cannot be read is kept aside under a name no offer looks at; the new path.
    QString keepAside(const QString& path);

private:
    void release(const QString& path);
    void clearLeftOverLocks() const;

    QString folder_;
    QString ownPath_;
    std::unique_ptr<QLockFile> ownLock_;
    std::map<QString, std::unique_ptr<QLockFile>> taken_;
};
