#pragma once
// The game clock without a window over a real tbSpielZeit: Start/Stopp input, three periods and one overtime
// of 5:00, a game at 20:00 on 10 March 2027, LIVE and idle.
#include "clock/GameClock.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "events/GameTimeDb.h"

class GameClockFixture : public GameTimeDb {
protected:
    void SetUp() override {
        GameTimeDb::SetUp();
        if (IsSkipped())
            return;
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
        CurrentMatch().setRegulaerePerioden(3);
        CurrentMatch().setDauerOvertime(500);
        CurrentMatch().setAnzahlOvertimes(1);
        CurrentMatch().setAnfang(local(2027, 3, 10, 20, 0));
        log = std::make_shared<cGameTimes>();
        CurrentMatch().setSpielzeiten(log);
        clock.CreateTimers();
        clock.moGameTimes = log;
        OpenGame.TimeMode = 0;
        OpenGame.AppState = 5;
    }
    void TearDown() override {
        TestClock::reset();
        GameTimeDb::TearDown();
    }
    std::shared_ptr<cGameTimes> log;
    GameClock clock;
};
