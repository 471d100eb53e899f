#pragma once
// One player as the open match sees him: master data, his place in a team's roster and in the match line-up,
// his absence mark, and the results of the eligibility rules. He saves his line-up and absence rows (Update)
// and his master data and roster entry (UpdateTeam).
//
// Writes of the fields that belong to the record (see the setters) store a differing value and set the change
// state to 2; writing the stored value marks nothing. The lists and the mark are held by reference.
#include <QDateTime>
#include <QString>
#include <memory>

class cBasicPlayer;
class cContracts;
class cNotes;
class cPlayercards;
class cPlayerMark;
class cSperren;

class cPlayer {
public:
    cPlayer();
    ~cPlayer();
    cPlayer(const cPlayer&) = delete;
    cPlayer& operator=(const cPlayer&) = delete;

    // Change states of a player: 0 unchanged, 2 changed, 4 to be deleted.
    static constexpr quint8 StateUnchanged = 0;
    static constexpr quint8 StateChanged = 2;
    static constexpr quint8 StateDeleted = 4;

    // The lists of suspensions, training contracts, notes and player cards, and the absence mark.
    std::shared_ptr<cSperren> Sperre() const { return m_sperre; }
    void setSperre(std::shared_ptr<cSperren> v) { m_sperre = std::move(v); }
    std::shared_ptr<cContracts> Contracts() const { return m_contracts; }
    void setContracts(std::shared_ptr<cContracts> v) { m_contracts = std::move(v); }
    std::shared_ptr<cNotes> Notes() const { return m_notes; }
    void setNotes(std::shared_ptr<cNotes> v) { m_notes = std::move(v); }
    std::shared_ptr<cPlayercards> Playercard() const { return m_playercard; }
    void setPlayercard(std::shared_ptr<cPlayercards> v) { m_playercard = std::move(v); }
    std::shared_ptr<cPlayerMark> Merkmal() const { return m_merkmal; }
    void setMerkmal(std::shared_ptr<cPlayerMark> v) { m_merkmal = std::move(v); }

    bool Partner() const { return m_partner; }
    void setPartner(bool v) { mark(m_partner, v); }
    qint16 Jahrgang() const { return m_jahrgang; }
    void setJahrgang(qint16 v) { mark(m_jahrgang, v); }
    // Birth date; an invalid date-time until one is set.
    QDateTime Geburtsdatum() const { return m_geburtsdatum; }
    void setGeburtsdatum(const QDateTime& v) { mark(m_geburtsdatum, v); }
    bool Lateborn() const { return m_lateborn; }
    void setLateborn(bool v) { mark(m_lateborn, v); }
    bool Overage() const { return m_overage; }
    void setOverage(bool v) { m_overage = v; }

    // Writes the line-up row (when he plays) and the absence row (when he has a mark) for the side (-1 home,
    // 0 guest) of the match. False when a row could not be written; the save message is shown unless a
    // transaction is open, whose owner reports the failure.
    bool Update(qint16 side, qint32 match);
    // Writes or deletes the master data and the roster entry according to the change state.
    void UpdateTeam();

