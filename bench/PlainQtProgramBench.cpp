// The program's side of the plain-Qt comparison: its own start (the steps of the program's start that build
// its state and its main window, without the splash and the version check) and its own main window, loading
// the benchmarks' game by Enter in the game-number box, measured as PlainQtSpeed.h describes. One more mode
// makes the folder that both programs read:
//
//   prepare FOLDER        the season-size demo database with the benchmarks' game and an INI file; prints
//                         "code CODE"
//
// The start mode also prints the main window's size ("window WxH"), which the runner hands to the anchor.
#include "PlainQtSpeed.h"
#include "app/Shutdown.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "demogen/BenchGame.h"
#include "demogen/DemoGen.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/CodeTables.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/MaskedEdit.h"

#include <QDir>
#include <QTabBar>
#include <QTest>

namespace {

class Program : public PlainQtSpeed::Subject {
public:
    bool build(const QString& folder) override {
        qputenv("VELLACOR_HOME", folder.toLocal8Bit());
        QDir::setCurrent(folder);
        LogFile().Name = QStringLiteral("vellacor.log");
        MsgBoxService::setTestMode(true);
        DesktopService::setTestMode(true);
        using namespace Vellacor_lib;
        InitAnswers();
        ReadIniOptions();
        SetStyleNames();
        OpenDataAndMainWindow();
        return DatabaseUsable();
    }
    QWidget* window() override { return MainForm; }
    void showAndSettle() override {
        MainForm->show();
        const QDeadlineTimer deadline(10000);
        while (!MainForm->mskSpielnummer->isEnabled() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::printf("window %dx%d\n", MainForm->width(), MainForm->height());
    }
    void typeCode(const QString& code) override {
        // The box's code counts as new again without saving, as the download dialog makes it.
        CurrentMatch().setLeitzahl(QString());
        MainForm->mnLastLeitzahl = 0;
        MainForm->mskSpielnummer->setFocus();
        MainForm->mskSpielnummer->setText(code);
    }
    bool pressEnter(const QString& code) override {
        QTest::keyClick(MainForm->mskSpielnummer, Qt::Key_Return);
        return CurrentMatch().Leitzahl() == code;
    }
    int gridTabs() const override { return MainForm->tbsMatch->count() - 1; }
    void showTab(int tab) override { MainForm->mnuMatch_Click(tab); }
    // What the window shows of the loaded match: its playing players and both sides' event lists.
    Counts counts() const override {
        const cMatch& m = CurrentMatch();
        Counts c;
        for (const auto& list : {m.HeimSpieler(), m.GastSpieler()})
            for (const auto& p : list->NewEnum())
                c.players += p->Spielt() ? 1 : 0;
        c.goals = m.HeimTore()->Count(false) + m.GastTore()->Count(false);
        c.penalties = m.HeimStrafen()->Count() + m.GastStrafen()->Count();
        c.goalies = m.HeimTorhueter()->Count() + m.GastTorhueter()->Count();
        c.shots = m.HeimSoG()->Count() + m.GastSoG()->Count();
        return c;
    }
};

int Prepare(const QString& folder) {
    QDir().mkpath(folder);
    DemoGen::Generate(folder, DemoGen::Size::Season, 1);
    const DemoGen::BenchGame game = DemoGen::PrepareBenchGame(folder);
    QFile ini(folder + QStringLiteral("/Vellacor.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[System]\r\nVellacorDomain=http://127.0.0.1:9/\r\n[GameTime]\r\n");
    std::printf("code %s\n", qPrintable(game.leitzahl));
    return game.nr > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    PlainQtSpeed::UseOffscreen();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.value(1) == QLatin1String("prepare"))
        return Prepare(args.value(2));
    Program program;
    return PlainQtSpeed::Run(program, args);
}
