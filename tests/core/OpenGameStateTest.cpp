// The open game's state: one reset puts every member back to its start, and the INI file's game-time options
// back in force after the open game overrode them.
#include "core/ProgramState.h"

#include "core/IniTestSupport.h"
#include "core/Settings.h"

using namespace Vellacor_lib;

namespace {

// The game-time options as the program reads them, and the usage they add up to.
struct GameTimeValues {
    bool enabled;
    qint32 inputType;
    qint32 transfer;
    bool onlyTransfer;
    qint16 usage;
};

void expectOptions(const GameTimeValues& v) {
    EXPECT_EQ(GameTimeEnabled, v.enabled);
    EXPECT_EQ(GameTimeInputType, v.inputType);
    EXPECT_EQ(GameTimeTransfer, v.transfer);
    EXPECT_EQ(OnlyGameTimeTransfer, v.onlyTransfer);
    EXPECT_EQ(GetGameTimeUsage(), v.usage);
}

// Every case reads all four options from its INI file first; the options' reset after it keeps them from
// the next test.
class OpenGameStateTest : public IniHome {
protected:
    void TearDown() override {
        ResetOptions();
        IniHome::TearDown();
    }
    void readIni(const char* fixture) {
        useIni(QString::fromUtf8(fixture));
        ReadIniOptions();
    }
};

} // namespace

TEST_F(OpenGameStateTest, ResetPutsEveryMemberBackToItsStart) {
    OpenGame.GameLocked = true;
    OpenGame.TimeEntryMode = 2;
    OpenGame.TimeMode = 1;
    OpenGame.AppState = 5;
    OpenGame.AbsenceMode = 1;
    OpenGame.DeletedEntryIndex = 17;
    OpenGame.Reset();
    EXPECT_FALSE(OpenGame.GameLocked);
    EXPECT_EQ(OpenGame.TimeEntryMode, 0) << "unset until the main window's first paint";
    EXPECT_EQ(OpenGame.TimeMode, 0) << "LIVE";
    EXPECT_EQ(OpenGame.AppState, 0) << "start-up";
    EXPECT_EQ(OpenGame.AbsenceMode, 0);
    EXPECT_EQ(OpenGame.DeletedEntryIndex, 0);
}

TEST_F(OpenGameStateTest, ResetBringsBackTheIniGameTimeOptionsAfterAnOverride) {
    struct Case {
        const char* fixture;
        qint32 inputType; // the open game's override
        GameTimeValues overridden;
        GameTimeValues ini;
    };
    const Case cases[] = {
        // A game without game-time capture switches incident input off.
        {"gametime-per-league.INI", 0, {false, 0, 0, false, 0}, {true, 2, 2, false, 1}},
        {"gametime-all-leagues.INI", 1, {true, 1, 2, true, 3}, {true, 2, 2, false, 2}},
        // A game with capture switches the start/stop clock to incidents, even where game times are off.
        {"gametime-only-times.INI", 2, {true, 2, 2, false, 2}, {true, 1, 2, true, 3}},
        {"gametime-disabled.INI", 2, {true, 2, 2, false, 2}, {false, 1, 2, true, 0}},
        // Any other value changes nothing.
        {"gametime-per-league.INI", 3, {true, 2, 2, false, 1}, {true, 2, 2, false, 1}},
        {"gametime-only-times.INI", -1, {true, 1, 2, true, 3}, {true, 1, 2, true, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << " overridden by " << c.inputType);
        readIni(c.fixture);
        OpenGame.OverrideGameTimeInputType(c.inputType);
        expectOptions(c.overridden);
        OpenGame.Reset();
        expectOptions(c.ini);
        // Nothing is held after the reset: a second one keeps the INI file's options.
        OpenGame.Reset();
        expectOptions(c.ini);
    }
}

TEST_F(OpenGameStateTest, ASecondOverrideOfTheGameStillResetsToTheIniFile) {
    // Loading a game may override twice: the answer to the usage question, then the capture of the league.
    readIni("gametime-only-times.INI");
    OpenGame.OverrideGameTimeInputType(0);
    OpenGame.OverrideGameTimeInputType(2);
    expectOptions({true, 2, 2, false, 2});
    OpenGame.Reset();
    expectOptions({true, 1, 2, true, 3});
}

TEST_F(OpenGameStateTest, ReadingOrResettingTheOptionsEndsTheOverride) {
    // The configuration dialog writes other options; reading the INI file again takes them, and a reset of
    // the open game's state does not bring back the options from before.
    readIni("gametime-per-league.INI");
    OpenGame.OverrideGameTimeInputType(0);
    readIni("gametime-only-times.INI");
    OpenGame.Reset();
    expectOptions({true, 1, 2, true, 3});

    OpenGame.OverrideGameTimeInputType(2);
    ResetOptions();
    OpenGame.Reset();
    expectOptions({false, 0, 0, false, 0});
}
