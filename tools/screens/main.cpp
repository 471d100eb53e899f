// vellacor-screens --out DIR [--lang de|fr|it] [--game CODE|demo]: lays out a temporary program folder with
// the small demo season (with "--game demo" the season-size one and the benchmarks' game) and an INI whose
// server is nowhere (nothing goes to the network), starts the main window as the program does, loads the game
// when one is given, and writes one picture per tab (main-tab1.png … main-tab7.png), one with the File menu
// open (main-file-menu.png), one of the game clock window with an entry of every kind (clock.png) and one of
// each line-up dialog on the home team of that game (lineup-grid.png, lineup-lines.png), the player card of
// its first player and the splash and About windows (player-card.png, player-card-b.png, splash.png,
// about.png), with a game the
// goals tab with a revoked goal and the period question (goals-revoked.png, period.png), the penalties tab
// and the order dialog of a player's penalties at one time (penalties.png, penalty-order.png), and last the
// shots-on-goal and penalty-shot pages of a game with a shoot-out (shots-on-goal.png, penalty-shots.png), and
// the preview window on the report engine's sample report at its second page (preview.png), the preview on
// the game report of the game in each layout and at page 2 of a game of two pages (game-report-*.png), the
// preview with each sheet of the game (sheet-penalty-codes.png, sheet-media.png, sheet-statistics.png,
// sheet-abandonment.png), the preview of a 41-player team sheet of the benchmarks' game at its two pages
// (team-sheet-1.png, team-sheet-2.png), and the download dialog before, during and after a download from a
// stand-in server started in-process (download-before.png, download-running.png, download-after.png). Run it
// under Xvfb (xvfb-run -a) to see the windows as a user does.
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/Vellacor_lib_general.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/BenchGame.h"
#include "demogen/DemoGen.h"
#include "events/cGameTimes.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "fedserver/FedServer.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/GameReportPrint.h"
#include "reports/engine/ReportViewer.h"
#include "reports/engine/SampleReport.h"
#include "reports/rptMedienblatt.h"
#include "reports/rptSpielabbruch.h"
#include "reports/rptSpielberichtStrafCodesMitBildern.h"
#include "reports/rptSpielstatistik.h"
#include "ui/clock/ClockWindows.h"
#include "ui/exchange/frmDownload.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/lineup/frmPlayerCard.h"
#include "ui/main/frmMain.h"
#include "ui/reports/frmPreview.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include <functional>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

// Lets the window finish what it does after coming up (its first paint runs from the event loop).
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

bool save(const QPixmap& picture, const QDir& out, const QString& name) {
    const QString file = out.filePath(name);
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "vellacor-screens: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// The window with its File menu open: the menu is a window of its own, so it is painted onto the picture.
QPixmap withFileMenu(frmMain* form) {
    QMenu* menu = form->mnuMain[0];
    const QRect title = form->menuBar()->actionGeometry(menu->menuAction());
    menu->popup(form->menuBar()->mapToGlobal(title.bottomLeft()));
    settle();
    QPixmap window = form->grab();
    const QPoint at = form->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0)));
    const QPixmap list = menu->grab();
    QPixmap picture(std::max(window.width(), at.x() + list.width()),
                    std::max(window.height(), at.y() + list.height()));
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.drawPixmap(0, 0, window);
    p.drawPixmap(at, list);
    p.end();
    menu->hide();
    return picture;
}

