#pragma once
// The main window of the demo season with the game clock set up for a game of today in its first period,
// five minutes after the game's start, with the Start/Stopp input; the stored log is read back.
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "ui/main/MainWindowFixture.h"

// Sets the game clock of the open main window up for game nr as a game of today in its first period, five
// minutes after its start, with the Start/Stopp input.
inline void SetUpGameOfToday(qint32 nr) {
    Vellacor_lib::GameTimeEnabled = true;
    Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputStartStop;
    CurrentMatch().Init(nr);
    CurrentMatch().setStatus(1);
    TestClock::set(CurrentMatch().Anfang().addSecs(300));
    OpenGame.AppState = 5;
    CounterForm->Init();
}

class ClockWindowFixture : public MainWindowTest {
protected:
    void TearDown() override {
        TestClock::reset();
        MsgBoxService::clear();
        MainWindowTest::TearDown();
    }
    void openGameOfToday() {
        openWindow();
        nr = openGameNr();
        SetUpGameOfToday(nr);
    }
    // The ZeitTyp of the stored entries of the game, oldest first.
    QStringList storedTypes() const {
        return openDemo()->rows(
            QStringLiteral("SELECT ZeitTyp FROM tbSpielZeit WHERE Spiel = %1 ORDER BY RealZeitUTC").arg(nr));
    }
    qint32 nr = 0;
};