    // Playing position: 1 goalie, 2 defender, 3 forward.
    quint8 Position() const { return m_position; }
    void setPosition(quint8 v) { mark(m_position, v); }
    // The position of the master data, kept when the line-up changes Position.
    quint8 OriginalPosition() const { return m_originalPosition; }
    void setOriginalPosition(quint8 v) { m_originalPosition = v; }
    qint32 Team() const { return m_team; }
    void setTeam(qint32 v) { mark(m_team, v); }
    qint32 Club() const { return m_club; }
    void setClub(qint32 v) { mark(m_club, v); }
    quint8 Changed() const { return m_changed; }
    void setChanged(quint8 v) { m_changed = v; }
    quint8 GetChangedFlag() const { return m_changed; }
    quint8 Linie() const { return m_linie; }
    void setLinie(quint8 v) { mark(m_linie, v); }
    bool Spielt() const { return m_spielt; }
    void setSpielt(bool v) { mark(m_spielt, v); }
    // Foreigner status code, 0 domestic. A write of -1 stores 1.
    qint16 Ausland() const { return m_ausland; }
    void setAusland(qint16 v);
    // Country (a tbLand.Nr). A write of -1 stores 1.
    qint16 Land() const { return m_land; }
    void setLand(qint16 v);
    qint16 AuslandTyp() const { return m_auslandTyp; }
    void setAuslandTyp(qint16 v) { mark(m_auslandTyp, v); }
    // Jersey number.
    qint16 SpielerNr() const { return m_spielerNr; }
    void setSpielerNr(qint16 v) { mark(m_spielerNr, v); }
    qint32 LizenzNr() const { return m_lizenzNr; }
    void setLizenzNr(qint32 v) { mark(m_lizenzNr, v); }
    // Display text in lists and drop-downs.
    QString Bezeichnung() const { return m_bezeichnung; }
    void setBezeichnung(const QString& v) { mark(m_bezeichnung, v); }
    QString Vorname() const { return m_vorname; }
    void setVorname(const QString& v) { mark(m_vorname, v); }
    QString Name() const { return m_name; }
    void setName(const QString& v) { mark(m_name, v); }
    // The key of the player's row in tbSpieler (equal to LizenzNr for a player in a roster or line-up).
    qint32 Nr() const { return m_nr; }
    void setNr(qint32 v) { m_nr = v; }
    qint16 PositionLinie() const { return m_positionLinie; }
    void setPositionLinie(qint16 v) { mark(m_positionLinie, v); }
    qint16 Geschlecht() const { return m_geschlecht; }
    void setGeschlecht(qint16 v) { m_geschlecht = v; }
    bool IsLocked() const { return m_isLocked; }
    void setIsLocked(bool v) { m_isLocked = v; }
    bool Spielberechtigt() const { return m_spielberechtigt; }
    void setSpielberechtigt(bool v) { m_spielberechtigt = v; }
    // Number of the player card used for this match.
    qint32 SkRef() const { return m_skRef; }
    void setSkRef(qint32 v) { m_skRef = v; }
    qint32 SperreNr() const { return m_sperreNr; }
    void setSperreNr(qint32 v) { m_sperreNr = v; }
    // Eligibility code: 0 may play, otherwise the string-table number of the reason.
    qint32 SkStatus() const { return m_skStatus; }
    void setSkStatus(qint32 v) { m_skStatus = v; }
    qint32 Lastgame() const { return m_lastgame; }
    void setLastgame(qint32 v) { m_lastgame = v; }
    QDateTime LastgameDate() const { return m_lastgameDate; }
    void setLastgameDate(const QDateTime& v) { m_lastgameDate = v; }
    // Eligibility text in the current language; empty for SkStatus 0.
    QString SkDesc() const { return m_skDesc; }
    void setSkDesc(const QString& v) { m_skDesc = v; }
    bool IsThSpieler() const { return m_isThSpieler; }
    void setIsThSpieler(bool v) { m_isThSpieler = v; }

    // "7 - Muster Hans"
    QString NrNameVorname() const;
    // "Muster Hans (7)"
    QString NameVornameNr() const;
    // "Muster Hans (7, V)" with a mark, else as NameVornameNr.
    QString NameVornameNrMerkmal() const;
    // "7 (V)" with a mark, else "7".
    QString NrMerkmal() const;
    // True when he has a note and no suspension.
    bool ShowNote() const;
    std::shared_ptr<cBasicPlayer> ToBasicPlayer() const;
    // With line position: Linie, Position and PositionLinie unpadded, then the jersey number in three digits.
    // Without: the jersey number in three digits, the card type, the birth year and the surname padded or cut
    // to ten characters.
    QString GetPlayerNrSortValue(bool withLinePosition) const;

    // The mark's number, 0 when he has none.
    qint16 MerkmalNr() const;

private:
    template <class T> void mark(T& field, const T& v) {
        if (!(field == v)) {
            field = v;
            m_changed = StateChanged;
        }
    }
    void ShowSaveMessage() const;

    std::shared_ptr<cSperren> m_sperre;
    std::shared_ptr<cContracts> m_contracts;
    std::shared_ptr<cNotes> m_notes;
    std::shared_ptr<cPlayercards> m_playercard;
    std::shared_ptr<cPlayerMark> m_merkmal;
    bool m_partner = false;
    qint16 m_jahrgang = 0;
    QDateTime m_geburtsdatum;
    bool m_lateborn = false;
    bool m_overage = false;
    quint8 m_position = 0;
    quint8 m_originalPosition = 0;
    qint32 m_team = 0;
    qint32 m_club = 0;
    quint8 m_changed = StateUnchanged;
    quint8 m_linie = 0;
    bool m_spielt = false;
    qint16 m_ausland = 0;
    qint16 m_land = 0;
    qint16 m_auslandTyp = 0;
    qint16 m_spielerNr = 0;
    qint32 m_lizenzNr = 0;
    QString m_bezeichnung;
    QString m_vorname;
    QString m_name;
    qint32 m_nr = 0;
    qint16 m_positionLinie = 0;
    qint16 m_geschlecht = 0;
    bool m_isLocked = false;
    bool m_spielberechtigt = false;
    qint32 m_skRef = 0;
    qint32 m_sperreNr = 0;
    qint32 m_skStatus = 0;
    qint32 m_lastgame = 0;
    QDateTime m_lastgameDate;
    QString m_skDesc;
    bool m_isThSpieler = false;
};
