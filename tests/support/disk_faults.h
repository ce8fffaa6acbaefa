#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

// A disk that refuses to take a file, for the life of an object. The kernel refuses, not a
// stand-in of our own, so the whole way down to the file system is what is tested. Tests run
// as root in CI, for whom permission bits mean nothing, and no small file system can be
// mounted there without privileges; these faults need neither.
namespace testing {

enum class DiskFault { readOnlyFolder, fullDisk, folderInPlaceOfFile };

inline const char* describe(DiskFault fault) {
    switch (fault) {
    case DiskFault::readOnlyFolder:
        return "read-only folder";
    case DiskFault::fullDisk:
        return "full disk";
    case DiskFault::folderInPlaceOfFile:
        return "folder in place of the file";
    }
    return "";
}

// Every entry of folder with its size, to tell that a failure left nothing behind.
inline QStringList listing(const QString& folder) {
    QStringList entries;
    const QFileInfoList infos = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos)
        entries << info.fileName() + (info.isDir() ? "/" : " " + QString::number(info.size()));
    return entries;
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// What stands at path before the fault: the file an earlier save left there, or for a folder in
// place of the file, that folder, with a file of its own so that nothing could replace it.
inline bool placeEarlier(DiskFault fault, const QString& path, const QByteArray& earlier) {
    if (fault == DiskFault::folderInPlaceOfFile)
        return writeAll(path + "/inside", earlier);
    return writeAll(path, earlier);
}

// Whether path holds what placeEarlier put there.
inline bool holdsEarlier(DiskFault fault, const QString& path, const QByteArray& earlier) {
    if (fault == DiskFault::folderInPlaceOfFile)
        return QFileInfo(path).isDir() && readAll(path + "/inside") == earlier;
    return readAll(path) == earlier;
}

#ifdef Q_OS_UNIX

// The folder takes no new file: its write bits are gone, and a process running as root, which
// writes anywhere, acts meanwhile as an unprivileged user. glibc changes the user of every
// thread, so a save on a thread of its own meets the same refusal. Every folder from root down
// to folder must let that user pass: make it with open to others, as mkpath does by default.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const QString& root, const QString& folder)
        : root_(root), folder_(folder), rootPermissions_(QFile::permissions(root)),
          folderPermissions_(QFile::permissions(folder)) {
        const auto passable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::ExeOther;
        const auto readOnly = passable & ~QFileDevice::Permissions(QFile::WriteOwner);
        active_ =
            QFile::setPermissions(root_, passable) && QFile::setPermissions(folder_, readOnly);
        if (active_ && geteuid() == 0)
            active_ = seteuid(kUnprivilegedUser) == 0;
    }
    ~ReadOnlyFolder() {
        if (geteuid() == kUnprivilegedUser) [[maybe_unused]]
            const int restored = seteuid(0);
        QFile::setPermissions(folder_, folderPermissions_);
        QFile::setPermissions(root_, rootPermissions_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool isActive() const { return active_; }

private:
    static constexpr uid_t kUnprivilegedUser = 65534;

    QString root_;
    QString folder_;
    QFileDevice::Permissions rootPermissions_;
    QFileDevice::Permissions folderPermissions_;
    bool active_ = false;
};

// No file of the process grows past bytes, as on a disk that fills up: a write beyond fails
// half-way with "File too large" instead of the signal that would end the process. Output to a
// regular file written meanwhile is lost as well; ctest reads the tests' output through pipes.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 64) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        const rlimit full{bytes, previous_.rlim_max};
        active_ = active_ && setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    ~FullDisk() {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isActive() const { return active_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

#endif

} // namespace testing
