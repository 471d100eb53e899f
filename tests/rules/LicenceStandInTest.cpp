// The licence services as far as they exist before the eligibility rules: the current season, the card
// look-ups over the cards a list holds, and the check that lets every player play.
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "rules/Reglement_lib.h"
#include "rules/cPlayercards.h"
#include "support/TestHome.h"

class LicenceStandInTest : public TestHome {};

TEST_F(LicenceStandInTest, CurrentSeasonTurnsInJune) {
    const struct {
        QDate today;
        qint16 season;
    } cases[] = {
        {QDate(2025, 1, 1), 2025},
        {QDate(2025, 5, 31), 2025},
        {QDate(2025, 6, 1), 2026},
        {QDate(2025, 12, 31), 2026},
    };
    for (const auto& c : cases) {
        TestClock::set(QDateTime(c.today, QTime(12, 0)));
        EXPECT_EQ(Reglement_lib::GetCurrentSeason(), c.season) << c.today.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(LicenceStandInTest, CardLookUps) {
    TestClock::set(QDateTime(QDate(2025, 1, 10), QTime(12, 0))); // season 2025
    cPlayercards cards;
    EXPECT_EQ(cards.GetSKNrFromTyp(0), -1);
    EXPECT_EQ(cards.GetActualPlayercardTyp(true, 1), QStringLiteral("2"));
    EXPECT_EQ(cards.GetActualPlayercardTyp(false, 1), QStringLiteral("-"));
    cards.Add(11, 2025, 1, QString(), 500, 600, 0, 0);
    cards.Add(12, 2025, 0, QString(), 700, 0, 0, 0);
    EXPECT_EQ(cards.GetSKNrFromTyp(0), 12);
    EXPECT_EQ(cards.GetActualPlayercardTyp(true, 11), QStringLiteral("1"));
    EXPECT_EQ(cards.GetActualPlayercardTyp(false, 11), QStringLiteral("B"));
    EXPECT_EQ(cards.GetTypNrFromLetter(QStringLiteral("A")), 0);
    EXPECT_EQ(cards.GetTypNrFromLetter(QStringLiteral("b")), 2);
    EXPECT_EQ(cards.GetActualPlayercard(700, 1990, false), 12);
    EXPECT_EQ(cards.GetActualPlayercard(600, 1990, false), 0);  // the partner club only for the young
    EXPECT_EQ(cards.GetActualPlayercard(600, 2005, false), 11); // season - 20
    EXPECT_EQ(cards.GetActualPlayercard(600, 1990, true), 11);  // or an over-age player
    cards.Load(1, 700);                                         // finds no card
    EXPECT_EQ(cards.Count(), 0);
}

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

    auto counter = std::make_shared<cPlayerCounter>();
    counter->CountPlayer(cBasicPlayer(1, 1, QString(), QStringLiteral("001")));
    Reglement_lib::ResetPlayerCounter(counter);
    EXPECT_EQ(Reglement_lib::RulePlayerCounter().get(), counter.get());
    EXPECT_EQ(counter->NofPlayers(), 0);
    EXPECT_EQ(Reglement_lib::GetCountedPlayers(6030)->Count(), 0);
    Reglement_lib::ResetPlayerCounter(nullptr);
}
