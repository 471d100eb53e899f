#pragma once
// The game report on the benchmarks' game of the demo season (two rosters of 25, 60 events), loaded from
// the database as the main window loads it; the tests change the loaded match in memory, print it as the
// print command assembles it, and read the pages (laid-out primitives) and the written PDF (pdftotext).
#include "reports/engine/PopplerTools.h"
#include "support/DemoDb.h"

#include "core/ProgramState.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "demogen/BenchGame.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "events/cProtest.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cTeam.h"
#include "reports/GameReportPrint.h"
#include "reports/ReportState.h"
#include "reports/engine/ReportExport.h"

class GameReportFixture : public DemoHome {
protected:
    void SetUp() override {
        DemoHome::SetUp();
        ResetGlobals();
        game = DemoGen::PrepareBenchGame(home());
        Vellacor_lib::OpenDB();
        load();
    }
    void TearDown() override {
        ResetGlobals();
        ReleaseDB();
        DemoHome::TearDown();
    }
    static void ResetGlobals() {
        ResetCurrentMatch();
        ResetTeams();
        ResetOfficialList();
        ResetCoachList();
        ResetReportState();
        OpenGame.Reset();
    }
    void load() {
        ResetCurrentMatch();
        CurrentMatch().Init(game.nr);
        ASSERT_FALSE(CurrentMatch().LoadFailed());
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
    }
    static cMatch& m() { return CurrentMatch(); }
    static cPlayers& players(bool home) { return *(home ? m().HeimSpieler() : m().GastSpieler()); }

    // The side's goals replaced by n goals (the first `revoked` of them revoked), a minute apart.
    static void setGoals(bool home, int n, int revoked = 0) {
        auto goals = std::make_shared<cGoals>();
        for (int i = 0; i < n; ++i)
            goals->Add(m().Nr(), qint16(100 + i * 100 % 5900), 0, 0, 0, home, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0, i < revoked ? 1 : 0);
        home ? m().setHeimTore(goals) : m().setGastTore(goals);
    }
    // The side's penalties replaced by n penalties of 2 minutes.
    static void setPenalties(bool home, int n) {
        auto penalties = std::make_shared<cPenaltys>();
        for (int i = 0; i < n; ++i)
            penalties->Add(m().Nr(), 0, 1, 2, qint16(100 + i * 100 % 5900), qint16(100 + i * 100 % 5900),
                           qint16(300 + i * 100 % 5900), home ? -1 : 0);
        home ? m().setHeimStrafen(penalties) : m().setGastStrafen(penalties);
    }
    // The side plays with that many skaters and goalies: players of the roster are added to the line-up
    // when it is short; the first `goalies` of the line-up keep goal.
    static void setPlaying(bool home, int skaters, int goalies) {
        cPlayers& lineUp = players(home);
        const auto roster = (home ? HeimTeam() : GastTeam()).Spieler();
        for (qint32 i = 1; i <= roster->Count() && lineUp.Count() < skaters + goalies; ++i)
            if (lineUp.GetIndex(roster->Item(i)->Nr()) == -1)
                lineUp.AddItem(*roster->Item(i));
        for (qint32 i = 1; i <= lineUp.Count(); ++i) {
            const auto player = lineUp.Item(i);
            player->setSpielt(i <= skaters + goalies);
            player->setPosition(i <= goalies ? 1 : 3);
        }
    }
    // The licence numbers of the side's playing goalies in jersey-number order.
    static QList<qint32> goalieLicences(bool home) {
        QList<qint32> out;
        const auto sorted = players(home).GetPlayingOnly()->GetPlayersSortBySpielerNr(false);
        for (qint32 i = 1; sorted && i <= sorted->Count(); ++i)
            if (sorted->Item(i)->Position() == 1)
                out << sorted->Item(i)->LizenzNr();
        return out;
    }
    // The side's goalie changes: (mmss time, licence number) in list order.
    static void setGoalieChanges(bool home, const QList<QPair<int, qint32>>& changes) {
        auto goalies = std::make_shared<cGoalies>();
        for (const auto& [time, licence] : changes)
            goalies->Add(m().Nr(), qint16(time), licence, home);
        home ? m().setHeimTorhueter(goalies) : m().setGastTorhueter(goalies);
    }

    // The report as the print command assembles it, run by the viewer when it has one page, and its PDF.
    void print(GameReportLayout layout) {
        report = AssembleGameReport(layout);
        if (report->Pages().Count() == 0)
            report->Run();
        pdf = path(QStringLiteral("report.pdf"));
        PdfExport filter;
        filter.FileName = pdf;
        filter.Export(report->Pages().list());
    }
    // Leaves the written PDF among the test artefacts for a look by eye.
    void keep(const QString& name) const {
        const QString target = QDir(ArtefactFolder()).filePath(name);
        QFile::remove(target);
        QFile::copy(pdf, target);
    }
    int pageCount() const { return report->Pages().Count(); }
    const ReportPage& page(int p) const { return report->Pages().Item(p - 1); }
    // The text of page p as pdftotext lays it out.
    QString pdfText(int p) const { return PdfPageText(pdf, p); }
    // The texts of the page's primitives of that name, in the order printed (home club part before guest).
    QStringList texts(int p, const QString& name) const {
        QStringList out;
        for (const PagePrimitive& item : page(p).items)
            if (item.name == name)
                out << item.text;
        return out;
    }
    // The text of the first primitive of that name on the page; "<none>" when nothing of that name printed.
    QString text(int p, const QString& name) const {
        const QStringList all = texts(p, name);
        return all.isEmpty() ? QStringLiteral("<none>") : all.first();
    }
    const PagePrimitive* primitive(int p, const QString& name) const {
        for (const PagePrimitive& item : page(p).items)
            if (item.name == name)
                return &item;
        return nullptr;
    }

    DemoGen::BenchGame game;
    std::shared_ptr<ActiveReport> report;
    QString pdf;
};
