#pragma once
// The demo season opened as the program opens it, the shipped templates in the transfer folder, and a played
// demo game with line-ups on both sides renumbered to 77 (the number of the row examples), loaded with its
// rosters. Tests replace its event rows with their own.
#include "core/ProgramState.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "exchange/Transfer_lib_rows.h"
#include "exchange/Transfer_lib_templates.h"
#include "fedserver/UploadForm.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "support/DemoDb.h"

#include <memory>

class UploadRowsFixture : public TestHome {
protected:
    static constexpr int kGame = 77;

    // The demo season the test starts from.
    virtual DemoGen::Options demoOptions() const {
        DemoGen::Options options;
        options.seed = 4711;
        return options;
    }

    void SetUp() override {
        TestClock::runFrom(DemoMoment());
        TestHome::SetUp();
        BuildDemo(home(), demoOptions());
        OpenGame.AbsenceMode = 1;
        ResetGlobals();
        demo = std::make_unique<ScopedDb>(
            path(QStringLiteral("Vellacor.db")),
            QList<QPair<QString, QString>>{{"spieler", path(QStringLiteral("Spieler.db"))}});
        ASSERT_TRUE(demo->isOpen());
        // A played game with a line-up on both sides and goals.
        const int game =
            demo->value(
                    QStringLiteral("SELECT s.Nr FROM tbSpiel s WHERE s.Status > 8 AND EXISTS (SELECT 1 FROM "
                                   "tbSpiel_Spieler WHERE Spiel = s.Nr AND Team <> 0) AND EXISTS (SELECT 1 "
                                   "FROM tbSpiel_Spieler WHERE Spiel = s.Nr AND Team = 0) AND EXISTS "
                                   "(SELECT 1 FROM tbTor WHERE Spiel = s.Nr) ORDER BY s.Nr LIMIT 1"))
                .toInt();
        ASSERT_GT(game, 0);
        renumberGame(kGame, 900077);
        renumberGame(game, kGame);
        Vellacor_lib::OpenDB();
        ASSERT_TRUE(Transfer_lib::InstallTemplates());
        load();
    }
    void TearDown() override {
        demo.reset();
        ResetGlobals();
        ReleaseDB();
        TestHome::TearDown();
    }
    static void ResetGlobals() {
        ResetCurrentMatch();
        ResetTeams();
        ResetClassList();
        ResetCategoryList();
    }

    // Loads game 77 and both rosters, as the main window does.
    void load() {
        ResetGlobals();
        CurrentMatch().Init(kGame);
        ASSERT_FALSE(CurrentMatch().LoadFailed());
        HeimTeam().InitTeamPlayers(CurrentMatch());
        GastTeam().InitTeamPlayers(CurrentMatch());
    }
    // Moves a game and every row that names it to another number.
    void renumberGame(int from, int to) {
        for (const QString& table : demo->rows(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                "'sqlite_%'"))) {
            const QStringList columns = demo->columns(table);
            const char* column = table == QLatin1String("tbSpiel") ? "Nr" : "Spiel";
            if (columns.contains(QLatin1String(column)))
                demo->exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4")
                               .arg(table)
                               .arg(column)
                               .arg(to)
                               .arg(from));
        }
    }
    // Removes the game's events.
    void clearEvents() {
        for (const char* table : {"tbTor", "tbTorAberkannt", "tbStrafe", "tbGoalie", "tbSoG", "tbPenalty",
                                  "tbSpielProtest", "tbSpielZeit"})
            demo->exec(
                QStringLiteral("DELETE FROM %1 WHERE Spiel = %2").arg(QLatin1String(table)).arg(kGame));
    }
    // A player of a side's line-up (1-based, in list order).
    cPlayers::PlayerPtr matchPlayer(bool home, int index) const {
        const auto players = home ? CurrentMatch().HeimSpieler() : CurrentMatch().GastSpieler();
        return players && index <= players->Count() ? players->Item(index) : nullptr;
    }

    // The decoded value of a hidden input of an HTML text; "<none>" when the text lacks it.
    static QString valueOf(const QString& html, const QString& name) {
        for (const auto& [n, v] : fedserver::hiddenFieldsOfPage(html))
            if (n == name)
                return v;
        return QStringLiteral("<none>");
    }
    QString log() const { return QString::fromUtf8(readBytes(QStringLiteral("vellacor.log"))); }

    std::unique_ptr<ScopedDb> demo;
};
