#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "filed_tests.h"
#include "store_backends.h"

namespace irx::history {
namespace {

using test::Backend;
using test::piTest;

// Two benches filing into one store at the same moment: both open a store nobody has made yet
// (so both make its schema at once), then file in turns that interleave, each its own assets
// and one asset both create. Every test of both is kept, whole, and the shared asset is one.
class TwoBenchesAtOnce : public ::testing::TestWithParam<Backend> {};

TEST_P(TwoBenchesAtOnce, KeepEveryTestAndMakeOneSharedAsset) {
    constexpr int kBenches = 2;
    constexpr int kTestsEach = 12;
    constexpr std::size_t kReadings = 50;
    const test::FreshStore fresh(GetParam());

    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int bench = 0; bench < kBenches; ++bench) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char start = 0;
            if (::read(go[0], &start, 1) != 0)  // returns when the parent closes its end
                ::_exit(3);
            try {
                std::unique_ptr<Store> store = fresh.open();
                for (int n = 0; n < kTestsEach; ++n) {
                    const std::string asset =
                        n % 2 == 0 ? "shared" : "bench-" + std::to_string(bench);
                    FiledTest test = piTest(asset, 20'000 + n, kReadings);
                    test.conditions.operatorName = "bench " + std::to_string(bench);
                    store->fileTest(test);
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "bench %d: %s\n", bench, e.what());
                ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);  // both start now
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    const std::unique_ptr<Store> store = openStoreToRead(fresh.location());
    const std::vector<StoredAsset> assets = store->assets("");
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[0].asset.id, "bench-0");
    EXPECT_EQ(assets[2].asset.id, "shared");
    EXPECT_EQ(assets[2].testCount, kBenches * kTestsEach / 2);
    std::multiset<std::string> operators;
    for (const StoredAsset& asset : assets) {
        for (const StoredTest& stored : store->testsOf(asset.asset.id)) {
            operators.insert(stored.test.conditions.operatorName.value_or(""));
            EXPECT_EQ(store->readingsOf(stored.id).size(), kReadings);
        }
    }
    EXPECT_EQ(operators.count("bench 0"), static_cast<std::size_t>(kTestsEach));
    EXPECT_EQ(operators.count("bench 1"), static_cast<std::size_t>(kTestsEach));
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoBenchesAtOnce,
                         ::testing::Values(Backend::Sqlite, Backend::Postgresql),
                         test::backendName);

}  // namespace
}  // namespace irx::history
