#pragma once
// The windows a scorer meets during a game, each brought up as he meets it, in the language of the locale
// given: the main window on each of its pages in start/stop and in incident mode, the game clock window,
// the start/stop window, the assignment dialog, both line-up dialogs and the configuration dialog.
#include "app/frmConfig.h"
#include "core/LocaleEnv.h"
#include "model/CodeTables.h"
#include "model/cTeam.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/main/IncidentFixture.h"

#include <QPushButton>
#include <functional>

class NewcomerRoadWindows : public IncidentWindowTest {
protected:
    using Visit = std::function<void(const QString& where, QWidget* window)>;

    // The configuration dialog asks the servers for their versions: nowhere, so that it asks nothing.
    void SetUp() override {
        IncidentWindowTest::SetUp();
        savedLive = frmConfig::LiveServerBase;
        savedTest = frmConfig::TestServerBase;
        frmConfig::LiveServerBase = frmConfig::TestServerBase = QStringLiteral("http://127.0.0.1:9/");
    }
    void TearDown() override {
        frmConfig::LiveServerBase = savedLive;
        frmConfig::TestServerBase = savedTest;
        IncidentWindowTest::TearDown();
    }
    QString savedLive;
    QString savedTest;

    // Loads the game with game times off (0), incidents (2) or start/stop (3), for every league, keeping the
    // mode when the load asks whether to capture incidents instead.
    void loadMode(int usage, const QString& game) {
        static const QByteArray lines[] = {
            "Enabled=0\r\n",
            {},
            "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n",
            "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\nGameTimeInputType=1\r\n"};
        writeIni(QByteArray(), lines[usage] + "ActivateGameTimePerLeague=0\r\n");
        if (!form)
            openWindow();
        if (usage != 2)
            MsgBoxService::queueAnswer(vbNo);
        form->mskSpielnummer->setText(game);
        form->LoadGame(true);
        // Start/stop mode: the clock switch shows the clock controls.
        if (usage == 3)
            button(29)->trigger();
        form->activateWindow();
        QCoreApplication::processEvents();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Brings up each window in the locale `lang` and hands it to `visit` while it is shown.
    void forEachWindow(const char* lang, const Visit& visit) {
        LocaleEnv env({}, {}, lang);
        const QString saved = LanguageSuffix;
        LanguageSuffix = Vellacor_lib::SetSprachCD();
        const QString game = prepareGame();
        for (int usage : {3, 2}) {
            closeWindow();
            loadMode(usage, game);
            ASSERT_EQ(form->cmdTimer->isVisible(), usage == 3);
            const QString mode = usage == 3 ? QStringLiteral("start/stop") : QStringLiteral("incidents");
            for (int tab = 1; tab <= 7; ++tab) {
                form->SelectTab(tab);
                settle();
                visit(QStringLiteral("frmMain page %1, %2").arg(tab).arg(mode), form);
            }
            form->ShowGameClockWindow(true);
            settle();
            visit(QStringLiteral("frmCounter, %1").arg(mode), CounterForm);
            form->ShowGameClockWindow(false);
            if (usage == 3) {
                StartStoppWindow()->show();
                settle();
                visit(QStringLiteral("frmStartStoppButton"), StartStoppWindow());
                StartStoppWindow()->hide();
            }
            if (usage == 2) {
                GameTimesWindow()->show();
                settle();
                visit(QStringLiteral("frmGameTimes"), GameTimesWindow());
                GameTimesWindow()->hide();
            }
        }
        lineupWindows(visit);
        {
            frmConfig config;
            config.Form_Load();
            config.show();
            settle();
            visit(QStringLiteral("frmConfig"), &config);
        }
        closeWindow();
        LanguageSuffix = saved;
    }

private:
    template <typename Dialog> void lineupWindow(const QString& where, const Visit& visit) {
        Dialog dialog(form);
        dialog.mfTeam = true;
        dialog.Form_Load();
        dialog.show();
        settle();
        dialog.Form_Paint();
        settle();
        visit(where, &dialog);
        dialog.cmdCancel_Click();
    }
    void lineupWindows(const Visit& visit) {
        cMatch& match = CurrentMatch();
        HeimTeam().InitTeam(match.Heim());
        HeimTeam().InitTeamPlayers(match);
        Vellacor_lib::LoadFunctions();
        Vellacor_lib::LoadLinePositions();
        lineupWindow<frmAufstellung>(QStringLiteral("frmAufstellung"), visit);
        lineupWindow<frmAufstellungVisuell>(QStringLiteral("frmAufstellungVisuell"), visit);
    }
};
