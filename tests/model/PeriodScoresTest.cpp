// The period scores text of the match report: the regular periods reached, and the last extra period with
// its overtime and shoot-out marks.
#include "model/Vellacor_lib_periodscores.h"
#include "model/cMatch.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace Vellacor_lib;

class PeriodScoresTest : public TestHome {
protected:
    void SetUp() override {
        TestHome::SetUp();
        ResetCurrentMatch();
    }
    void TearDown() override {
        ResetCurrentMatch();
        TestHome::TearDown();
    }
};

TEST_F(PeriodScoresTest, ScoresOfThePeriods) {
    using Goals = QMap<int, int>;
    // Goals per period: home 1, 0, 1 and 1 in the first overtime; guest 0, 2, 1.
    const Goals home{{1, 1}, {3, 1}, {4, 1}};
    const Goals guest{{2, 2}, {3, 1}, {4, 0}};
    const struct {
        qint16 regular; // regular periods
        qint16 allowed; // overtimes allowed
        quint8 status;
        qint16 played; // overtimes played
        Goals home, guest;
        qint16 latest; // latest goal, mmss
        const char* text;
    } cases[] = {
        {3, 1, 1, 0, {{1, 1}}, {}, 500, "1:0"},
        {3, 1, 9, 0, {{1, 1}, {3, 2}}, {{2, 2}}, 5500, "1:0,0:2,2:0"},
        {3, 1, 10, 1, home, guest, 6230, "1:0,0:2,1:1,1:0[+1]"},
        {3, 1, 11, 1, home, guest, 6230, "1:0,0:2,1:1,1:0[+1,p]"},
        {3, 1, 11, 0, home, guest, 5900, "1:0,0:2,1:1,1:0[p]"},
        {3, 1, 8, 0, home, guest, 5900, "1:0,0:2,1:1,1:0[p]"},
        {3, 1, 0, 0, {}, {}, 0, "0:0"},
        {3, 1, 2, 0, home, guest, 0, "1:0"},
        {3, 1, 3, 0, home, guest, 0, "1:0,0:2"},
        {3, 1, 4, 0, home, guest, 0, "1:0,0:2"},
        {3, 1, 5, 0, home, guest, 0, "1:0,0:2,1:1"},
        {2, 1, 5, 0, home, guest, 0, "1:0,0:2"},
        {2, 1, 9, 0, home, guest, 0, "1:0,0:2"},
        {3, 1, 7, 1, home, guest, 6100, "1:0,0:2,1:1,1:0[+1]"},
        // the decisive goal at the end time of the game stands for a shoot-out
        {3, 1, 10, 1, home, guest, 6500, "1:0,0:2,1:1,1:0[+1,p]"},
        // only the last of two overtimes is shown
        {3, 2, 10, 2, {{1, 1}, {4, 1}, {5, 0}}, {{4, 1}, {5, 1}}, 6730, "1:0,0:0,0:0,0:1[+2]"},
    };
    for (const auto& c : cases) {
        cMatch& m = CurrentMatch();
        m.setDauerDrittel(2000);
        m.setRegulaerePerioden(c.regular);
        m.setAnzahlOvertimes(c.allowed);
        m.setDauerOvertime(500);
        m.setDauerOvertime2(0);
        m.setStatus(c.status);
        m.setOvertimes(c.played);
        EXPECT_EQ(GetPeriodResults(c.home, c.guest, c.latest), QString::fromUtf8(c.text))
            << int(c.status) << " " << c.played << " " << c.text;
    }
}