// The game clock window on a game of today in its second period, its log holding a Start (sent), a Stopp
// (not sent), a status-change incident, an incident waiting for its event, a heartbeat and a deleted entry.
QPixmap clockWindow() {
    using namespace Vellacor_lib;
    GameTimeEnabled = true;
    GameTimeInputType = GameTimeInputStartStop;
    LoadActionTypes();
    const qint16 h =
        DB().NewRecordset(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Status < 12 ORDER BY Nr"));
    const qint32 nr = DB().GetField(h, QStringLiteral("Nr")).toInt();
    DB().DelRecordset(h);
    CurrentMatch().Init(nr);
    CurrentMatch().setStatus(3);
    const QDateTime start = CurrentMatch().Anfang();
    TestClock::set(start.addSecs(75 * 60));
    OpenGame.AppState = 5;
    CounterForm->Init();
    cGameTimes& log = *CounterForm->Clock().moGameTimes;
    const QString sent = start.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    const struct {
        quint8 type;
        qint16 zeit;
        qint32 minutes;
        quint8 action;
        bool deleted;
        bool transferred;
    } entries[] = {{GameTimeStart, 2000, 40, GameActionStartStopp, false, true},
                   {GameTimeStopp, 2412, 46, GameActionStartStopp, false, false},
                   {GameTimeIncident, 2412, 47, GameActionStatus, false, true},
                   {GameTimeIncident, -1, 48, GameActionGoal, false, false},
                   {GameTimeHeartbeat, -1, 49, GameActionHeartbeat, false, true},
                   {GameTimeStart, 2412, 50, GameActionStartStopp, true, true}};
    for (const auto& e : entries)
        log.Add(qint16(log.Count() + 1), e.type, e.zeit, 2, start.addSecs(e.minutes * 60), 3,
                e.transferred ? 1 : 0, e.transferred ? sent : cGameTime::ZeroDateText(), e.deleted, e.action,
                0, NewGuid());
    CounterForm->ReloadGameTimes();
    CounterForm->Clock().RealTime_Timer();
    CounterForm->Clock().RefreshClockDisplay(1452, 3);
    CounterForm->show();
    settle();
    return CounterForm->grab();
}

// The status strip at the statuses 0, 5, 9, 12 and 13 (status-0.png … status-13.png), of the loaded game or
// of none; the match's own status is put back after.
bool statusStrips(const QDir& out) {
    bool ok = true;
    const quint8 own = CurrentMatch().Status();
    for (quint8 status : {0, 5, 9, 12, 13}) {
        CurrentMatch().setStatus(status);
        MainForm->SetStatus();
        settle();
        ok = save(MainForm->picStatus->grab(), out, QStringLiteral("status-%1.png").arg(status)) && ok;
    }
    CurrentMatch().setStatus(own);
    MainForm->SetStatus();
    return ok;
}

// goalie-changes.png: the goalie-change page of the loaded game: on each side the starting goalie, a change
// to the second goalie and an empty net late in the game (nothing without a game).
bool goalieChanges(const QDir& out) {
    cMatch& m = CurrentMatch();
    if (m.Nr() != 0) {
        const struct {
            bool home;
            qint16 change, emptyNet;
        } sides[] = {{true, 2734, 5912}, {false, 4115, 5841}};
        for (const auto& side : sides) {
            QList<qint32> goalies;
            for (const auto& p : (side.home ? m.HeimSpieler() : m.GastSpieler())->NewEnum())
                if (p->Position() == 1) {
                    p->setSpielt(true);
                    goalies << p->Nr();
                }
            const std::shared_ptr<cGoalies> list = side.home ? m.HeimTorhueter() : m.GastTorhueter();
            list->RemoveAll();
            if (goalies.isEmpty())
                continue;
            list->Add(m.Nr(), 0, goalies.first(), side.home);
            list->Add(m.Nr(), side.change, goalies.last(), side.home);
            list->Add(m.Nr(), side.emptyNet, 0, side.home);
        }
        MainForm->cboHeimGoalie_InitColumnProps();
        MainForm->cboGastGoalie_InitColumnProps();
        MainForm->UpdateGoalies();
    }
    MainForm->SelectTab(4);
    settle();
    return save(MainForm->grab(), out, QStringLiteral("goalie-changes.png"));
}

// Both line-up dialogs on the home team of the open game, with its roster and the absence column open.
template <typename Dialog> bool lineupWindow(const QDir& out, const QString& name) {
    Dialog dialog(MainForm);
    dialog.mfTeam = true;
    dialog.Form_Load();
    dialog.show();
    settle();
    dialog.Form_Paint();
    settle();
    const bool ok = save(dialog.grab(), out, name);
    dialog.cmdCancel_Click();
    return ok;
}

bool lineupWindows(const QDir& out) {
    cMatch& match = CurrentMatch();
    HeimTeam().InitTeam(match.Heim());
    HeimTeam().InitTeamPlayers(match);
    // A line-up to look at: goalies, defenders and forwards on their spots in roster order.
    int placed[4] = {0, 0, 0, 0};
    for (const auto& p : HeimTeam().Spieler()->NewEnum()) {
        const int position = p->Position() >= 1 && p->Position() <= 3 ? p->Position() : 3;
        const int n = placed[position]++;
        const int perLine = position == 1 ? 1 : position == 2 ? 2 : 3;
        p->setSpielt(true);
        p->setLinie(quint8(n / perLine + 1));
        p->setPositionLinie(qint16(position == 1 ? 0 : position == 2 ? (n % 2) * 2 + 1 : n % 3 + 1));
    }
    Vellacor_lib::LoadFunctions();
    Vellacor_lib::LoadLinePositions();
    OpenGame.AbsenceMode = 1;
    const bool grid = lineupWindow<frmAufstellung>(out, QStringLiteral("lineup-grid.png"));
    return lineupWindow<frmAufstellungVisuell>(out, QStringLiteral("lineup-lines.png")) && grid;
}

// The player card of the home team's first player (player-card.png, player-card-b.png with card B's page),
// and the splash and About windows (splash.png, about.png).
bool cardAndProductWindows(const QDir& out) {
    bool ok = true;
    const auto players = HeimTeam().Spieler();
    if (CurrentMatch().Nr() > 0 && players && players->Count() > 0) {
        frmPlayerCard card(MainForm);
        card.TeamPlayers = players;
        card.PlayerCounter = std::make_shared<cPlayerCounter>();
        card.mbTeam = true;
        card.mnClubNr = HeimTeam().Club();
        card.mnSpielerNr = players->Item(1)->Nr();
        if (card.Form_Load()) {
            card.show();
            settle();
            ok = save(card.grab(), out, QStringLiteral("player-card.png")) && ok;
            card.findChild<QTabBar*>(QStringLiteral("tbsPlayercards"))->setCurrentIndex(1);
            settle();
            ok = save(card.grab(), out, QStringLiteral("player-card-b.png")) && ok;
        }
    }
    frmSplash splash;
    splash.Form_Load();
    splash.show();
    settle();
    ok = save(splash.grab(), out, QStringLiteral("splash.png")) && ok;
    splash.hide();
    frmAbout about;
    about.Form_Load();
    about.show();
    settle();
    return save(about.grab(), out, QStringLiteral("about.png")) && ok;
}

// The goals tab of the loaded game with a valid and a revoked home goal and a guest goal (goals-revoked.png),
// and the period question of a countdown too long for its period (period.png), taken while it waits for the
// answer and then cancelled.
bool goalsWindows(const QDir& out) {
    cMatch& match = CurrentMatch();
    if (match.Nr() == 0)
        return true;
    const auto firstPlayer = [](const std::shared_ptr<cPlayers>& players) {
        for (const auto& p : players->NewEnum())
            if (p->SpielerNr() > 0)
                return p->Nr();
        return qint32(0);
    };
    const qint32 home = firstPlayer(match.HeimSpieler());
    const qint32 guest = firstPlayer(match.GastSpieler());
    match.HeimTore()->Add(match.Nr(), 512, home, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    match.HeimTore()->Add(match.Nr(), 1230, home, 0, 0, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    match.GastTore()->Add(match.Nr(), 2745, guest, 0, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    MainForm->UpdateGoals(true);
    MainForm->UpdateGoals(false);
    MainForm->mnuMatch_Click(1);
    settle();
    bool ok = save(MainForm->grab(), out, QStringLiteral("goals-revoked.png"));

    QPixmap dialog;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            dialog = modal->grab();
            modal->close();
        }
    });
    poll.start(50);
    QString countdown = QStringLiteral("25:00");
    QString absolute;
    bool ask = false;
    MainForm->CheckIncidentTime(countdown, absolute, QStringLiteral("1"), ask);
    return save(dialog, out, QStringLiteral("period.png")) && ok;
}

// The penalties tab of the loaded game with three penalties of one home player at one time, another home
// penalty and a guest penalty (penalties.png), and the order dialog of the three (penalty-order.png), taken
// while it waits and then closed without a change.
bool penaltyWindows(const QDir& out) {
    cMatch& match = CurrentMatch();
    if (match.Nr() == 0)
        return true;
    Vellacor_lib::LoadPenaltyMinutes();
    MainForm->cboMinuten_InitColumnProps();
    QList<qint32> home;
    for (const auto& p : match.HeimSpieler()->NewEnum())
        if (p->SpielerNr() > 0)
            home << p->Nr();
    qint32 guest = 0;
    for (const auto& p : match.GastSpieler()->NewEnum())
        if (p->SpielerNr() > 0 && guest == 0)
            guest = p->Nr();
    if (home.size() < 2)
        return true;
    const bool newCodes = Vellacor_lib::UseNewFoulCodes();
    const auto code = [newCodes](quint8 n) { return quint8(newCodes ? n + 100 : n); };
    const auto pens = match.HeimStrafen();
    pens->Add(match.Nr(), home[0], code(5), 2, 1418, 1418, 1618, -1);
    pens->Add(match.Nr(), home[0], code(20), 10, 1418, 1618, 2618, -1);
    pens->Add(match.Nr(), home[0], code(8), 2, 1418, 2618, 2818, -1);
    pens->Add(match.Nr(), home[1], code(3), 2, 2905, 2905, 3105, -1);
    match.GastStrafen()->Add(match.Nr(), guest, code(13), 5, 3650, 3650, 4150, 0);
    MainForm->UpdatePen();
    MainForm->mnuMatch_Click(2);
    settle();
    bool ok = save(MainForm->grab(), out, QStringLiteral("penalties.png"));

    DataGrid* grid = MainForm->grdStrafenHeim;
    grid->setCurrentRow(std::max(0, grid->rowOfValue(2, QStringLiteral("14:18"))));
    grid->setCurrentColumn(3);
    QPixmap dialog;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll.stop();
            settle();
            dialog = modal->grab();
            modal->close();
        }
    });
    poll.start(50);
    MainForm->ShowStrafenSort(true);
    return save(dialog, out, QStringLiteral("penalty-order.png")) && ok;
}

