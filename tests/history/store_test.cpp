#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "filed_tests.h"
#include "store_backends.h"

namespace irx::history {
namespace {

using test::Backend;
using test::piTest;
using ::testing::ElementsAre;

std::vector<std::string> idsOf(const std::vector<StoredAsset>& assets) {
    std::vector<std::string> ids;
    for (const StoredAsset& a : assets)
        ids.push_back(a.asset.id);
    return ids;
}

// Every case runs on both backends: what the window and the command line see must not depend
// on where the history is kept.
class HistoryStore : public ::testing::TestWithParam<Backend> {
  protected:
    test::FreshStore fresh_{GetParam()};
    std::unique_ptr<Store> owned_ = fresh_.open();
    Store& store_ = *owned_;

    // Files the test and reads it back whole.
    FiledTest roundTrip(const FiledTest& test) {
        const std::int64_t id = store_.fileTest(test);
        const std::vector<StoredTest> tests = store_.testsOf(test.asset.id);
        for (const StoredTest& stored : tests) {
            if (stored.id == id) {
                EXPECT_EQ(stored.readingCount, static_cast<std::int64_t>(test.readings.size()));
                FiledTest back = stored.test;
                back.readings = store_.readingsOf(id);
                return back;
            }
        }
        ADD_FAILURE() << "test " << id << " is not listed";
        return {};
    }
};

// Everything a test carries comes back as filed, to the last bit of every number: a full test
// with a failed verdict and both kinds of SI value, and one with nothing optional at all.
TEST_P(HistoryStore, AFiledTestReadsBackExactly) {
    FiledTest full = piTest("M-101", 20'801, 5);
    full.asset = {"M-101", "feed pump motor", "hall B, bay 3"};
    full.conditions = {23.5,
                       18.25,
                       61.0,
                       "J. Doe",
                       "SN 0042-17",
                       "after rewind",
                       results::Machine::Old,
                       6.6,
                       results::InsulationClass::H};
    full.figures.r15s = results::Resistance::measured(0.1 + 0.2);  // not a short decimal
    full.figures.r30s = results::Resistance::above(20e9);
    full.figures.dar = results::Ratio{1.1, results::Bound::Below};
    full.figures.r60sAt40C = results::Resistance::above(1.6e11);
    full.verdict =
        FiledVerdict{"fail",
                     {"R(1 min) at 40 °C below the minimum 7.60 MΩ", "PI below the minimum 2.0"},
                     "IEEE Std 43-2013"};
    full.readings[1].si = recording::SiReading{512.0, recording::SiUnit::Volt};
    full.readings[2].si.reset();
    full.readings[2].value = "0L";
    full.readings[3].no.reset();
    full.readings[3].timeMs.reset();
    full.readings[4].unit.clear();

    FiledTest bare;
    bare.asset = {"bare", std::nullopt, std::nullopt};
    bare.filedAtUtcMs = 0;

    for (const FiledTest& test : {full, bare}) {
        SCOPED_TRACE(test.asset.id);
        EXPECT_EQ(roundTrip(test), test);
    }
}

// What a user types reaches the file as data, never as SQL, and comes back byte for byte.
TEST_P(HistoryStore, HostileTextsRoundTripExactly) {
    const std::string longNote(1000, 'n');
    const std::vector<std::string> texts = {
        "x'); DROP TABLE tests;--", "\"quoted\" and 'single' \\ backslash",
        "100% _under_ score",       "电机绕组 3 号 (定子)",
        "  blanks kept  ",          "two\nlines\ttab",
        "Ω µ ° – 🙂",        longNote + "电",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        FiledTest test = piTest(text);
        test.asset.description = text;
        test.asset.location = text;
        test.conditions.note = text;
        test.conditions.operatorName = text;
        test.function = text;
        test.readings[0].value = text;
        test.readings[1].remark = text;
        EXPECT_EQ(roundTrip(test), test);
        EXPECT_THAT(idsOf(store_.assets(text)), ::testing::Contains(text));
    }
    // Every asset is there, each with its one test: nothing was dropped on the way.
    const std::vector<StoredAsset> all = store_.assets("");
    ASSERT_EQ(all.size(), texts.size());
    for (const StoredAsset& asset : all)
        EXPECT_EQ(asset.testCount, 1) << asset.asset.id;
}

// The asset is one row whatever the number of its tests; a filing that names a description or
// location replaces it, one that names none keeps it.
TEST_P(HistoryStore, AnAssetFiledAgainIsOneAssetWithTheNewestDescription) {
    FiledTest test = piTest("M-7");
    test.asset = {"M-7", "old pump", "hall A"};
    store_.fileTest(test);
    test.asset = {"M-7", "new pump", std::nullopt};
    store_.fileTest(test);
    test.asset = {"M-7", std::nullopt, std::nullopt};
    store_.fileTest(test);

    const std::vector<StoredAsset> assets = store_.assets("");
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0], (StoredAsset{{"M-7", "new pump", "hall A"}, 3}));
    for (const StoredTest& stored : store_.testsOf("M-7"))
        EXPECT_EQ(stored.test.asset, assets[0].asset);
}

TEST_P(HistoryStore, SearchFindsAssetsByIdOrDescriptionIgnoringCase) {
    const std::vector<Asset> assets = {
        {"M-101", "Feed pump motor", std::nullopt},     {"m-102", "cooling fan", "roof"},
        {"TR-1", "Transformer 50% load", std::nullopt}, {"电机-3", "定子绕组", std::nullopt},
        {"CABLE_9", std::nullopt, "Motor room"},
    };
    for (const Asset& asset : assets) {
        FiledTest test = piTest(asset.id);
        test.asset = asset;
        store_.fileTest(test);
    }
    struct Case {
        const char* search;
        std::vector<std::string> ids;  // by ID, in the order of its bytes
    };
    const Case cases[] = {
        {"", {"CABLE_9", "M-101", "TR-1", "m-102", "电机-3"}},
        {"m-10", {"M-101", "m-102"}},
        {"PUMP", {"M-101"}},
        {"motor", {"M-101"}},  // a location is not searched
        {"50%", {"TR-1"}},
        {"%", {"TR-1"}},     // a % in the search is a %, not "anything"
        {"_", {"CABLE_9"}},  // likewise _
        {"绕组", {"电机-3"}},
        {"电机", {"电机-3"}},
        {"pump motor 4", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(store_.assets(c.search)), c.ids) << c.search;
}

// A test filed late about an early day still lists in its place; undated tests last, by start;
// an ID is exact, so "M-1" is not "m-1".
TEST_P(HistoryStore, TestsOfAnAssetComeByDateThenStartTime) {
    struct Filed {
        std::string asset;
        std::optional<std::int32_t> date;
        std::optional<std::int32_t> startMs;
    };
    const std::vector<Filed> filings = {
        {"M-1", 20'900, 9'000'000},  {"M-1", std::nullopt, 1'000}, {"M-1", 20'100, 50'000'000},
        {"m-1", 20'000, 0},          {"M-1", 20'900, 8'000'000},   {"M-1", std::nullopt, 0},
        {"M-1", 20'100, 40'000'000},
    };
    std::vector<std::int64_t> ids;
    for (const Filed& filing : filings) {
        FiledTest test = piTest(filing.asset);
        test.date = filing.date;
        test.startTimeMs = filing.startMs;
        ids.push_back(store_.fileTest(test));
    }
    std::vector<std::int64_t> listedIds;
    for (const StoredTest& stored : store_.testsOf("M-1"))
        listedIds.push_back(stored.id);
    EXPECT_THAT(listedIds, ElementsAre(ids[6], ids[2], ids[4], ids[0], ids[5], ids[1]));
    EXPECT_EQ(store_.testsOf("m-1").size(), 1u);
    EXPECT_TRUE(store_.testsOf("M-").empty());
}

TEST_P(HistoryStore, FilingStampsTheTimeWhenNoneIsGivenAndRefusesAnAssetWithoutId) {
    FiledTest test = piTest("M-1");
    test.filedAtUtcMs.reset();
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const std::int64_t before = now();
    store_.fileTest(test);
    const std::int64_t after = now();
    const std::int64_t stamped = store_.testsOf("M-1").at(0).test.filedAtUtcMs.value();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after);

    test.asset.id.clear();
    EXPECT_THAT([&] { store_.fileTest(test); },
                ::testing::ThrowsMessage<StoreError>(::testing::HasSubstr("the asset has no ID")));
    EXPECT_EQ(store_.assets("").size(), 1u);
    EXPECT_TRUE(store_.readingsOf(12345).empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, HistoryStore,
                         ::testing::Values(Backend::Sqlite, Backend::Postgresql),
                         test::backendName);

}  // namespace
}  // namespace irx::history
