#pragma once
// The sheets on the small demo season: the database open in a test's program folder (with an empty signal
// folder "penalties/images"), a demo game loaded as the game loader does, and a report run, written to PDF
// (left in build-test/test-artefacts/sheets for a look by eye) and read back with the poppler tools.
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/avbINIacc.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "events/cPlayerMarks.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cTeam.h"
#include "reports/ReportState.h"
#include "reports/engine/ActiveReport.h"
#include "reports/engine/PopplerTools.h"
#include "reports/engine/ReportExport.h"
#include "support/Artefacts.h"
#include "support/DemoDb.h"

#include <QFile>
#include <gtest/gtest.h>

class SheetTest : public DemoHome {
protected:
    void SetUp() override {
        DemoHome::SetUp();
        QDir().mkpath(path(QStringLiteral("penalties/images")));
        writeBytes(QStringLiteral("Vellacor.INI"), "[System]\r\nVellacorDomain=http://127.0.0.1:9/\r\n");
        ResetIniFile();
        Vellacor_lib::ReadIniOptions();
        PenaltyImagesPath = path(QStringLiteral("penalties/images")) + QLatin1Char('/');
        Vellacor_lib::OpenDB();
        Vellacor_lib::GetOptions();
        resetLists();
    }
    void TearDown() override {
        resetLists();
        ReleaseDB();
        Vellacor_lib::ResetOptions();
        ResetIniFile();
        PenaltyImagesPath.clear();
        LanguageSuffix.clear();
        ResetReportState();
        TestClock::reset();
        DemoHome::TearDown();
    }
    static void resetLists() {
        ResetCurrentMatch();
        ResetTeams();
        ResetOfficialList();
        ResetCoachList();
        ResetPlayerMarkList();
    }

    // A demo game with a stored line-up on both sides.
    qint32 lineupGameNr() {
        return openDemo()
            ->value(QStringLiteral("SELECT Spiel FROM tbSpiel_Spieler GROUP BY Spiel "
                                   "HAVING COUNT(DISTINCT Team) = 2 ORDER BY Spiel"))
            .toInt();
    }
    // Loads the game as the game loader does: the match, then both teams' rosters merged with it.
    cMatch& loadGame(qint32 nr) {
        CurrentMatch().Init(nr);
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
        return CurrentMatch();
    }
    // Adds a player of our own to a list: key, surname, jersey number, position (1 goalie, 2 defender, 3
    // forward) and line position; the licence number is the key unless given.
    static cPlayers::PlayerPtr addPlayer(cPlayers& list, qint32 key, const QString& name, qint16 jersey,
                                         quint8 position, qint16 linePosition = 0, qint16 mark = 0,
                                         bool playing = true, qint32 licence = 0) {
        return list.Add(key, name, QStringLiteral("Vorname"), name, jersey, licence ? licence : key, 0, 43, 0,
                        0, position, position, 0, playing, 1, 2000, QDateTime(), false, false, linePosition,
                        0, 0, QDateTime(), 0, false, mark);
    }
    // Two officials of the demo's list (1-based positions), by number.
    qint32 officialNr(int position) { return OfficialList().Item(position)->Nr; }

    // Runs the report and writes its pages to "<name>.pdf" in the artefact folder; returns the file.
    QString writePdf(ActiveReport& report, const QString& name) {
        report.Run();
        const QString folder = ArtefactFolder(QStringLiteral("sheets"));
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        PdfExport::Write(report.Pages().list(), &out);
        return file;
    }
    // The text of the report's page as pdftotext lays it out.
    QString pageText(ActiveReport& report, const QString& name, int page = 1) {
        return PdfPageText(writePdf(report, name), page);
    }
    // The primitive of the control on the page (the first when it prints several times); kind Text with an
    // empty name when it is not there.
    static PagePrimitive item(const ActiveReport& report, const QString& name, int page = 1) {
        for (const PagePrimitive& p : report.Pages().Item(page - 1).items)
            if (p.name == name)
                return p;
        return PagePrimitive();
    }
    static QStringList texts(const ActiveReport& report, const QString& name, int page = 1) {
        QStringList out;
        for (const PagePrimitive& p : report.Pages().Item(page - 1).items)
            if (p.name == name)
                out << PlainText(p);
        return out;
    }
    static bool printed(const ActiveReport& report, const QString& name, int page = 1) {
        return !item(report, name, page).name.isEmpty();
    }
};
