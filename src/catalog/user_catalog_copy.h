// Per-user copies of catalog databases that cannot be written where they are.
//
// An installed catalog folder is read-only, yet the viewer writes notes,
// selections and the search scratch table into the catalog database. Such a
// database is used through a copy in the user's data folder,
// <user data>/Data/<catalog folder>/<language>/<database file>, made on
// first use and kept; the catalog's other files are still read from the
// installed folder. The copy remembers which installed file it was made
// from. When that file changes (a catalog update), a fresh copy receives the
// user's notes and selections and only then replaces the old copy.
//
// A copy is written under a temporary name and renamed into place when it
// is complete, so an interrupted copy is never taken for a good one.
#pragma once

#include <QString>

#include <string>

namespace catalog {

enum class TUserCopyProblem {
    None,
    // No usable copy could be made: the installed database is used
    // read-only, so notes, selections and searches are impossible.
    CannotCopy,
    // The installed catalog changed, but the copy could not be renewed: the
    // copy of the previous catalog is used as it is, the user's data intact.
    CannotUpdate,
};

struct TCatalogueDatabase {
    QString Path;           // the database file to attach
    bool ReadOnly = false;  // nothing can be written to it
    bool UserCopy = false;  // Path is the user's copy
    TUserCopyProblem Problem = TUserCopyProblem::None;
    QString Reason;  // the system's words for the problem
};

// The database to attach for the catalog database Database: Database itself
// when it can be written here, otherwise the user's copy under
// UserDataFolder, made or renewed as needed. Never throws.
TCatalogueDatabase UseCatalogueDatabase(const QString& Database, const QString& UserDataFolder);

// Where the user's copy of Database lives: UserDataFolder/Data/<catalog
// folder>/<language>/<file name>, the last three parts of Database's path.
QString UserCopyPath(const QString& Database, const QString& UserDataFolder);

// Whether the program may write Database where it is: the file grants write
// permission to this user and someone at all (a file installed without write
// bits stays read-only also for the administrator), the database is not
// marked read-only, and, while this process keeps its locks apart from other
// users (fb::privateLockFolderInUse), the file is this user's own.
bool DatabaseIsWritable(const QString& Database);

// Adds the user's notes and selections of the database From to the database
// To. A note replaces the one To has for the same company; a selection that
// To already has (same name, conditions and companies) is not added twice;
// the others get new selection numbers after To's own.
void CarryOverUserData(const std::string& From, const std::string& To);

}  // namespace catalog
