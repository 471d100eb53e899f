// The order number of a new shoot-out attempt from the attempts of both sides, without a window: the
// alternation, a side that begins second, the opponent one attempt ahead, and the cases where the side keeps
// its own step of two.
#include "ui/main/PenaltyShotOrder.h"
#include "events/cPenaltyShots.h"

#include <gtest/gtest.h>

TEST(PenaltyShotOrder, FromTheAttemptsOfBothSides) {
    struct Case {
        const char* name;
        QList<qint32> own;
        QList<qint32> other;
        qint32 want;
    };
    const Case cases[] = {
        {"nobody has shot", {}, {}, 1},
        {"the opponent began with 1", {}, {1}, 2},
        {"the opponent began with another number", {}, {5}, 1},
        {"alternation, own turn after one each", {1}, {2}, 3},
        {"alternation, the opponent one ahead", {2}, {1, 3}, 4},
        {"the opponent took over the lead", {1, 3, 5}, {2, 4, 6, 7}, 8},
        {"the opponent ahead by more than two numbers", {1}, {2, 4}, 3},
        {"as many attempts on both sides", {1, 3}, {2, 4}, 5},
        {"the opponent two attempts ahead", {1}, {2, 3, 4}, 3},
        {"the opponent's last number below the own", {5}, {2, 4}, 7},
    };
    for (const Case& c : cases) {
        cPenaltyShots own, other;
        for (const qint32 n : c.own)
            own.Add(1, true, 10, 20, false, n);
        for (const qint32 n : c.other)
            other.Add(1, false, 30, 40, false, n);
        EXPECT_EQ(NextPenaltyShotOrder(&own, &other), c.want) << c.name;
    }
    EXPECT_EQ(NextPenaltyShotOrder(nullptr, nullptr), 1) << "no lists";
}
