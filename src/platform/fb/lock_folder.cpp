#include "platform/fb/lock_folder.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace fb {
namespace {

bool privateInUse = false;

// A folder of this user alone: made when missing, refused when it belongs
// to someone else or others may write into it.
bool ownFolder(const std::string& path) {
    ::mkdir(path.c_str(), 0700);
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool usePrivateLockFolderIfNeeded(const std::string& DefaultFolder) {
    if (std::getenv("FIREBIRD_LOCK"))
        return false;
    struct stat info {};
    if (::stat(DefaultFolder.c_str(), &info) != 0)
        return false;  // the engine makes it, for this user
    if (S_ISDIR(info.st_mode) && ::access(DefaultFolder.c_str(), R_OK | W_OK | X_OK) == 0)
        return false;
    std::string folder;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && ownFolder(runtime))
        folder = std::string(runtime) + "/firebird";
    else
        folder = "/tmp/firebird-" + std::to_string(::geteuid());
    if (!ownFolder(folder))
        return false;
    ::setenv("FIREBIRD_LOCK", folder.c_str(), 1);
    privateInUse = true;
    return true;
}

bool privateLockFolderInUse() { return privateInUse; }

}  // namespace fb
