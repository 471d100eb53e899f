// The remark boxes of the main window: both forms of the further remarks, "$" taken out, the administrator's
// transfer of an absence list into player marks, and the picker of predefined remarks.
#include "core/LocaleEnv.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "events/cPlayerMarks.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "ui/main/IncidentFixture.h"
#include "ui/main/frmBemerkung.h"
#include "ui/widgets/DataGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class RemarksTest : public IncidentWindowTest {
protected:
    // Every test calls this before using the form. The transfer test calls it again for each case,
    // so each case starts from a freshly loaded game.
    void loadGame() { loadWith(0, prepareGame(false)); }
    // Clears the box, then types key by key. The box's own change handling then runs for each
    // keystroke, the same as for a scorer typing, and the stored value comes only from the given
    // text.
    static void typeInto(QPlainTextEdit* box, const QString& text) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Playing: the first roster player of the side (every roster player of the demo game plays). Not
    // playing: a player added to the home roster who is not among the match players (jersey 97 + skip).
    static std::shared_ptr<cPlayer> rosterPlayer(bool bHome, bool playing, qint32 skip = 0) {
        // Picks the home or guest roster and returns null when that roster is empty or missing, so
        // callers must check the result.
        const auto roster = (bHome ? HeimTeam() : GastTeam()).Spieler();
        if (!roster || roster->Count() == 0)
            return nullptr;
        // Item is 1-based, so this is the first roster player. Null is returned when that player
        // does not play, and the tests' ASSERT then stops early.
        if (playing)
            return roster->Item(1)->Spielt() ? roster->Item(1) : nullptr;
        // Each skip gives a distinct player. Skip 0 gives number 990001 with jersey 97, and skip 1
        // gives 990002 with jersey 98. Only the roster grows; the match's player lists are
        // untouched.
        const qint32 nr = 990001 + skip;
        const auto jersey = qint16(97 + skip);
        return roster->Add(nr, QStringLiteral("Absent"), QString::number(skip), QStringLiteral("Absent"),
                           jersey, nr, 0, 0, 0, 501, 3, 3, 77, false, 0, 1995, QDateTime(), false, false, 0,
                           0, 0, QDateTime(), 0, false, 0);
    }
    // Gives the jersey number as text, so remark strings can be built the way a scorer types them.
    static QString jersey(const std::shared_ptr<cPlayer>& p) { return QString::number(p->SpielerNr()); }
};

using frmMainRemarksBoxes = RemarksTest;

