// A database of an older season without the game-time table: the start takes it, and the clock's entries are
// stored all the same, in the table that their first write creates. The scorer sees no SQL and no failure.
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "db/cDB.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "ui/clock/ClockWindowFixture.h"

#include <QPushButton>

namespace {

class NothingLostGameTimeTableTest : public ClockWindowFixture {
protected:
    void SetUp() override {
        ClockWindowFixture::SetUp();
        openDemo()->exec(QStringLiteral("DROP TABLE tbSpielZeit"));
    }
    bool tableStored() const {
        return openDemo()->count(QStringLiteral(
                   "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'tbSpielZeit'")) == 1;
    }
};

TEST_F(NothingLostGameTimeTableTest, StartAndStopStoreTheirEntries) {
    openGameOfToday();
    ASSERT_EQ(processEnds, 0);
    ASSERT_FALSE(DB().TableExists(QStringLiteral("tbSpielZeit")));
    MsgBoxService::clear();
    QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton);
    TestClock::advanceMs(5'000);
    CounterForm->Clock().GameTime_Timer();
    QTest::mouseClick(CounterForm->cmdTimer, Qt::LeftButton);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList()) << "no SQL, no failure";
    EXPECT_TRUE(tableStored());
    EXPECT_EQ(
        openDemo()->rows(QStringLiteral("SELECT ZeitTyp, Zeit FROM tbSpielZeit WHERE Spiel = %1 ORDER BY "
                                        "RealZeitUTC, ZeitTyp")
                             .arg(nr)),
        QStringList({"1|0", "2|5"}));
    // The table has the schema's columns: the upload page and the next load read it.
    CurrentMatch().Init(nr);
    EXPECT_EQ(CurrentMatch().Spielzeiten()->Count(), 2);
}

TEST_F(NothingLostGameTimeTableTest, TheLogSavedAsAWholeStoresItsEntries) {
    openGameOfToday();
    MsgBoxService::clear();
    const auto log = CurrentMatch().Spielzeiten();
    log->Add(1, GameTimeStart, 0, 1, Now(), 1, 0, cGameTime::ZeroDateText(), false, GameActionStartStopp, 0,
             QStringLiteral("6b1f3c2e-0d4a-4c7e-9a55-2f1e8d3c4b5a"));
    log->Save(nr);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList());
    EXPECT_EQ(openDemo()->rows(QStringLiteral("SELECT UniqueID FROM tbSpielZeit WHERE Spiel = %1").arg(nr)),
              QStringList({"6b1f3c2e-0d4a-4c7e-9a55-2f1e8d3c4b5a"}));
}

} // namespace
