#pragma once
// The clock window in the main window of the demo season, with a game of today of three 20-minute periods,
// the main window's status and overtime lists filled as the main window fills them, and a log written to
// tbSpielZeit through the clock.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "model/cStates.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>

class ClockFrameTest : public MainWindowTest {
protected:
    void TearDown() override {
        TestClock::reset();
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }
    // The game of today in status `status`, Now() five minutes after its start, the clock set up.
    void openGame(quint8 status, qint32 input = Vellacor_lib::GameTimeInputStartStop) {
        openWindow();
        // The action names, as the start-up loads them.
        Vellacor_lib::LoadActionTypes();
        Vellacor_lib::GameTimeEnabled = true;
        Vellacor_lib::GameTimeInputType = input;
        nr = openGameNr();
        // Each game starts with an empty log.
        ASSERT_TRUE(DB().ExeSQL(QStringLiteral("DELETE * FROM tbSpielZeit WHERE Spiel = %1").arg(nr)));
        CurrentMatch().Init(nr);
        CurrentMatch().setRegulaerePerioden(3);
        CurrentMatch().setDauerDrittel(2000);
        CurrentMatch().setStatus(status);
        t0 = CurrentMatch().Anfang();
        TestClock::set(t0.addSecs(300));
        OpenGame.AppState = 5;
        // The main window's lists: the status names (not 15 to 17, a line after 12) and the overtimes.
        const cStates states;
        form->cboStatus->clear();
        for (qint16 s = 0; s <= 18; ++s) {
            if (s >= 15 && s <= 17)
                continue;
            const QString d = states.GetDescription(s);
            if (!d.isEmpty())
                form->cboStatus->addItem(d);
            if (s == 12)
                form->cboStatus->addItem(QStringLiteral("-----"));
        }
        form->cboOvertime->clear();
        for (int n = 0; n <= 3; ++n)
            form->cboOvertime->addItem(QString::number(n));
        CounterForm->Init();
        MsgBoxService::clear();
    }
    // Writes an entry through the clock (stored at once) and refills the grid.
    std::shared_ptr<cGameTime> entry(quint8 type, qint16 zeit, qint64 secsAfterStart,
                                     quint8 incidentAction = GameActionGoal) {
        auto e = CounterForm->Clock().CreateGameTime(
            type, 1, zeit < 0 ? QStringLiteral("-") : QString::number(zeit), t0.addSecs(secsAfterStart), 1, 0,
            cGameTime::ZeroDateText(), false,
            type == GameTimeIncident ? incidentAction : GameActionStartStopp);
        CounterForm->ReloadGameTimes();
        return e;
    }
    // Start at 00:00, Stopp at 05:00 and Start again at 05:00, 5 and 6 2/3 minutes after the game's start.
    void startStoppStart() {
        OpenGame.TimeEntryMode = 1;
        entry(GameTimeStart, 0, 0);
        entry(GameTimeStopp, 500, 300);
        entry(GameTimeStart, 500, 400);
    }
    // Marks the entry as sent to the live service.
    static void markSent(cGameTime& e) {
        e.setLastUpdate(QStringLiteral("2027-03-10 20:05:00"));
        e.setTransfered(1);
        e.setLastTransfered(0);
    }
    // Selects the grid row of the entry with that Nr and fills the frame from it, as a click does.
    void clickRow(int entryNr) {
        const int row = CounterForm->Clock().moGameTimes->GetIndex(entryNr) - 1;
        ASSERT_GE(row, 0);
        CounterForm->grdGameTime->setCurrentRow(row);
        CounterForm->FillEditFieldsFromGrid();
        CounterForm->SelectGridRow(std::nullopt);
    }
    // The log's entries as "type zeit" from the newest, deleted ones with a "x".
    QStringList logTexts() const {
        QStringList out;
        for (const auto& e : CounterForm->Clock().moGameTimes->NewEnum())
            out << QStringLiteral("%1 %2%3").arg(e->ZeitTyp()).arg(e->Zeit()).arg(e->IsDeleted() ? "x" : "");
        return out;
    }
    QStringList storedRows() const {
        return openDemo()->rows(QStringLiteral("SELECT ZeitTyp, Zeit, IsDeleted FROM tbSpielZeit "
                                               "WHERE Spiel = %1 ORDER BY Zeit DESC, ZeitTyp")
                                    .arg(nr));
    }
    // Selects the status in the frame's list as a choice of the user does.
    void chooseStatus(qint16 status) {
        const int i = CounterForm->cboStatus->findText(cStates().GetDescription(status));
        ASSERT_GE(i, 0) << status;
        CounterForm->cboStatus->setCurrentIndex(i);
        CounterForm->cboStatus_Click();
    }
    qint32 nr = 0;
    QDateTime t0;
};
