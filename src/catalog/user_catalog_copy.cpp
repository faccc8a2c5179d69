/*
 * Decides which database file a catalog is used through: the installed file when it can be written
 * here, otherwise a per-user copy that is made, checked and renewed. UseCatalogueDatabase compares
 * a stamp of the installed file's size and modification time with the one stored next to the copy
 * in a ".source" file. When they differ, makeCopy writes a fresh copy under a ".<pid>.part" name
 * and clears its read-only mark. It then carries the old copy's notes and selections into it,
 * renames it into place and only then stores the new stamp. Failures travel as ECopyError with the
 * system's error text and are turned into TCatalogueDatabase problems.
 */
#include "catalog/user_catalog_copy.h"

#include "platform/fb/fb.h"
#include "platform/fb/lock_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace catalog {
namespace {

// A failure with the system's own words for it.
class ECopyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts a path to the file system's byte encoding with QFile::encodeName, for the POSIX calls
// and for error messages.
std::string bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Always throws. The message joins what, the native path and strerror's text, e.g. "Cannot read
// /x/cat.fdb: No such file or directory"; callers pass errno straight from the failing call.
[[noreturn]] void fail(const char* what, const QString& path, int error) {
    throw ECopyError(std::string(what) + " " + bytes(QDir::toNativeSeparators(path)) + ": " +
                     std::strerror(error));
}

// Closes a descriptor at the end of its scope.
class FileDescriptor {
public:
    // Takes over fd; a negative value means there is nothing to close.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Not copyable, so each descriptor is closed by one owner only.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now, so that a failing close (a full disk on some file
    // systems) is seen.
    int close() { return ::close(std::exchange(m_fd, -1)); }

private:
    // Set to -1 by close(), so the destructor does not close the same number again.
    int m_fd;
};

// Copies Source into Target, which must not exist yet, and flushes it to disk.
void copyFile(const QString& Source, const QString& Target) {
    // O_CLOEXEC keeps both descriptors out of any child process started while the copy runs.
    FileDescriptor in(::open(bytes(Source).c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        fail("Cannot read", Source, errno);
    // O_EXCL makes the open fail with EEXIST when Target exists, so nothing is overwritten; mode
    // 0600 leaves the new file to its owner alone.
    FileDescriptor out(::open(bytes(Target).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0)
        fail("Cannot create", Target, errno);
    // One 1 MiB buffer (1 << 20 = 1048576 bytes), reused for every read.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        // A read interrupted by a signal is retried; 0 means end of file and ends the loop.
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("Cannot read", Source, errno);
        }
        if (got == 0)
            break;
        // write may take fewer bytes than asked, so done advances until all got bytes are out: got
        // 1048576 and put 65536 leave 983040 for the next write.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                fail("Cannot write", Target, errno);
            }
            done += put;
        }
    }
    // The data must be on disk before PartialCopy::renameTo makes this file the copy; otherwise a
    // crash could leave a renamed but short file.
    if (::fsync(out.get()) != 0)
        fail("Cannot write", Target, errno);
    if (out.close() != 0)
        fail("Cannot write", Target, errno);
}

