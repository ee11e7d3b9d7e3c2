/*
 * Checks that SafeFileWriter leaves the target untouched until commit(), keeps its mode, and
 * removes its temporary file when a save is given up or fails. Here a folder in the target's place
 * is noticed at commit(), after the bytes have been written. A full disk is imitated by
 * FileSizeLimit, which changes settings of the whole process for as long as it lives.
 */
#include "files/safe_file_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

#include "table_test_support.h"

namespace irx::files {
namespace {

using test::freshFolder;
using test::readFile;
using test::writeFile;

// Hidden names count, subfolders are not entered: "busy.xls" with a file inside is one entry.
std::size_t entries(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Limits the size of files this process writes, so that a write fails part way, as on a full
// disk; the signal the limit raises is ignored so that write() reports EFBIG instead.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler: in the other order, a write in between could
        // raise the signal with its default action, which ends the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the saved limit and handler a second time, perhaps while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(SafeFileWriter, ReplacesTheFileAndKeepsItsPermissions) {
    const std::string folder = freshFolder();
    const std::string target = folder + "/table.xls";
    writeFile(target, "old contents, longer than the new ones");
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
    // Counted while the writer still exists, so commit() itself must have cleared the temporary
    // away.
    EXPECT_EQ(entries(folder), 1U);  // no temporary file left behind
}

TEST(SafeFileWriter, WritesANewFileInTheCurrentFolderToo) {
    const std::string folder = freshFolder();
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        SafeFileWriter writer("plain.txt");
        writer.write("x");
        writer.commit();
    }
    // Restored before the check, which uses the full path, so later tests run in the folder they
    // expect.
    std::filesystem::current_path(saved);
    EXPECT_EQ(readFile(folder + "/plain.txt"), "x");
}

TEST(SafeFileWriter, AWriterGivenUpLeavesTheOldFileAndNoTemporary) {
    const std::string folder = freshFolder();
    const std::string target = folder + "/table.xml";
    writeFile(target, "old");
    {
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

    // A folder in the way: everything is written, the rename fails.
    std::filesystem::create_directory(folder + "/busy.xls");
    writeFile(folder + "/busy.xls/inside", "");
    // This writer lives to the end of the test. The count of two entries below therefore requires
    // that the failed commit() already removed its temporary file.
    SafeFileWriter blocked(folder + "/busy.xls");
    blocked.write("bytes");
    EXPECT_THROW(blocked.commit(), std::system_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/busy.xls"));

    // The disk fills up part way.
    const std::string target = folder + "/table.xls";
    writeFile(target, "old");
    {
        // At most 1000 of the 4000 bytes fit. The limit is declared first so that it outlives the
        // writer, which then cleans up under the same conditions.
        FileSizeLimit limit(1000);
        SafeFileWriter writer(target);
        EXPECT_THROW(writer.write(std::string(4000, 'x')), std::system_error);
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entries(folder), 2U);  // busy.xls and table.xls, no temporaries
}

}  // namespace
}  // namespace irx::files
