#pragma once
// The ordered list of players of a team's roster or of one side of the open match: adds and removes players,
// saves a match side and a roster, looks players up by key, licence number, jersey number or display text,
// builds the player texts of reports and drop-downs, and makes sorted or filtered copies. The list owns its
// players; every copy it makes holds new player objects.
#include "db/cDB.h"
#include "model/VbCollection.h"
#include "model/cPlayer.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class cMatch;

class cPlayers {
public:
    using PlayerPtr = std::shared_ptr<cPlayer>;
    using ListPtr = std::shared_ptr<cPlayers>;

    // What LoadTeam loads: the team's roster only; the roster (while the match may still change and is of
    // the current season), in administrator mode the match's eligibility rows, then the match's line-up and
    // absent players of the team; or one side of the match, its line-up and absent players.
    static constexpr qint32 LoadRoster = 0;
    static constexpr qint32 LoadRosterWithMatch = 1;
    static constexpr qint32 LoadMatchSide = 2;

    // The numbers of the values of one row handed to AddOrUpdate.
    enum FieldNumber : qint32 {
        fnMatch = 0,         // not applied
        fnTeam = 1,          // Team
        fnClub = 2,          // Club
        fnPlayer = 3,        // the player's key: finds or creates him
        fnSpielerNr = 4,     // SpielerNr, then Bezeichnung
        fnLinie = 5,         // Linie
        fnPosition = 6,      // Position
        fnPositionLinie = 7, // PositionLinie
        fnAusland = 8,       // Ausland
        fnLand = 9,          // not applied: the master record's country stays
        fnAuslandTyp = 10,   // AuslandTyp
        fnPartner = 11,      // Partner
        fnMerkmal = 12,      // the catalogue's mark of that number
        fnSkRef = 13,        // SkRef, when above 0
        fnSpielt = 14,       // Spielt
    };
    using FieldUpdate = QMap<qint32, QVariant>;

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

    // Replaces the list by the players of the team (club lClub) that the load type names, merged into one
    // player each, with their cards, suspensions, notes and contracts (load types 1 and 2), sorted by jersey
    // number unless bIsSortByNr is false. Load type 1 needs the match: without one it throws VbError(-1).
    // Other failures are logged ("cPlayers: LoadTeam") and end the load with the players read so far.
    void LoadTeam(qint32 eLoadType, qint32 lTeam, qint32 lClub, cMatch* oMatch = nullptr,
                  std::optional<bool> bIsSortByNr = std::nullopt);
    // Applies one row: finds the player by number 3 (creating him from his master record when he is not
    // listed), then writes the numbers present into him. A row that cannot be applied is logged, skipped and
    // marks the load failed: the list then lacks a stored row that its save would delete.
    QVariant AddOrUpdate(const FieldUpdate& dFieldUpdate);
    // True when the last LoadTeam could not read every source to its end or had to skip a row: the list may
    // miss stored players and must not be saved over the stored rows.
    bool LoadFailed() const { return m_loadFailed; }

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
    // AddItem of each player in turn, the cards, suspensions, notes and contracts of all the copies read
    // together (one statement for each kind). Without loadCards a copy takes the cards of its original
    // instead of loading them again.
    void AddCopies(const QList<const cPlayer*>& originals, bool loadCards = true);
    // The key of the player with that jersey number when he is a goalie, 0 when he is not, -1 when none.
    qint32 GetGoalieIndex(qint32 rlPlayer) const;
    // The key of the first player with that jersey number; -1 when none.
    qint32 GetPlayerNr(qint32 rlNr) const;
    // Reorders the list by the players' sort keys (the players are replaced by copies, as AddItem makes them;
    // the notes of all of them are read together).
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
    // The four sources of LoadTeam.
    void LoadTeamPlayers(qint32 lTeam, qint32 lClub);
    void LoadEligibilityRows(qint32 lTeam, qint32 lMatch, qint32 lClub);
    void LoadMatchPlayers(qint32 lTeam, qint32 lMatch, qint32 lClub);
    void LoadAbsentPlayers(qint32 lTeam, qint32 lMatch, qint32 lClub, bool bOnlyNotPlaying = true);
    // Runs a source query: the dictionary gets the constant numbers and 0 for each per-row number, then each
    // row's columns in their numbers, and is handed to AddOrUpdate row by row. The master records of the
    // players that the rows bring are read first, with one statement.
    void LoadSource(const QString& sql, const FieldUpdate& constants, const QStringList& columns);
    // Adds the player from his master record in tbSpieler; nothing when there is none.
    void AddFromMasterRecord(qint32 key);
    void AddFromMasterRow(const std::function<QVariant(const char*)>& field);
    // The master-record statement for the keys that the condition names (" = 5", " IN (5,7)").
    QString MasterRecordStatement(const QString& keys) const;
    // Reads the master records of the keys for AddFromMasterRecord, which then asks the database no more.
    void PrefetchMasterRecords(const QList<qint32>& keys);
    // Chooses the player's card reference from his cards (LoadCards has loaded them).
    void SetAdditionalPlayerData(cPlayer& player);
    // Loads the players' cards, each with its entries, for all of them together.
    static void LoadCards(const QList<PlayerPtr>& players);
    // Loads the players' suspensions, notes and contracts, each kind for all of them with one statement.
    static void LoadPlayerLists(const QList<PlayerPtr>& players);
    // SortBySpielerNr for the players that LoadTeam has just made, without copying them; their cards are
    // loaded anew only with reloadCards (LoadTeam has just loaded them).
    void PutBackSorted(bool bWithLinePosition, bool reloadCards);
    // "IIF(ISNULL(t.column),0,t.column)" with foreigner types, else "0".
    QString ForeignColumn(const QString& table, const QString& column) const;

    void Delete(bool vfTeam, qint32 vlMatch);
    // Inserts the master record and the roster row of a new locally defined player.
    bool InsertLocalPlayer(const cPlayer& p) const;
    PlayerPtr FindByLizenzNr(qint32 lizenzNr) const;
    // A new list with copies of the players at the positions named after the ";" of the sorted keys.
    ListPtr BuildSorted(const QVariantList& keys) const;
    // The players at the positions named after the ";" of the keys, in the order of the sorted keys.
    QList<PlayerPtr> InSortOrder(QVariantList keys) const;
    // The jersey-number sort key of every player, followed by ";" and his position.
    QVariantList SpielerNrSortKeys(bool bWithLinePosition) const;
    qint16 FindIndex(qint32 key) const;

    VbCollection<cPlayer> m_col;
    bool m_colChanged = false;
    bool m_hasForeignType = false;
    bool m_loadFailed = false;
    // Keeps a caller's later rollback from touching a list that is gone by then.
    cDBLifeToken m_life;
    // The values of the row being applied.
    FieldUpdate m_fieldUpdate;
    // The master records read ahead for the source being loaded, by key, and every key asked for (found or
    // not).
    QHash<qint64, QVariantList> m_masterRows;
    QSet<qint32> m_masterAsked;
};