// Flushes the folder's entry list so that a rename inside it survives a crash. Errors in opening
// or flushing are ignored, so this never throws.
void syncFolder(const QString& Folder) {
    FileDescriptor dir(::open(bytes(Folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

// Identifies one state of the installed database: a catalog update changes it.
QString sourceStamp(const QString& Database) {
    // Stamp format: size, then seconds and nanoseconds padded to 9 digits, e.g. size 4096, 12 s
    // and 5000 ns give "4096 12.000005000" plus a newline. A Database that cannot be stat'ed gives
    // an empty string.
    struct stat info {};
    if (::stat(bytes(Database).c_str(), &info) != 0)
        return {};
    return QStringLiteral("%1 %2.%3\n")
        .arg(static_cast<qlonglong>(info.st_size))
        .arg(static_cast<qlonglong>(info.st_mtim.tv_sec))
        .arg(static_cast<qlonglong>(info.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'));
}

// The stamp lives beside the copy, e.g. cat.fdb.source for cat.fdb.
QString stampPath(const QString& Copy) { return Copy + QStringLiteral(".source"); }

// Reads at most 256 bytes; a missing or unreadable stamp file yields an empty string.
QString readStamp(const QString& Copy) {
    QFile file(stampPath(Copy));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(256));
}

// QSaveFile writes to a temporary file and replaces the stamp only at commit, so a failed write
// keeps the previous stamp; any failure throws ECopyError with Qt's error text.
void writeStamp(const QString& Copy, const QString& Stamp) {
    QSaveFile file(stampPath(Copy));
    if (!file.open(QIODevice::WriteOnly) || file.write(Stamp.toUtf8()) < 0 || !file.commit())
        throw ECopyError("Cannot write " + bytes(QDir::toNativeSeparators(stampPath(Copy))) + ": " +
                         file.errorString().toStdString());
}

// Temporary files of copies that were interrupted (the process ended, the
// disk filled up) are never used; they are removed at the next attempt.
void removeUnfinishedCopies(const QString& Copy) {
    // Matches the copy's name followed by ".*.part", e.g. cat.fdb.4711.part, whatever process id
    // left it; QDir::Hidden also lists such names when they start with a dot. Failed removals are
    // ignored.
    const QFileInfo copy(Copy);
    QDir folder = copy.dir();
    const QStringList leftovers =
        folder.entryList({copy.fileName() + QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
    for (const QString& name : leftovers)
        folder.remove(name);
}

// Removes the temporary file unless it was renamed into place.
class PartialCopy {
public:
    // The temporary name carries this process's id, e.g. cat.fdb.4711.part. A file of that name is
    // removed first because copyFile creates it with O_EXCL.
    explicit PartialCopy(const QString& Copy)
        : m_path(Copy + QStringLiteral(".%1.part").arg(::getpid())) {
        QFile::remove(m_path);
    }
    // Also runs when an exception leaves makeCopy, so a failed copy leaves no .part file behind.
    ~PartialCopy() {
        if (!m_done)
            QFile::remove(m_path);
    }
    PartialCopy(const PartialCopy&) = delete;
    PartialCopy& operator=(const PartialCopy&) = delete;
    const QString& path() const { return m_path; }
    // rename replaces Copy in one step within a file system, so the old copy or the complete new
    // one is there, never a mix. m_done is set only after success, and the folder is synced so the
    // rename itself is kept.
    void renameTo(const QString& Copy) {
        if (::rename(bytes(m_path).c_str(), bytes(Copy).c_str()) != 0)
            fail("Cannot replace", Copy, errno);
        m_done = true;
        syncFolder(QFileInfo(Copy).absolutePath());
    }

private:
    QString m_path;
    bool m_done = false;
};

// Makes or renews the copy of Database at Copy. With CarryOver, the user's
// data moves from the present copy into the new one before it takes its place.
void makeCopy(const QString& Database, const QString& Copy, bool CarryOver) {
    // The folder is made first; mkpath creates every missing level.
    const QString folder = QFileInfo(Copy).absolutePath();
    if (!QDir().mkpath(folder)) {
        // mkpath says nothing of why; the first part that cannot be made does.
        QString missing = folder;
        // Walks up to the first missing level. For /h/u/Data/Cat/en where only /h/u exists, it
        // stops at /h/u/Data, whose mkdir then gives a meaningful errno.
        while (!QFileInfo::exists(QFileInfo(missing).absolutePath()))
            missing = QFileInfo(missing).absolutePath();
        if (::mkdir(bytes(missing).c_str(), 0700) != 0)
            fail("Cannot create the folder", missing, errno);
        // The first level was made but the rest still fails; the message reports EACCES.
        if (!QDir().mkpath(folder))
            fail("Cannot create the folder", folder, EACCES);
    }
    removeUnfinishedCopies(Copy);
    // Taken before copying: if the installed file changes during the copy, the stored stamp no
    // longer matches it and the next call copies again.
    const QString stamp = sourceStamp(Database);
    PartialCopy part(Copy);
    copyFile(Database, part.path());
    const std::string partPath = bytes(part.path());
    {
        // A copy keeps the installed database's read-only mark and would be as unwritable as the
        // original. The mark is checked, the check connection is detached, and only then is the
        // mark cleared.
        fb::Connection check;
        check.attach(partPath);
        const bool readOnly = check.readOnly();
        check.detach();
        if (readOnly)
            fb::Connection::setReadOnly(partPath, false);
    }
    // The old copy's notes and selections go into the .part file before it replaces the old copy.
    // If this throws, PartialCopy removes the .part file and the old copy stays as it was.
    if (CarryOver)
        CarryOverUserData(bytes(Copy), partPath);
    part.renameTo(Copy);
    // Written only after the rename; if writing it fails, the new copy is in place but the next
    // call sees a mismatch and renews it.
    writeStamp(Copy, stamp);
}

// Trimmed, so a trailing newline of the message does not reach the user.
QString reasonOf(const std::exception& error) {
    return QString::fromLocal8Bit(error.what()).trimmed();
}

}  // namespace

// E.g. Database /opt/app/Cat/en/cat.fdb with UserDataFolder /home/u/.app gives
// /home/u/.app/Data/Cat/en/cat.fdb.
QString UserCopyPath(const QString& Database, const QString& UserDataFolder) {
    // By names alone: QDir::cdUp would want the folders to exist.
    const QFileInfo file(Database);
    const QFileInfo languageFolder(file.absolutePath());
    const QFileInfo catalogueFolder(languageFolder.absolutePath());
    return QDir(UserDataFolder).filePath(QStringLiteral("Data/%1/%2/%3")
                                             .arg(catalogueFolder.fileName(), languageFolder.fileName(), file.fileName()));
}

// Checks run cheapest first: stat, permission bits, access, ownership, and last an attach that
// reads the database's read-only mark.
bool DatabaseIsWritable(const QString& Database) {
    struct stat info {};
    const std::string path = bytes(Database);
    if (::stat(path.c_str(), &info) != 0)
        return true;  // nothing to copy: the attach reports what is wrong
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return false;
    // With locks apart from other users' processes, only a file of this
    // user's own is safe to write: others might have it open.
    if (fb::privateLockFolderInUse() && info.st_uid != ::geteuid())
        return false;
    try {
        fb::Connection connection;
        connection.attach(path);
        return !connection.readOnly();
    } catch (const std::exception&) {
        return true;  // the attach of the data module reports it
    }
}

// The cases: a writable installed file is used itself; a writable copy with a matching stamp is
// used as it is; otherwise the copy is made or renewed. If that fails, a writable old copy is kept
// (CannotUpdate), or else the installed file is used read-only (CannotCopy).
TCatalogueDatabase UseCatalogueDatabase(const QString& Database, const QString& UserDataFolder) {
    TCatalogueDatabase result;
    result.Path = Database;
    if (DatabaseIsWritable(Database))
        return result;

    const QString copy = UserCopyPath(Database, UserDataFolder);
    const bool haveCopy = QFileInfo::exists(copy);
    // DatabaseIsWritable comes last because it attaches the database.
    if (haveCopy && readStamp(copy) == sourceStamp(Database) && DatabaseIsWritable(copy)) {
        result.Path = copy;
        result.UserCopy = true;
        return result;
    }
    try {
        // A copy that cannot be written could not be replaced with its data carried over. Failing
        // here goes straight to the catch, where the same check selects CannotCopy.
        if (haveCopy && !DatabaseIsWritable(copy))
            fail("Cannot write", copy, EACCES);
        // Data is carried over only when an old copy exists.
        makeCopy(Database, copy, haveCopy);
        result.Path = copy;
        result.UserCopy = true;
    } catch (const std::exception& error) {
        result.Reason = reasonOf(error);
        if (haveCopy && DatabaseIsWritable(copy)) {
            // The previous catalog with the user's data beats the new one without it.
            result.Path = copy;
            result.UserCopy = true;
            result.Problem = TUserCopyProblem::CannotUpdate;
        } else {
            result.ReadOnly = true;
            result.Problem = TUserCopyProblem::CannotCopy;
        }
    }
    return result;
}

// From is only read; every write goes to To, and both stay attached for the whole merge.
void CarryOverUserData(const std::string& From, const std::string& To) {
    fb::Connection from;
    from.attach(From);
    fb::Connection to;
    to.attach(To);

    // Notes: the user's note wins over one the new catalog brings.
    std::vector<std::pair<int, std::string>> notes;
    {
        // All of From's notes are read before anything in To is changed.
        auto rows = from.open("SELECT CompanyID, Note FROM NOTES");
        while (rows->next())
            notes.emplace_back(rows->getInt(0), rows->getText(1));
    }
    std::set<int> noted;
    for (const auto& note : notes)
        noted.insert(note.first);
    {
        // The deletes are committed before the inserts, so each noted company ends up with From's
        // notes in place of To's. Each company is deleted once because noted is a set, while every
        // note row of From is inserted.
        auto removal = to.batch("DELETE FROM NOTES WHERE CompanyID = ?");
        for (int company : noted)
            removal->add({fb::Param::integer(company)});
        removal->commit();
        auto insertion = to.batch("INSERT INTO NOTES (CompanyID, NOTE) VALUES (?, ?)");
        for (const auto& [company, text] : notes)
            insertion->add({fb::Param::integer(company), fb::Param::text(text)});
        insertion->commit();
    }

    // Selections, each with its companies in the order the database gives them.
    struct Selection {
        int id;
        std::string name, conditions;
        bool noConditions;
        std::vector<int> companies;
        // Two selections are the same when name, conditions and the sorted company list match; ids
        // are left out because each database numbers its own. Sorting makes {3, 1} equal to {1,
        // 3}.
        auto key() const {
            std::vector<int> sorted = companies;
            std::sort(sorted.begin(), sorted.end());
            return std::make_tuple(name, conditions, sorted);
        }
    };
    // byId maps each SelectionID to its place in selections. Member rows whose SelectionID has no
    // name row are skipped.
    const auto readSelections = [](fb::Connection& db) {
        std::vector<Selection> selections;
        std::map<int, std::size_t> byId;
        {
            auto rows = db.open(
                "SELECT SelectionID, SelectionName, SelectionConditions FROM SelectionNames ORDER BY SelectionID");
            while (rows->next()) {
                byId[rows->getInt(0)] = selections.size();
                selections.push_back({rows->getInt(0), rows->getText(1), rows->getText(2), rows->isNull(2), {}});
            }
        }
        auto members = db.open("SELECT SelectionID, CompanyID FROM Selections");
        while (members->next())
            if (auto found = byId.find(members->getInt(0)); found != byId.end())
                selections[found->second].companies.push_back(members->getInt(1));
        return selections;
    };
    const std::vector<Selection> mine = readSelections(from);
    const std::vector<Selection> theirs = readSelections(to);
    // Holds To's keys; adding each of From's keys too means two identical selections in From are
    // added only once.
    std::set<decltype(mine.front().key())> present;
    for (const Selection& selection : theirs)
        present.insert(selection.key());
    // New ids follow the highest SelectionID in either table of To, so they clash with neither:
    // maxima 17 and 20 give 21 as the first new id. std::max keeps lastId at least 0.
    int lastId = 0;
    {
        auto rows = to.open(
            "SELECT MAX(ID) FROM (SELECT MAX(SelectionID) AS ID FROM SelectionNames"
            " UNION ALL SELECT MAX(SelectionID) FROM Selections)");
        if (rows->next())
            lastId = std::max(0, rows->getInt(0));
    }
    auto names = to.batch(
        "INSERT INTO SelectionNames (SelectionID, SelectionName, SelectionConditions) VALUES (?, ?, ?)");
    auto members = to.batch("INSERT INTO Selections (SelectionID, CompanyID) VALUES (?, ?)");
    for (const Selection& selection : mine) {
        if (!present.insert(selection.key()).second)
            continue;
        const int id = ++lastId;
        names->add({fb::Param::integer(id), fb::Param::text(selection.name),
                    selection.noConditions ? fb::Param::null() : fb::Param::text(selection.conditions)});
        for (int company : selection.companies)
            members->add({fb::Param::integer(id), fb::Param::integer(company)});
    }
    // The names are committed before the members that refer to them.
    names->commit();
    members->commit();
}

}  // namespace catalog
