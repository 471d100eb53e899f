// Every row of a full demo game keeps the field contract with the server, and the contract's parser names
// the field that breaks it.
#include "core/ProgramState.h"
#include "exchange/UploadRowsFixture.h"

using namespace Transfer_lib;
using fedserver::checkUploadFields;
using fedserver::UploadFields;

// Builds a form the way a page for game 77 would carry it, so the server's contract parser can
// check it field by field.
class UploadRowsContractTest : public UploadRowsFixture {
protected:
    // The fields of a page for game 77 as its rows build them, with the page's own plain fields.
    UploadFields fullForm() {
        // Returns the row count of one table for game 77, as a string, as the page's count fields
        // carry it.
        const auto count = [&](const char* table) {
            return QString::number(
                demo->count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Spiel = 77").arg(table)));
        };
        // These are the plain fields, set by hand. txtVersion and the two score fields use fixed
        // sample values; the other fields come from the loaded match and the side builders.
        UploadFields f = {
            {"txtSpielnummer", "77"},
            {"Spielnummer", CurrentMatch().Leitzahl()},
            {"Heimteam", CurrentMatch().HeimName()},
            {"Gastteam", CurrentMatch().GastName()},
            {"txtAnzTore", count("tbTor")},
            {"txtAnzToreAberkannt", count("tbTorAberkannt")},
            {"txtSOGHeim", GetSoGText(true)},
            {"txtSOGGast", GetSoGText(false)},
            {"txtPenShotHeim", GetPenaltyShotText(true)},
            {"txtPenShotGast", GetPenaltyShotText(false)},
            {"txtProtestHeim", GetProtestText(true)},
            {"txtProtestGast", GetProtestText(false)},
            {"txtAnzStrafen", count("tbStrafe")},
            {"txtVersion", "17.3.4$$Linux 6.1$F$101$GT=1,GT_REC=2,GT_MODE=0,GT_TRANSFER=1,GT_AUTOTRANSFER=2,"
                           "GT_PERLEAGUE=0$V17.3.4, scorer, Spiel geladen$"},
            {"Heimtore", "3"},
            {"Gasttore", "2 (1:0,1:1,1:1)  (Ende)"},
        };
        // The row builders are joined in page order. hiddenFieldsOfPage then appends their inputs
        // in that order, so the form ends with what GetGameTimeText gives.
        QString html = GetEligibilityText() + GetPlayerText(true) + GetPlayerMarkText(true) +
                       GetPlayerText(false) + GetPlayerMarkText(false) + GetNewPlayer() + GetGoalieText() +
                       GetGoalText(false) + GetGoalText(true) + GetPenaltyText() + GetMatchText() +
                       GetGameTimeText();
        f += fedserver::hiddenFieldsOfPage(html);
        return f;
    }
    // Keeps only the findings for one field, that is, those starting with its name and a colon,
    // such as "txtTor1: 20 values, expected 19".
    static QStringList findingsFor(const UploadFields& form, const QString& name) {
        QStringList out;
        for (const QString& finding : checkUploadFields(form))
            if (finding.startsWith(name + QLatin1Char(':')))
                out << finding;
        return out;
    }
};

// Adds one row of each further kind, with commas, semicolons, quotes, dollars and a line break in
// the free texts. The whole form must then pass the contract in both absence modes.
TEST_F(UploadRowsContractTest, EveryRowOfAFullDemoGameKeepsTheContract) {
    // Rows of every kind beside the demo's goals, penalties and goalie changes.
    const int heim = CurrentMatch().Heim();
    // A new player key, one past the largest, used for the new player and for his card.
    const int key = demo->value(QStringLiteral("SELECT MAX(Nr) + 1 FROM spieler.tbSpieler")).toInt();
    // The lowest-numbered line-up player on the side with Team not 0. The absence and eligibility
    // rows refer to him.
    const QString home =
        demo->value(QStringLiteral("SELECT Spieler FROM tbSpiel_Spieler WHERE Spiel = 77 AND Team "
                                   "<> 0 ORDER BY Spieler"))
            .toString();
    for (const QString& sql : {
             QStringLiteral(
                 "INSERT INTO tbTorAberkannt (Spiel, Zeit, Spieler, Team, Aberkannt) VALUES (77, 745, 0, "
                 "0, 2)"),
             QStringLiteral(
                 "INSERT INTO tbSoG (Spiel, Team, Spieler, D1, Total) VALUES (77, -1, 5, 2, 2), (77, 0, 6, "
                 "1, 1)"),
             QStringLiteral(
                 "INSERT INTO tbPenalty (Spiel, Reihenfolge, Spieler, Team, Goalie, Tor) VALUES (77, 1, 5, "
                 "-1, 6, -1)"),
             QStringLiteral(
                 "INSERT INTO tbSpielProtest (Spiel, TeamNr, Zeit, Grund, Bestaetigt) VALUES (77, %1, 100, "
                 "'Grund, mit Komma; und $', 0)")
                 .arg(heim),
             QStringLiteral("INSERT INTO tbSpielZeit (Spiel, ZeitTyp, Zeit, Periode, RealZeitUTC, Status, "
                            "AktionsTyp, UniqueID) VALUES (77, 1, 0, 1, '2027-03-10 19:00:00', 1, 1, 'a-b')"),
             QStringLiteral(
                 "INSERT INTO tbSpiel_Spieler_Absenz (Spiel, Spieler, Team, Merkmal) VALUES (77, %1, -1, "
                 "3)")
                 .arg(home),
             QStringLiteral(
                 "INSERT INTO tbSpiel_Spieler_Berechtigung (Spiel, Spieler, TeamNr, SKRef) VALUES (77, %1, "
                 "%2, 1)")
                 .arg(home)
                 .arg(heim),
             QStringLiteral(
                 "INSERT INTO spieler.tbSpieler (Nr, LizenzNr, Name, Vorname, Neu) VALUES (%1, 999210001, "
                 "'Dupont; \"Max\"', 'Léa $', -1)")
                 .arg(key),
             QStringLiteral(
                 "INSERT INTO tbSpielerkarte (Nr, Spieler, Saison, ClubNr) VALUES (990001, %1, 2027, 210)")
                 .arg(key),
             QStringLiteral(
                 "UPDATE tbSpiel SET Stadion = 'Zürich–Genève $', Bemerkungen = 'a, b$' || char(10) || 'c' "
                 "WHERE Nr = 77"),
         })
        demo->exec(sql);
    // Absence modes 1 and 0 are each reloaded. Each must give a form without findings that holds
    // each of the listed fields.
    for (qint32 mode : {1, 0}) {
        OpenGame.AbsenceMode = mode;
        load();
        const UploadFields form = fullForm();
        EXPECT_EQ(checkUploadFields(form), QStringList()) << "absence mode " << mode;
        QStringList names;
        for (const auto& [n, v] : form)
            names << n;
        for (const char* name :
             {"txtSpiel", "txtTor1", "txtTorAberkannt1", "txtStrafe1", "txtGoalie", "txtSpieler1",
              "txtSpieler2", "txtSpielerAbsenz1", "txtNeueSpieler", "txtSpielerberechtigung", "txtSpielZeit"})
            EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
        // The form ends with the game-time field, which must carry the added tbSpielZeit row.
        EXPECT_FALSE(form.back().second.isEmpty());
    }
}

// Each broken field must yield a finding that names it.
TEST_F(UploadRowsContractTest, ThePaserNamesTheBrokenField) {
    const UploadFields good = fullForm();
    ASSERT_EQ(checkUploadFields(good), QStringList());
    // Copies the good form with one field's value replaced.
    const auto with = [&](const QString& name, const QString& value) {
        UploadFields f = good;
        for (auto& [n, v] : f)
            if (n == name)
                v = value;
        return f;
    };
    const auto valueOfField = [&](const QString& name) {
        for (const auto& [n, v] : good)
            if (n == name)
                return v;
        return QString();
    };
    // One value too many in a goal row.
    EXPECT_EQ(findingsFor(with("txtTor1", valueOfField("txtTor1") + "0$"), "txtTor1"),
              QStringList("txtTor1: 20 values, expected 19"));
    // A "$" left in the venue shifts the match field.
    QStringList match = valueOfField("txtSpiel").split('$');
    // Index 5 is the venue. Appending "$Nord" splits it into two values, so the field counts 39
    // values instead of 38.
    match[5] += QStringLiteral("$Nord");
    EXPECT_EQ(findingsFor(with("txtSpiel", match.join('$')), "txtSpiel"),
              QStringList("txtSpiel: 39 values, expected 38"));
    // A line-up entry of eleven values, a token left unfilled.
    EXPECT_EQ(findingsFor(with("txtSpieler1", "1,2,3,4,5,6,7,8,9,10,11$"), "txtSpieler1"),
              QStringList("txtSpieler1: entry 1 has 11 values, expected 12"));
    // A value that is nothing but a token counts as unfilled.
    EXPECT_EQ(findingsFor(with("Heimteam", "$$Heimteam$$"), "Heimteam"),
              QStringList("Heimteam: token $$Heimteam$$ left unfilled"));
    // A name that holds a token among other text is the user's own.
    EXPECT_EQ(findingsFor(with("Gastteam", "$$Goalie$$ Club"), "Gastteam"), QStringList());
    // A token that is a whole entry of a list field is also reported as unfilled.
    EXPECT_EQ(findingsFor(with("txtGoalie", "1,$$Data$$,3,4,5$"), "txtGoalie"),
              QStringList("txtGoalie: token $$Data$$ left unfilled"));
    // A missing required field, a count that does not match.
    UploadFields missing = good;
    // Without txtVersion, the only finding is that the field is missing.
    missing.removeIf([](const auto& f) { return f.first == QLatin1String("txtVersion"); });
    EXPECT_EQ(checkUploadFields(missing), QStringList("txtVersion: missing"));
    // A count of 99 does not match the penalty rows, which gives one finding.
    EXPECT_EQ(findingsFor(with("txtAnzStrafen", "99"), "txtAnzStrafen").size(), 1);
    // The switched-off report's dashes keep the contract.
    EXPECT_EQ(findingsFor(with("txtSOGHeim", "-"), "txtSOGHeim"), QStringList());
    // A dash is accepted for a side text but not for the match field.
    EXPECT_EQ(findingsFor(with("txtSpiel", "-"), "txtSpiel").size(), 1);
}
