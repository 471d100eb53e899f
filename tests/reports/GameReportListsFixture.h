#pragma once
// A played demo game of the demo season, loaded as the main window loads it, whose line-ups and event lists
// the tests replace in memory with their own rows; and readers of the laid-out rows of a list.
#include "core/ProgramState.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "events/cGoals.h"
#include "events/cPenaltys.h"
#include "events/cSoGX.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/ReportState.h"
#include "reports/engine/ActiveReport.h"
#include "support/DemoDb.h"

#include <QFontMetricsF>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "{ " << list.join(QStringLiteral(" | ")).toStdString() << " }";
}

class GameReportListsFixture : public TestHome {
protected:
    void SetUp() override {
        TestClock::runFrom(DemoMoment());
        TestHome::SetUp();
        DemoGen::Options options;
        options.seed = 4711;
        BuildDemo(home(), options);
        ResetGlobals();
        {
            ScopedDb demo(path(QStringLiteral("Vellacor.db")));
            ASSERT_TRUE(demo.isOpen());
            m_game = demo.value(QStringLiteral(
                                    "SELECT s.Nr FROM tbSpiel s WHERE s.Status > 8 AND EXISTS (SELECT 1 "
                                    "FROM tbSpiel_Spieler WHERE Spiel = s.Nr AND Team <> 0) AND EXISTS "
                                    "(SELECT 1 FROM tbSpiel_Spieler WHERE Spiel = s.Nr AND Team = 0) "
                                    "ORDER BY s.Nr LIMIT 1"))
                         .toInt();
        }
        ASSERT_GT(m_game, 0);
        Vellacor_lib::OpenDB();
        ResetGlobals();
        CurrentMatch().Init(m_game);
        ASSERT_FALSE(CurrentMatch().LoadFailed());
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
        ResetReportState();
    }
    void TearDown() override {
        ResetGlobals();
        ReleaseDB();
        ResetReportState();
        TestHome::TearDown();
    }
    static void ResetGlobals() {
        ResetCurrentMatch();
        ResetTeams();
        ResetClassList();
        ResetCategoryList();
    }

    static cMatch& match() { return CurrentMatch(); }
    static cPlayers& players(bool home) { return home ? *match().HeimSpieler() : *match().GastSpieler(); }

    // A playing player of a side: key, jersey number, licence number, position (1 goalie, 2 defender,
    // 3 forward), line, birth year.
    static cPlayers::PlayerPtr AddPlayer(bool home, qint32 key, qint16 number, const QString& name,
                                         const QString& firstName, quint8 position = 3, quint8 line = 2,
                                         qint16 year = 1990, qint32 licence = -1) {
        return players(home).Add(key, name, firstName, QString(), number,
                                 licence < 0 ? key + 500000 : licence, 0, 0, 0,
                                 home ? match().Heim() : match().Gast(), position, position, 0, true, line,
                                 year, QDateTime(), false, false, 0, 0, 0, QDateTime(), 0, false, 0);
    }
    // Empties both line-ups and every event list of both sides, and takes the roles away.
    static void ClearSides() {
        for (bool home : {true, false}) {
            players(home).RemoveAll();
            (home ? match().HeimTore() : match().GastTore())->RemoveAll();
            (home ? match().HeimStrafen() : match().GastStrafen())->RemoveAll();
            (home ? match().HeimSoG() : match().GastSoG())->RemoveAll();
        }
        for (auto setter : {&cMatch::setHeimCaptain, &cMatch::setHeimAssistent1, &cMatch::setHeimAssistent2,
                            &cMatch::setHeimKeyplayer, &cMatch::setGastCaptain, &cMatch::setGastAssistent1,
                            &cMatch::setGastAssistent2, &cMatch::setGastKeyplayer})
            (match().*setter)(0);
    }
    // A side with n skaters (numbers from 2 on) and g goalies in line 1 (numbers from 30 on).
    static void FillSide(bool home, int skaters, int goalies = 0) {
        for (int i = 0; i < skaters; ++i)
            AddPlayer(home, 1000 + i, qint16(2 + i),
                      QStringLiteral("Skater%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("Hans"));
        for (int i = 0; i < goalies; ++i)
            AddPlayer(home, 2000 + i, qint16(30 + i), QStringLiteral("Goalie%1").arg(i + 1),
                      QStringLiteral("Ueli"), 1, 1);
    }

    // Runs a list of the given page (of pages) for a side and returns its one laid-out page.
    template <class List> ReportPage RunList(bool home = true, qint16 page = 1, qint16 pages = 1) {
        ReportCurrentPage = page;
        ReportPageCount = std::max(page, pages);
        auto list = NewReport<List>();
        list->Home = home;
        list->Run();
        EXPECT_EQ(list->Pages().Count(), 1);
        return list->Pages().Count() > 0 ? list->Pages().Item(0) : ReportPage();
    }

    // Every primitive of a control on a page, top to bottom.
    static QList<const PagePrimitive*> Cells(const ReportPage& page, const QString& name) {
        QList<const PagePrimitive*> cells;
        for (const PagePrimitive& item : page.items)
            if (item.name == name)
                cells << &item;
        return cells;
    }
    // The texts of a control's row cells, top to bottom.
    static QStringList Column(const ReportPage& page, const QString& name) {
        QStringList texts;
        for (const PagePrimitive* cell : Cells(page, name))
            texts << cell->text;
        return texts;
    }
    // The texts of the given controls in one row (0-based), joined by "|".
    static QString Row(const ReportPage& page, const QStringList& names, int row) {
        QStringList texts;
        for (const QString& name : names) {
            const auto cells = Cells(page, name);
            texts << (row < cells.size() ? cells.at(row)->text : QStringLiteral("<none>"));
        }
        return texts.join(QLatin1Char('|'));
    }
    // Every one-line text cell of the page fits its cell's width in its font.
    static void ExpectTextsFit(const ReportPage& page) {
        for (const PagePrimitive& item : page.items) {
            if (item.kind != PagePrimitive::Kind::Text || item.text.isEmpty() || item.wordWrap)
                continue;
            const QFontMetricsF metrics(item.font);
            const qreal twips = metrics.horizontalAdvance(item.text) * TwipsPerInch / metrics.fontDpi();
            EXPECT_LE(twips, item.rect.width() + 1)
                << item.name.toStdString() << ": " << item.text.toStdString();
        }
    }
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }

    qint32 m_game = 0;
};
