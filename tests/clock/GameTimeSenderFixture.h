#pragma once
// The game-time sender of the open match (season 2024, code 41234) over a real tbSpielZeit, LIVE and idle,
// with the stand-in server in-process. The transfer settings are put back when the test ends.
#include "clock/GameTimeSender.h"
#include "core/ProgramState.h"
#include "events/GameTimeDb.h"
#include "fedserver/FedServer.h"
#include "support/GameTimeService.h"

#include <QCoreApplication>
#include <QSignalSpy>

class GameTimeSenderFixture : public GameTimeDb {
protected:
    void SetUp() override {
        GameTimeDb::SetUp();
        if (IsSkipped())
            return;
        Vellacor_lib::AutoTransferLogging = false;
        CurrentMatch().setSaison(2024);
        CurrentMatch().setLeitzahl(QStringLiteral("41234"));
        OpenGame.TimeMode = 0;
        OpenGame.AppState = 5;
    }
    void TearDown() override {
        sender.reset();
        server.stop();
        Vellacor_lib::GameTimeTransfer = 0;
        Vellacor_lib::AutoTransferFormat.clear();
        Vellacor_lib::AutoTransferUrl.clear();
        Vellacor_lib::AutoTransferTimeout = 0;
        Vellacor_lib::AutoTransferInterval = 0;
        Vellacor_lib::AutoTransferLogging = false;
        GameTimeDb::TearDown();
    }

    static QString guid(int n) { return GameTimeGuid(n); }

    // A new log of the match, read from the table when `stored`, and a new sender over it, as at the
    // program's start.
    void newSender(bool stored) {
        sender.reset();
        log = std::make_shared<cGameTimes>();
        if (stored)
            log->Load(kMatch);
        CurrentMatch().setSpielzeiten(log);
        clock.moGameTimes = log;
        sender = std::make_unique<GameTimeSender>(clock);
    }
    // Makes one run and waits for its end (and the error box that follows the answer); false when no run
    // started.
    bool run(GameTimeSender& s) {
        QSignalSpy done(&s, &GameTimeSender::runFinished);
        if (!s.TransferAllUntransfered())
            return false;
        EXPECT_TRUE(done.count() > 0 || done.wait(20000)) << "the run did not end";
        QCoreApplication::processEvents();
        return true;
    }
    bool run() { return run(*sender); }

    fedserver::FedServer server;
    std::shared_ptr<cGameTimes> log;
    GameClock clock;
    std::unique_ptr<GameTimeSender> sender;
};
