/*
 * Builds the entry lists of a player card from tbSKEintrag or one of the rule tables, joined to
 * tbKlasse for each entry's category, and answers the game-count questions of the rules over them.
 * LoadFrom reads one card; LoadEachFrom reads many cards with one statement and hands each list
 * its own card's rows; both go through AddRow. The questions scan the list in row order, most
 * through Any, and those that compare with the game read the class and category of the current
 * match at the time of the call. Throughout, a smaller class number is a higher class.
 */
#include "rules/cPlayercardEntrys.h"

#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "model/RowReader.h"
#include "model/cMatch.h"
#include "rules/Reglement_lib.h"

namespace {
const QString Rule6047Table = QStringLiteral("tbSKEintragRule6047");
const QString LogPrefix = QStringLiteral("cPlayercardEntrys: ");
} // namespace

cPlayercardEntrys::Ptr cPlayercardEntrys::Add(qint16 KlasseNr, qint16 KategorieNr, qint16 Anzahl, qint32 Team,
                                              const QString& sKey) {
    auto e = std::make_shared<cPlayercardEntry>();
    e->KlasseNr = KlasseNr;
    e->KategorieNr = KategorieNr;
    e->Anzahl = Anzahl;
    e->Team = Team;
    return Append(e, sKey);
}

namespace {

// The rows of the table of the cards whose condition is given (" = 5", " IN (5,7)") whose class is in
// tbKlasse, each card's in the order they were stored, so that "the first qualifying entry" stays the same.
QString EntriesStatement(const QString& table, const QString& cards, const QString& order) {
    // The order argument goes before the rowid keys: empty for one card, and the table's SKNr for
    // many, so rows come grouped by card and then in stored order. The inner join drops rows whose
    // class is not in tbKlasse.
    return QStringLiteral("SELECT %1.* ,tbKlasse.KategorieNr FROM %1 INNER JOIN tbKlasse ON %1.KlasseNr = "
                          "tbKlasse.Nr WHERE %1.SKNr%2 ORDER BY %3%1.rowid, tbKlasse.rowid;")
        .arg(table, cards, order);
}

} // namespace

void cPlayercardEntrys::LoadFrom(const QString& table, qint32 card, const QString& procedure) {
    RemoveAll();
    RowReader::ForEachRowByName(
        EntriesStatement(table, QStringLiteral(" = ") + QString::number(card), QString()),
        LogPrefix + procedure, [this](const RowReader::Field& field) { AddRow(field); });
}

void cPlayercardEntrys::LoadEachFrom(
    const QString& table, const QList<std::pair<std::shared_ptr<cPlayercardEntrys>, qint32>>& lists,
    const QString& procedure) {
    const QString logText = LogPrefix + procedure;
    // The statement covers the cards of all lists at once, with the named columns kept per SKNr
    // for the lists to take from.
    const RowReader::KeyedRows rows(
        RowReader::DistinctKeys(lists),
        [&table](const QString& cards) {
            return EntriesStatement(table, cards, table + QStringLiteral(".SKNr, "));
        },
        "SKNr", {"KlasseNr", "KategorieNr", "Anzahl", "Team"}, logText);
    // Each list is emptied and then filled with its own card's rows, so two lists given the same
    // card both receive that card's rows.
    for (const auto& [list, card] : lists) {
        list->RemoveAll();
        rows.ForEachRowOf(card, logText, [&list](const RowReader::Field& field) { list->AddRow(field); });
    }
}

void cPlayercardEntrys::AddRow(const RowReader::Field& field) {
    const qint16 klasse = Vb::CInt(field("KlasseNr"));
    const qint16 kategorie = Vb::CInt(field("KategorieNr"));
    const qint16 anzahl = Vb::CInt(field("Anzahl"));
    const qint32 team = Vb::CLng(field("Team"));
    Add(klasse, kategorie, anzahl, team);
}

void cPlayercardEntrys::Load(qint32 vlPlayercard) {
    LoadFrom(QStringLiteral("tbSKEintrag"), vlPlayercard, QStringLiteral("Load"));
}

void cPlayercardEntrys::LoadRule6006(qint32 vlPlayercard) {
    LoadFrom(QStringLiteral("tbSKEintragRule6006"), vlPlayercard, QStringLiteral("LoadRule6006"));
}

void cPlayercardEntrys::LoadRule6007(qint32 vlPlayercard) {
    LoadFrom(QStringLiteral("tbSKEintragRule6007"), vlPlayercard, QStringLiteral("LoadRule6007"));
}

void cPlayercardEntrys::LoadRule6011(qint32 vlPlayercard) {
    LoadFrom(QStringLiteral("tbSKEintragRule6011"), vlPlayercard, QStringLiteral("LoadRule6011"));
}

void cPlayercardEntrys::LoadRule6047(qint32 vlPlayercard) {
    // A failing check is logged and counted as no table, so the list is emptied rather than
    // loaded.
    bool exists = false;
    try {
        exists = DB().TableExists(Rule6047Table);
    } catch (const std::exception& e) {
        LogWrite(LogPrefix + QStringLiteral("LoadRule6047"), e);
    }
    LoadRule6047(vlPlayercard, exists);
}

void cPlayercardEntrys::LoadRule6047(qint32 vlPlayercard, bool tableExists) {
    if (tableExists)
        LoadFrom(Rule6047Table, vlPlayercard, QStringLiteral("LoadRule6047"));
    else
        RemoveAll();
}

