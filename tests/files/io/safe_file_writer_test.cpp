/*
 * Checks that SafeFileWriter replaces a file in one step. Bytes go to a temporary file in the
 * target's folder, commit() puts them under the target's name, and a writer destroyed without
 * commit() leaves the old file as it was. The tests also cover targets that must be refused,
 * symbolic links, the wording of errors, and saves cut off by a kill. Temporaries are mostly found
 * by counting the entries of a fresh folder.
 */
#include "files/io/safe_file_writer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "file_size_limit.h"
#include "scoped_locale.h"
#include "table_test_support.h"

namespace irx::files {
namespace {

using irx::test::FileSizeLimit;
using test::freshFolder;
using test::readFile;
using test::writeFile;

// Counts hidden names too, since directory_iterator skips just "." and "..", but does not descend,
// so a file inside a subfolder adds nothing.
std::size_t entries(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(SafeFileWriter, ReplacesTheFileAndKeepsItsPermissions) {
    const std::string folder = freshFolder();
    const std::string target = folder + "/table.xls";
    writeFile(target, "old contents, longer than the new ones");
    // Mode 0640 differs from the 0644 that the common umask 022 gives and from the 0600 usual for
    // temporary files, so a match shows that the old mode was carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);

    SafeFileWriter writer(target);
    writer.write("new ");
    writer.write("bytes");
    EXPECT_EQ(readFile(target), "old contents, longer than the new ones");  // not yet
    writer.commit();

    EXPECT_EQ(readFile(target), "new bytes");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    // The writer is still alive here, so the temporary must have gone with commit() and not with
    // the destructor.
    EXPECT_EQ(entries(folder), 1U);  // no temporary file left behind
}

TEST(SafeFileWriter, WritesANewFileInTheCurrentFolderToo) {
    const std::string folder = freshFolder();
    // The current folder belongs to the whole process and has to be put back for the tests that
    // follow. The bare name "plain.txt" makes the writer cope with a target that has no folder
    // part.
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        SafeFileWriter writer("plain.txt");
        writer.write("x");
        writer.commit();
    }
    std::filesystem::current_path(saved);
    EXPECT_EQ(readFile(folder + "/plain.txt"), "x");
}

TEST(SafeFileWriter, AWriterGivenUpLeavesTheOldFileAndNoTemporary) {
    const std::string folder = freshFolder();
    const std::string target = folder + "/table.xml";
    writeFile(target, "old");
    {
        // The inner block ends the writer before the folder is looked at; giving up is the
        // destructor's work.
        SafeFileWriter writer(target);
        writer.write("half a table");
        EXPECT_TRUE(std::filesystem::exists(writer.temporaryPath()));
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(folder), 1U);
}

TEST(SafeFileWriter, FailuresThrowAndLeaveTheOldFile) {
    const std::string folder = freshFolder();

    EXPECT_THROW(SafeFileWriter(folder + "/no such folder/table.xls"), std::system_error);

    // A folder in the way is refused before anything is written.
    std::filesystem::create_directory(folder + "/busy.xls");
    writeFile(folder + "/busy.xls/inside", "");
    EXPECT_THROW(SafeFileWriter(folder + "/busy.xls"), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/busy.xls"));

    // The disk fills up part way.
    const std::string target = folder + "/table.xls";
    writeFile(target, "old");
    {
        // Declared before the writer, the limit is destroyed after it, so the temporary is removed
        // while the limit still holds. The write asks for 4000 bytes where 1000 are allowed.
        FileSizeLimit limit(1000);
        SafeFileWriter writer(target);
        EXPECT_THROW(writer.write(std::string(4000, 'x')), std::system_error);
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(folder), 2U);  // busy.xls and table.xls, no temporaries
}

// The system's reason reads the same in every locale: the program's messages are English, and a
// GBK locale's own words would be garbage in a UTF-8 message box.
TEST(SafeFileWriter, TheSystemsReasonIsWordedAlikeInEveryLocale) {
    const std::string folder = freshFolder();
    for (const char* name : {"de_DE.UTF-8", "zh_CN.GBK"}) {
        const irx::test::ScopedLocale locale(name);
        // A machine without one of these locales fails here, instead of passing with nothing
        // tested.
        ASSERT_TRUE(locale.entered());
        try {
            SafeFileWriter writer(folder + "/no such folder/table.xls");
            ADD_FAILURE() << name << ": a file in a missing folder was opened";
        } catch (const std::system_error& e) {
            // The text is compared as well as the code, because the code would be the same
            // whatever language the message came in.
            EXPECT_TRUE(std::string_view(e.what()).ends_with(": No such file or directory"))
                << name << ": " << e.what();
            EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory) << name;
        }
    }
}

// What a save may replace, and what becomes of it.
TEST(SafeFileWriter, SavesOnlyOntoRegularFilesAndFollowsLinks) {
    const std::string folder = freshFolder();
    namespace fs = std::filesystem;
    writeFile(folder + "/named.xls", "old");
    // This link is relative and must be resolved against its own folder, not the current one; the
    // next is absolute and names a file that does not exist yet.
    fs::create_symlink("named.xls", folder + "/link.xls");
    fs::create_symlink(folder + "/absent.xls", folder + "/dangling.xls");
    // Nobody reads from this FIFO, so a plain open for writing would block for good; the refusal
    // has to come without one.
    ASSERT_EQ(::mkfifo((folder + "/fifo.xls").c_str(), 0600), 0);
    fs::create_directory(folder + "/folder.xls");
    // A socket's path must fit in 108 bytes, which a deep build folder may not: it goes in a
    // short folder of its own.
    char socketFolder[] = "/tmp/irx-socket-XXXXXX";
    ASSERT_NE(::mkdtemp(socketFolder), nullptr);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = std::string(socketFolder) + "/socket.xls";
    // Strictly less, so that the zeroed array keeps a terminating null after the path.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The name is 240 + 4 = 244 bytes long. With the usual limit of 255 there are 11 to spare, so
    // a temporary name made by adding more than that to the target's name could not be created.
    const std::string longName = folder + "/" + std::string(240, 'n') + ".xls";

    struct Case {
        const char* what;
        std::string target;
        bool saves;
        std::string replaced;  // the file that holds the new bytes
    };
    const Case cases[] = {
        {"a link: the file it names", folder + "/link.xls", true, folder + "/named.xls"},
        {"a dangling link: the file it names", folder + "/dangling.xls", true,
         folder + "/absent.xls"},
        {"a 244-byte name", longName, true, longName},
        {"a FIFO", folder + "/fifo.xls", false, ""},
        {"a folder", folder + "/folder.xls", false, ""},
        {"a socket", socketPath, false, ""},
    };
    // A refusal may come from the constructor, write() or commit(); in each case the message must
    // contain the target as the caller gave it.
    for (const Case& c : cases) {
        try {
            SafeFileWriter writer(c.target);
            writer.write("new");
            writer.commit();
            EXPECT_TRUE(c.saves) << c.what << ": replaced";
            EXPECT_EQ(readFile(c.replaced), "new") << c.what;
        } catch (const std::system_error& e) {
            EXPECT_FALSE(c.saves) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.target), std::string::npos) << e.what();
        }
    }
    ::close(sock);
    // Had the rename gone onto the link instead of the file it names, a regular file would stand
    // here.
    EXPECT_TRUE(fs::is_symlink(folder + "/link.xls"));
    EXPECT_TRUE(fs::is_symlink(folder + "/dangling.xls"));
    EXPECT_TRUE(fs::is_fifo(folder + "/fifo.xls"));
    EXPECT_TRUE(fs::is_directory(folder + "/folder.xls"));
    EXPECT_TRUE(fs::is_socket(socketPath));
    fs::remove_all(socketFolder);
    // The folder now holds many expected files, so leftovers are looked for by a leading dot
    // instead of by count.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

// A file its owner made read-only is not replaced by another user, though the folder would let
// the rename through. Run as that other user in a child, since the tests may run as root.
TEST(SafeFileWriter, AFileTheUserMayNotWriteIsRefusedInAWritableFolder) {
    const std::string folder = freshFolder();
    // The other user needs write access to the folder; otherwise the refusal could come from there
    // and say nothing about the file's own mode.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string target = folder + "/locked.xls";
    writeFile(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. Without root the user stays the same, and mode 0444 denies writing to the
        // owner too.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        // The child reports through its exit status and leaves by _exit, so it neither runs the
        // remaining tests nor flushes output buffers copied from the parent.
        try {
            SafeFileWriter writer(target);
            writer.write("new");
            writer.commit();
            ::_exit(1);
        } catch (const std::system_error& e) {
            ::_exit(e.code() == std::errc::permission_denied ? 0 : 2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, 2: another error, 3: no other user";
    EXPECT_EQ(readFile(target), "old");
}

// A save killed half way leaves its temporary file; the next save of that target removes it.
TEST(SafeFileWriter, TheNextSaveRemovesWhatAKilledSaveLeft) {
    const std::string folder = freshFolder();
    const std::string target = folder + "/big.xml";
    writeFile(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SafeFileWriter writer(target);
        // SIGKILL cannot be caught, so no destructor runs and the megabyte already written stays
        // behind under the temporary name.
        writer.write(std::string(1 << 20, 'x'));
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure the child died from a signal; a normal exit would mean that the case was not set
    // up.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(entries(folder), 2U) << "the killed save's temporary file";
    EXPECT_EQ(readFile(target), "old");

    SafeFileWriter writer(target);
    writer.write("new");
    writer.commit();
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(entries(folder), 1U) << "the leftover is gone";
}

}  // namespace
}  // namespace irx::files
