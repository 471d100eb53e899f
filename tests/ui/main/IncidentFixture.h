#pragma once
// The main window with a demo game loaded for game-time capture: the [GameTime] options written to the INI
// file, a game of the current season opened again (status 3), boxes answered through the seam.
#include "core/Seams.h"
#include "events/cGameTimes.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/widgets/MaskedEdit.h"

#include <QDateTime>

class IncidentWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MsgBoxService::clear();
        TestClock::set(QDateTime(QDate(2026, 1, 17), QTime(20, 15, 3)));
    }
    void TearDown() override {
        MsgBoxService::clear();
        TestClock::reset();
        MainWindowTest::TearDown();
    }

    // The [GameTime] lines of the usages 0 to 3 and of an unknown combination (-1).
    static QByteArray usageLines(int usage) {
        switch (usage) {
        case 0:
            return "Enabled=0\r\n";
        case 1:
            return "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n"
                   "ActivateGameTimePerLeague=1\r\n";
        case 2:
            return "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n"
                   "ActivateGameTimePerLeague=0\r\n";
        case 3:
            return "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\nGameTimeInputType=1\r\n";
        default:
            return "Enabled=1\r\nTransfer=1\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n"
                   "ActivateGameTimePerLeague=0\r\n";
        }
    }

    void exec(const QString& sql) { openDemo()->exec(sql); }
    QVariant value(const QString& sql) { return openDemo()->value(sql); }

    // The demo game of a normal league with the most goals, opened again (status 3) in the current season,
    // with or without game-time capture.
    QString prepareGame(bool withRealTimes = true) {
        const QString game =
            value(QStringLiteral(
                      "SELECT s.Leitzahl FROM tbSpiel s JOIN tbTor t ON t.Spiel = s.Nr WHERE s.Liga NOT "
                      "BETWEEN 70 AND 79 GROUP BY s.Nr ORDER BY COUNT(*) DESC, s.Nr"))
                .toString();
        exec(QStringLiteral("UPDATE tbSpiel SET Status = 3, Saison = 2026, MitRealzeitErfassung = %1 WHERE "
                            "Leitzahl = '%2'")
                 .arg(withRealTimes ? -1 : 0)
                 .arg(game));
        return game;
    }

    // Opens the window (when not open) with the usage's options and loads the game.
    void loadWith(int usage, const QString& game) {
        writeIni(QByteArray(), usageLines(usage));
        if (!form)
            openWindow();
        form->mskSpielnummer->setText(game);
        form->LoadGame(true);
        form->activateWindow();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<cGameTimes> log() const { return CurrentMatch().Spielzeiten(); }
    static quint32 backColor(const QObject* w) { return w->property("BackColor").toUInt(); }
};