// The shots-on-goal and penalty-shot pages of a game decided by a shoot-out (shots-on-goal.png,
// penalty-shots.png, and each scrolled to its last columns: ...-right.png), set back to its third period so
// that the grids take input; that game stays loaded.
bool shotPages(const QDir& out) {
    const qint16 h = DB().NewRecordset(
        QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr IN (SELECT Spiel FROM tbPenalty) ORDER BY Nr"));
    const QString code = DB().GetField(h, QStringLiteral("Leitzahl")).toString();
    DB().DelRecordset(h);
    if (code.isEmpty()) {
        std::fprintf(stderr, "vellacor-screens: no game with a shoot-out\n");
        return false;
    }
    DB().ExeSQL(QStringLiteral("UPDATE tbSpiel SET Status = 5 WHERE Leitzahl = '%1'").arg(code));
    MainForm->mskSpielnummer->setText(code);
    MainForm->LoadGame();
    settle();
    bool ok = true;
    const struct {
        int tab;
        DataGrid* home;
        DataGrid* guest;
        const char* name;
    } pages[] = {{6, MainForm->grdSoGHeim, MainForm->grdSoGGast, "shots-on-goal"},
                 {7, MainForm->grdPenaltyShotHeim, MainForm->grdPenaltyShotGast, "penalty-shots"}};
    for (const auto& page : pages) {
        MainForm->SelectTab(page.tab);
        settle();
        ok = save(MainForm->grab(), out, QString::fromLatin1(page.name) + QStringLiteral(".png")) && ok;
        // The columns beyond the window's width (totals, goalies, the goal box), scrolled into view.
        for (DataGrid* g : {page.home, page.guest})
            g->view()->horizontalScrollBar()->setValue(g->view()->horizontalScrollBar()->maximum());
        settle();
        ok = save(MainForm->grab(), out, QString::fromLatin1(page.name) + QStringLiteral("-right.png")) && ok;
    }
    return ok;
}

// preview.png: the preview window holding the report engine's sample report, its second page shown.
bool previewWindow(const QDir& out) {
    frmPreview preview;
    preview.RunReport(NewSampleReport());
    preview.resize(900, 1000);
    preview.show();
    settle();
    preview.arv->LastPage();
    settle();
    return save(preview.grab(), out, QStringLiteral("preview.png"));
}

// team-sheet-1.png, team-sheet-2.png: the preview of the home team's sheet of the benchmarks' game, its
// roster made 41 players long, ticked, each of its two pages whole in the window.
bool teamSheetWindows(const QDir& out, const QString& home) {
    const DemoGen::BenchGame game = DemoGen::PrepareBenchGame(home, 41);
    // The nationality column reads the foreigner states that the start-up loads.
    Vellacor_lib::LoadForeignerStates();
    MainForm->mskSpielnummer->setText(game.leitzahl);
    MainForm->LoadGame();
    settle();
    QPixmap pages[2];
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto* preview = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
        if (!preview || preview->arv->PageCount() == 0)
            return;
        poll.stop();
        preview->resize(900, 1000);
        settle();
        // The whole page in the window.
        preview->arv->FitPage();
        preview->arv->FirstPage();
        settle();
        pages[0] = preview->grab();
        preview->arv->LastPage();
        settle();
        pages[1] = preview->grab();
        preview->close();
    });
    poll.start(50);
    MsgBoxService::queueAnswer(vbYes);
    MainForm->PrintSpielerliste(true);
    const bool first = save(pages[0], out, QStringLiteral("team-sheet-1.png"));
    return save(pages[1], out, QStringLiteral("team-sheet-2.png")) && first;
}

