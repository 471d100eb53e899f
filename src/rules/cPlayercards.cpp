/*
 * Loads a player's cards of the current match's season from tbSpielerkarte, joined to
 * tbClubVerbindung for the partner club, together with each card's entry lists. Load reads one
 * player and loads each card's entries as it is appended. LoadEach reads many players with one
 * statement, then loads the entries of all their cards together through cPlayercard::LoadEntries.
 * AddRow turns a row into a card, deriving the partner club through GetClubNrAlternative. The
 * lookups search the list by its 1-based index; each says what "none" gives.
 */
#include "rules/cPlayercards.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "model/RowReader.h"
#include "model/cMatch.h"
#include "rules/Reglement_lib.h"

#include <QSet>
#include <optional>

namespace {

// A column whose Null stands for "none": 0.
qint32 LongOrZero(const QVariant& v) {
    // A Null column gives 0, which the cards read as "no club" or "no class".
    return Vb::IsNull(v) ? 0 : Vb::CLng(v);
}

// The registration column: Null and the empty text stand for none (an invalid date-time).
QDateTime RegistrationOf(const QVariant& v) {
    // Text that is blank or only spaces counts as no registration; Add then puts the season's
    // default day in its place.
    if (Vb::IsNull(v) || Vb::CStr(v).trimmed().isEmpty())
        return QDateTime();
    return MatchField::Date(v);
}

} // namespace

namespace {

const QString LogText = QStringLiteral("cPlayercards: Load");

// The cards of the match season of the players whose condition is given (" = 5", " IN (5,7)"), each
// player's by type in the order they were stored, and the links of one card likewise.
QString CardsStatement(const QString& players, const QString& order) {
    // The join matches a link on either of its ends, so a club with several links yields one row
    // per link and the same card may be appended more than once; UniqueCards drops the repeats. A
    // card without any link gives one row whose link columns are Null.
    return QStringLiteral(
               "SELECT tbSpielerkarte.Nr, tbSpielerkarte.Spieler, tbSpielerkarte.Saison, tbSpielerkarte.Typ, "
               "tbSpielerkarte.Registrierung, "
               "tbSpielerkarte.ClubNr, IIF(ISNULL( tbSpielerkarte.RQ_KlasseNr),0,tbSpielerkarte.RQ_KlasseNr) "
               "As "
               "RQ_KlasseNr, IIF(ISNULL( tbSpielerkarte.RQ_NW_KlasseNr),0,tbSpielerkarte.RQ_NW_KlasseNr) As "
               "RQ_NW_KlasseNr, IIF(ISNULL( tbClubVerbindung.ClubNr1),0,tbClubVerbindung.ClubNr1) As "
               "ClubNr1, "
               "IIF(ISNULL( tbClubVerbindung.ClubNr2),0,tbClubVerbindung.ClubNr2) As ClubNr2, "
               "tbClubVerbindung.Typ "
               "As Verbindungstyp FROM tbSpielerkarte LEFT JOIN tbClubVerbindung ON tbSpielerkarte.ClubNr = "
               "tbClubVerbindung.ClubNr1 OR tbSpielerkarte.ClubNr = tbClubVerbindung.ClubNr2 WHERE "
               "tbSpielerkarte.Spieler%1 AND tbSpielerkarte.Saison = %2 ORDER BY %3tbSpielerkarte.Typ, "
               "tbSpielerkarte.rowid, tbClubVerbindung.rowid;")
        .arg(players, QString::number(CurrentMatch().Saison()), order);
}

// Whether the table of the games that rule 6047 counts exists; empty when that cannot be told, which is
// logged once for each of the loads that asks.
std::optional<bool> Rule6047Table(qsizetype loads) {
    try {
        return DB().TableExists(QStringLiteral("tbSKEintragRule6047"));
    } catch (const std::exception& e) {
        // One log line per load that asked, so LoadEach logs as many lines as the same number of
        // Load calls would.
        for (qsizetype i = 0; i < loads; ++i)
            LogWrite(LogText, e);
        return std::nullopt;
    }
}

} // namespace

void cPlayercards::Load(qint32 vlSpielerNr, qint32 vlClubNr) {
    Q_UNUSED(vlClubNr);
    // The list is emptied before the table check, so a failed check leaves it empty.
    RemoveAll();
    const std::optional<bool> rule6047Table = Rule6047Table(1);
    if (!rule6047Table)
        return;
    RowReader::ForEachRowByName(CardsStatement(QLatin1Char('=') + QString::number(vlSpielerNr), QString()),
                                LogText, [this, &rule6047Table](const RowReader::Field& field) {
                                    // Each card's entries are read right after it is appended,
                                    // with one statement per entry table for every row.
                                    AddRow(field)->LoadEntries(*rule6047Table);
                                });
}

