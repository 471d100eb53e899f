// The eligibility check as far as it exists before the eligibility rules: it lets every player play.
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "rules/Reglement_lib.h"
#include "support/TestHome.h"

class LicenceStandInTest : public TestHome {};

// The player starts locked, with status 6000, suspension number 5 and a text. CheckPlayer must
// clear all four without counting a change.
TEST_F(LicenceStandInTest, CheckLetsEveryPlayerPlayAndResetKeepsTheCounter) {
    cPlayer p;
    p.setIsLocked(true);
    p.setSkStatus(6000);
    p.setSperreNr(5);
    p.setSkDesc(QStringLiteral("gesperrt"));
    Reglement_lib::CheckPlayer(p);
    EXPECT_FALSE(p.IsLocked());
    EXPECT_EQ(p.SkStatus(), 0);
    EXPECT_EQ(p.SperreNr(), 0);
    EXPECT_EQ(p.SkDesc(), QString());
    EXPECT_EQ(p.Changed(), 0);

    // One player is counted first, so the check of NofPlayers shows that ResetPlayerCounter
    // empties the counter it installs.
    auto counter = std::make_shared<cPlayerCounter>();
    counter->CountPlayer(cBasicPlayer(1, 1, QString(), QStringLiteral("001")));
    Reglement_lib::ResetPlayerCounter(counter);
    EXPECT_EQ(Reglement_lib::RulePlayerCounter().get(), counter.get());
    EXPECT_EQ(counter->NofPlayers(), 0);
    EXPECT_EQ(Reglement_lib::GetCountedPlayers(6030)->Count(), 0);
    // Detaches the counter again before the test ends.
    Reglement_lib::ResetPlayerCounter(nullptr);
}
