/*
 * Tracks which players of a line-up have been counted and which of them fall into each of eleven
 * quota lists, and reports who goes beyond a given maximum in a list. The counted players are kept
 * in one comma-delimited text of their keys. Each quota list is a cBasicPlayers that AddToList and
 * UpdateInList resort by jersey number after every change, so a player's 1-based place in a list
 * decides whether he is surplus. Reset, RemovePlayer and UpdatePlayer reach every list through
 * AllLists, so the lists always change together in those calls.
 */
#include "model/cPlayerCounter.h"

namespace {
// Wrapping the key in commas on both sides makes the search exact: in ",15,7," the entry ",5,"
// finds nothing, though "5" alone would match inside "15".
QString entry(qint32 Nr) {
    return QLatin1Char(',') + QString::number(Nr) + QLatin1Char(',');
}
} // namespace

cPlayerCounter::cPlayerCounter() {
    Reset();
}

void cPlayerCounter::Reset() {
    // The leading comma lets every key, the first one included, be found as ",Nr,"; CountPlayer
    // then appends "Nr," after it.
    m_counted = QStringLiteral(",");
    // The lists are replaced, not emptied, so a list handed out earlier by an accessor such as
    // Foreigner() keeps its old entries and no longer belongs to the counter.
    for (List* l : AllLists())
        *l = std::make_shared<cBasicPlayers>();
}

// These are the lists that Reset, RemovePlayer and UpdatePlayer reach; a new list member left out
// here is untouched by those calls.
QList<cPlayerCounter::List*> cPlayerCounter::AllLists() {
    return {&m_foreigner, &m_foreignerType,  &m_overage, &m_lizBKat1,   &m_lizBKat1Ch, &m_lizBKat1Foreign,
            &m_lizBKat2,  &m_lizBKat2Goalie, &m_senior,  &m_divSpecial, &m_lateborn};
}

bool cPlayerCounter::IsCounted(qint32 Nr) const {
    return m_counted.contains(entry(Nr));
}

// The text always starts and ends with a comma, so splitting yields two empty pieces besides the
// keys: ",5,7," splits into "", "5", "7", "" and gives 4 - 2 = 2, and the bare "," gives 0.
qint16 cPlayerCounter::NofPlayers() const {
    return static_cast<qint16>(m_counted.split(QLatin1Char(',')).size() - 2);
}

// clang-format off
qint16 cPlayerCounter::NofForeigners() const { return static_cast<qint16>(m_foreigner->Count()); }
qint16 cPlayerCounter::NofForeignerTypes() const { return static_cast<qint16>(m_foreignerType->Count()); }
qint16 cPlayerCounter::NofOverages() const { return static_cast<qint16>(m_overage->Count()); }
qint16 cPlayerCounter::NofLicencesBKat1() const { return static_cast<qint16>(m_lizBKat1->Count()); }
qint16 cPlayerCounter::NofLicencesBKat1Ch() const { return static_cast<qint16>(m_lizBKat1Ch->Count()); }
qint16 cPlayerCounter::NofLicencesBKat1Foreign() const { return static_cast<qint16>(m_lizBKat1Foreign->Count()); }
qint16 cPlayerCounter::NofLicencesBKat2() const { return static_cast<qint16>(m_lizBKat2->Count()); }
qint16 cPlayerCounter::NofLicencesBKat2Goalie() const { return static_cast<qint16>(m_lizBKat2Goalie->Count()); }
qint16 cPlayerCounter::NofSeniors() const { return static_cast<qint16>(m_senior->Count()); }
qint16 cPlayerCounter::NofDivSpecial() const { return static_cast<qint16>(m_divSpecial->Count()); }
qint16 cPlayerCounter::NofLateborn() const { return static_cast<qint16>(m_lateborn->Count()); }

void cPlayerCounter::AddForeigner(const cBasicPlayer& p) { AddToList(*m_foreigner, p); }
void cPlayerCounter::AddForeignerType(const cBasicPlayer& p) { AddToList(*m_foreignerType, p); }
void cPlayerCounter::AddOverAge(const cBasicPlayer& p) { AddToList(*m_overage, p); }
void cPlayerCounter::AddSenior(const cBasicPlayer& p) { AddToList(*m_senior, p); }
void cPlayerCounter::AddDivSpecial(const cBasicPlayer& p) { AddToList(*m_divSpecial, p); }
void cPlayerCounter::AddLateBorn(const cBasicPlayer& p) { AddToList(*m_lateborn, p); }

void cPlayerCounter::ResetForeigners() { m_foreigner->RemoveAll(); }
void cPlayerCounter::ResetForeignerTypes() { m_foreignerType->RemoveAll(); }
void cPlayerCounter::ResetOverAges() { m_overage->RemoveAll(); }
void cPlayerCounter::ResetSeniors() { m_senior->RemoveAll(); }
void cPlayerCounter::ResetDivSpecial() { m_divSpecial->RemoveAll(); }
void cPlayerCounter::ResetLateBorns() { m_lateborn->RemoveAll(); }

