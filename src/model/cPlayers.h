#pragma once
// The ordered list of players of a team's roster or of one side of the open match: adds and removes players,
// saves a match side and a roster, looks players up by key, licence number, jersey number or display text,
// builds the player texts of reports and drop-downs, and makes sorted or filtered copies. The list owns its
// players; every copy it makes holds new player objects.
#include "model/VbCollection.h"
#include "model/cPlayer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class cPlayers {
public:
    using PlayerPtr = std::shared_ptr<cPlayer>;
    using ListPtr = std::shared_ptr<cPlayers>;

    // HasForeignType is taken from the database (whether it has the foreigner type table).
    cPlayers();
    explicit cPlayers(bool hasForeignType);

    // The membership of the list changed since the last Save.
    bool ColChanged() const { return m_colChanged; }
    void setColChanged(bool v) { m_colChanged = v; }
    // Whether the country and foreigner type columns are read and written.
    bool HasForeignType() const { return m_hasForeignType; }
    void setHasForeignType(bool v) { m_hasForeignType = v; }

    // Writes one side of the match (true home, false guest) when the membership changed: deletes the side's
    // line-up and absence rows and lets every player write his own. False when a row could not be written;
    // the list then stays marked as changed.
    bool Save(bool vfTeam, qint32 vlMatch);
    // Writes the roster: UpdateTeam of every player.
    void SaveTeam();

    // Adds a player built from the values; Nr -1 creates a new locally defined player in the database.
    // Returns the listed player when one with that Nr is there already, and null when the key is in use.
    PlayerPtr Add(qint32 Nr, const QString& Name, const QString& Vorname, const QString& Bezeichnung,
                  qint16 SpielerNr, qint32 LizenzNr, qint16 Ausland, qint16 Land, qint16 AuslandTyp,
                  qint32 Team, quint8 Position, quint8 OriginalPosition, qint32 Club, bool Spielt,
                  quint8 Linie, qint16 Jahrgang, const QDateTime& Geburtsdatum, bool Lateborn, bool Partner,
                  qint16 PositionLinie, qint16 Geschlecht, qint32 LetztesSpiel,
                  const QDateTime& LetztesSpielDatum, qint32 SkStatus, bool ThSpieler, qint16 MerkmalNr,
                  const QString& sKey = QString());
    // The player at the 1-based position or under the key; null when there is none.
    PlayerPtr Item(qint32 index) const;
    PlayerPtr Item(const QString& key) const;
    qint32 Count() const;
    // Removes the player at the position or under the key; one that is not there throws.
    void Remove(qint32 index);
    void Remove(const QString& key);
    // The players in list order.
    QList<PlayerPtr> NewEnum() const;

    // Every player's NrMerkmal (numbers only) or NameVornameNrMerkmal text, joined by ", ".
    QString GetPlayerList(bool bOnlyNumbers = false) const;
    // The players grouped by their mark: "abbreviation: entries; abbreviation: entries".
    QString GetPlayerListGroupedByMark(bool bOnlyNumbers = false) const;
    // The players with the mark number: jersey numbers or NameVornameNr texts, joined by ", ".
    QString GetPlayerListForMark(qint16 nMark, bool bOnlyNumbers = false) const;
    void RemoveAll();

    // Bezeichnung of the first player with that licence number; empty when none.
    QString GetDescription(qint32 rLizenzNr) const;
    // Position of the first player with that key; -1 when none.
    qint16 GetIndex(qint32 key) const;
    // The key of the player that a typed text names (jersey number, beginning of the surname or display
    // text); 0 for an empty text, -1 when none.
    qint32 GetNr(const QString& vsSuchString, bool bOnlyIsPlaying = true) const;
    PlayerPtr GetPlayingByDesciption(const QString& sDescription, bool bOnlyIsPlaying = false) const;
    // Appends a copy of the player (with his cards, suspensions, notes and contracts loaded anew) unless a
    // listed player's key equals his licence number.
    void AddItem(const cPlayer& vData);
    // The key of the player with that jersey number when he is a goalie, 0 when he is not, -1 when none.
    qint32 GetGoalieIndex(qint32 rlPlayer) const;
    // The key of the first player with that jersey number; -1 when none.
    qint32 GetPlayerNr(qint32 rlNr) const;
    // Reorders the list by the players' sort keys (the players are replaced by copies).
    void SortBySpielerNr(bool bWithLinePosition = false);
    // A new list in the order of the sort keys; null for an empty list.
    ListPtr GetPlayersSortBySpielerNr(bool bWithLinePosition) const;
    // A new list ordered by mark number, then jersey number; null for an empty list.
    ListPtr GetPlayersSortByMark() const;
    // The key of the first player with that licence number; -1 when none.
    QVariant GetPlayerNrByLizenzNr(qint32 Lizenznummer) const;
    // The jersey number of the first player with that licence number; 0 when none.
    QVariant GetSpielerNrByLizenzNr(qint32 nLizenznummer) const;
    // Position of the first player with that key; -1 when none.
    qint16 PlayerExists(qint32 nSpielerNr) const;
    // A jersey number (1 to 999) that a player has becomes that player's key; anything else is returned as
    // is.
    QVariant ValidateNr(const QVariant& vnNr) const;
    ListPtr Clone() const;
    // "Name Vorname (7)" of the first player with that jersey number; empty when none.
    QString GetFullNameByNumber(qint16 rPlayerNr) const;
    // The 1-based positions of the goalies (true) or of all other players (false).
    QVariantList GetIndizesOfOnlyOrNoneGoalie(bool bOnlyOrNoneGoalie) const;
    ListPtr GetPlayingOnly() const;
    // The players whose mark means that they do not play.
    ListPtr GetMissingOnly() const;
    bool HasMissing() const;

    // The next free key of tbSpieler; -1 when the query gives no row, 0 (logged) on an empty table.
    qint32 GetNewNumber() const;

private:
    void Delete(bool vfTeam, qint32 vlMatch);
    // Inserts the master record and the roster row of a new locally defined player.
    bool InsertLocalPlayer(const cPlayer& p) const;
    PlayerPtr FindByLizenzNr(qint32 lizenzNr) const;
    // A new list with copies of the players at the positions named after the ";" of the sorted keys.
    ListPtr BuildSorted(QVariantList keys) const;
    qint16 FindIndex(qint32 key) const;

    VbCollection<cPlayer> m_col;
    bool m_colChanged = false;
    bool m_hasForeignType = false;
};
