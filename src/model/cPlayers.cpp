/*
 * Holds the players of one team side as a 1-based collection, and loads, looks up, sorts, copies
 * and saves them. LoadTeam picks the sources for a load type. Each source goes through LoadSource,
 * which reads all rows, fetches the master records of new players in batches, and passes every row
 * to AddOrUpdate; that adds a missing player from his master record and then sets the row's
 * fields. Sorted and filtered lists are new cPlayers built by AddCopies, which makes each copy
 * through Add and then loads the suspensions, notes and contracts of all copies in one pass.
 * m_colChanged marks the collection for Save, which replaces the side's match rows, and
 * m_loadFailed marks a load that did not bring every stored row.
 */
#include "model/cPlayers.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/Vellacor_lib_sql.h"
#include "db/cDB.h"
#include "events/cNotes.h"
#include "events/cPlayerMark.h"
#include "events/cPlayerMarks.h"
#include "model/cMatch.h"
#include "rules/Reglement_lib.h"
#include "rules/cContracts.h"
#include "rules/cPlayercards.h"
#include "rules/cSperren.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <iterator>

namespace {
// Only the ASCII digits 0 to 9 count, so GetNr treats "7" as a jersey number and "A7" as the start
// of a name.
bool beginsWithDigit(const QString& s) {
    return !s.isEmpty() && s.at(0) >= QLatin1Char('0') && s.at(0) <= QLatin1Char('9');
}

// The raw pointers stay valid only while the passed shared pointers live; SortBySpielerNr, for
// example, holds its order list until AddCopies has read every player.
QList<const cPlayer*> Originals(const QList<cPlayers::PlayerPtr>& players) {
    QList<const cPlayer*> out;
    for (const auto& p : players)
        out << p.get();
    return out;
}
} // namespace

cPlayers::cPlayers() {
    // Without an open database (a list created before start-up opens it) there are no foreigner types.
    try {
        // The flag decides whether statements read and write the Land and AuslandTyp columns; see
        // ForeignColumn and InsertLocalPlayer.
        m_hasForeignType = Vellacor_lib::HasForeignerTypeTable();
    } catch (const std::exception&) {
        m_hasForeignType = false;
    }
}

// Derived lists take the flag of their source, so making them asks the database nothing.
cPlayers::cPlayers(bool hasForeignType) : m_hasForeignType(hasForeignType) {}

// ---- membership ----

cPlayers::PlayerPtr cPlayers::Add(qint32 Nr, const QString& Name, const QString& Vorname,
                                  const QString& Bezeichnung, qint16 SpielerNr, qint32 LizenzNr,
                                  qint16 Ausland, qint16 Land, qint16 AuslandTyp, qint32 Team,
                                  quint8 Position, quint8 OriginalPosition, qint32 Club, bool Spielt,
                                  quint8 Linie, qint16 Jahrgang, const QDateTime& Geburtsdatum, bool Lateborn,
                                  bool Partner, qint16 PositionLinie, qint16 Geschlecht, qint32 LetztesSpiel,
                                  const QDateTime& LetztesSpielDatum, qint32 SkStatus, bool ThSpieler,
                                  qint16 MerkmalNr, const QString& sKey) {
    try {
        // A key already in the list is logged and the existing entry is returned; the other
        // arguments are dropped.
        const qint16 listed = PlayerExists(Nr);
        if (listed > 0) {
            LogWrite(QStringLiteral("cPlayers: Spieler doppelt in Collection (Add), SpielerNr: ") +
                     QString::number(Nr) + QStringLiteral(", Spiel: ") +
                     QString::number(CurrentMatch().Nr()) + QStringLiteral(", Team: ") +
                     QString::number(Team));
            return m_col.Item(listed);
        }
        auto p = std::make_shared<cPlayer>();
        p->setName(Name);
        p->setVorname(Vorname);
        p->setBezeichnung(Bezeichnung);
        p->setSpielerNr(SpielerNr);
        p->setLizenzNr(LizenzNr);
        p->setAusland(Ausland);
        p->setLand(Land);
        p->setAuslandTyp(AuslandTyp);
        p->setTeam(Team);
        p->setClub(Club);
        p->setPosition(Position);
        p->setOriginalPosition(OriginalPosition);
        p->setSpielt(Spielt);
        p->setLinie(Linie);
        p->setJahrgang(Jahrgang);
        p->setGeburtsdatum(Geburtsdatum);
        p->setLateborn(Lateborn);
        p->setPartner(Partner);
        p->setPositionLinie(PositionLinie);
        p->setGeschlecht(Geschlecht);
        p->setLastgame(LetztesSpiel);
        p->setLastgameDate(LetztesSpielDatum);
        p->setSkStatus(SkStatus);
        p->setIsThSpieler(ThSpieler);
        p->setMerkmal(PlayerMarkList().GetByNr(MerkmalNr));
        // The player joins the collection before his Nr is set; the branch below then sets it.
        m_col.Add(p, sKey);

        // Nr -1 asks for a new local player: his Nr becomes his LizenzNr, and he is written to
        // tbSpieler and tbTeam_Spieler at once. If that write fails, a message is shown and the
        // player is returned, still in the collection, but this call leaves m_colChanged as it
        // was.
        if (Nr == -1) {
            p->setNr(p->LizenzNr());
            if (!InsertLocalPlayer(*p)) {
                MsgBox(LoadResString(5009), vbOKOnly | vbExclamation);
                return p;
            }
        } else {
            p->setNr(Nr);
        }
        m_colChanged = true;
        return p;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: Add"), e);
        // On any exception the caller gets nullptr, and AddCopies then leaves that original out of
        // its copies.
        return nullptr;
    }
}

cPlayers::PlayerPtr cPlayers::Item(qint32 index) const {
    return m_col.Find(index);
}

cPlayers::PlayerPtr cPlayers::Item(const QString& key) const {
    return m_col.Find(key);
}

qint32 cPlayers::Count() const {
    return m_col.Count();
}

void cPlayers::Remove(qint32 index) {
    m_col.Remove(index);
    m_colChanged = true;
}

void cPlayers::Remove(const QString& key) {
    m_col.Remove(key);
    m_colChanged = true;
}