// The preview on the game report of the loaded game, page 1 in each layout (game-report-2007.png,
// game-report-sponsor.png, game-report-before-2007.png), and page 2 of the same game with 23 penalties of the
// guest side, which needs two pages (game-report-page2.png).
bool gameReportWindows(const QDir& out) {
    const auto show = [&out](GameReportLayout layout, bool lastPage, const QString& name) {
        frmPreview preview;
        preview.RunReport(AssembleGameReport(layout));
        preview.resize(900, 1000);
        preview.show();
        settle();
        // The whole page, bottom block included.
        preview.arv->FitPage();
        if (lastPage)
            preview.arv->LastPage();
        settle();
        return save(preview.grab(), out, name);
    };
    bool ok = show(GameReportLayout::From2007, false, QStringLiteral("game-report-2007.png"));
    ok = show(GameReportLayout::Sponsor, false, QStringLiteral("game-report-sponsor.png")) && ok;
    ok = show(GameReportLayout::Before2007, false, QStringLiteral("game-report-before-2007.png")) && ok;
    const auto kept = CurrentMatch().GastStrafen();
    auto penalties = std::make_shared<cPenaltys>();
    for (int i = 0; i < 23; ++i)
        penalties->Add(CurrentMatch().Nr(), 0, 1, 2, qint16(100 + i * 200), qint16(100 + i * 200),
                       qint16(300 + i * 200), 0);
    CurrentMatch().setGastStrafen(penalties);
    ok = show(GameReportLayout::From2007, true, QStringLiteral("game-report-page2.png")) && ok;
    CurrentMatch().setGastStrafen(kept);
    return ok;
}

