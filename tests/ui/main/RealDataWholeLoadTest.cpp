// Opening a game changes nothing the scorer did not change: every demo game and a game with long, mixed texts
// is loaded and left, and the stored rows are read before and after. A closed game keeps every row; an open
// one every row but its eligibility results, which the first load writes. The limit of the text boxes holds
// for typing only: a longer stored text is shown and written back whole.
#include "app/Shutdown.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/reports/PreviewAnswer.h"

#include <map>

namespace {

// Long texts of real games: accents, "&", quotes, Polish, Cyrillic and Greek letters.
const QString LongVenue =
    QStringLiteral("Patinoire «Łódź & Σπάρτη» – Ледовый дворец \"Zürich\" l'Arène de Gêne");
const QString LongScorer = QStringLiteral("Zofia Brzęczyszczykiewicz-Kowalska & Ελένη «Пётр» O'Neill");
const QString LongTimekeeper = QStringLiteral("Jean-François Müller-Lüdenscheidt & Ωμέγα «Сергей» Żółć");
const QString LongGoalJudge = QStringLiteral("Małgorzata Szczebrzeszyńska \"Gosia\" & Νίκος Παπαδόπουλος");
const QString LongTelephone =
    QStringLiteral("+41 79 123 45 67 / +48 22 765 43 21 (Ærøskøbing, Ödegård, Żywiec)");
const QString LongReferee = QStringLiteral("Αλέξανδρος Κωνσταντινόπουλος-Wiśniewski «Саша» & d'Alembert");
const QString LongRemarks = QStringLiteral(
    "Spielunterbruch 12:34 wegen Scheibenbruch (Bande «Nord», Schaden ca. US$ 800).\r\nLa partie a repris à "
    "21h07 ; l'arbitre "
    "\"Łukasz\" a noté les faits.\r\nΣημείωση: ο προπονητής & η ομάδα ενημερώθηκαν.\r\nЗамечание: лёд "
    "подготовлен заново.");

// The boxes of the main window that hold a stored text under a limit for typing, with the field they show.
struct TextBox {
    const char* name;
    QLineEdit* frmMain::*box;
    const char* column;
    QString stored;
};
const TextBox TextBoxes[] = {
    {"txtStadion", &frmMain::txtStadion, "Stadion", LongVenue},
    {"txtPunktrichter", &frmMain::txtPunktrichter, "PunktrichterName", LongScorer},
    {"txtZeitnehmer", &frmMain::txtZeitnehmer, "ZeitnehmerName", LongTimekeeper},
    {"txtTorrichter1", &frmMain::txtTorrichter1, "Torrichter1Name", LongGoalJudge},
    {"txtTorrichter2", &frmMain::txtTorrichter2, "Torrichter2Name", LongTelephone},
};
constexpr int TypingLimit = 50;
const QDateTime EveningMoment(QDate(2026, 12, 13), QTime(21, 20));

class RealDataWholeLoadTest : public MainWindowTest {
protected:
    // The demo written at 21:20 places a game of today at 21:30, which ends at midnight of the next day.
    QDateTime demoMoment() const override { return EveningMoment; }
    void SetUp() override {
        MainWindowTest::SetUp();
        // The games load as the demo has them, their game-time questions answered by the default button.
        MsgBoxService::clear();
    }
    void TearDown() override {
        MsgBoxService::clear();
        ProgramEnded = false;
        VirtualMode = false;
        MainWindowTest::TearDown();
    }

