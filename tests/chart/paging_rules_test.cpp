/*
 * Checks how points are split into pages: Pager holds the points per page, the point count and the
 * current page and gives the page count and slice that follow from them, while PageAxis works out
 * the X range shown. One table runs both over the same inputs. The other tests follow a single
 * Pager through changes that may pull its current page back into range.
 */
#include "chart/paging_rules.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace irx::chart {
namespace {

// X values 1, 2, ..., n, as a recording numbers its readings.
std::vector<double> numbered(std::size_t n) {
    std::vector<double> xs(n);
    std::iota(xs.begin(), xs.end(), 1.0);
    return xs;
}

struct PagingCase {
    const char* what;
    std::vector<double> xs;
    std::int32_t perPage;
    std::size_t pageAsked;
    std::size_t pageCount;
    std::size_t page;  // after clamping
    // Indices from 0, end excluded, whereas pages count from 1: page 2 at 100 a page is {100,
    // 200}.
    PageSlice slice;
    // First and last X shown. The span of a part-filled page is stretched by perPage over its
    // number of points: four points from 10 to 70 at ten a page end at 10 + 60 * 10 / 4 = 160.
    // With no span to stretch, the width is perPage - 1 but at least 1: three equal X of 5 give 5
    // to 7, a lone 3 with M = 0 gives 3 to 4.
    AxisRange axis;
};

TEST(PagingRules, PageCountClampingAndAxis) {
    const std::vector<PagingCase> cases = {
        {"no points: one empty page of full width", {}, 100, 1, 1, 1, {0, 0}, {1, 100}},
        {"a page asked for past the only page", {}, 100, 5, 1, 1, {0, 0}, {1, 100}},
        {"one point starts a full-width page", {7}, 100, 1, 1, 1, {0, 1}, {7, 106}},
        {"exactly one full page", numbered(100), 100, 1, 1, 1, {0, 100}, {1, 100}},
        {"one point more opens a second page", numbered(101), 100, 2, 2, 2, {100, 101}, {101, 200}},
        {"a middle page runs from its first to its last X",
         numbered(250),
         100,
         2,
         3,
         2,
         {100, 200},
         {101, 200}},
        // 50 points from 201 to 250 keep the scale of 100: 201 + 49 * 100 / 50.
        {"a short last page keeps the scale of a full page",
         numbered(250),
         100,
         3,
         3,
         3,
         {200, 250},
         {201, 299}},
        {"a full last page", numbered(300), 100, 3, 3, 3, {200, 300}, {201, 300}},
        {"a page past the last gives the last",
         numbered(250),
         100,
         9,
         3,
         3,
         {200, 250},
         {201, 299}},
        {"page 0 gives page 1", numbered(250), 100, 0, 3, 1, {0, 100}, {1, 100}},
        {"uneven X: 4 points of a page of 10",
         {10, 20, 40, 70},
         10,
         1,
         1,
         1,
         {0, 4},
         {10, 10 + 60 * 10 / 4.0}},
        {"M = 0: all points on one page", numbered(250), 0, 1, 1, 1, {0, 250}, {1, 250}},
        {"M = 0 with one point", {3}, 0, 4, 1, 1, {0, 1}, {3, 4}},
        {"M = 1: one point a page", numbered(5), 1, 4, 5, 4, {3, 4}, {4, 5}},
        {"equal X values give no width", {5, 5, 5}, 3, 1, 1, 1, {0, 3}, {5, 7}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Pager pager;
        pager.setPointsPerPage(c.perPage);
        pager.setPointCount(c.xs.size());
        // Set after the count, because a page is held within the pages there are, and without
        // points that is page 1.
        pager.setPage(c.pageAsked);
        EXPECT_EQ(pager.pageCount(), c.pageCount);
        EXPECT_EQ(pager.page(), c.page);
        EXPECT_EQ(pager.slice(), c.slice);
        EXPECT_EQ(PageAxis(c.xs, pager.page(), c.perPage), c.axis);
    }
}

TEST(PagingRules, StartsWithOneHundredPointsPerPageOnPageOne) {
    const Pager pager;
    EXPECT_EQ(pager.pointsPerPage(), 100);
    EXPECT_EQ(pager.page(), 1U);
    EXPECT_EQ(pager.pageCount(), 1U);
    EXPECT_TRUE(pager.onLastPage());
}

TEST(PagingRules, NegativePointsPerPageIsRefusedAndTheOldCountKept) {
    Pager pager;
    pager.setPointCount(250);
    pager.setPage(3);
    try {
        pager.setPointsPerPage(-1);
        FAIL() << "a negative count was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "MaxPointsPerPage must be >= 0");
    }
    // 250 points at 100 a page still make 3 pages, so page 3 outlives the refused call.
    EXPECT_EQ(pager.pointsPerPage(), 100);
    EXPECT_EQ(pager.page(), 3U);
}

TEST(PagingRules, TheCurrentPageFollowsTheLastPageWhenPagesGoAway) {
    Pager pager;
    pager.setPointCount(1000);
    pager.setPage(10);

    pager.setPointsPerPage(300);  // 4 pages now
    EXPECT_EQ(pager.page(), 4U);
    pager.setPointsPerPage(0);  // paging off
    EXPECT_EQ(pager.page(), 1U);

    // 1000 points at 10 a page make 100 pages, so 60 is within range until the points go.
    pager.setPointsPerPage(10);
    pager.setPage(60);
    pager.setPointCount(0);  // the chart emptied
    EXPECT_EQ(pager.page(), 1U);
    EXPECT_EQ(pager.pageCount(), 1U);
}

TEST(PagingRules, EmptiedKeepingThePageItStaysUntilPointsCome) {
    Pager pager;
    pager.setPointCount(250);
    pager.setPage(3);
    // Unlike setPointCount(0), which falls back to page 1, this leaves page 3 standing over an
    // empty slice. The next count brings it into range: 120 points make 2 pages.
    pager.emptyKeepingPage();
    EXPECT_EQ(pager.page(), 3U);
    EXPECT_EQ(pager.slice(), (PageSlice{0, 0}));
    EXPECT_FALSE(pager.onLastPage());

    pager.setPointCount(120);
    EXPECT_EQ(pager.page(), 2U) << "within the page count again";
}

}  // namespace
}  // namespace irx::chart