bool cPlayerCounter::CheckForSurplusPlayerForeigner(qint32 n, qint16 max) const { return IsSurplusInList(*m_foreigner, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerForeignerType(qint32 n, qint16 max) const { return IsSurplusInList(*m_foreignerType, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerOverAge(qint32 n, qint16 max) const { return IsSurplusInList(*m_overage, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerLizBKat1(qint32 n, qint16 max) const { return IsSurplusInList(*m_lizBKat1, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerLizBKat1Ch(qint32 n, qint16 max) const { return IsSurplusInList(*m_lizBKat1Ch, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerLizBKat1Foreign(qint32 n, qint16 max) const { return IsSurplusInList(*m_lizBKat1Foreign, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerLizBKat2(qint32 n, qint16 max) const { return IsSurplusInList(*m_lizBKat2, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerLizBKat2Goalie(qint32 n, qint16 max) const { return IsSurplusInList(*m_lizBKat2Goalie, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerSenior(qint32 n, qint16 max) const { return IsSurplusInList(*m_senior, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerDivSpecial(qint32 n, qint16 max) const { return IsSurplusInList(*m_divSpecial, n, max); }
bool cPlayerCounter::CheckForSurplusPlayerLateBorn(qint32 n, qint16 max) const { return IsSurplusInList(*m_lateborn, n, max); }

cPlayerCounter::List cPlayerCounter::GetSurplusPlayerForeigner(qint16 max) const { return GetSurplusOfList(*m_foreigner, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerForeignerType(qint16 max) const { return GetSurplusOfList(*m_foreignerType, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerOverAge(qint16 max) const { return GetSurplusOfList(*m_overage, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerLizBKat1(qint16 max) const { return GetSurplusOfList(*m_lizBKat1, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerLizBKat1Ch(qint16 max) const { return GetSurplusOfList(*m_lizBKat1Ch, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerLizBKat1Foreign(qint16 max) const { return GetSurplusOfList(*m_lizBKat1Foreign, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerLizBKat2(qint16 max) const { return GetSurplusOfList(*m_lizBKat2, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerLizBKat2Goalie(qint16 max) const { return GetSurplusOfList(*m_lizBKat2Goalie, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerSenior(qint16 max) const { return GetSurplusOfList(*m_senior, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerDivSpecial(qint16 max) const { return GetSurplusOfList(*m_divSpecial, max); }
cPlayerCounter::List cPlayerCounter::GetSurplusPlayerLateBorn(qint16 max) const { return GetSurplusOfList(*m_lateborn, max); }
// clang-format on

void cPlayerCounter::CountPlayer(const cBasicPlayer& player) {
    // Counting the same key again leaves the text unchanged, so NofPlayers counts each player
    // once.
    if (!IsCounted(player.Nr))
        m_counted += QString::number(player.Nr) + QLatin1Char(',');
}

void cPlayerCounter::AddLicenceBKat1(const cBasicPlayer& player, std::optional<qint16> foreignFlag) {
    // The player always goes into m_lizBKat1; without a flag he goes into neither sub-list.
    AddToList(*m_lizBKat1, player);
    if (!foreignFlag)
        return;
    AddToList(*foreignFlag == 0 ? *m_lizBKat1Ch : *m_lizBKat1Foreign, player);
}

void cPlayerCounter::AddLicenceBKat2(const cBasicPlayer& player, qint16 position) {
    // Only position 1 counts as goalie, so one call fills exactly one of the two lists.
    AddToList(position == 1 ? *m_lizBKat2Goalie : *m_lizBKat2, player);
}

void cPlayerCounter::RemovePlayer(const cBasicPlayer& player) {
    // Replacing ",Nr," by a single comma keeps the neighbours' delimiters: removing 5 from
    // ",3,5,7," leaves ",3,7,". A key that was never counted leaves the text unchanged.
    m_counted.replace(entry(player.Nr), QStringLiteral(","));
    for (List* l : AllLists())
        RemoveFromList(**l, player.Nr);
}

void cPlayerCounter::ResetLicencesBKat1() {
    m_lizBKat1->RemoveAll();
}

void cPlayerCounter::ResetLicencesBKat2() {
    m_lizBKat2->RemoveAll();
    m_lizBKat2Goalie->RemoveAll();
}

void cPlayerCounter::UpdatePlayer(const cBasicPlayer& player) {
    for (List* l : AllLists())
        UpdateInList(**l, player);
}

// Resorting after each addition keeps the places in jersey order, which IsSurplusInList and
// GetSurplusOfList rely on.
void cPlayerCounter::AddToList(cBasicPlayers& list, const cBasicPlayer& player) {
    list.AddItem(player);
    list.SortBySpielerNr();
}

void cPlayerCounter::UpdateInList(cBasicPlayers& list, const cBasicPlayer& player) {
    // Only the first entry with the player's key is changed; the list is resorted even when no
    // entry matched.
    for (const auto& e : list.NewEnum()) {
        if (e->Nr == player.Nr) {
            e->SpielerNr = player.SpielerNr;
            e->Bezeichnung = player.Bezeichnung;
            e->Sortierung = player.Sortierung;
            break;
        }
    }
    list.SortBySpielerNr();
}

bool cPlayerCounter::IsSurplusInList(const cBasicPlayers& list, qint32 Nr, qint16 max) {
    // A place of 0 or below means the player is not in the list, so he is never surplus. With max
    // 2, the player in place 3 is surplus and the one in place 2 is not; a negative max makes
    // every listed player surplus.
    const qint16 place = list.GetIndex(Nr);
    return place > 0 && place > max;
}

cPlayerCounter::List cPlayerCounter::GetSurplusOfList(const cBasicPlayers& list, qint16 max) {
    auto out = std::make_shared<cBasicPlayers>();
    // Places are 1-based and the loop starts after the clamped max: with 5 entries and max 3, the
    // entries in places 4 and 5 are taken, in list order. A max of 0 or below takes the whole
    // list, and a max at or above the count gives an empty list.
    for (qint32 i = qMax<qint32>(max, 0) + 1; i <= list.Count(); ++i)
        out->AddItem(*list.Item(i));
    return out;
}

void cPlayerCounter::RemoveFromList(cBasicPlayers& list, qint32 Nr) {
    // Removing a player who is not in the list does nothing.
    const qint16 i = list.GetIndex(Nr);
    if (i > 0)
        list.Remove(i);
}