    // The Nr of a game that is checked by the rules (this season, type 1, two clubs), open or closed.
    qint32 ruleCheckGame(bool closed) {
        return openDemo()
            ->value(QStringLiteral("SELECT Nr FROM tbSpiel WHERE Status %1 12 AND Typ = 1 AND Heim < 800000 "
                                   "AND Gast < 800000 AND Saison = %2 ORDER BY Nr")
                        .arg(closed ? QStringLiteral(">=") : QStringLiteral("<"))
                        .arg(Reglement_lib::GetCurrentSeason()))
            .toInt();
    }
    QString codeOf(qint32 nr) {
        return openDemo()
            ->value(QStringLiteral("SELECT Leitzahl FROM tbSpiel WHERE Nr = %1").arg(nr))
            .toString();
    }
    // Gives the game the long texts: venue, the free-text officials, a free-text referee and the remarks.
    void giveLongTexts(qint32 nr) {
        const auto db = openDemo();
        QSqlQuery q(db->db());
        QString sql = QStringLiteral("UPDATE tbSpiel SET Schiedsrichter2 = 0, Schiedsrichter2Name = ?, "
                                     "Bemerkungen = ?");
        for (const TextBox& t : TextBoxes)
            sql += QStringLiteral(", %1 = ?").arg(QLatin1String(t.column));
        ASSERT_TRUE(q.prepare(sql + QStringLiteral(" WHERE Nr = ?")));
        q.addBindValue(LongReferee);
        q.addBindValue(LongRemarks);
        for (const TextBox& t : TextBoxes)
            q.addBindValue(t.stored);
        q.addBindValue(nr);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void typeCode(const QString& code) {
        form->mskSpielnummer->setFocus();
        form->mskSpielnummer->setText(QString());
        QTest::keyClicks(form->mskSpielnummer, code);
        QTest::keyClick(form->mskSpielnummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        form->activateWindow();
    }
    // Ends the program as the scorer does: a changed match is saved on the way.
    void endProgram() {
        ASSERT_TRUE(EndProgram(false));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every row of every table of both files ("main.tbSpiel", "spieler.tbSpieler", …), each table's rows
    // sorted: a save that writes a row again as it was leaves its table the same.
    std::map<QString, QStringList> snapshot() {
        std::map<QString, QStringList> tables;
        const auto db = openDemo();
        for (const QString schema : {QStringLiteral("main"), QStringLiteral("spieler")})
            for (const QString& table : db->rows(
                     QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT "
                                    "LIKE 'sqlite_%'")
                         .arg(schema))) {
                QStringList rows = db->rows(QStringLiteral("SELECT * FROM %1.\"%2\"").arg(schema, table));
                rows.sort();
                tables[schema + QLatin1Char('.') + table] = rows;
            }
        return tables;
    }
    // The eligibility rows of the games of that Nr, as the snapshot holds them (Spiel is the first column).
    static QStringList resultRowsOf(const QStringList& rows, const QSet<QString>& games) {
        QStringList kept;
        for (const QString& row : rows)
            if (games.contains(row.section(QLatin1Char('|'), 0, 0)))
                kept << row;
        return kept;
    }
    // What differs between two sorted row lists, for the failure message: at most a few rows of each side.
    static std::string difference(const QStringList& before, const QStringList& after) {
        QStringList gone, added;
        for (const QString& row : before)
            if (!after.contains(row))
                gone << row;
        for (const QString& row : after)
            if (!before.contains(row))
                added << row;
        return QStringLiteral("%1 rows gone, first: %2\n%3 rows added, first: %4")
            .arg(gone.size())
            .arg(gone.mid(0, 3).join(QStringLiteral(" / ")))
            .arg(added.size())
            .arg(added.mid(0, 3).join(QStringLiteral(" / ")))
            .toStdString();
    }
    // The eligibility rows of one game, sorted.
    QStringList resultRows(qint32 nr) {
        QStringList rows = openDemo()->rows(
            QStringLiteral("SELECT * FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = %1").arg(nr));
        rows.sort();
        return rows;
    }
};

} // namespace

TEST_F(RealDataWholeLoadTest, EveryGameLoadedAndLeftKeepsItsRows) {
    const qint32 openLong = ruleCheckGame(false);
    const qint32 closedLong = ruleCheckGame(true);
    ASSERT_GT(openLong, 0);
    ASSERT_GT(closedLong, 0);
    giveLongTexts(openLong);
    giveLongTexts(closedLong);
    const QStringList games = openDemo()->rows(
        QStringLiteral("SELECT Nr, Leitzahl, Status, Liga BETWEEN 70 AND 79 FROM tbSpiel ORDER BY Nr"));
    ASSERT_GT(games.size(), 10);
    EXPECT_EQ(
        openDemo()->count(QStringLiteral("SELECT COUNT(*) FROM tbSpiel WHERE Anfang = '2026-12-13 21:30:00' "
                                         "AND Ende = '2026-12-14 00:00:00' AND Status < 12")),
        1);
    QSet<QString> closed;
    for (const QString& game : games)
        if (game.section(QLatin1Char('|'), 2, 2).toInt() >= 12)
            closed << game.section(QLatin1Char('|'), 0, 0);
    ASSERT_FALSE(closed.isEmpty());
    ASSERT_LT(closed.size(), games.size());
    const std::map<QString, QStringList> before = snapshot();

    openWindow();
    for (const QString& game : games) {
        const qint32 nr = game.section(QLatin1Char('|'), 0, 0).toInt();
        const QString code = game.section(QLatin1Char('|'), 1, 1);
        SCOPED_TRACE(code.toStdString());
        // The virtual games (leagues 70 to 79) open only in the virtual edition.
        VirtualMode = game.section(QLatin1Char('|'), 3, 3) == QLatin1String("1");
        typeCode(code);
        ASSERT_EQ(CurrentMatch().Nr(), nr);
        if (nr == openLong || nr == closedLong) {
            // The boxes show the stored texts whole.
            for (const TextBox& t : TextBoxes)
                EXPECT_EQ((form->*t.box)->text().toStdString(), t.stored.toStdString()) << t.name;
            EXPECT_EQ(form->cboSR2->currentText().toStdString(), LongReferee.toStdString());
            EXPECT_EQ(form->txtBemerkungen->toPlainText().toStdString(),
                      QString(LongRemarks).replace("\r\n", "\n").toStdString());
        }
    }
    endProgram();
    const std::map<QString, QStringList> after = snapshot();

    ASSERT_EQ(before.size(), after.size());
    const QString results = QStringLiteral("main.tbSpiel_Spieler_Berechtigung");
    for (const auto& [table, rows] : before) {
        SCOPED_TRACE(table.toStdString());
        ASSERT_EQ(after.count(table), 1u);
        if (table == results) {
            // A closed game's results stay as they were closed; an open game's are written by its load.
            const QStringList closedBefore = resultRowsOf(rows, closed);
            const QStringList closedAfter = resultRowsOf(after.at(table), closed);
            EXPECT_TRUE(closedBefore == closedAfter) << difference(closedBefore, closedAfter);
        } else {
            EXPECT_TRUE(rows == after.at(table)) << difference(rows, after.at(table));
        }
    }
    // The open games' loads wrote their results (the rows the first load writes are there).
    EXPECT_GT(after.at(results).size(), resultRowsOf(after.at(results), closed).size());
}

TEST_F(RealDataWholeLoadTest, TypingIsCutAtTheLimitAStoredLongTextIsNot) {
    const qint32 nr = ruleCheckGame(false);
    ASSERT_GT(nr, 0);
    giveLongTexts(nr);
    openWindow();
    typeCode(codeOf(nr));
    ASSERT_EQ(CurrentMatch().Nr(), nr);
    const QString typed = QString(TypingLimit + 10, QLatin1Char('w'));
    const struct Case {
        const char* name;
        const char* action;
        QString expected;
    } cases[] = {
        {"txtStadion", "end", LongVenue},
        {"txtPunktrichter", "replace", typed.left(TypingLimit)},
        {"txtZeitnehmer", "backspace", LongTimekeeper.chopped(1)},
        {"txtTorrichter1", "none", LongGoalJudge},
        {"txtTorrichter2", "shorten", LongTelephone.left(TypingLimit - 5) + typed.left(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = form->findChild<QLineEdit*>(QLatin1String(c.name));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        const QString action = QLatin1String(c.action);
        if (action == QLatin1String("end")) {
            // Typed at the end of a stored text beyond the limit: the box takes nothing more.
            box->end(false);
            QTest::keyClicks(box, QStringLiteral("xyz"));
        } else if (action == QLatin1String("replace")) {
            box->selectAll();
            QTest::keyClicks(box, typed);
        } else if (action == QLatin1String("backspace")) {
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (action == QLatin1String("shorten")) {
            // Shortened below the limit, the box takes typing up to the limit again.
            box->setSelection(TypingLimit - 5, int(box->text().size()));
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, typed);
        }
        EXPECT_EQ(box->text().toStdString(), c.expected.toStdString());
    }
    endProgram();
    const auto db = openDemo();
    for (const TextBox& t : TextBoxes) {
        SCOPED_TRACE(t.name);
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&t](const Case& k) { return qstrcmp(k.name, t.name) == 0; });
        EXPECT_EQ(
            db->value(
                  QStringLiteral("SELECT %1 FROM tbSpiel WHERE Nr = %2").arg(QLatin1String(t.column)).arg(nr))
                .toString(),
            c->expected);
    }
}

// A stored text wider than its box is shown from its start, as it is read: the venue "Patinoire …", not
// "…rthe» – Ледовый дворец …" with its first words scrolled out of the box; also after another game.
TEST_F(RealDataWholeLoadTest, AStoredTextWiderThanItsBoxShowsItsStart) {
    const qint32 nr = ruleCheckGame(false);
    ASSERT_GT(nr, 0);
    giveLongTexts(nr);
    openWindow();
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        typeCode(codeOf(nr));
        ASSERT_EQ(CurrentMatch().Nr(), nr);
        QCoreApplication::processEvents();
        for (const TextBox& t : TextBoxes) {
            SCOPED_TRACE(t.name);
            QLineEdit* box = form->*t.box;
            ASSERT_EQ(box->text(), t.stored);
            // The text does not fit: the box shows one part of it.
            ASSERT_GT(box->fontMetrics().horizontalAdvance(t.stored), box->contentsRect().width());
            // The cursor before the first character, at the left edge: the text is scrolled to its start.
            EXPECT_EQ(box->cursorPosition(), 0);
            const int cursorX = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            EXPECT_LT(cursorX, box->width() / 4) << cursorX;
        }
        // The next load comes from another game's texts.
        typeCode(codeOf(ruleCheckGame(true)));
    }
}

TEST_F(RealDataWholeLoadTest, TheTeamSheetOfAClosedGameKeepsItsResultRows) {
    const qint32 nr = ruleCheckGame(true);
    ASSERT_GT(nr, 0);
    openWindow();
    typeCode(codeOf(nr));
    ASSERT_EQ(CurrentMatch().Nr(), nr);
    // The rows as the game was closed: none for the home team's players, whom the sheet checks.
    QStringList home{QStringLiteral("0")};
    for (const auto& p : HeimTeam().Spieler()->NewEnum())
        home << QString::number(p->Nr());
    openDemo()->exec(
        QStringLiteral("DELETE FROM tbSpiel_Spieler_Berechtigung WHERE Spiel = %1 AND Spieler IN (%2)")
            .arg(nr)
            .arg(home.join(QLatin1Char(','))));
    const QStringList closedRows = resultRows(nr);
    MsgBoxService::clear();
    MsgBoxService::queueAnswer(vbYes);
    PreviewAnswer answer([](frmPreview*) {});
    ASSERT_TRUE(button(19)->isEnabled());
    button(19)->trigger();
    EXPECT_TRUE(answer.answered);
    EXPECT_EQ(resultRows(nr), closedRows);
}