bool cPlayercardEntrys::CheckKlasse(qint16 vlKlasse) const {
    // Entries of the class with 0 games do not count.
    return Any([=](const cPlayercardEntry& e) { return e.KlasseNr == vlKlasse && e.Anzahl > 0; });
}

bool cPlayercardEntrys::CheckQualification(qint16 vnMaxMatches) const {
    const qint16 klasse = CurrentMatch().Klasse();
    const qint16 kategorie = CurrentMatch().Kategorie();
    const bool seniorGame = Reglement_lib::IsSeniorClass(klasse);
    return Any([=](const cPlayercardEntry& e) {
        // A higher class is a smaller number: an entry of class 40 is higher than a game of class
        // 50.
        const bool higher = e.KlasseNr < klasse;
        // Example: in a game of class 312 and category 300 with vnMaxMatches 3, an entry of
        // category 300, class 305 and 4 games qualifies; one of category 305 does not, whatever
        // its games.
        if (kategorie >= 300)
            return e.KategorieNr == kategorie && higher && e.Anzahl > vnMaxMatches;
        // An entry of category 10 needs only one game in a higher class; the vnMaxMatches limit
        // does not apply to it.
        if (e.KategorieNr == 10)
            return higher && e.Anzahl > 0;
        // In a senior game only games above class 50 qualify.
        return higher && e.Anzahl > vnMaxMatches && (!seniorGame || e.KlasseNr < 50);
    });
}

bool cPlayercardEntrys::CheckIfYoungestGoalieInLKAorLKB(qint16 vnMaxMatches) const {
    const auto goalieClass = [](qint16 klasse) {
        return klasse == 312 || klasse == 335 || klasse == 349 || klasse == 365 || klasse == 370;
    };
    const qint16 klasse = CurrentMatch().Klasse();
    bool found = false;
    // Every entry is checked with no early exit, and a game outside the five classes gives false.
    // Example: in a class 349 game with vnMaxMatches 3, an entry of class 335 with 5 games gives
    // true; one of class 365 is not higher.
    for (const auto& e : mCol.NewEnum())
        if (goalieClass(klasse) && goalieClass(e->KlasseNr) && e->KlasseNr < klasse &&
            e->Anzahl > vnMaxMatches)
            found = true;
    return found;
}

bool cPlayercardEntrys::IsEliteJunior() const {
    return Any(
        [](const cPlayercardEntry& e) { return (e.KlasseNr == 300 || e.KlasseNr == 305) && e.Anzahl > 2; });
}

bool cPlayercardEntrys::IsNotJunior() const {
    return Any([](const cPlayercardEntry& e) {
        // Example: class 300 with 3 games gives true; class 312 with 10 games gives false unless
        // its category is 10.
        return (e.KlasseNr < 312 && e.Anzahl > 2) || (e.KategorieNr == 10 && e.Anzahl > 0);
    });
}

bool cPlayercardEntrys::HasNLGames() const {
    // This asks for the category, unlike cPlayercard::HasNLGames, which asks for classes 10, 20,
    // 300 and 305.
    return Any([](const cPlayercardEntry& e) { return e.KategorieNr == 10 && e.Anzahl > 0; });
}

bool cPlayercardEntrys::HasSeniorGames() const {
    return Any([](const cPlayercardEntry& e) {
        return (e.KategorieNr == 100 || e.KategorieNr == 110) && e.Anzahl > 0;
    });
}

bool cPlayercardEntrys::Has12EliteGames() const {
    return Any([](const cPlayercardEntry& e) {
        return e.Anzahl > 0 && (e.KlasseNr == 300 || e.KlasseNr == 305 || e.KategorieNr == 25 ||
                                e.KategorieNr == 30 || e.KategorieNr == 40);
    });
}

bool cPlayercardEntrys::MOSValid() const {
    return Any([](const cPlayercardEntry& e) {
        return e.Anzahl > 0 && (e.KategorieNr <= 60 || e.KategorieNr == 300);
    });
}

bool cPlayercardEntrys::HasHigherMatches() const {
    const qint16 klasse = CurrentMatch().Klasse();
    // Any game in a higher class is enough, whatever its category or count.
    return Any([=](const cPlayercardEntry& e) { return e.KlasseNr < klasse && e.Anzahl > 0; });
}

qint16 cPlayercardEntrys::GetHighestQualification(bool vbOnlyKategorie) const {
    const qint16 kategorie = CurrentMatch().Kategorie();
    // The first entry in row order wins, not the smallest class number. Example: entries of class
    // 50 with 3 games and then class 20 with 5 games give 50.
    for (const auto& e : mCol.NewEnum()) {
        if (vbOnlyKategorie && e->KategorieNr != kategorie)
            continue;
        // An entry of category 10 qualifies with one game; any other needs at least 3.
        if ((e->Anzahl > 0 && e->KategorieNr == 10) || e->Anzahl > 2)
            return e->KlasseNr;
    }
    return 0;
}

qint32 cPlayercardEntrys::GetTeamMatches(qint32 vnTeamNr) const {
    qint32 sum = 0;
    for (const auto& e : mCol.NewEnum())
        if (e->Anzahl > 0 && (vnTeamNr == -1 || e->Team == vnTeamNr))
            sum += e->Anzahl;
    return sum;
}

bool cPlayercardEntrys::HasMaxClassGames(qint16 vnClassNr, qint16 vnMaxGames) const {
    // With at least vnMaxGames, a limit of 3 is met by exactly 3 games.
    return Any([=](const cPlayercardEntry& e) { return e.KlasseNr == vnClassNr && e.Anzahl >= vnMaxGames; });
}
