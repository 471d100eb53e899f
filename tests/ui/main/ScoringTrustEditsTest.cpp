// No edit of the scorer is dropped without a word: a status that locks the game is stored before the lock
// (or refused), a failed save before another game is loaded asks what to do, the line-up dialogs stay open
// after a failed save, the edit frame of the clock refuses a status that names none, and the penalty grid
// refuses minutes and countdowns out of range in the cell.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cStates.h"
#include "ui/clock/ClockWindows.h"
#include "ui/clock/frmCounter.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/main/GridEditFixture.h"
#include "ui/main/PreviewCaptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace {

class ScoringTrustEditsTest : public GridEditTest {
protected:
    void TearDown() override {
        allow();
        GridEditTest::TearDown();
    }

    // Every save of a game row or of a line-up fails from now on, as a full or broken disk makes it fail.
    void refuseSaves() {
        auto db = openDemo();
        db->exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS refuse BEFORE UPDATE ON tbSpiel BEGIN SELECT "
                                "RAISE(ABORT, 'disk'); END"));
        db->exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS refuseLineup BEFORE INSERT ON tbSpiel_Spieler "
                                "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    }
    void allow() {
        if (!form)
            return;
        auto db = openDemo();
        db->exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        db->exec(QStringLiteral("DROP TRIGGER IF EXISTS refuseLineup"));
    }
    // Queues the answer to the question after a failed save; the database's and the save's messages before
    // it are acknowledged.
    static void answerAfterFailedSave(int answer) {
        MsgBoxService::queueAnswer(vbOK);
        MsgBoxService::queueAnswer(vbOK);
        MsgBoxService::queueAnswer(answer);
    }
    QVariant stored(const QString& column, qint32 nr) {
        return openDemo()->value(QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(column).arg(nr));
    }
    int shownCount(int res) const {
        int n = 0;
        for (const QString& p : MsgBoxService::shownPrompts())
            n += p.startsWith(LoadResString(res).section(QStringLiteral("{"), 0, 0));
        return n;
    }
    // Chooses the status from the header's list, as the scorer does.
    void chooseStatus(int status) {
        const int index = form->cboStatus->findText(cStates().GetName(quint8(status)), Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << status;
        form->cboStatus->setCurrentIndex(index);
        emit form->cboStatus->activated(index);
        QCoreApplication::processEvents();
    }
    static bool switchedOff(const QWidget* w) { return w->testAttribute(Qt::WA_ForceDisabled); }
    QString code(qint32 nr) { return stored(QStringLiteral("Leitzahl"), nr).toString(); }
};

} // namespace

// Abandoning a game closed in the same run (12 to 14, no administrator): the status is stored before the game
// locks, the entry controls are switched off, and the Save command says why it saves nothing. When the
// status cannot be stored, it is refused with the save's message and the game stays as it was.
TEST_F(ScoringTrustEditsTest, AbandoningAClosedGameStoresTheStatusOrRefusesIt) {
    cMatch& m = CurrentMatch();
    m.setMitUnentschieden(true);
    m.setStatus(9);
    ASSERT_TRUE(m.Update());
    form->mbVerifyData = false;
    if (form->mbTransfer)
        form->tbVellacor_ButtonClick(12);
    form->FillStatusCombo();
    form->SetStatus();
    // The abandonment form, printed before each change to 14, is answered.
    PreviewCaptions previews;
    MsgBoxService::queueAnswer(vbNo);
    MsgBoxService::queueAnswer(vbYes);
    chooseStatus(12);
    ASSERT_EQ(m.Status(), 12);
    ASSERT_FALSE(OpenGame.GameLocked) << "closed with the transfer off: still open in this run";

    // The status cannot be stored: refused, with the save's message, before the window shows it.
    MsgBoxService::clear();
    refuseSaves();
    chooseStatus(14);
    EXPECT_EQ(m.Status(), 12);
    EXPECT_EQ(stored(QStringLiteral("Status"), game).toInt(), 12);
    EXPECT_EQ(form->cboStatus->currentText().trimmed(), cStates().GetName(12));
    EXPECT_EQ(shownCount(5009), 1);
    EXPECT_FALSE(OpenGame.GameLocked);
    for (QWidget* w : lockedEntryControls())
        EXPECT_FALSE(switchedOff(w)) << w->objectName().toStdString();

    // Stored: the database says 14, the window is locked, and a save that is asked for says why not.
    allow();
    MsgBoxService::clear();
    chooseStatus(14);
    EXPECT_EQ(m.Status(), 14);
    EXPECT_EQ(stored(QStringLiteral("Status"), game).toInt(), 14);
    EXPECT_TRUE(OpenGame.GameLocked);
    for (QWidget* w : lockedEntryControls())
        EXPECT_TRUE(switchedOff(w)) << w->objectName().toStdString();
    MsgBoxService::clear();
    form->mnuFile_Click(3);
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(5121)});
}

