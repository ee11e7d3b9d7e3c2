/*
 * Checks that the folder offered to file dialogs is the one holding the last chosen file, that a
 * cancelled dialog leaves it alone, and that home stands in for a folder that is gone.
 */
#include "desktop/file_dialog_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace irx::desktop {
namespace {

TEST(FileDialogFolder, StartsAtHomeThenFollowsTheLastChoice) {
    // Must precede the first remembered choice: the folder is kept between calls, so this holds
    // just once.
    EXPECT_EQ(fileDialogFolder(), QDir::homePath()) << "nothing chosen yet in this run";

    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(QDir(second.path()).mkdir(QStringLiteral("sub")));
    rememberFileDialogChoice(first.filePath(QStringLiteral("table.xls")));
    EXPECT_EQ(fileDialogFolder(), first.path());
    rememberFileDialogChoice(second.filePath(QStringLiteral("sub/report.pdf")));
    EXPECT_EQ(fileDialogFolder(), second.filePath(QStringLiteral("sub")));
    rememberFileDialogChoice(QString());
    EXPECT_EQ(fileDialogFolder(), second.filePath(QStringLiteral("sub"))) << "a cancel";

    // A folder removed since is no place to start: home again, never the working folder.
    ASSERT_TRUE(QDir(second.filePath(QStringLiteral("sub"))).removeRecursively());
    EXPECT_EQ(fileDialogFolder(), QDir::homePath());
}

}  // namespace
}  // namespace irx::desktop
