// The folder of the embedded engine's lock tables.
//
// Firebird keeps the lock tables of embedded attachments in one folder
// (FIREBIRD_LOCK, /tmp/firebird by default), which the first process to
// open a database creates for its own user alone. Another user of the same
// machine could then open no database at all.
#pragma once

#include <string>

namespace fb {

// When FIREBIRD_LOCK is not set and DefaultFolder exists but cannot be used
// by this user, points FIREBIRD_LOCK at a folder of this user's own (in the
// runtime folder, else /tmp/firebird-<uid>) and returns true. Call before
// the first attachment.
bool usePrivateLockFolderIfNeeded(const std::string& DefaultFolder = "/tmp/firebird");

// Whether this process keeps its locks apart from other users' processes:
// a database that others may have open must then not be written directly.
bool privateLockFolderInUse();

}  // namespace fb