// A save that fails before another game is loaded asks: try again (Yes), discard and load (No), or stay on
// this game (Cancel, also the answer of Enter). Staying keeps the unsaved edit, which a later save stores.
TEST_F(ScoringTrustEditsTest, AFailedSaveBeforeASwitchAsksAndLosesNothingByDefault) {
    const qint32 other =
        openDemo()
            ->value(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Nr <> %1 AND Liga NOT BETWEEN 70 AND 79 "
                                   "AND Status < 12 ORDER BY Nr")
                        .arg(game))
            .toInt();
    ASSERT_GT(other, 0);
    const struct {
        const char* what;
        QList<int> answers;
        int prompts;
        qint32 loaded;
    } cases[] = {
        {"no answer: stay", {}, 1, game},
        {"try again, then stay", {vbYes, vbCancel}, 2, game},
        {"discard", {vbNo}, 1, other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (CurrentMatch().Nr() != game) {
            form->mskSpielnummer->setText(code(game));
            form->LoadGame();
        }
        ASSERT_EQ(CurrentMatch().Nr(), game);
        const qint32 before = stored(QStringLiteral("Zuschauer"), game).toInt();
        CurrentMatch().setZuschauer(before + 1234);
        refuseSaves();
        MsgBoxService::clear();
        for (int a : c.answers)
            answerAfterFailedSave(a);
        form->mskSpielnummer->setText(code(other));
        form->mskSpielnummer_LostFocus();
        EXPECT_EQ(shownCount(20200), c.prompts);
        EXPECT_EQ(shownCount(5009), c.prompts) << "each failed save says so";
        EXPECT_EQ(CurrentMatch().Nr(), c.loaded);
        allow();
        if (c.loaded == game) {
            EXPECT_EQ(form->mskSpielnummer->text(), code(game)) << "the box shows the open game again";
            EXPECT_EQ(CurrentMatch().Zuschauer(), before + 1234);
            // Leaving the box again loads nothing; the next save stores the edit.
            form->mskSpielnummer_LostFocus();
            EXPECT_EQ(CurrentMatch().Nr(), game);
            form->mnuFile_Click(3);
            EXPECT_EQ(stored(QStringLiteral("Zuschauer"), game).toInt(), before + 1234);
        } else {
            EXPECT_EQ(stored(QStringLiteral("Zuschauer"), game).toInt(), before) << "discarded";
        }
    }
}

// Both line-up dialogs stay open with the scorer's edits when the match save fails, and save them on the
// next OK.
TEST_F(ScoringTrustEditsTest, LineupDialogsStayOpenAfterAFailedSave) {
    for (const bool byLines : {false, true}) {
        SCOPED_TRACE(byLines ? "by lines" : "grid");
        std::unique_ptr<QDialog> dialog;
        QPushButton* ok = nullptr;
        std::function<bool()> isOk;
        QComboBox* captainBox = nullptr;
        std::shared_ptr<cPlayers> working;
        // Both dialogs open for the home team the same way.
        const auto open = [&](auto* d) {
            dialog.reset(d);
            d->mfTeam = true;
            d->Form_Load();
            d->show();
            d->Form_Paint();
            ok = d->cmdOK;
            isOk = [d] { return d->mbIsOk; };
            return d;
        };
        if (byLines) {
            open(new frmAufstellungVisuell(form));
        } else {
            auto* d = open(new frmAufstellung(form));
            captainBox = d->cboCaptain;
            working = d->WorkingList();
        }
        QCoreApplication::processEvents();
        // The scorer's edit: a captain from the list of the playing players.
        QString captain;
        if (captainBox && captainBox->count() > 0) {
            captain = captainBox->itemText(captainBox->count() - 1);
            captainBox->setEditText(captain);
        }
        refuseSaves();
        MsgBoxService::clear();
        ok->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownCount(5009), 1);
        EXPECT_EQ(shownCount(5010), 0) << "refused by the save, not by the player limit";
        EXPECT_TRUE(dialog->isVisible()) << "open with the edits";
        EXPECT_FALSE(isOk());
        if (captainBox)
            EXPECT_EQ(captainBox->currentText(), captain);
        allow();
        MsgBoxService::clear();
        ok->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownCount(5009), 0);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(isOk());
        if (!captain.isEmpty())
            EXPECT_EQ(stored(QStringLiteral("HeimCaptain"), game).toInt(), working->GetNr(captain));
    }
}