// The preview window with each sheet of the loaded game: sheet-penalty-codes.png, sheet-media.png,
// sheet-statistics.png and sheet-abandonment.png.
bool sheetPreviews(const QDir& out) {
    const struct {
        std::function<std::shared_ptr<ActiveReport>()> create;
        const char* file;
        QSize size;
    } sheets[] = {
        {[] { return std::shared_ptr<ActiveReport>(NewReport<rptSpielberichtStrafCodesMitBildern>()); },
         "sheet-penalty-codes.png", QSize(900, 1000)},
        {[] { return std::shared_ptr<ActiveReport>(NewReport<rptMedienblatt>()); }, "sheet-media.png",
         QSize(1300, 950)},
        {[] { return std::shared_ptr<ActiveReport>(NewReport<rptSpielstatistik>()); }, "sheet-statistics.png",
         QSize(1300, 950)},
        {[] { return std::shared_ptr<ActiveReport>(NewReport<rptSpielabbruch>()); }, "sheet-abandonment.png",
         QSize(900, 1000)},
    };
    bool ok = true;
    for (const auto& sheet : sheets) {
        frmPreview preview;
        preview.RunReport(sheet.create());
        preview.resize(sheet.size);
        preview.show();
        settle();
        preview.arv->FitWidth();
        settle();
        ok = save(preview.grab(), out, QLatin1String(sheet.file)) && ok;
    }
    return ok;
}