QList<cPlayers::PlayerPtr> cPlayers::NewEnum() const {
    return m_col.NewEnum();
}

void cPlayers::RemoveAll() {
    m_col.RemoveAll();
    m_colChanged = true;
}

void cPlayers::AddItem(const cPlayer& vData) {
    AddCopies({&vData});
}

void cPlayers::AddCopies(const QList<const cPlayer*>& originals, bool loadCards) {
    // Each copy as AddItem makes it; the lists of all of them are read together at the end.
    QList<PlayerPtr> copies;
    for (const cPlayer* original : originals) {
        const cPlayer& vData = *original;
        try {
            // The LizenzNr is looked up among the players' Nr values; on a hit the original is
            // logged and skipped, and Add repeats a check on Nr.
            if (FindIndex(vData.LizenzNr()) > 0) {
                LogWrite(QStringLiteral("cPlayers: Add, player (") + QString::number(vData.Nr()) +
                         QStringLiteral(") already exists"));
                continue;
            }
            // The description passed is NrNameVorname, so a copy's Bezeichnung is rebuilt from
            // number and names instead of being taken from the original.
            auto p = Add(vData.Nr(), vData.Name(), vData.Vorname(), vData.NrNameVorname(), vData.SpielerNr(),
                         vData.LizenzNr(), vData.Ausland(), vData.Land(), vData.AuslandTyp(), vData.Team(),
                         vData.Position(), vData.OriginalPosition(), vData.Club(), vData.Spielt(),
                         vData.Linie(), vData.Jahrgang(), vData.Geburtsdatum(), vData.Lateborn(),
                         vData.Partner(), vData.PositionLinie(), vData.Geschlecht(), vData.Lastgame(),
                         vData.LastgameDate(), vData.SkStatus(), vData.IsThSpieler(), vData.MerkmalNr());
            if (p) {
                // Without loadCards the copy takes the original's card list; with it, the cards of
                // all copies are loaded together after the loop.
                if (!loadCards)
                    p->setPlayercard(vData.Playercard());
                p->setSkRef(vData.SkRef());
                copies << p;
            }
            m_colChanged = true;
        } catch (const std::exception& e) {
            LogWrite(QStringLiteral("cPlayers: AddItem"), e);
        }
    }
    if (loadCards)
        LoadCards(copies);
    // Loading the lists once for all copies takes one LoadEach call per kind of list instead of
    // one per player.
    LoadPlayerLists(copies);
}

// ---- saving ----

bool cPlayers::InsertLocalPlayer(const cPlayer& p) const {
    const auto n = [](qint64 v) { return QString::number(v); };
    // Land and AuslandTyp appear in both the column list and the values only when the foreign-type
    // table exists, so columns and values stay aligned. Ausland is written as 1 for any non-zero
    // value, Del as 0 and Neu as -1.
    const QString master =
        QStringLiteral("INSERT INTO tbSpieler( Nr, LizenzNr, Name, Vorname, Ausland,") +
        (m_hasForeignType ? QStringLiteral(" Land, AuslandTyp, ") : QString()) +
        QStringLiteral(" Position, Del, Neu, PositionLinie ) VALUES ( ") + n(p.Nr()) + QLatin1Char(',') +
        n(p.LizenzNr()) + QStringLiteral(",'") + Vellacor_lib::SQLStr(p.Name()) + QStringLiteral("','") +
        Vellacor_lib::SQLStr(p.Vorname()) + QStringLiteral("',") +
        (p.Ausland() != 0 ? QStringLiteral("1,") : QStringLiteral("0,")) +
        (m_hasForeignType ? n(p.Land()) + QLatin1Char(',') + n(p.AuslandTyp()) + QLatin1Char(',')
                          : QString()) +
        n(p.Position()) + QStringLiteral(",0,-1,") + n(p.PositionLinie()) + QStringLiteral(" );");
    if (!DB().ExeSQL(master))
        return false;
    // The team link is written only after the master record succeeded; if this second statement
    // fails, the master record stays in tbSpieler.
    return DB().ExeSQL(QStringLiteral("INSERT INTO tbTeam_Spieler ( Team, Spieler, SpielerNr ) VALUES ( ") +
                       n(p.Team()) + QLatin1Char(',') + n(p.LizenzNr()) + QLatin1Char(',') +
                       n(p.SpielerNr()) + QStringLiteral(");"));
}

bool cPlayers::Save(bool vfTeam, qint32 vlMatch) {
    try {
        // An unchanged list reports success without touching the database.
        if (!m_colChanged)
            return true;
        // The side is replaced as a whole or not at all; a side that could not be written stays marked, so
        // that the next save writes it again.
        const bool ok = WriteAsWhole(
            m_life, [this] { m_colChanged = true; },
            [&] {
                // Delete catches its own errors, so a failed delete shows up only through
                // TransactionFailed.
                Delete(vfTeam, vlMatch);
                if (DB().TransactionFailed())
                    return false;
                // The first player whose Update fails ends the body with false, and the players
                // after him are not written.
                for (const auto& p : m_col.NewEnum())
                    if (!p->Update(vfTeam ? -1 : 0, vlMatch))
                        return false;
                return true;
            });
        m_colChanged = !ok;
        return ok;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: Save"), e);
        return false;
    }
}

void cPlayers::SaveTeam() {
    try {
        // An exception stops the loop at the failing player, so later players' team data stays
        // unwritten; it is logged and not passed on.
        for (const auto& p : m_col.NewEnum())
            p->UpdateTeam();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: SaveTeam"), e);
    }
}

void cPlayers::Delete(bool vfTeam, qint32 vlMatch) {
    try {
        // For match 42 and vfTeam true the clause reads " WHERE Spiel=42 AND Team <> 0;", which
        // picks the rows with a non-zero Team; false picks those with Team 0. Both the line-up
        // table and the absence table are cleared with the same clause.
        const QString where = QStringLiteral(" WHERE Spiel=") + QString::number(vlMatch) +
                              QStringLiteral(" AND Team ") +
                              (vfTeam ? QStringLiteral("<>") : QStringLiteral("=")) + QStringLiteral(" 0;");
        DB().ExeSQL(QStringLiteral("DELETE FROM tbSpiel_Spieler") + where);
        DB().ExeSQL(QStringLiteral("DELETE FROM tbSpiel_Spieler_Absenz") + where);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: Delete"), e);
    }
}

