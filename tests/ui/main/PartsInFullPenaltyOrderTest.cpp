// The sorting procedures of the penalty order dialog and the greater-count procedure of the page counts,
// with tables of values, empty arrays included.
#include "events/cPenalty.h"
#include "reports/GameReportPrint.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmStrafenSort.h"

#include <gtest/gtest.h>

using Values = std::vector<qint32>;

// Each case checks both the sorted result and that the input array is left as it was; duplicates
// and negatives keep their places in value order, so {4, 4, -1, 0} gives {-1, 0, 4, 4}.
TEST(PartsInFullPenaltyOrderTest, GetSortedArraySortsACopy) {
    const struct {
        Values in, want;
    } cases[] = {
        {{}, {}},
        {{7}, {7}},
        {{3, 1, 2}, {1, 2, 3}},
        {{4, 4, -1, 0}, {-1, 0, 4, 4}},
        {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        const Values kept = c.in;
        EXPECT_EQ(frmStrafenSort::GetSortedArray(c.in), c.want);
        EXPECT_EQ(c.in, kept) << "the array itself stays as it was";
    }
}

// An absent value or an empty array gives -1, and of equal elements the first wins: {5, 5, 5}
// gives 0. {12, 2} finds 2 at 1 while {2, 12} has no 1, so only whole values match.
TEST(PartsInFullPenaltyOrderTest, IndexOfFindsTheFirstEqualElement) {
    const struct {
        Values array;
        qint32 value;
        int want;
    } cases[] = {
        {{}, 1, -1},      {{1}, 1, 0},       {{2, 3, 1}, 1, 2}, {{2, 3, 1}, 4, -1}, {{12, 2}, 2, 1},
        {{2, 12}, 1, -1}, {{5, 5, 5}, 5, 0}, {{-3, 3}, 3, 1},   {{10, 1, 0}, 0, 2}, {{0}, -0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmStrafenSort::IndexOf(c.array, c.value), c.want)
            << ::testing::PrintToString(c.array) << " " << c.value;
}

TEST(PartsInFullPenaltyOrderTest, SortDictByValuesRebuildsInValueOrder) {
    const struct {
        const char* name;
        Values keys, values; // values[i] is the order value of keys[i], as the entries stand
        Values wantKeys;
    } cases[] = {
        {"empty", {}, {}, {}},
        {"one", {4}, {1}, {4}},
        {"in order", {2, 3, 4}, {1, 2, 3}, {2, 3, 4}},
        {"third set to 1", {2, 3, 4}, {2, 3, 1}, {4, 2, 3}},
        {"first set to 3", {2, 3, 4}, {3, 2, 4}, {3, 2, 4}},
        {"values beyond n", {1, 2, 3}, {10, 7, 12}, {2, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<frmStrafenSort::Entry> dict;
        // The start and end times are 3000 and 3200 plus the original position, so after the sort
        // each entry's fields show where it came from.
        for (size_t i = 0; i < c.keys.size(); ++i)
            dict.push_back({c.keys[i], c.values[i], qint16(3000 + i), qint16(3200 + i), nullptr});
        // Worked case "third set to 1": values {2, 3, 1} for keys {2, 3, 4} put key 4 first, then
        // 2 and 3. Values beyond the count still sort by size: {10, 7, 12} gives 2, 1, 3.
        frmStrafenSort::SortDictByValues(dict, c.values, c.keys);
        Values keys;
        for (const auto& e : dict) {
            keys.push_back(e.key);
            // Each key keeps its own order value, start and end.
            const size_t at = size_t(std::find(c.keys.begin(), c.keys.end(), e.key) - c.keys.begin());
            EXPECT_EQ(e.rf, c.values[at]);
            EXPECT_EQ(e.anfang, 3000 + qint32(at));
            EXPECT_EQ(e.ende, 3200 + qint32(at));
        }
        EXPECT_EQ(keys, c.wantKeys);
    }
}

TEST(PartsInFullPenaltyOrderTest, GetMaxCountTakesTheGreater) {
    const struct {
        qint32 a, b, want;
    } cases[] = {{0, 0, 0}, {3, 2, 3}, {2, 3, 3}, {5, 5, 5}, {-1, 0, 0}, {32767, 40000, 40000}};
    for (const auto& c : cases) {
        // The free function and frmMain's static one must agree on each case.
        EXPECT_EQ(GetMaxCount(c.a, c.b), c.want) << c.a << ", " << c.b;
        EXPECT_EQ(frmMain::GetMaxCount(c.a, c.b), c.want) << c.a << ", " << c.b;
    }
}
