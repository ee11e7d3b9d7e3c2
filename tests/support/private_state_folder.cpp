// No window in a test may leave its recovery journal in the user's own state folder, where
// the program would offer its records at the next start: for the whole run XDG_STATE_HOME names
// a folder of this test program's own. Tests that look at journals choose their own folder.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {

class PrivateStateFolder final : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
        ::setenv("XDG_STATE_HOME", folder_->path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<QTemporaryDir> folder_;
};

[[maybe_unused]] ::testing::Environment* const kPrivateStateFolder =
    ::testing::AddGlobalTestEnvironment(new PrivateStateFolder);

}  // namespace