qint32 cPlayers::GetNewNumber() const {
    qint32 result = 0;
    try {
        // The new number is one above the largest Nr in tbSpieler; no row gives -1, and an
        // exception gives 0.
        ScopedRecordset rs(QStringLiteral("SELECT MAX(Nr)+1 AS NewNr FROM tbSpieler"));
        if (rs.Eof())
            return -1;
        result = Vb::CLng(rs.GetField(QStringLiteral("NewNr")));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: GetNewNumber"), e);
    }
    return result;
}

// ---- look-ups ----

qint16 cPlayers::FindIndex(qint32 key) const {
    // A linear search from position 1: the first player whose Nr equals the key wins, and -1 means
    // none.
    for (qint32 i = 1; i <= m_col.Count(); ++i)
        if (m_col.Item(i)->Nr() == key)
            return static_cast<qint16>(i);
    return -1;
}

qint16 cPlayers::PlayerExists(qint32 nSpielerNr) const {
    return FindIndex(nSpielerNr);
}

qint16 cPlayers::GetIndex(qint32 key) const {
    try {
        return FindIndex(key);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: GetIndex"), e);
        return -1;
    }
}

qint32 cPlayers::GetPlayerNr(qint32 rlNr) const {
    try {
        // Matches on the jersey number and returns the first such player's Nr; -1 when nobody
        // wears it.
        for (const auto& p : m_col.NewEnum())
            if (p->SpielerNr() == rlNr)
                return p->Nr();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: GetPlayerNr"), e);
    }
    return -1;
}

qint32 cPlayers::GetGoalieIndex(qint32 rlPlayer) const {
    try {
        const qint32 nr = GetPlayerNr(rlPlayer);
        if (nr == -1)
            return -1;
        // Returns the player's Nr, not a position: -1 when no player wears the jersey number or
        // the entry is not found, 0 when the player found is not a goalie (position 1) or an
        // exception occurs.
        const auto p = m_col.Find(GetIndex(nr));
        if (!p)
            return -1;
        return p->Position() == 1 ? p->Nr() : 0;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: GetGoalieIndex"), e);
        return 0;
    }
}

QString cPlayers::GetFullNameByNumber(qint16 rPlayerNr) const {
    try {
        for (const auto& p : m_col.NewEnum())
            if (p->SpielerNr() == rPlayerNr)
                return p->NameVornameNr();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: GetFullNameByNumber"), e);
    }
    return QString();
}

cPlayers::PlayerPtr cPlayers::FindByLizenzNr(qint32 lizenzNr) const {
    // The first player with the licence number wins. When there is none, GetDescription turns the
    // nullptr into empty text, GetPlayerNrByLizenzNr into -1 and GetSpielerNrByLizenzNr into 0.
    for (const auto& p : m_col.NewEnum())
        if (p->LizenzNr() == lizenzNr)
            return p;
    return nullptr;
}

QString cPlayers::GetDescription(qint32 rLizenzNr) const {
    const auto p = FindByLizenzNr(rLizenzNr);
    return p ? p->Bezeichnung() : QString();
}

QVariant cPlayers::GetPlayerNrByLizenzNr(qint32 Lizenznummer) const {
    const auto p = FindByLizenzNr(Lizenznummer);
    return p ? QVariant(p->Nr()) : QVariant(qint32(-1));
}

QVariant cPlayers::GetSpielerNrByLizenzNr(qint32 nLizenznummer) const {
    const auto p = FindByLizenzNr(nLizenznummer);
    return QVariant::fromValue(p ? p->SpielerNr() : qint16(0));
}

cPlayers::PlayerPtr cPlayers::GetPlayingByDesciption(const QString& sDescription, bool bOnlyIsPlaying) const {
    try {
        // Both sides are trimmed and upper-cased, so " 12 - muster " matches "12 - MUSTER". With
        // bOnlyIsPlaying a matching player who does not play is passed over and the search goes
        // on.
        const QString wanted = sDescription.trimmed().toUpper();
        for (const auto& p : m_col.NewEnum())
            if (p->Bezeichnung().trimmed().toUpper() == wanted && (!bOnlyIsPlaying || p->Spielt()))
                return p;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: GetPlayingByDesciption"), e);
    }
    return nullptr;
}

