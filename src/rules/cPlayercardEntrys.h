#pragma once
// The game entries of one player card as one table holds them (tbSKEintrag, or one of the tables of the games
// that single rules count), in the order of the rows, with the game-count questions that the rules ask. The
// questions that compare with the game read the class and category of the open match.
#include "model/ListOf.h"
#include "model/RowReader.h"
#include "rules/cPlayercardEntry.h"

#include <QString>
#include <memory>

class cPlayercardEntrys : public ListOf<cPlayercardEntry> {
public:
    using Ptr = std::shared_ptr<cPlayercardEntry>;

    // Appends an entry, under the key when the key is not empty, and returns it.
    Ptr Add(qint16 KlasseNr, qint16 KategorieNr, qint16 Anzahl, qint32 Team, const QString& sKey = QString());
    // Removes every entry, from the last to the first.
    void RemoveAll() { mCol.RemoveAll(); }

    // Each replaces the list with the card's rows of its table whose class is in tbKlasse. A failure is
    // logged ("cPlayercardEntrys: " and the loader's name) and keeps the entries read so far.
    // LoadRule6047 leaves the list empty, silently, in a database without tbSKEintragRule6047.
    void Load(qint32 vlPlayercard);
    void LoadRule6006(qint32 vlPlayercard);
    void LoadRule6007(qint32 vlPlayercard);
    void LoadRule6011(qint32 vlPlayercard);
    void LoadRule6047(qint32 vlPlayercard);
    // LoadRule6047 for a caller that has asked already whether the table exists.
    void LoadRule6047(qint32 vlPlayercard, bool tableExists);
    // A loader of the table (tbSKEintrag, tbSKEintragRule6006, …) for many lists at once, with one statement
    // for all their cards: each list is replaced with what its loader would give it for its card, with the
    // same failures and log lines (procedure: "Load", "LoadRule6006", …).
    static void LoadEachFrom(const QString& table,
                             const QList<std::pair<std::shared_ptr<cPlayercardEntrys>, qint32>>& lists,
                             const QString& procedure);

    // An entry of the class has games.
    bool CheckKlasse(qint16 vlKlasse) const;
    // The player is qualified above the game's class: in a game below category 300 an entry of a higher
    // class of category 10 with games, or of another category with more than vnMaxMatches games (in a senior
    // game only when that class is above 50); from category 300 on an entry of the game's own category and a
    // higher class with more than vnMaxMatches games.
    bool CheckQualification(qint16 vnMaxMatches) const;
    // In a game of one of the classes 312, 335, 349, 365 and 370: an entry of a higher class among those
    // five has more than vnMaxMatches games. Every entry is looked at.
    bool CheckIfYoungestGoalieInLKAorLKB(qint16 vnMaxMatches) const;
    // An entry of class 300 or 305 has more than 2 games.
    bool IsEliteJunior() const;
    // An entry of a class above 312 (a number below it) has more than 2 games, or one of category 10 has
    // games.
    bool IsNotJunior() const;
    // An entry of category 10 has games.
    bool HasNLGames() const;
    // An entry of category 100 or 110 (seniors) has games.
    bool HasSeniorGames() const;
    // An entry with games of class 300 or 305, or of category 25, 30 or 40.
    bool Has12EliteGames() const;
    // An entry with games of a category up to 60 or of category 300.
    bool MOSValid() const;
    // An entry of a higher class than the game's has games.
    bool HasHigherMatches() const;
    // The class of the first entry, in list order, with games in category 10 or with more than 2 games; with
    // vbOnlyKategorie only entries of the game's category are looked at. 0 when none.
    qint16 GetHighestQualification(bool vbOnlyKategorie) const;
    // The games of the team's entries with games; of all entries with games for vnTeamNr -1.
    qint32 GetTeamMatches(qint32 vnTeamNr) const;
    // An entry of the class has at least vnMaxGames games (0 games included when vnMaxGames is 0 or less).
    bool HasMaxClassGames(qint16 vnClassNr, qint16 vnMaxGames) const;

private:
    // Replaces the list with the card's rows of the table, logging a failure under the procedure's name.
    void LoadFrom(const QString& table, qint32 card, const QString& procedure);
    // Appends the entry of a stored row.
    void AddRow(const RowReader::Field& field);
    // The first entry that meets the condition.
    template <class Pred> bool Any(Pred pred) const {
        for (const auto& e : mCol.NewEnum())
            if (pred(*e))
                return true;
        return false;
    }
};
