// Whether the eligibility results of the local games can be trusted is judged at the main window's first
// paint: games of type 1 over several days are not, and the scorer is warned once.
#include "core/Localisation.h"
#include "core/Seams.h"
#include "exchange/Vellacor_lib_games.h"
#include "ui/main/MainWindowFixture.h"

namespace {

class UploadPageFirstPaintTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        judgePermissions = true;
    }
    void TearDown() override {
        Vellacor_lib::PlayerPermissionsReliable = true;
        MainWindowTest::TearDown();
    }
};

TEST_F(UploadPageFirstPaintTest, TheFlagFollowsTheGamesOfTheDatabase) {
    const QString warning = LoadResString(10580).replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
    const struct {
        const char* what;
        const char* update; // applied to the demo before the window opens
        bool reliable;
    } cases[] = {
        // In this order: each case changes the games of the one before.
        {"several days without a game of type 1", "UPDATE tbSpiel SET Typ = 2", true},
        {"a game of type 1 among games on several days",
         "UPDATE tbSpiel SET Typ = 1 WHERE Nr = (SELECT MIN(Nr) FROM tbSpiel)", false},
        {"every game on one day", "UPDATE tbSpiel SET Anfang = '2024-10-05 20:00:00'", true},
    };
    ASSERT_GT(openDemo()->value(QStringLiteral("SELECT COUNT(DISTINCT date(Anfang)) FROM tbSpiel")).toInt(),
              1);
    for (const auto& c : cases) {
        openDemo()->exec(QString::fromLatin1(c.update));
        Vellacor_lib::PlayerPermissionsReliable = !c.reliable;
        MsgBoxService::clear();
        openWindow();
        EXPECT_EQ(Vellacor_lib::PlayerPermissionsReliable, c.reliable) << c.what;
        if (c.reliable) {
            EXPECT_FALSE(MsgBoxService::shownPrompts().contains(warning)) << c.what;
        } else {
            ASSERT_EQ(MsgBoxService::shownPrompts().count(warning), 1) << c.what;
            for (const auto& shown : MsgBoxService::shown())
                if (shown.prompt == warning)
                    EXPECT_EQ(shown.title, LoadResString(10582)) << c.what;
        }
        closeWindow();
    }
}

} // namespace