void cPlayercards::LoadEach(const QList<std::pair<std::shared_ptr<cPlayercards>, qint32>>& lists) {
    if (lists.isEmpty())
        return;
    // Every list is emptied first, so each is empty even when the check below fails.
    for (const auto& list : lists)
        list.first->RemoveAll();
    const std::optional<bool> rule6047Table = Rule6047Table(lists.size());
    if (!rule6047Table)
        return;
    const RowReader::KeyedRows rows(
        RowReader::DistinctKeys(lists),
        [](const QString& players) {
            return CardsStatement(players, QStringLiteral("tbSpielerkarte.Spieler, "));
        },
        "Spieler",
        {"Nr", "Saison", "Typ", "Registrierung", "ClubNr", "RQ_KlasseNr", "RQ_NW_KlasseNr", "ClubNr1",
         "ClubNr2", "Verbindungstyp"},
        LogText);
    // The cards of all lists, repeats included, are gathered in order so that their entries are
    // loaded together with one statement per table.
    QList<Ptr> cards;
    for (const auto& [list, player] : lists)
        rows.ForEachRowOf(player, LogText,
                          [&list, &cards](const RowReader::Field& field) { cards << list->AddRow(field); });
    cPlayercard::LoadEntries(cards, *rule6047Table);
}

cPlayercards::Ptr cPlayercards::AddRow(const RowReader::Field& field) {
    const qint32 clubNr1 = LongOrZero(field("ClubNr1"));
    const qint32 clubNr2 = LongOrZero(field("ClubNr2"));
    const qint32 clubNr = Vb::CLng(field("ClubNr"));
    // A Null link type becomes 0, and type 0 gives no partner club.
    const qint16 linkTyp = static_cast<qint16>(LongOrZero(field("Verbindungstyp")));
    const qint32 partner = GetClubNrAlternative(clubNr, clubNr1, clubNr2, linkTyp);
    const qint32 nr = Vb::CLng(field("Nr"));
    const qint32 saison = Vb::CLng(field("Saison"));
    const qint16 typ = Vb::CInt(field("Typ"));
    const QDateTime registered = RegistrationOf(field("Registrierung"));
    const qint32 rq = LongOrZero(field("RQ_KlasseNr"));
    const qint32 rqNw = LongOrZero(field("RQ_NW_KlasseNr"));
    return Add(nr, saison, typ, registered, clubNr, partner, rq, rqNw);
}

cPlayercards::Ptr cPlayercards::Add(qint32 Nr, qint32 Saison, qint16 Typ, const QDateTime& Registrierung,
                                    qint32 ClubNr, qint32 ClubNr2, qint32 RQ_KlasseNr, qint32 RQ_NW_KlasseNr,
                                    const QString& sKey) {
    auto c = std::make_shared<cPlayercard>();
    c->setNr(Nr);
    c->setSaison(Saison);
    c->setTyp(Typ);
    // A card without a valid registration is dated 5 September of the year GetCurrentSeason
    // returns, at 00:00.
    c->setRegistered(Registrierung.isValid()
                         ? Registrierung
                         : QDateTime(QDate(Reglement_lib::GetCurrentSeason(), 9, 5), QTime(0, 0)));
    c->setClubNr(ClubNr);
    c->setClubNr2(ClubNr2);
    c->setRQ_KlasseNr(RQ_KlasseNr);
    c->setRQ_NW_KlasseNr(RQ_NW_KlasseNr);
    mCol.Add(c, sKey);
    return c;
}

cPlayercards::Ptr cPlayercards::Add(qint32 Nr, qint32 Saison, qint16 Typ, const QString& Registrierung,
                                    qint32 ClubNr, qint32 ClubNr2, qint32 RQ_KlasseNr, qint32 RQ_NW_KlasseNr,
                                    const QString& sKey) {
    QDateTime registered;
    const QString text = Registrierung.trimmed();
    if (!text.isEmpty()) {
        // Text in day.month.year form, with one- or two-digit day and month, is read first; any
        // other text goes to MatchField::Date.
        const QDate dayMonthYear = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        registered = dayMonthYear.isValid() ? QDateTime(dayMonthYear, QTime(0, 0)) : MatchField::Date(text);
    }
    return Add(Nr, Saison, Typ, registered, ClubNr, ClubNr2, RQ_KlasseNr, RQ_NW_KlasseNr, sKey);
}

