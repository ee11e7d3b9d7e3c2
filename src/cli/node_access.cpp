/*
 * Describes a file system node in the manner of `ls -l`, from one stat call, a query for an access
 * control list and lookups of the owner's and group's names.
 */
#include "cli/node_access.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>

namespace irx::cli {
namespace {

char typeLetter(mode_t mode) {
    if (S_ISCHR(mode))
        return 'c';
    if (S_ISBLK(mode))
        return 'b';
    if (S_ISDIR(mode))
        return 'd';
    if (S_ISLNK(mode))
        return 'l';
    if (S_ISFIFO(mode))
        return 'p';
    if (S_ISSOCK(mode))
        return 's';
    return '-';
}

std::string userName(uid_t uid) {
    std::array<char, 1024> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when there is no such user and then leaves `found` null, so both
    // are tested. Any failure falls back to the number.
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string groupName(gid_t gid) {
    std::array<char, 1024> buffer{};
    group entry{};
    group* found = nullptr;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

}  // namespace

std::string nodeAccessText(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link is described by its target.
    if (::stat(path.c_str(), &status) != 0)
        return {};
    std::string text(1, typeLetter(status.st_mode));
    constexpr const char* kLetters = "rwxrwxrwx";
    // 0400 is the owner's read bit, and each shift moves to the next letter: mode 0660 gives
    // "rw-rw----".
    for (int bit = 0; bit < 9; ++bit)
        text += (status.st_mode & (0400 >> bit)) ? kLetters[bit] : '-';
    // uaccess grants the user at the seat an ACL entry, which the bits above do not show.
    if (::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0)
        text += '+';
    return text + ' ' + userName(status.st_uid) + ' ' + groupName(status.st_gid);
}

}  // namespace irx::cli