// The download dialog before a download, while it runs (the games being unpacked) and shown again after it,
// with the stand-in server started here answering the demo season.
bool downloadWindows(const QDir& out) {
    fedserver::FedServer server;
    if (!server.start(0))
        return false;
    fedserver::FedServerConfig config = server.config();
    config.databaseDownload.seed = 4711;
    server.setConfig(config);
    Vellacor_lib::VellacorDomain = server.baseUrl();
    frmDownload dialog(MainForm, MainForm);
    dialog.show();
    settle();
    bool ok = save(dialog.grab(), out, QStringLiteral("download-before.png"));
    QPixmap running;
    const auto status = dialog.Download.OnStatus;
    dialog.Download.OnStatus = [&](int res) {
        status(res);
        if (res == 5128)
            running = dialog.grab();
    };
    // The played games of other days are local data that a download of today lacks: go on.
    MsgBoxService::queueAnswer(vbYes);
    dialog.cmdDownload_Click();
    ok = save(running, out, QStringLiteral("download-running.png")) && ok;
    dialog.show();
    settle();
    ok = save(dialog.grab(), out, QStringLiteral("download-after.png")) && ok;
    server.stop();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes pictures of the main window."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder to write the pictures into."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("de, fr or it (default de)."),
                                  QStringLiteral("LANG"), QStringLiteral("de"));
    const QCommandLineOption game(
        QStringLiteral("game"),
        QStringLiteral("Game code to load; \"demo\" loads the benchmarks' game of the "
                       "season-size demo."),
        QStringLiteral("CODE"));
    const QCommandLineOption clock(
        QStringLiteral("clock"),
        QStringLiteral("Game-time capture: off (default), startstop or incidents; with \"--game open\" a "
                       "game of the small demo is opened again in its second period at its start time."),
        QStringLiteral("MODE"), QStringLiteral("off"));
    parser.addOptions({out, lang, game, clock});
    const bool parsed = parser.parse(arguments);
    const QString language = parser.value(lang);
    if (!parsed || parser.isSet(QStringLiteral("help")) || !parser.isSet(out) ||
        !QStringList({"de", "fr", "it"}).contains(language) ||
        !QStringList({"off", "startstop", "incidents"}).contains(parser.value(clock))) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return parser.isSet(QStringLiteral("help")) ? 0 : 2;
    }
    // The string table and the dates follow the user's locale, as when the program starts.
    qputenv("LC_ALL", (language + QStringLiteral("_CH.UTF-8")).toLatin1());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellacor"));
    const QDir outDir(QDir(parser.value(out)).absolutePath());
    QDir().mkpath(outDir.path());
    QTemporaryDir home;
    qputenv("VELLACOR_HOME", home.path().toLocal8Bit());
    QDir::setCurrent(home.path());
    MsgBoxService::setTestMode(true);
    DesktopService::setTestMode(true);
    try {
        const bool demoGame = parser.value(game).compare(QStringLiteral("demo"), Qt::CaseInsensitive) == 0;
        QString code = parser.value(game);
        if (demoGame) {
            DemoGen::Generate(home.path(), DemoGen::Size::Season, 1);
            code = DemoGen::PrepareBenchGame(home.path()).leitzahl;
        } else {
            DemoGen::Generate(home.path(), DemoGen::Size::Small, 4711);
        }
        QFile ini(QDir(home.path()).filePath(QStringLiteral("Vellacor.INI")));
        if (!ini.open(QIODevice::WriteOnly))
            throw VbError(VbErr::PathFileAccess);
        ini.write("[System]\r\nVellacorDomain=http://127.0.0.1:9/\r\n[GameTime]\r\n");
        if (parser.value(clock) != QLatin1String("off"))
            ini.write(parser.value(clock) == QLatin1String("startstop")
                          ? "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=1\r\nGameTimeInputType=1\r\n"
                          : "Enabled=1\r\nTransfer=2\r\nOnlyGameTimeTransfer=0\r\nGameTimeInputType=2\r\n"
                            "ActivateGameTimePerLeague=0\r\n");
        ini.close();

        // What the main window needs of the start-up: the settings, the style names, the database.
        using namespace Vellacor_lib;
        InstallQtTranslations();
        ReadIniOptions();
        LanguageSuffix = SetSprachCD();
        SetStyleNames();
        OpenDB();
        GetOptions();
        MainForm = new frmMain;
        MainForm->Form_Load();
        MainForm->show();
        settle();
        if (code.compare(QStringLiteral("open"), Qt::CaseInsensitive) == 0) {
            // The normal-league game with the most goals, opened again in its second period, now at its
            // start.
            const qint16 h = DB().NewRecordset(QStringLiteral(
                "SELECT s.Leitzahl, s.Anfang FROM tbSpiel s INNER JOIN tbTor t ON t.Spiel = s.Nr WHERE "
                "s.Liga "
                "NOT BETWEEN 70 AND 79 GROUP BY s.Nr, s.Leitzahl, s.Anfang ORDER BY COUNT(*) DESC, s.Nr"));
            code = DB().GetField(h, QStringLiteral("Leitzahl")).toString();
            const QDateTime start = DB().GetField(h, QStringLiteral("Anfang")).toDateTime();
            DB().DelRecordset(h);
            DB().ExeSQL(QStringLiteral("UPDATE tbSpiel SET Status = 3, MitRealzeitErfassung = -1 WHERE "
                                       "Leitzahl = '%1'")
                            .arg(code));
            TestClock::set(start.addSecs(30 * 60));
        }
        if (parser.isSet(game)) {
            // Start/stop mode is kept when the load asks whether to capture incidents instead.
            if (parser.value(clock) == QLatin1String("startstop"))
                MsgBoxService::queueAnswer(vbNo);
            MainForm->mskSpielnummer->setText(code);
            MainForm->LoadGame();
            // The clock switch shows the clock controls in start/stop mode.
            if (parser.value(clock) == QLatin1String("startstop"))
                MainForm->tbVellacorButton(29)->trigger();
        }
        settle();

        bool ok = true;
        for (int tab = 1; tab <= 7; ++tab) {
            MainForm->SelectTab(tab);
            settle();
            ok = save(MainForm->grab(), outDir, QStringLiteral("main-tab%1.png").arg(tab)) && ok;
        }
        ok = goalieChanges(outDir) && ok;
        ok = goalsWindows(outDir) && ok;
        ok = penaltyWindows(outDir) && ok;
        MainForm->SelectTab(1);
        settle();
        ok = save(withFileMenu(MainForm), outDir, QStringLiteral("main-file-menu.png")) && ok;
        ok = save(clockWindow(), outDir, QStringLiteral("clock.png")) && ok;
        ok = statusStrips(outDir) && ok;
        ok = lineupWindows(outDir) && ok;
        ok = cardAndProductWindows(outDir) && ok;
        ok = shotPages(outDir) && ok;
        ok = previewWindow(outDir) && ok;
        ok = gameReportWindows(outDir) && ok;
        ok = sheetPreviews(outDir) && ok;
        ok = teamSheetWindows(outDir, home.path()) && ok;
        ok = downloadWindows(outDir) && ok;

        MainForm->UnloadingByCode = true;
        delete MainForm;
        DB().DisconnectAll();
        ReleaseDB();
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellacor-screens: %s\n", e.what());
        return 1;
    }
}
