#pragma once
// The team sheet on the small demo season: the database open as the program opens it, a demo game with a
// line-up loaded with both rosters, rosters of any length made up of players of our own, and the printed
// pages read back by control name and through pdftotext. The rendered pages are left in the artefact folder
// (build-test/test-artefacts/report-engine/team-sheet-*.png) for a look by eye.
#include "reports/engine/PopplerTools.h"
#include "support/DemoDb.h"

#include "core/ProgramState.h"
#include "db/Vellacor_lib_db.h"
#include "events/cGoalies.h"
#include "events/cPlayerMarks.h"
#include "exchange/Transfer_lib.h"
#include "model/CodeTables.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cTeam.h"
#include "reports/engine/ReportExport.h"
#include "reports/rptSpielerliste.h"
#include "rules/Reglement_lib.h"
#include "rules/Reglement_lib_state.h"

#include <QFile>
#include <QRegularExpression>

// The texts of the primitives of a page that come from the named control, in page order.
inline QStringList TextsOf(const ReportPage& page, const QString& control) {
    QStringList texts;
    for (const PagePrimitive& item : page.items)
        if (item.name == control)
            texts << item.text;
    return texts;
}

// The primitives of a page that come from the named control.
inline QList<PagePrimitive> ItemsOf(const ReportPage& page, const QString& control) {
    QList<PagePrimitive> items;
    for (const PagePrimitive& item : page.items)
        if (item.name == control)
            items << item;
    return items;
}

// The pages written as one PDF file and read back: each page's text as pdftotext lays it out.
inline QStringList PdfPages(const ReportPages& pages, const QString& file) {
    {
        QFile pdf(file);
        if (!pdf.open(QIODevice::WriteOnly))
            return {};
        PdfExport::Write(pages.list(), &pdf);
    }
    static const QRegularExpression count(QStringLiteral("Pages:\\s+(\\d+)"));
    const int n = count.match(PdfInfo(file)).captured(1).toInt();
    QStringList texts;
    for (int page = 1; page <= n; ++page)
        texts << PdfPageText(file, page);
    return texts;
}

// Every page of the PDF file rendered as PNG into the artefact folder, named after `name`.
inline void RenderForALook(const QString& file, const QString& name) {
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                         file, ArtefactFolder() + QStringLiteral("/team-sheet-") + name});
}

class TeamSheetFixture : public DemoHome {
protected:
    void SetUp() override {
        DemoHome::SetUp();
        resetGlobals();
        Vellacor_lib::OpenDB();
        Vellacor_lib::LoadForeignerStates();
        demo = openDemo();
    }
    void TearDown() override {
        demo.reset();
        resetGlobals();
        ReleaseDB();
        DemoHome::TearDown();
    }
    static void resetGlobals() {
        ResetCurrentMatch();
        ResetTeams();
        ResetPlayerMarkList();
        ResetOfficialList();
        ResetCoachList();
        Reglement_lib::State() = Reglement_lib::RuleState();
        OpenGame.AbsenceMode = 1;
    }

    // The first demo game with a stored line-up, loaded with both rosters.
    void loadGame() {
        const int game =
            demo->value(QStringLiteral("SELECT s.Nr FROM tbSpiel s WHERE EXISTS (SELECT 1 FROM "
                                       "tbSpiel_Spieler WHERE Spiel = s.Nr) ORDER BY s.Nr LIMIT 1"))
                .toInt();
        ASSERT_GT(game, 0);
        CurrentMatch().Init(game);
        ASSERT_FALSE(CurrentMatch().LoadFailed());
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
        ASSERT_GT(HeimTeam().Spieler()->Count(), 0);
    }

    // A player of our own: key and licence 990000 + n (unless given), jersey n, "Name<n>" "Vorname<n>".
    static std::shared_ptr<cPlayer> addPlayer(cPlayers& list, int n, quint8 position = 3, bool spielt = false,
                                              quint8 linie = 0, qint16 place = 0, qint32 key = 0,
                                              qint32 licence = 0) {
        const qint32 nr = key ? key : 990000 + n;
        return list.Add(nr, QStringLiteral("Name%1").arg(n, 3, 10, QLatin1Char('0')),
                        QStringLiteral("Vorname%1").arg(n, 3, 10, QLatin1Char('0')), QString(), qint16(n),
                        licence ? licence : nr, 0, 43, 0, CurrentMatch().Heim(), position, position, 0,
                        spielt, linie, 2000, QDateTime(QDate(2000, 1, 1), QTime(0, 0)), false, false, place,
                        0, 0, QDateTime(), 0, false, 0);
    }
    // The home roster made of n players of our own.
    static std::shared_ptr<cPlayers> homeRoster(int n) {
        auto list = std::make_shared<cPlayers>();
        for (int i = 1; i <= n; ++i)
            addPlayer(*list, i);
        HeimTeam().setSpieler(list);
        return list;
    }

    std::unique_ptr<ScopedDb> demo;
};
