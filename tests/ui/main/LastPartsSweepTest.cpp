// The main window's procedures under the names the other windows and the start-up use: the administrator's
// conversion of the absence lists into player marks, and the reference to the download dialog while the
// Extras menu has it open.
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cPlayerMarks.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/exchange/frmDownload.h"
#include "ui/main/IncidentFixture.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>

class LastPartsSweepTest : public IncidentWindowTest {};

TEST_F(LastPartsSweepTest, TransferRemarksToPlayerMarksMarksTheListedPlayers) {
    loadWith(0, prepareGame(false));
    // A home roster player who does not play, listed by jersey number, and a name item that stays.
    const auto roster = HeimTeam().Spieler();
    ASSERT_TRUE(roster);
    const auto absent = roster->Add(
        990001, QStringLiteral("Absent"), QStringLiteral("A"), QStringLiteral("Absent"), qint16(97), 990001,
        0, 0, 0, 501, 3, 3, 77, false, 0, 1995, QDateTime(), false, false, 0, 0, 0, QDateTime(), 0, false, 0);
    ASSERT_TRUE(absent);
    const qint32 homeBefore = CurrentMatch().HeimSpieler()->Count();
    const auto mark = PlayerMarkList().GetByNr(1);
    ASSERT_TRUE(mark);
    OpenGame.AbsenceMode = 0;
    CurrentMatch().setBemerkungen2(QStringLiteral("97, Huber (krank)|"));
    CurrentMatch().setVellacorVersion(QStringLiteral("17.0.0"));

    form->TransferRemarksToPlayerMarks();

    EXPECT_EQ(CurrentMatch().Bemerkungen2(),
              mark->Name() + QLatin1Char(' ') + HeimTeam().Name() + QStringLiteral(": Huber (krank)"));
    EXPECT_EQ(absent->MerkmalNr(), 1);
    EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), homeBefore + 1);
    EXPECT_EQ(OpenGame.AbsenceMode, 1);
    EXPECT_NE(CurrentMatch().VellacorVersion(), QStringLiteral("17.0.0"));
    EXPECT_EQ(form->txtBemerkungen2Heim->toPlainText(), CurrentMatch().Bemerkungen2());
}

TEST_F(LastPartsSweepTest, TheDownloadDialogIsReferencedWhileItIsOpen) {
    openWindow();
    EXPECT_EQ(form->DownloadForm(), nullptr);
    QPointer<frmDownload> seen;
    bool visible = false;
    // Looks for the open dialog until it is shown; a dialog never referenced is closed after a bound.
    QTimer poll;
    poll.setInterval(10);
    const QDeadlineTimer bound(20000);
    QObject::connect(&poll, &QTimer::timeout, form, [&]() {
        if (frmDownload* open = form->DownloadForm(); open && open->isVisible()) {
            seen = open;
            visible = true;
            poll.stop();
            open->reject();
        } else if (bound.hasExpired()) {
            poll.stop();
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        }
    });
    poll.start();
    form->mnuExtras_Click(0);
    EXPECT_TRUE(visible);
    // Unloaded when it closed, and the reference with it.
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(form->DownloadForm(), nullptr);
}