// The separator line "-----" of the frame's status list names no status: a new entry with it is refused
// with a message, nothing is stored or sent, and the frame keeps what was typed.
TEST_F(ScoringTrustEditsTest, TheEditFrameRefusesTheSeparatorStatus) {
    Vellacor_lib::LoadActionTypes();
    form->FillStatusCombo();
    frmCounter* f = CounterForm;
    ASSERT_TRUE(f);
    f->FillStatusList();
    const auto storedTimes = [&] {
        return openDemo()
            ->value(QStringLiteral("SELECT COUNT(*) FROM tbSpielZeit WHERE Spiel = %1").arg(game))
            .toInt();
    };
    const int stored0 = storedTimes();
    const qint32 entries = f->Clock().moGameTimes ? f->Clock().moGameTimes->Count() : 0;
    f->ClearEditFields();
    f->optStartStopp[frmCounter::STOPP_OPTION_INDEX]->setChecked(true);
    frmCounter::FillActions(f->cboActionType, GameTimeStopp);
    f->cboActionType->setCurrentIndex(0);
    f->txtNewPeriodNr->setText(QStringLiteral("2"));
    f->txtNewGameTime->setText(QStringLiteral("25:00"));
    f->txtNewRealDate->setText(QStringLiteral("10.03.2027"));
    f->txtNewRealTime->setText(QStringLiteral("20:45:00"));
    f->cboOvertime->setCurrentIndex(0);
    const int separator = f->cboStatus->findText(QStringLiteral("-----"));
    ASSERT_GE(separator, 0);
    f->cboStatus->setCurrentIndex(separator);
    MsgBoxService::clear();
    f->SaveEditedGameTime();
    EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{LoadResString(10628)});
    EXPECT_EQ(f->Clock().moGameTimes ? f->Clock().moGameTimes->Count() : 0, entries);
    EXPECT_EQ(storedTimes(), stored0);
    EXPECT_EQ(f->txtNewGameTime->text(), QStringLiteral("25:00")) << "the frame is kept";
}

// Penalty minutes outside 0 to 99 and start or end countdowns longer than a period are refused in the cell
// with a message; the row then takes a value in range and is stored with it.
TEST_F(ScoringTrustEditsTest, PenaltyMinutesAndCountdownsOutOfRangeAreRefusedInTheCell) {
    Vellacor_lib::LoadPenaltyMinutes();
    form->cboMinuten_InitColumnProps();
    DataGrid* g = form->grdStrafenHeim;
    const QString minutesMessage = LoadResString(19600)
                                       .replace(QStringLiteral("{0}"), QStringLiteral("0"))
                                       .replace(QStringLiteral("{1}"), QStringLiteral("99"));
    const QString countdownMessage =
        LoadResString(20201).replace(QStringLiteral("{0}"), QStringLiteral("20:00"));
    const struct {
        int col;
        const char* typed;
        QString message;
    } cases[] = {
        {6, "300", minutesMessage},    {6, "256", minutesMessage},    {6, "-2", minutesMessage},
        {7, "2100", countdownMessage}, {9, "3000", countdownMessage}, {9, "12345", countdownMessage},
        {9, "1x", countdownMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        MsgBoxService::clear();
        typeCell(g, 0, c.col, QLatin1String(c.typed));
        EXPECT_EQ(MsgBoxService::shownPrompts(), QStringList{c.message});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        g->cancelUpdate();
        QCoreApplication::processEvents();
    }
    // In range: taken as typed, and the end follows the minutes.
    MsgBoxService::clear();
    typeCell(g, 0, 6, QStringLiteral("10"));
    typeCell(g, 0, 0, QStringLiteral("1000")); // 10:00 left in the second period: 30:00
    EXPECT_TRUE(MsgBoxService::shownPrompts().isEmpty());
    EXPECT_EQ(g->text(0, 10), QStringLiteral("40:00"));
    clickCell(form->grdStrafenGast, 0, 3);
    EXPECT_EQ(openDemo()->rows(
                  QStringLiteral("SELECT Zeit, Minuten, Ende FROM tbStrafe WHERE Spiel = %1").arg(game)),
              QStringList{QStringLiteral("3000|10|4000")});
}
