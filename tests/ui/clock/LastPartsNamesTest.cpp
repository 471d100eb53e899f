// The assignment dialog's grid addressed by column name, and the send gate's arguments: the transfer run
// asks it to send a record now, every other writer only hands the record over for the next run.
#include "clock/GameTimeSender.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "events/cGameTimes.h"
#include "fedserver/FedServer.h"
#include "model/CodeTables.h"
#include "support/GameTimeService.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/DataGrid.h"

#include <QSignalSpy>

namespace {

class LastPartsNamesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::setTestMode(true);
        Vellacor_lib::LoadActionTypes();
        openWindow();
        Vellacor_lib::GameTimeEnabled = true;
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
        nr = openGameNr();
        CurrentMatch().Init(nr);
        CurrentMatch().setStatus(1);
        TestClock::set(CurrentMatch().Anfang().addSecs(600));
        OpenGame.AppState = 5;
        CounterForm->Init();
        dlg = GameTimesWindow();
        ASSERT_NE(dlg, nullptr);
        dlg->Init();
    }
    void TearDown() override {
        TestClock::reset();
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }

    cGameTimes& log() { return *CounterForm->Clock().moGameTimes; }
    // An entry of the log, saved, at the real time given; its UniqueID.
    QString add(qint16 zeit, qint32 status, const QDateTime& real) {
        const QString id = Vellacor_lib::NewGuid();
        log().Add(0, GameTimeIncident, zeit, 1, real, status, 0, cGameTime::ZeroDateText(), false,
                  GameActionGoal, 0, id);
        log().Save(nr);
        return id;
    }
    int rowOf(const QString& id) {
        DataGrid* g = dlg->grdGameTime;
        const int n = log().Item(id)->Nr();
        for (int r = 0; r < g->rows(); ++r)
            if (g->text(r, g->columnIndex(QStringLiteral("Nr"))).toInt() == n)
                return r;
        return -1;
    }

    qint32 nr = 0;
    frmGameTimes* dlg = nullptr;
};

TEST_F(LastPartsNamesTest, TheDialogsGridAnswersEachColumnNameWithItsPosition) {
    DataGrid* g = dlg->grdGameTime;
    const char* const names[] = {"Nr",         "ZeitTyp",       "ZeitC",     "Periode",      "Zeit",
                                 "Echtzeit",   "EchtzeitDatum", "Status",    "LastStatusNr", "AktionsTyp",
                                 "Transfered", "LastUpdate",    "IsDeleted", "IsTransfered", "HasActionTime"};
    ASSERT_EQ(g->columnCount(), int(std::size(names)));
    for (int c = 0; c < int(std::size(names)); ++c) {
        EXPECT_EQ(g->columnIndex(QLatin1String(names[c])), c) << names[c];
        EXPECT_EQ(g->columnName(c), QLatin1String(names[c]));
    }
    // Any letter case; an unknown name is no column.
    EXPECT_EQ(g->columnIndex(QStringLiteral("echtzeitdatum")), 6);
    EXPECT_EQ(g->columnIndex(QStringLiteral("Uhrzeit")), -1);
    EXPECT_EQ(g->columnIndex(QString()), -1);
}

TEST_F(LastPartsNamesTest, ARowsNamedCellsHoldTheRecord) {
    const QDateTime real(CurrentMatch().Anfang().date(), QTime(20, 7, 45));
    const QString id = add(1234, 3, real);
    dlg->ReloadGameTimes(std::nullopt, 0);
    const int row = rowOf(id);
    ASSERT_GE(row, 0);
    DataGrid* g = dlg->grdGameTime;
    const auto cell = [&](const char* name) { return g->text(row, g->columnIndex(QLatin1String(name))); };
    EXPECT_EQ(cell("EchtzeitDatum"), real.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    EXPECT_EQ(cell("Echtzeit"), QStringLiteral("20:07:45"));
    EXPECT_EQ(cell("LastStatusNr"), QStringLiteral("3"));
    EXPECT_EQ(cell("Zeit"), QStringLiteral("12:34"));
    EXPECT_EQ(cell("HasActionTime"), QString());
    EXPECT_FALSE(g->columnVisible(g->columnIndex(QStringLiteral("EchtzeitDatum"))));
    EXPECT_FALSE(g->columnVisible(g->columnIndex(QStringLiteral("LastStatusNr"))));
}

TEST_F(LastPartsNamesTest, TheGateSendsNowOnlyForTheTransferRun) {
    fedserver::FedServer server;
    ASSERT_TRUE(server.start());
    SendGameTimesTo(server);
    CounterForm->Init();
    GameTimeSender& sender = CounterForm->Sender();
    // No timed run: what goes out here goes through the gate alone.
    ASSERT_NE(CounterForm->Clock().TransferTime, nullptr);
    CounterForm->Clock().TransferTime->stop();
    const QString id = add(1234, 1, CurrentMatch().Anfang().addSecs(60));

    // A writer's call: nothing is sent, the record waits for the next run.
    bool isError = false;
    EXPECT_TRUE(CounterForm->CheckTransferGameTimes(*log().Item(id)));
    EXPECT_TRUE(CounterForm->CheckTransferGameTimes(*log().Item(id), true, false, &isError));
    EXPECT_FALSE(sender.IsRunning());
    QTest::qWait(200);
    EXPECT_TRUE(server.gameTimes().history(id).isEmpty());
    EXPECT_FALSE(log().Item(id)->IsTransfered());

    // With the transfer flag but automatic transfer off: nothing either.
    sender.chkTransferOnOff_Click(0);
    ASSERT_EQ(sender.GetCurrentAutoTransfer(), 2);
    EXPECT_TRUE(CounterForm->CheckTransferGameTimes(*log().Item(id), true, true, &isError));
    EXPECT_FALSE(sender.IsRunning());
    EXPECT_TRUE(server.gameTimes().history(id).isEmpty());

    // With the flag and transfer on: posted now, and marked transferred by the answer.
    sender.chkTransferOnOff_Click(1);
    QSignalSpy done(&sender, &GameTimeSender::runFinished);
    EXPECT_TRUE(CounterForm->CheckTransferGameTimes(*log().Item(id), true, true, &isError));
    EXPECT_FALSE(isError);
    EXPECT_TRUE(sender.IsRunning()) << "under way at once";
    ASSERT_TRUE(done.wait(20000));
    EXPECT_TRUE(done.first().first().toBool());
    EXPECT_EQ(server.gameTimes().history(id).size(), 1);
    EXPECT_TRUE(log().Item(id)->IsTransfered());
    server.stop();
}

} // namespace