TEST_F(frmMainRemarksBoxes, FurtherRemarksInBothFormsWithoutDollar) {
    loadGame();
    // mode is written to AbsenceMode, home and guest are the typed texts, and stored is the
    // expected Bemerkungen2. In mode 0 the two boxes are joined with "|", so "5,9" and "" give
    // "5,9|". Mode 1 stores only the home box. In the third case, "5$,9" and "1$2" give "5,9|12".
    const struct {
        int mode;
        const char* home;
        const char* guest;
        const char* stored;
    } cases[] = {
        {0, "5,9", "", "5,9|"},
        {1, "5,9", "", "5,9"},
        {0, "5$,9", "1$2", "5,9|12"},
        {1, "$frei$", "", "frei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        // The mode is set before SetGameRemarks so that the form lays out its boxes for that mode.
        OpenGame.AbsenceMode = c.mode;
        form->SetGameRemarks();
        // Clearing the guest box keeps an earlier case's guest text out of the next mode-0 join.
        form->txtBemerkungen2Gast->clear();
        typeInto(form->txtBemerkungen2Heim, QString::fromUtf8(c.home));
        // The guest box is typed into only in mode 0, because mode 1 stores the home box alone.
        if (c.mode == 0)
            typeInto(form->txtBemerkungen2Gast, QString::fromUtf8(c.guest));
        EXPECT_EQ(CurrentMatch().Bemerkungen2(), QString::fromUtf8(c.stored));
        // Checks that the "$" is gone from what the boxes show, not only from the stored value.
        EXPECT_FALSE(form->txtBemerkungen2Heim->toPlainText().contains(QLatin1Char('$')));
        EXPECT_FALSE(form->txtBemerkungen2Gast->toPlainText().contains(QLatin1Char('$')));
    }
    // The first remarks box also drops every "$".
    typeInto(form->txtBemerkungen, QStringLiteral("Ab$bruch"));
    EXPECT_EQ(form->txtBemerkungen->toPlainText(), QStringLiteral("Abbruch"));
    EXPECT_EQ(CurrentMatch().Bemerkungen(), QStringLiteral("Abbruch"));
    // At most 500 characters are kept.
    ScorerTypes(form->txtBemerkungen, QString(600, QLatin1Char('a')));
    // 600 typed characters leave exactly 500 stored.
    EXPECT_EQ(CurrentMatch().Bemerkungen().size(), 500);
}

// ---- The administrator's transfer ----

using frmMainRemarksTransfer = RemarksTest;

TEST_F(frmMainRemarksTransfer, ListedPlayersBecomeMarkedPlayers) {
    loadGame();
    const auto absent1 = rosterPlayer(true, false);
    const auto absent2 = rosterPlayer(true, false, 1);
    const auto playing = rosterPlayer(false, true);
    ASSERT_TRUE(absent1 && absent2 && playing);
    // The name of mark 1 starts each side's part in the expected texts.
    const auto mark = PlayerMarkList().GetByNr(1);
    // These counts cover the match players, not the roster, so adding absent players to the roster
    // leaves them unchanged.
    const qint32 homeBefore = CurrentMatch().HeimSpieler()->Count();
    const qint32 guestBefore = CurrentMatch().GastSpieler()->Count();
    // homeAdded is how many listed players the transfer must add to the home match players.
    struct Case {
        QString remarks;
        QString expected;
        qint32 homeAdded;
    };
    const QString homeName = HeimTeam().Name(), guestName = GastTeam().Name();
    // Text that is kept takes the form "<mark name> <team name>: <items>", and the two sides are
    // joined with "; ". In the third case the guest part "5, 9" comes back as "5,9" and the empty
    // home side adds nothing.
    const Case cases[] = {
        // Every entry matched on both sides: the further remarks become empty.
        {jersey(absent1) + QStringLiteral(", ") + jersey(absent2) + QLatin1Char('|') + jersey(playing),
         QString(), 2},
        // A name item stays; a side without a readable item keeps its whole part.
        {jersey(absent1) + QStringLiteral(", Huber (krank)|(!)"),
         mark->Name() + QLatin1Char(' ') + homeName + QStringLiteral(": Huber (krank); ") + mark->Name() +
             QLatin1Char(' ') + guestName + QStringLiteral(": (!)"),
         1},
        // One-digit jersey numbers nobody has are kept, both of them.
        {QStringLiteral("|5, 9"), mark->Name() + QLatin1Char(' ') + guestName + QStringLiteral(": 5,9"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remarks.toStdString());
        loadGame();
        // The roster is read again with the load.
        const auto a1 = rosterPlayer(true, false);
        // The result is not needed, but jersey 98 must exist again so that the first case matches
        // both of its listed numbers.
        rosterPlayer(true, false, 1);
        const auto p1 = rosterPlayer(false, true);
        // Jersey numbers 5 and 9 belong to nobody of the guest roster for the one-character case.
        for (qint32 i = 1; i <= GastTeam().Spieler()->Count(); ++i) {
            const auto p = GastTeam().Spieler()->Item(i);
            // Moves 5 to 95 and 9 to 99, so that the guest numbers 5 and 9 in the third case match
            // nobody.
            if (p->SpielerNr() == 5 || p->SpielerNr() == 9)
                p->setSpielerNr(qint16(90 + p->SpielerNr()));
        }
        // The transfer starts from the list form. The version is set to a known value so that its
        // replacement can be seen.
        OpenGame.AbsenceMode = 0;
        CurrentMatch().setBemerkungen2(c.remarks);
        CurrentMatch().setVellacorVersion(QStringLiteral("17.0.0"));
        // Called directly, so no question is asked; asking is covered by the double-click test.
        form->TransferPlayerMarksToRemarks();
        EXPECT_EQ(CurrentMatch().Bemerkungen2(), c.expected);
        // After any transfer the game uses the marks form.
        EXPECT_EQ(OpenGame.AbsenceMode, 1);
        EXPECT_NE(CurrentMatch().VellacorVersion(), QStringLiteral("17.0.0"));
        // The replacing version still has three parts separated by dots.
        EXPECT_EQ(CurrentMatch().VellacorVersion().count(QLatin1Char('.')), 2);
        EXPECT_EQ(CurrentMatch().HeimSpieler()->Count(), homeBefore + c.homeAdded);
        // The only guest player listed already plays, so the guest side never grows.
        EXPECT_EQ(CurrentMatch().GastSpieler()->Count(), guestBefore) << "a playing player is not added";
        if (c.homeAdded > 0)
            EXPECT_EQ(a1->MerkmalNr(), 1);
        EXPECT_NE(p1->MerkmalNr(), 1) << "a playing player is not marked";
        // The label switches to the marks form's text, and the home box shows exactly what remains
        // of the remarks.
        EXPECT_EQ(form->lblBemerkungen2->text(), LoadResString(2622));
        EXPECT_EQ(form->txtBemerkungen2Heim->toPlainText(), c.expected);
    }
}

TEST_F(frmMainRemarksTransfer, DoubleClickAsksOnlyTheAdministrator) {
    loadGame();
    const auto absent = rosterPlayer(true, false);
    ASSERT_TRUE(absent);
    const QString remarks = jersey(absent) + QLatin1Char('|');
    OpenGame.AbsenceMode = 0;
    CurrentMatch().setBemerkungen2(remarks);
    // Without administrator mode a double click neither asks anything nor changes the remarks.
    QTest::mouseDClick(form->lblBemerkungen2, Qt::LeftButton);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    EXPECT_EQ(CurrentMatch().Bemerkungen2(), remarks);

    Vellacor_lib::AdminMode = true;
    // "No" is queued, so the single question is answered without changing anything.
    MsgBoxService::queueAnswer(vbNo);
    QTest::mouseDClick(form->lblBemerkungen2, Qt::LeftButton);
    ASSERT_EQ(MsgBoxService::shown().size(), 1);
    const QString what = LoadResString(2620);
    // Prompt and title are texts 2623 and 2624, with "{0}" replaced by text 2620.
    EXPECT_EQ(MsgBoxService::shown().first().prompt,
              LoadResString(2623).replace(QStringLiteral("{0}"), what));
    EXPECT_EQ(MsgBoxService::shown().first().title, LoadResString(2624).replace(QStringLiteral("{0}"), what));
    EXPECT_EQ(MsgBoxService::shown().first().buttons, vbYesNo | vbQuestion);
    EXPECT_EQ(CurrentMatch().Bemerkungen2(), remarks);

    // With "Yes", "97|" becomes empty: the one home entry matched and the guest side had nothing.
    MsgBoxService::queueAnswer(vbYes);
    QTest::mouseDClick(form->lblBemerkungen2, Qt::LeftButton);
    EXPECT_EQ(CurrentMatch().Bemerkungen2(), QString());
    EXPECT_EQ(OpenGame.AbsenceMode, 1);
    // In the marks form nothing is asked; typing afterwards writes again.
    MsgBoxService::clear();
    // Once the marks form is in use, a double click no longer asks.
    QTest::mouseDClick(form->lblBemerkungen2, Qt::LeftButton);
    EXPECT_TRUE(MsgBoxService::shown().isEmpty());
    // In the marks form, typing in the home box is stored directly as the further remarks.
    typeInto(form->txtBemerkungen2Heim, QStringLiteral("frei"));
    EXPECT_EQ(CurrentMatch().Bemerkungen2(), QStringLiteral("frei"));
}

// ---- The picker ----

using frmMainRemarksPicker = RemarksTest;

TEST_F(frmMainRemarksPicker, AppendsTheChosenRemark) {
    loadGame();
    // after holds the expected remarks box. A chosen remark is appended after ";" without a space,
    // an empty box takes the remark alone, and Cancel keeps the text unchanged.
    const struct {
        const char* before;
        bool ok;
        bool doubleClick;
        const char* after; // "%1" stands for the chosen remark
    } cases[] = {
        {"", true, false, "%1"},
        {"Spielabbruch", true, false, "Spielabbruch;%1"},
        {"Spielabbruch", false, false, "Spielabbruch"},
        {"x", true, true, "x;%1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ScorerTypes(form->txtBemerkungen, QString::fromUtf8(c.before));
        QString chosen;
        // The handler runs once the picker is shown modally. It chooses row 1, so the grid needs
        // at least two rows, and it reads that row's first column as the chosen remark.
        WhenModal<frmBemerkung>([&](frmBemerkung* picker) {
            ASSERT_GT(picker->grdBemerkung->rows(), 1);
            picker->grdBemerkung->setCurrentRow(1);
            chosen = picker->grdBemerkung->text(1, 0);
            if (!c.ok)
                QTest::mouseClick(picker->CancelButton, Qt::LeftButton);
            else if (c.doubleClick)
                emit picker->grdBemerkung->dblClick();
            else
                QTest::mouseClick(picker->OKButton, Qt::LeftButton);
        });
        // Opens the picker, and the handler above answers it before this call returns.
        form->cmdBemerkung_Click();
        EXPECT_EQ(form->txtBemerkungen->toPlainText(), QString::fromUtf8(c.after).arg(chosen));
        // The stored remarks always follow the box.
        EXPECT_EQ(CurrentMatch().Bemerkungen(), form->txtBemerkungen->toPlainText());
    }
    // The remark button is hidden, but its handler still works when called directly.
    EXPECT_FALSE(form->cmdBemerkung->isVisibleTo(form));
}

TEST_F(frmMainRemarksPicker, ListInTheUsersLanguage) {
    // German lists the Bemerkung column and French the BemerkungF column.
    for (const auto& [lang, column] :
         {std::pair{"de_CH.UTF-8", "Bemerkung"}, std::pair{"fr_CH.UTF-8", "BemerkungF"}}) {
        SCOPED_TRACE(lang);
        LocaleEnv env({}, {}, lang);
        // LanguageSuffix is derived from the locale only while the picker loads and is then
        // restored, so later tests keep the previous value.
        const QString savedSuffix = LanguageSuffix;
        LanguageSuffix = Vellacor_lib::SetSprachCD();
        writeIni(QByteArray());
        frmBemerkung picker;
        picker.Form_Load();
        LanguageSuffix = savedSuffix;
        // The first entry in ascending order of the language's column is expected in grid row 0
        // and as the preselected remark.
        const QString first =
            value(QStringLiteral("SELECT %1 FROM tbBemerkung ORDER BY %1 ASC").arg(QLatin1String(column)))
                .toString();
        ASSERT_GT(picker.grdBemerkung->rows(), 0);
        EXPECT_EQ(picker.grdBemerkung->text(0, 0), first);
        EXPECT_EQ(picker.GetSelectedBemerkung(), first);
        EXPECT_EQ(picker.windowTitle(), LoadResString(10552));
        EXPECT_EQ(picker.grdBemerkung->caption(), LoadResString(10551));
        EXPECT_EQ(picker.OKButton->text(), LoadResString(1063));
    }
    // A picker that was never loaded has no selection and returns an empty string.
    frmBemerkung empty;
    EXPECT_EQ(empty.GetSelectedBemerkung(), QString());
}
