// One owner per state and one rule per lookup: the transfer switch's enabled state comes from the sender
// alone (a game that may no longer be edited keeps it only while records of it wait to be sent), both clock
// windows read a status text the same way, and an action name gives the same key whatever order the table was
// read in.
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cStates.h"
#include "ui/clock/ClockWindowFixture.h"
#include "ui/clock/ClockWindows.h"
#include "ui/clock/frmCounter.h"
#include "ui/clock/frmGameTimes.h"

#include <QCheckBox>

using namespace Vellacor_lib;

namespace {

class ScoringTrustOwnershipTest : public ClockWindowFixture {
protected:
    void TearDown() override {
        Vellacor_lib::GameTimeTransfer = 0;
        ClockWindowFixture::TearDown();
    }
    bool switchEnabled() const { return CounterForm->chkTransferOnOff->isEnabled(); }
};

TEST_F(ScoringTrustOwnershipTest, TheTransferSwitchHasOneOwnerAndFollowsWhetherTheGameIsEditable) {
    openGameOfToday();
    Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferAutomatic;
    CounterForm->Init();
    EXPECT_TRUE(switchEnabled()) << "LIVE, a game that may be edited";

    // The game is locked with nothing left to send: the switch goes off with the other clock controls, and
    // the live indicator does not turn it on again.
    OpenGame.GameLocked = true;
    CounterForm->LockForm();
    EXPECT_FALSE(switchEnabled());
    form->CheckForValidIndicentMode();
    EXPECT_FALSE(switchEnabled());

    // A record of the locked game waits: the owner lets the switch be operated so that it can go out, and the
    // assignment dialog's copy follows.
    GameClock& clock = CounterForm->Clock();
    clock.CreateGameTime(GameTimeIncident, 1, QStringLiteral("-"), Now(), 1, 0, cGameTime::ZeroDateText(),
                         false, GameActionHighlight);
    ASSERT_FALSE(clock.moGameTimes->GetUntransfered().isEmpty());
    form->CheckForValidIndicentMode();
    EXPECT_TRUE(switchEnabled());
    EXPECT_TRUE(GameTimesWindow()->chkTransferOnOff->isEnabled());

    // Everything sent: the next refresh of the owner turns it off again.
    for (const auto& gt : clock.moGameTimes->NewEnum()) {
        gt->setLastUpdate(QStringLiteral("2026-01-17 20:16:00"));
        gt->SetIsTransfered();
    }
    CounterForm->SetAutoTransfer();
    EXPECT_FALSE(switchEnabled());
    EXPECT_FALSE(GameTimesWindow()->chkTransferOnOff->isEnabled());

    // The administrator may still edit a locked game.
    Vellacor_lib::AdminMode = true;
    CounterForm->LockForm();
    EXPECT_TRUE(switchEnabled());
    Vellacor_lib::AdminMode = false;
}

TEST_F(ScoringTrustOwnershipTest, AStatusTextIsReadByOneRule) {
    openGameOfToday();
    const QString shown = cStates().GetDescription(3);
    ASSERT_FALSE(shown.trimmed().isEmpty());
    const QString bare = shown.trimmed();
    const struct {
        QString text;
        qint32 nr;
    } cases[] = {
        {shown, 3},
        {bare, 3},
        {bare.toUpper(), 3},
        {bare + QStringLiteral(" "), 3},
        {QString(), 0},
        {QStringLiteral("-----"), -1},
        {QStringLiteral("kein Status"), -1},
        {QStringLiteral("   "), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cStates().GetNrByShownText(c.text), c.nr) << c.text.toStdString();
        EXPECT_EQ(CounterForm->StatusOfText(c.text), c.nr) << c.text.toStdString();
    }
}

TEST_F(ScoringTrustOwnershipTest, AnActionNameGivesTheLowestKeyWhateverTheReadingOrder) {
    const CodeDictionary saved = ActionTypeList;
    ActionTypeList = CodeDictionary();
    ActionTypeList.Add(0, QStringLiteral("-"));
    ActionTypeList.Add(6, QStringLiteral("HL"));
    ActionTypeList.Add(5, QStringLiteral("GC"));
    ActionTypeList.Add(2, QStringLiteral("HL"));
    const struct {
        const char* name;
        qint16 key;
    } cases[] = {{"HL", 2}, {"GC", 5}, {"-", 0}, {"hl", 0}, {"", 0}, {"XX", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ActionTypeOfName(QLatin1String(c.name)), c.key) << c.name;
    ActionTypeList = saved;
}

} // namespace
