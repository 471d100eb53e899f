#pragma once
// Counts the players of one team's line-up for the team quotas: the keys of all counted players, and eleven
// lists of light player references, one per kind of quota, each kept in the order of the players' sort keys
// (jersey number first), so the players with the highest jersey numbers are the surplus ones.
#include "model/cBasicPlayers.h"

#include <QString>
#include <memory>
#include <optional>

class cPlayerCounter {
public:
    using List = std::shared_ptr<cBasicPlayers>;

    cPlayerCounter();

    // Empties the counted-players list and replaces the eleven lists by new empty ones.
    void Reset();
    bool IsCounted(qint32 Nr) const;
    qint16 NofPlayers() const;
    qint16 NofForeigners() const;
    qint16 NofForeignerTypes() const;
    qint16 NofOverages() const;
    qint16 NofLicencesBKat1() const;
    qint16 NofLicencesBKat1Ch() const;
    qint16 NofLicencesBKat1Foreign() const;
    qint16 NofLicencesBKat2() const;
    qint16 NofLicencesBKat2Goalie() const;
    qint16 NofSeniors() const;
    qint16 NofDivSpecial() const;
    qint16 NofLateborn() const;

    void CountPlayer(const cBasicPlayer& player);
    void AddForeigner(const cBasicPlayer& player);
    void AddForeignerType(const cBasicPlayer& player);
    void AddOverAge(const cBasicPlayer& player);
    // Into LizBKat1; with the foreign flag also into LizBKat1Ch (flag 0) or LizBKat1Foreign (any other flag).
    void AddLicenceBKat1(const cBasicPlayer& player, std::optional<qint16> foreignFlag = std::nullopt);
    // Into LizBKat2Goalie for position 1, else into LizBKat2.
    void AddLicenceBKat2(const cBasicPlayer& player, qint16 position);
    void AddSenior(const cBasicPlayer& player);
    void AddDivSpecial(const cBasicPlayer& player);
    void AddLateBorn(const cBasicPlayer& player);
    // Takes the player out of the counted-players list and out of all eleven lists.
    void RemovePlayer(const cBasicPlayer& player);

    void ResetForeigners();
    void ResetForeignerTypes();
    void ResetOverAges();
    void ResetLicencesBKat1();
    void ResetLicencesBKat2();
    void ResetSeniors();
    void ResetDivSpecial();
    void ResetLateBorns();

    // True when the player's place in the list is beyond the maximum; false when he is not in it.
    bool CheckForSurplusPlayerForeigner(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerForeignerType(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerOverAge(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerLizBKat1(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerLizBKat1Ch(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerLizBKat1Foreign(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerLizBKat2(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerLizBKat2Goalie(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerSenior(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerDivSpecial(qint32 Nr, qint16 max) const;
    bool CheckForSurplusPlayerLateBorn(qint32 Nr, qint16 max) const;

    // A new list of copies of the entries after the place max.
    List GetSurplusPlayerForeigner(qint16 max) const;
    List GetSurplusPlayerForeignerType(qint16 max) const;
    List GetSurplusPlayerOverAge(qint16 max) const;
    List GetSurplusPlayerLizBKat1(qint16 max) const;
    List GetSurplusPlayerLizBKat1Ch(qint16 max) const;
    List GetSurplusPlayerLizBKat1Foreign(qint16 max) const;
    List GetSurplusPlayerLizBKat2(qint16 max) const;
    List GetSurplusPlayerLizBKat2Goalie(qint16 max) const;
    List GetSurplusPlayerSenior(qint16 max) const;
    List GetSurplusPlayerDivSpecial(qint16 max) const;
    List GetSurplusPlayerLateBorn(qint16 max) const;

    // Copies the player's jersey number, display text and sort key into his entry of every list and resorts.
    void UpdatePlayer(const cBasicPlayer& player);

    // The counter's own lists (not copies).
    List Foreigner() const { return m_foreigner; }
    List ForeignerType() const { return m_foreignerType; }
    List LizBKat1() const { return m_lizBKat1; }
    List LizBKat1Ch() const { return m_lizBKat1Ch; }
    List LizBKat1Foreign() const { return m_lizBKat1Foreign; }
    List LizBKat2() const { return m_lizBKat2; }
    List LizBKat2Goalie() const { return m_lizBKat2Goalie; }
    List Overage() const { return m_overage; }
    List Senior() const { return m_senior; }
    List DivSpecial() const { return m_divSpecial; }
    List Lateborn() const { return m_lateborn; }

private:
    static void AddToList(cBasicPlayers& list, const cBasicPlayer& player);
    static void UpdateInList(cBasicPlayers& list, const cBasicPlayer& player);
    static bool IsSurplusInList(const cBasicPlayers& list, qint32 Nr, qint16 max);
    static List GetSurplusOfList(const cBasicPlayers& list, qint16 max);
    static void RemoveFromList(cBasicPlayers& list, qint32 Nr);
    QList<List*> AllLists();

    QString m_counted;
    List m_foreigner, m_foreignerType, m_overage, m_lizBKat1, m_lizBKat1Ch, m_lizBKat1Foreign, m_lizBKat2,
        m_lizBKat2Goalie, m_senior, m_divSpecial, m_lateborn;
};