QList<cPlayercards::Ptr> cPlayercards::UniqueCards() const {
    QList<Ptr> out;
    QSet<qint32> seen;
    // Keeps the first card of each number, in list order.
    for (const auto& c : mCol.NewEnum())
        if (!seen.contains(c->Nr())) {
            seen.insert(c->Nr());
            out.append(c);
        }
    return out;
}

qint32 cPlayercards::GetSKNrFromTyp(qint16 nTyp) const {
    const qint16 i = IndexOf([=](const cPlayercard& c) { return c.Typ() == nTyp; });
    // The first card of the type in list order; -1 when there is none.
    return i > 0 ? mCol.Item(i)->Nr() : -1;
}

qint16 cPlayercards::GetSKIndexFromTyp(qint16 nTyp) const {
    // The search runs from the last card to the first, so with types 0, 1, 0 this gives 3 for type
    // 0, while GetSKNrFromTyp gives the number of the first card.
    for (qint32 i = mCol.Count(); i >= 1; --i)
        if (mCol.Item(i)->Typ() == nTyp)
            return static_cast<qint16>(i);
    return -1;
}

qint16 cPlayercards::GetTypNrFromLetter(const QString& sTyp) {
    // The comparison is exact and case-sensitive, so "a" or " A" gives 2.
    if (sTyp == QLatin1String("A"))
        return 0;
    if (sTyp == QLatin1String("B"))
        return 1;
    return 2;
}

qint16 cPlayercards::GetIndexFromSkNr(qint32 vlSkNr) const {
    return IndexOf([=](const cPlayercard& c) { return c.Nr() == vlSkNr; });
}

QString cPlayercards::GetActualPlayercardTyp(bool bAsNumber, qint32 vnSKRef) const {
    const qint16 i = GetIndexFromSkNr(vnSKRef);
    // A number not in the list is reported as a temporary card: "2", or "-" as a letter.
    if (i == 0)
        return bAsNumber ? QStringLiteral("2") : QStringLiteral("-");
    const Ptr& c = mCol.Item(i);
    return bAsNumber ? QString::number(c->Typ()) : c->GetTypAsLetter();
}

qint16 cPlayercards::GetNotActualPlayercardIndex(qint32 vlSKRef) const {
    // A reference of 0 or below gives 0 without a search.
    if (vlSKRef <= 0)
        return 0;
    // The first card that is neither the referenced card nor a temporary one.
    return IndexOf([=](const cPlayercard& c) { return c.Nr() != vlSKRef && c.Typ() != 2; });
}

qint32 cPlayercards::GetActualPlayercard(qint32 vlClubNr, qint16 viJahrgang, bool vbIsOverage) const {
    // For a season S, a player born in S-20 or later counts as young; one born in S-21 does not.
    const bool young = viJahrgang >= Reglement_lib::GetCurrentSeason() - 20;
    const qint16 i = IndexOf([=](const cPlayercard& c) {
        // The licence club always matches; the partner club matches only for a young player or
        // when vbIsOverage is set.
        return c.ClubNr() == vlClubNr || ((young || vbIsOverage) && c.ClubNr2() == vlClubNr);
    });
    return i > 0 ? mCol.Item(i)->Nr() : 0;
}

qint32 cPlayercards::GetClubNrAlternative(qint32 vlClubNrOrig, qint32 vlCandidate1, qint32 vlCandidate2,
                                          qint16 nVerbindungstyp) {
    // A partner exists only for link type 1 with both ends set, and it is the end that is not the
    // card's club. Example: club 5 with link 5–8 or 8–5 of type 1 gives 8; type 2 gives 0.
    if (vlCandidate1 == 0 || vlCandidate2 == 0 || nVerbindungstyp != 1)
        return 0;
    return vlClubNrOrig != vlCandidate1 ? vlCandidate1 : vlCandidate2;
}

bool cPlayercards::HasTwoCardsWithSameClubNr() const {
    // Only the first two cards in list order are compared; that order is by type and then by
    // stored order.
    return mCol.Count() >= 2 && mCol.Item(1)->ClubNr() == mCol.Item(2)->ClubNr();
}

bool cPlayercards::CheckRQKlasse() const {
    const qint32 klasse = CurrentMatch().Klasse();
    return IndexOf([=](const cPlayercard& c) {
               // Each guard above 0 keeps a card without a re-qualification class from matching a
               // game of class 0.
               return (c.RQ_KlasseNr() > 0 && c.RQ_KlasseNr() == klasse) ||
                      (c.RQ_NW_KlasseNr() > 0 && c.RQ_NW_KlasseNr() == klasse);
           }) > 0;
}