qint32 cPlayers::GetNr(const QString& vsSuchString, bool bOnlyIsPlaying) const {
    try {
        // A text of blanks names no player, as the empty text does.
        const QString text = vsSuchString.trimmed();
        if (text.isEmpty())
            return 0;
        const QString upper = text.toUpper();
        // The text picks the mode: "Mül" finds the first player whose name starts with "MÜL",
        // whether he plays or not; "12" finds the player wearing 12; "12 - Muster" compares the
        // whole description. Only the number and description modes honour bOnlyIsPlaying.
        const bool byNumber = beginsWithDigit(text);
        const bool byDescription = byNumber && text.contains(QLatin1Char('-'));
        const double number = byNumber ? Vb::Val(text) : 0;
        for (const auto& p : m_col.NewEnum()) {
            bool match;
            if (!byNumber)
                match = p->Name().toUpper().startsWith(upper);
            else if (!byDescription)
                match = p->SpielerNr() == number && (!bOnlyIsPlaying || p->Spielt());
            else
                match = p->Bezeichnung().trimmed().toUpper() == upper && (!bOnlyIsPlaying || p->Spielt());
            if (match)
                return p->Nr();
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: GetNr"), e);
    }
    return -1;
}

QVariant cPlayers::ValidateNr(const QVariant& vnNr) const {
    const auto n = Vb::ToNumber(vnNr);
    // Only numbers 1 to 999 are read as jersey numbers. An invalid or Null value, a non-number, 0
    // or 1000 comes back unchanged.
    if (!vnNr.isValid() || vnNr.isNull() || !n || *n < 1 || *n > 999)
        return vnNr;
    for (const auto& p : m_col.NewEnum()) {
        // The first player wearing the number wins: 7 becomes that player's Nr. A number that
        // nobody wears comes back unchanged.
        if (p->SpielerNr() == *n) {
            LogWrite(QStringLiteral("Player-Validation: old - ") + Vb::CStr(vnNr) +
                     QStringLiteral(" new - ") + QString::number(p->Nr()));
            return QVariant(p->Nr());
        }
    }
    return vnNr;
}

// ---- texts ----

QString cPlayers::GetPlayerList(bool bOnlyNumbers) const {
    QStringList parts;
    // An empty list gives empty text; the entries are joined with ", ".
    for (const auto& p : m_col.NewEnum())
        parts.append(bOnlyNumbers ? p->NrMerkmal() : p->NameVornameNrMerkmal());
    return parts.join(QStringLiteral(", "));
}

QString cPlayers::GetPlayerListForMark(qint16 nMark, bool bOnlyNumbers) const {
    QStringList parts;
    for (const auto& p : m_col.NewEnum())
        if (p->MerkmalNr() == nMark)
            parts.append(bOnlyNumbers ? QString::number(p->SpielerNr()) : p->NameVornameNr());
    return parts.join(QStringLiteral(", "));
}

QString cPlayers::GetPlayerListGroupedByMark(bool bOnlyNumbers) const {
    const ListPtr sorted = GetPlayersSortByMark();
    // An empty list has no sorted copy, so the result is empty text.
    if (!sorted)
        return QString();
    QString text;
    // Starting at -1 makes the first player always open a group.
    qint32 previous = -1;
    for (const auto& p : sorted->NewEnum()) {
        // When the mark changes, the trailing ", " of the group before becomes "; ". With
        // abbreviations A for jerseys 4 and 9 and B for jersey 11 the text grows to "A: 4, 9, ",
        // then "A: 4, 9; B: 11, ", and the last two characters are cut at the end.
        if (p->MerkmalNr() != previous) {
            if (!text.isEmpty())
                text = text.left(text.size() - 2) + QStringLiteral("; ");
            // A player without a mark object opens his group with ": " alone.
            text += (p->Merkmal() ? p->Merkmal()->Kuerzel() : QString()) + QStringLiteral(": ");
            previous = p->MerkmalNr();
        }
        text += (bOnlyNumbers ? QString::number(p->SpielerNr()) : p->NameVornameNr()) + QStringLiteral(", ");
    }
    return text.left(text.size() - 2);
}

// ---- sorting and copies ----

QList<cPlayers::PlayerPtr> cPlayers::InSortOrder(QVariantList keys) const {
    // Each key ends in ';' and the player's position, so after sorting each key leads back to its
    // player.
    Vellacor_lib::SortArray(keys);
    QList<PlayerPtr> out;
    for (const QVariant& k : keys) {
        out.append(m_col.Item(Vellacor_lib::KeyTextPosition(k.toString())));
    }
    return out;
}

cPlayers::ListPtr cPlayers::BuildSorted(const QVariantList& keys) const {
    // The copies go into a new list with the same foreign-type flag; the source list is not
    // changed.
    auto out = std::make_shared<cPlayers>(m_hasForeignType);
    out->AddCopies(Originals(InSortOrder(keys)));
    return out;
}

QVariantList cPlayers::SpielerNrSortKeys(bool bWithLinePosition) const {
    QVariantList keys;
    // For the third player the key is his sort value followed by ";3".
    for (qint32 i = 1; i <= m_col.Count(); ++i)
        keys.append(m_col.Item(i)->GetPlayerNrSortValue(bWithLinePosition) + QLatin1Char(';') +
                    QString::number(i));
    return keys;
}

cPlayers::ListPtr cPlayers::GetPlayersSortBySpielerNr(bool bWithLinePosition) const {
    // An empty list gives nullptr, not an empty list, unlike Clone and the filters.
    if (m_col.Count() == 0)
        return nullptr;
    return BuildSorted(SpielerNrSortKeys(bWithLinePosition));
}

cPlayers::ListPtr cPlayers::GetPlayersSortByMark() const {
    if (m_col.Count() == 0)
        return nullptr;
    QVariantList keys;
    for (qint32 i = 1; i <= m_col.Count(); ++i) {
        const auto& p = m_col.Item(i);
        // The mark is padded to two digits and the jersey number to three, so that text order runs
        // by mark and then by jersey number: mark 3, jersey 7, fifth player gives "03007;5", which
        // sorts before "03012;2" and before "10001;1".
        keys.append(Vellacor_lib::PadLeftZeros(p->MerkmalNr(), 2) +
                    Vellacor_lib::PadLeftZeros(p->SpielerNr(), 3) + QLatin1Char(';') + QString::number(i));
    }
    return BuildSorted(keys);
}

void cPlayers::SortBySpielerNr(bool bWithLinePosition) {
    if (m_col.Count() == 0)
        return;
    // The order holds the shared pointers, so the players outlive RemoveAll until AddCopies has
    // copied them; the list ends up with new objects in jersey order.
    const QList<PlayerPtr> order = InSortOrder(SpielerNrSortKeys(bWithLinePosition));
    RemoveAll();
    AddCopies(Originals(order));
}

void cPlayers::PutBackSorted(bool bWithLinePosition, bool reloadCards) {
    if (m_col.Count() == 0)
        return;
    // Unlike SortBySpielerNr, the same objects go back into the collection instead of copies of
    // them.
    const QList<PlayerPtr> order = InSortOrder(SpielerNrSortKeys(bWithLinePosition));
    RemoveAll();
    // The players that the load has just made go back in the new order, each made what a copy of him would
    // be: the same record, shown as "number - name first name", the check results and the lists read anew,
    // marked as changed.
    QList<PlayerPtr> kept;
    for (const PlayerPtr& p : order) {
        // These are the checks of AddCopies and Add, run against the players put back so far, so a
        // player skipped there is skipped here as well.
        if (FindIndex(p->LizenzNr()) > 0) {
            LogWrite(QStringLiteral("cPlayers: Add, player (") + QString::number(p->Nr()) +
                     QStringLiteral(") already exists"));
            continue;
        }
        if (PlayerExists(p->Nr()) > 0) {
            LogWrite(QStringLiteral("cPlayers: Spieler doppelt in Collection (Add), SpielerNr: ") +
                     QString::number(p->Nr()) + QStringLiteral(", Spiel: ") +
                     QString::number(CurrentMatch().Nr()) + QStringLiteral(", Team: ") +
                     QString::number(p->Team()));
            continue;
        }
        p->setBezeichnung(p->NrNameVorname());
        p->setOverage(false);
        p->setIsLocked(false);
        p->setSpielberechtigt(false);
        p->setSperreNr(0);
        p->setSkDesc(QString());
        p->setSperre(std::make_shared<cSperren>());
        p->setContracts(std::make_shared<cContracts>());
        p->setNotes(std::make_shared<cNotes>());
        // Only with reloadCards is the card list replaced and loaded after the loop; otherwise
        // each player keeps the cards he has.
        if (reloadCards)
            p->setPlayercard(std::make_shared<cPlayercards>());
        p->setMerkmal(PlayerMarkList().GetByNr(p->MerkmalNr()));
        p->setChanged(cPlayer::StateChanged);
        m_col.Add(p);
        kept << p;
    }
    m_colChanged = true;
    if (reloadCards)
        LoadCards(kept);
    LoadPlayerLists(kept);
}

void cPlayers::LoadPlayerLists(const QList<PlayerPtr>& players) {
    // One list of (object, Nr) pairs per kind, so each LoadEach call fills the objects of all
    // players in one pass.
    QList<std::pair<std::shared_ptr<cSperren>, qint32>> suspensions;
    QList<std::pair<std::shared_ptr<cNotes>, qint32>> notes;
    QList<std::pair<std::shared_ptr<cContracts>, qint32>> contracts;
    for (const PlayerPtr& p : players) {
        suspensions.append({p->Sperre(), p->Nr()});
        notes.append({p->Notes(), p->Nr()});
        contracts.append({p->Contracts(), p->Nr()});
    }
    cSperren::LoadEach(suspensions);
    cNotes::LoadEach(notes);
    cContracts::LoadEach(contracts);
}

void cPlayers::LoadCards(const QList<PlayerPtr>& players) {
    QList<std::pair<std::shared_ptr<cPlayercards>, qint32>> cards;
    for (const PlayerPtr& p : players)
        cards.append({p->Playercard(), p->Nr()});
    cPlayercards::LoadEach(cards);
}

cPlayers::ListPtr cPlayers::Clone() const {
    // A full copy; an empty source gives an empty list, never nullptr.
    auto out = std::make_shared<cPlayers>(m_hasForeignType);
    out->AddCopies(Originals(m_col.NewEnum()));
    return out;
}

cPlayers::ListPtr cPlayers::GetPlayingOnly() const {
    // Only players with Spielt set are copied; an empty result is still a list.
    QList<PlayerPtr> playing;
    for (const auto& p : m_col.NewEnum())
        if (p->Spielt())
            playing << p;
    auto out = std::make_shared<cPlayers>(m_hasForeignType);
    out->AddCopies(Originals(playing));
    return out;
}

namespace {
bool isMissing(const cPlayer& p) {
    // A player with a mark number above 0 is taken to have a mark object here.
    return p.MerkmalNr() > 0 && p.Merkmal()->SpieltNicht();
}
} // namespace

cPlayers::ListPtr cPlayers::GetMissingOnly() const {
    QList<PlayerPtr> missing;
    for (const auto& p : m_col.NewEnum())
        if (isMissing(*p))
            missing << p;
    auto out = std::make_shared<cPlayers>(m_hasForeignType);
    out->AddCopies(Originals(missing));
    return out;
}

bool cPlayers::HasMissing() const {
    for (const auto& p : m_col.NewEnum())
        if (isMissing(*p))
            return true;
    return false;
}

QVariantList cPlayers::GetIndizesOfOnlyOrNoneGoalie(bool bOnlyOrNoneGoalie) const {
    QVariantList out;
    // True gives the 1-based positions of the goalies (position 1), false the positions of all
    // other players.
    for (qint32 i = 1; i <= m_col.Count(); ++i)
        if ((m_col.Item(i)->Position() == 1) == bOnlyOrNoneGoalie)
            out.append(QVariant::fromValue(static_cast<qint16>(i)));
    return out;
}

// ---- loading ----

void cPlayers::LoadTeam(qint32 eLoadType, qint32 lTeam, qint32 lClub, cMatch* oMatch,
                        std::optional<bool> bIsSortByNr) {
    // The list is emptied and the failure flag cleared before anything is read, so each load
    // starts from nothing.
    RemoveAll();
    m_loadFailed = false;
    // This check sits outside the try, so a missing match for LoadRosterWithMatch reaches the
    // caller as an exception; for the other match types the throw below is caught and only sets
    // m_loadFailed.
    if (eLoadType == LoadRosterWithMatch && !oMatch)
        throw VbError(-1, QStringLiteral("Game not definied!"), QStringLiteral("cPlayers"));
    const bool sortByNr = bIsSortByNr.value_or(true);
    // Pending events are processed before the reads begin.
    QCoreApplication::processEvents();
    try {
        if (eLoadType == LoadRoster) {
            LoadTeamPlayers(lTeam, lClub);
        } else {
            if (!oMatch)
                throw VbError(VbErr::ObjectNotSet, VbErrorText(VbErr::ObjectNotSet),
                              QStringLiteral("cPlayers"));
            const qint32 match = oMatch->Nr();
            // With a match, the roster is read only in admin mode or while the match status is
            // below 12, and only for a match of the current season; eligibility rows come only in
            // admin mode.
            if (eLoadType == LoadRosterWithMatch && (Vellacor_lib::AdminMode || oMatch->Status() < 12) &&
                oMatch->Saison() == Reglement_lib::GetCurrentSeason()) {
                LoadTeamPlayers(lTeam, lClub);
                if (Vellacor_lib::AdminMode)
                    LoadEligibilityRows(lTeam, match, lClub);
            }
            // Any other load type reads no players here, so the steps below work on an empty
            // collection.
            if (eLoadType == LoadRosterWithMatch || eLoadType == LoadMatchSide) {
                LoadMatchPlayers(lTeam, match, lClub);
                LoadAbsentPlayers(lTeam, match, lClub);
            }
            // The cards come first because SetAdditionalPlayerData reads them to choose each
            // player's card.
            LoadCards(m_col.NewEnum());
            for (const auto& p : m_col.NewEnum()) {
                SetAdditionalPlayerData(*p);
                // Marked unchanged, so a freshly loaded player does not count as edited.
                p->setChanged(cPlayer::StateUnchanged);
            }
            // The sort below loads the suspensions, notes and contracts of the players it puts back.
            if (!sortByNr)
                LoadPlayerLists(m_col.NewEnum());
        }
        // The copies take the cards loaded above, but for a bare roster.
        if (sortByNr)
            PutBackSorted(false, eLoadType == LoadRoster);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: LoadTeam"), e);
        // A failure ends the load with the players read so far, marked by m_loadFailed.
        m_loadFailed = true;
    }
}

QString cPlayers::ForeignColumn(const QString& table, const QString& column) const {
    // Without the foreign-type table the column reads as the constant 0; otherwise ("tbSpieler",
    // "Land") gives "IIF(ISNULL(tbSpieler.Land),0,tbSpieler.Land)", so a Null also reads 0.
    if (!m_hasForeignType)
        return QStringLiteral("0");
    const QString qualified = table + QLatin1Char('.') + column;
    return QStringLiteral("IIF(ISNULL(") + qualified + QStringLiteral("),0,") + qualified + QLatin1Char(')');
}

void cPlayers::LoadSource(const QString& sql, const FieldUpdate& constants, const QStringList& columns) {
    // The number that each source column fills.
    static const QHash<QString, FieldNumber> numbers = {{QStringLiteral("Spieler"), fnPlayer},
                                                        {QStringLiteral("SpielerNr"), fnSpielerNr},
                                                        {QStringLiteral("Linie"), fnLinie},
                                                        {QStringLiteral("Position"), fnPosition},
                                                        {QStringLiteral("PositionLinie"), fnPositionLinie},
                                                        {QStringLiteral("Ausland"), fnAusland},
                                                        {QStringLiteral("Land"), fnLand},
                                                        {QStringLiteral("AuslandTyp"), fnAuslandTyp},
                                                        {QStringLiteral("Partner"), fnPartner},
                                                        {QStringLiteral("Merkmal"), fnMerkmal},
                                                        {QStringLiteral("SkNr"), fnSkRef},
                                                        {QStringLiteral("SkRef"), fnSkRef},
                                                        {QStringLiteral("SKRef"), fnSkRef}};
    // The constants apply to every row. Each source column is entered with 0 at first, and each
    // row then overwrites those entries with its own values before AddOrUpdate.
    m_fieldUpdate = constants;
    for (const QString& column : columns)
        m_fieldUpdate.insert(numbers.value(column), 0);
    // The rows first, then the master records of the players they bring, then the rows applied in order. A
    // failure while the rows are read ends the source after the rows read before it.
    QList<QVariantList> rows;
    std::exception_ptr failure;
    {
        const ScopedRecordset rs(sql);
        // A query that cannot be opened delivers no rows (the database object showed why); the list then
        // lacks what the source holds.
        if (rs.h < 0) {
            // The failed open is recorded, and this source adds no players.
            m_loadFailed = true;
            return;
        }
        try {
            QList<int> positions;
            for (const QString& column : columns)
                positions << DB().FieldIndex(rs.h, column);
            // All rows are copied out before the record set closes at the end of the block, so the
            // master-record queries and AddOrUpdate run only after it is closed.
            while (!rs.Eof()) {
                QVariantList row;
                for (int position : std::as_const(positions))
                    row << DB().GetFieldAt(rs.h, position);
                rows << row;
                rs.MoveNext();
            }
        } catch (...) {
            // The failure is kept and rethrown only after the rows read before it have been
            // applied.
            failure = std::current_exception();
        }
    }
    const qsizetype keyColumn = columns.indexOf(QStringLiteral("Spieler"));
    QList<qint32> newKeys;
    for (const QVariantList& row : std::as_const(rows)) {
        // Without a Spieler column nothing is fetched ahead, and AddOrUpdate looks up each player
        // alone.
        if (keyColumn < 0)
            break;
        try {
            const qint32 key = Vb::CLng(row[keyColumn]);
            // Each key not yet listed is collected once, however many rows bring it.
            if (PlayerExists(key) < 0 && !newKeys.contains(key))
                newKeys << key;
        } catch (const std::exception&) {
            // AddOrUpdate reports the row.
        }
    }
    PrefetchMasterRecords(newKeys);
    for (const QVariantList& row : std::as_const(rows)) {
        for (int i = 0; i < columns.size(); ++i)
            m_fieldUpdate.insert(numbers.value(columns[i]), row[i]);
        AddOrUpdate(m_fieldUpdate);
    }
    // Clearing the caches makes any later AddOrUpdate outside a source read the master record on
    // its own.
    m_masterRows.clear();
    m_masterAsked.clear();
    if (failure)
        std::rethrow_exception(failure);
}

void cPlayers::LoadTeamPlayers(qint32 lTeam, qint32 lClub) {
    // SkNr fills the card reference, as SkRef does in the match sources.
    LoadSource(QStringLiteral("SELECT Spieler, SpielerNr, Partner, SkNr  FROM tbTeam_Spieler WHERE Team = ") +
                   QString::number(lTeam),
               {{fnTeam, lTeam}, {fnClub, lClub}},
               {QStringLiteral("Spieler"), QStringLiteral("SpielerNr"), QStringLiteral("Partner"),
                QStringLiteral("SkNr")});
}

void cPlayers::LoadEligibilityRows(qint32 lTeam, qint32 lMatch, qint32 lClub) {
    LoadSource(QStringLiteral("SELECT Spieler, SkRef  FROM tbSpiel_Spieler_Berechtigung WHERE TeamNr = ") +
                   QString::number(lTeam) + QStringLiteral(" AND Spiel = ") + QString::number(lMatch),
               {{fnMatch, lMatch}, {fnTeam, lTeam}, {fnClub, lClub}},
               // The result names the column as the table declares it.
               {QStringLiteral("Spieler"), QStringLiteral("SKRef")});
}

void cPlayers::LoadMatchPlayers(qint32 lTeam, qint32 lMatch, qint32 lClub) {
    const QString t = QStringLiteral("tbSpiel_Spieler");
    // fnSpielt true marks every player of the line-up rows as playing.
    LoadSource(QStringLiteral("SELECT Spieler, SpielerNr, Linie, Position, PositionLinie, Ausland,") +
                   ForeignColumn(t, QStringLiteral("Land")) + QStringLiteral(" AS Land,") +
                   ForeignColumn(t, QStringLiteral("AuslandTyp")) + QStringLiteral(" AS AuslandTyp,") +
                   QStringLiteral(" Partner, SkRef  FROM tbSpiel_Spieler WHERE TeamNr = ") +
                   QString::number(lTeam) + QStringLiteral(" AND Spiel = ") + QString::number(lMatch),
               {{fnMatch, lMatch}, {fnTeam, lTeam}, {fnClub, lClub}, {fnSpielt, true}},
               {QStringLiteral("Spieler"), QStringLiteral("SpielerNr"), QStringLiteral("Linie"),
                QStringLiteral("Position"), QStringLiteral("PositionLinie"), QStringLiteral("Ausland"),
                QStringLiteral("Land"), QStringLiteral("AuslandTyp"), QStringLiteral("Partner"),
                QStringLiteral("SkRef")});
}

void cPlayers::LoadAbsentPlayers(qint32 lTeam, qint32 lMatch, qint32 lClub, bool bOnlyNotPlaying) {
    const QString t = QStringLiteral("tbSpiel_Spieler_Absenz");
    // With bOnlyNotPlaying only marks whose SpieltNicht is true are taken; otherwise the column is
    // compared with itself, which keeps every absence whose mark has a non-Null SpieltNicht. The
    // inner join drops absence rows whose mark is not in tbSpielerMerkmal.
    LoadSource(QStringLiteral("SELECT Spieler, SpielerNr, Ausland,") +
                   ForeignColumn(t, QStringLiteral("Land")) + QStringLiteral(" AS Land,") +
                   ForeignColumn(t, QStringLiteral("AuslandTyp")) +
                   QStringLiteral(" AS AuslandTyp, Partner, Merkmal FROM tbSpiel_Spieler_Absenz INNER JOIN "
                                  "tbSpielerMerkmal ON tbSpielerMerkmal.Nr = tbSpiel_Spieler_Absenz.Merkmal "
                                  "WHERE TeamNr = ") +
                   QString::number(lTeam) + QStringLiteral(" AND Spiel = ") + QString::number(lMatch) +
                   QStringLiteral(" AND tbSpielerMerkmal.SpieltNicht = ") +
                   (bOnlyNotPlaying ? QStringLiteral("True") : QStringLiteral("SpieltNicht")),
               {{fnMatch, lMatch}, {fnTeam, lTeam}, {fnClub, lClub}},
               {QStringLiteral("Spieler"), QStringLiteral("SpielerNr"), QStringLiteral("Ausland"),
                QStringLiteral("Land"), QStringLiteral("AuslandTyp"), QStringLiteral("Partner"),
                QStringLiteral("Merkmal")});
}

namespace {
// The columns of a master record, in the order of its statement.
const char* const MasterColumns[] = {"Nr",         "Name",         "Geschlecht",   "Vorname", "LizenzNr",
                                     "Jahrgang",   "Geburtsdatum", "Lateborn",     "Ausland", "Land",
                                     "AuslandTyp", "Position",     "PositionLinie"};
// The keys of one statement that reads master records ahead.
constexpr int KeysPerStatement = 500;
} // namespace

QString cPlayers::MasterRecordStatement(const QString& keys) const {
    const QString t = QStringLiteral("tbSpieler");
    // keys is the end of the WHERE clause, either " IN (...)" for a batch or " = n" for one
    // player.
    return QStringLiteral("SELECT Nr, [Name], Geschlecht, Vorname, LizenzNr, Jahrgang, "
                          "Geburtsdatum, Lateborn, Ausland, ") +
           ForeignColumn(t, QStringLiteral("Land")) + QStringLiteral(" AS Land, ") +
           ForeignColumn(t, QStringLiteral("AuslandTyp")) +
           QStringLiteral(" AS AuslandTyp, Position, PositionLinie FROM tbSpieler WHERE Nr") + keys;
}

void cPlayers::PrefetchMasterRecords(const QList<qint32>& keys) {
    // The keys are read in statements of at most 500: 1200 keys give three statements, of 500, 500
    // and 200 keys.
    for (qsizetype first = 0; first < keys.size(); first += KeysPerStatement) {
        const QList<qint32> chunk = keys.mid(first, KeysPerStatement);
        QStringList numbers;
        for (qint32 key : chunk)
            numbers << QString::number(key);
        const ScopedRecordset rs(MasterRecordStatement(QStringLiteral(" IN (") +
                                                       numbers.join(QLatin1Char(',')) + QLatin1Char(')')));
        try {
            // A statement that cannot be opened (the database object said why, once) finds no player.
            if (rs.h >= 0) {
                QList<int> positions;
                for (const char* column : MasterColumns)
                    positions << DB().FieldIndex(rs.h, QLatin1String(column));
                while (!rs.Eof()) {
                    QVariantList row;
                    for (int position : std::as_const(positions))
                        row << DB().GetFieldAt(rs.h, position);
                    // The first row of a key, as the statement of that key alone gives it.
                    const qint64 nr = row[0].toLongLong();
                    if (!m_masterRows.contains(nr))
                        m_masterRows.insert(nr, row);
                    rs.MoveNext();
                }
            }
            // The keys are marked as asked only once the statement has been read through, or could
            // not be opened; a key marked as asked that has no row is treated as having no master
            // record.
            for (qint32 key : chunk)
                m_masterAsked.insert(key);
        } catch (const std::exception&) {
            // The keys of this statement are asked one by one, each with its own failure.
        }
    }
}

void cPlayers::AddFromMasterRecord(qint32 key) {
    // A key that was asked ahead is served from the cache or, lacking a row, adds nothing, and
    // AddOrUpdate then reports error 3021; any other key is read by its own statement.
    if (m_masterAsked.contains(key)) {
        const auto row = m_masterRows.constFind(key);
        if (row != m_masterRows.constEnd()) {
            AddFromMasterRow([&row](const char* column) {
                const auto* found = std::find_if(std::begin(MasterColumns), std::end(MasterColumns),
                                                 [column](const char* c) { return qstrcmp(c, column) == 0; });
                // AddFromMasterRow asks only for names in MasterColumns, so the search always
                // finds the column and the index is in range.
                return row->value(found - std::begin(MasterColumns));
            });
        }
        return;
    }
    const ScopedRecordset rs(MasterRecordStatement(QStringLiteral(" = ") + QString::number(key)));
    if (rs.Eof())
        return;
    AddFromMasterRow([&rs](const char* column) { return rs.GetField(QLatin1String(column)); });
}

void cPlayers::AddFromMasterRow(const std::function<QVariant(const char*)>& f) {
    using namespace MatchField;
    // The master record holds no last game, so every player added from it starts with this fixed
    // date and last game 0.
    static const QDateTime LastgameNone(QDate(1970, 1, 1), QTime(0, 0));
    // A Null in the master record reads as the player's default; the country and type read 0.
    const quint8 position = Byte(f("Position"));
    // The fields a master record lacks start as 0, empty or false: jersey number, description,
    // team, club, line, mark, and not playing. The row's position fills both the current and the
    // original position, and AddOrUpdate then sets what the source row holds.
    Add(Long(f("Nr")), Text(f("Name")), Text(f("Vorname")), QString(), 0, Long(f("LizenzNr")),
        Int(f("Ausland")), Int(f("Land")), Int(f("AuslandTyp")), 0, position, position, 0, false, 0,
        Int(f("Jahrgang")), Date(f("Geburtsdatum")), Bool(f("Lateborn")), false, Int(f("PositionLinie")),
        Int(f("Geschlecht")), 0, LastgameNone, 0, false, 0);
}

QVariant cPlayers::AddOrUpdate(const FieldUpdate& dFieldUpdate) {
    using namespace MatchField;
    try {
        const QVariant keyValue = dFieldUpdate.value(fnPlayer);
        // A row without a key cannot be matched to a player; it is logged and the load is marked
        // as failed.
        if (Vb::IsNull(keyValue))
            throw VbError(VbErr::InvalidUseOfNull, VbErrorText(VbErr::InvalidUseOfNull));
        const qint32 key = Vb::CLng(keyValue);
        // A player not yet listed is added from his master record, taken from the prefetch cache
        // when LoadSource filled it.
        qint16 index = PlayerExists(key);
        if (index < 0) {
            AddFromMasterRecord(key);
            index = PlayerExists(key);
        }
        if (index < 0)
            throw VbError(3021, QStringLiteral("No master record of player %1.").arg(key),
                          QStringLiteral("cPlayers"));
        cPlayer& p = *m_col.Item(index);
        // Each number present is applied, in this order; a Null reads as the field's default.
        const auto has = [&dFieldUpdate](FieldNumber n) { return dFieldUpdate.contains(n); };
        const auto value = [&dFieldUpdate](FieldNumber n) { return dFieldUpdate.value(n); };
        if (has(fnTeam))
            p.setTeam(Long(value(fnTeam)));
        if (has(fnClub))
            p.setClub(Long(value(fnClub)));
        if (has(fnSpielerNr)) {
            // The description is rebuilt right after the jersey number is set, so it shows the new
            // number.
            p.setSpielerNr(Int(value(fnSpielerNr)));
            p.setBezeichnung(p.NrNameVorname());
        }
        if (has(fnPosition))
            p.setPosition(Byte(value(fnPosition)));
        if (has(fnPositionLinie))
            p.setPositionLinie(Int(value(fnPositionLinie)));
        if (has(fnLinie))
            p.setLinie(Byte(value(fnLinie)));
        if (has(fnAusland))
            p.setAusland(Int(value(fnAusland)));
        if (has(fnAuslandTyp))
            p.setAuslandTyp(Int(value(fnAuslandTyp)));
        if (has(fnPartner))
            p.setPartner(Bool(value(fnPartner)));
        if (has(fnMerkmal))
            p.setMerkmal(PlayerMarkList().GetByNr(Int(value(fnMerkmal))));
        if (has(fnSkRef)) {
            const qint32 skRef = Long(value(fnSkRef));
            // An SkRef of 0 or below leaves the player's reference as it was.
            if (skRef > 0)
                p.setSkRef(skRef);
        }
        if (has(fnSpielt))
            p.setSpielt(Bool(value(fnSpielt)));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: AddOrUpdate"), e);
        // The stored row is not (or only partly) in the list; saving the list would lose it.
        m_loadFailed = true;
    }
    // The result is always an empty QVariant; failures show only in m_loadFailed and the log.
    return QVariant();
}

void cPlayers::SetAdditionalPlayerData(cPlayer& player) {
    try {
        // The player's card list must be loaded already; LoadTeam loads the cards before it calls
        // this.
        const cPlayercards& cards = *player.Playercard();
        // With current season S, the first branch takes a player whose Jahrgang is above S - 20,
        // who is a partner player and whose Geschlecht is not 0; her A card replaces even an SkRef
        // set before, and without one her reference stays as it was.
        if (player.Jahrgang() > Reglement_lib::GetCurrentSeason() - 20 && player.Partner() &&
            player.Geschlecht() != 0) {
            // A young female partner-club player plays with her A card, when she has one.
            const qint32 aCard = cards.GetSKNrFromTyp(cards.GetTypNrFromLetter(QStringLiteral("A")));
            if (aCard > 0)
                player.setSkRef(aCard);
        } else if (player.SkRef() == 0) {
            // Every other player gets a card only when he has no SkRef yet; club, year of birth
            // and whether he is over age or late born go into the choice.
            player.setSkRef(cards.GetActualPlayercard(player.Club(), player.Jahrgang(),
                                                      Reglement_lib::IsOverAge(player) ||
                                                          Reglement_lib::IsLateBorn(player)));
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPlayers: SetAdditionalPlayerData"), e);
    }
}
