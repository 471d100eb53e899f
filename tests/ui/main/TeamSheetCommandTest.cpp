// The team sheet's print command from the main window's toolbar on a loaded demo game: the question, the
// status texts, the preview with the title as caption, and the status text put back.
#include "ui/main/MainWindowFixture.h"

#include "core/Localisation.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/engine/ReportViewer.h"
#include "reports/rptSpielerliste.h"
#include "ui/reports/PreviewAnswer.h"

#include <QLabel>

namespace {

// Cases start from the main window opened with a demo game loaded through the game-number box.
class TeamSheetCommandTest : public MainWindowTest {
protected:
    void loadDemoGame() {
        // The assertion makes a demo without an open game fail here and not later.
        const qint32 nr = openGameNr();
        ASSERT_GT(nr, 0);
        // The box takes the game's code (Leitzahl), not its Nr. The Nr check after the load proves
        // the code found the right game.
        form->mskSpielnummer->setText(
            openDemo()
                ->value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(nr))
                .toString());
        form->LoadGame();
        ASSERT_EQ(CurrentMatch().Nr(), nr);
    }
};

} // namespace

TEST_F(TeamSheetCommandTest, ToolbarButtonsAskAndShowTheSheetOfTheirTeam) {
    openWindow();
    loadDemoGame();
    // Only the match's home name is changed. The title must follow the match while the club label
    // keeps the team's Name, so the two sources are told apart.
    CurrentMatch().setHeimName(QStringLiteral("Heim im Spiel"));
    const struct {
        int position;
        int answer;
        QString team;
        QString club;
    } cases[] = {{19, vbYes, QStringLiteral("Heim im Spiel"), HeimTeam().Name()},
                 {20, vbNo, CurrentMatch().GastName(), GastTeam().Name()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        MsgBoxService::clear();
        MsgBoxService::queueAnswer(c.answer);
        form->SetStatusText(QStringLiteral("Bereit"));
        const QString title = LoadResString(10500) + QStringLiteral(" '") + c.team + QLatin1Char('\'');
        QString caption, status, club;
        bool modal = false;
        int pages = 0;
        // The callback runs while the modal preview is shown. Status text, page count and club
        // label are read at that moment, before the preview closes.
        PreviewAnswer answer([&](frmPreview* preview) {
            caption = preview->windowTitle();
            modal = preview->isModal();
            status = form->sbPanels[0]->text();
            pages = preview->arv->PageCount();
            // Only the first page is searched for the club label.
            for (const PagePrimitive& item : preview->arv->Pages().Item(0).items)
                if (item.name == QLatin1String("lblClubname"))
                    club = item.text;
        });
        ASSERT_TRUE(button(c.position)->isEnabled());
        button(c.position)->trigger();
        EXPECT_TRUE(answer.answered);
        ASSERT_EQ(MsgBoxService::shown().size(), 1);
        EXPECT_EQ(MsgBoxService::shown().first().prompt, LoadResString(10578));
        EXPECT_EQ(MsgBoxService::shown().first().buttons, vbYesNo);
        EXPECT_EQ(caption, title);
        EXPECT_TRUE(modal);
        // During the preview the status bar shows the title followed by a string-table text.
        EXPECT_EQ(status, title + QStringLiteral(": ") + LoadResString(5015));
        // The page count must match what TeamSheetPageCount gives for the player count of the team
        // whose button was used.
        EXPECT_EQ(pages, TeamSheetPageCount((c.position == 19 ? HeimTeam() : GastTeam()).Spieler()->Count()));
        EXPECT_EQ(club, c.club);
        // After the preview closes, the status text set before the command is back and no override
        // cursor is left.
        EXPECT_EQ(form->sbPanels[0]->text(), QStringLiteral("Bereit"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}
