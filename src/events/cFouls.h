#pragma once
// The foul catalogue: the entries of tbFoul that apply to the open match, read once when the object is
// created. tbFoul holds two catalogues, codes below 100 (the earlier one) and codes of 100 and above (in
// force for games from 2022-09-01 on); a holder that needs the other one creates a new cFouls.
//
// The valid-minutes rule of a foul is a list of items separated by ";". An item is its minutes, optionally a
// league list in square brackets ("[30,31]" the leagues it holds for, "[^30]" every league but these) and a
// condition in parentheses ("(T:1,3)": the game type is 1 or 3; Q the evaluation, R the region, G the group).
// An empty rule allows every entry of PenaltyMinuteList. Example: "2;5[30,31](T:1,3)".
#include "events/cFoul.h"
#include "model/VbCollection.h"

#include <QList>
#include <QString>
#include <memory>

class QRegularExpression;
class cMatch;

class cFouls {
public:
    using Ptr = std::shared_ptr<cFoul>;
    // The codes of the current catalogue start here.
    static constexpr qint32 FirstNewCode = 100;

    // Loads the new catalogue when Vellacor_lib::UseNewFoulCodes says so, else the earlier one, ordered by
    // the numeric value of the abbreviation. A row that cannot be read ends the loading ("cFouls:
    // Class_Initialize" in the log); the entries read before it stay.
    cFouls();

    // Abbreviation of the foul with that code; empty when there is none.
    QString GetShort(quint8 nCode) const;
    // The foul with that code is a team penalty; false when there is none.
    bool IsTeamPenalty(quint8 nCode) const;
    // The entry at the 1-based position; throws VbError(9) outside 1 to Count.
    Ptr Item(qint32 nIndex) const { return mCol.Item(nIndex); }
    qint32 Count() const { return mCol.Count(); }
    // The code of the first entry whose Description begins with the text, letter case ignored; 0 for an
    // empty text, -1 when none does.
    qint32 GetNr(const QString& sText) const;
    // Description of the foul with that code; empty when there is none.
    QString GetDescription(qint32 nCode) const;
    // The minutes proposed for the foul in the match: for a code of 100 or more in a game with a league the
    // first value its valid-minutes rule allows there, else its standard minutes. 0, with a log line, for a
    // code that is not there or a rule that allows nothing.
    quint8 GetMinutes(qint32 nCode, const cMatch& match) const;
    // The valid-minutes rule of the foul with that code; empty when there is none.
    QString GetValidMinutes(qint32 nCode) const;
    // The minutes that the rule allows for the match's league, game type, evaluation, region and group, in
    // the rule's order (a value that several items give comes several times). A rule that cannot be read
    // gives an empty list and a log line.
    QList<qint16> GetValidMinutesAsArray(const QString& sValidMins, const cMatch& match) const;
    // The entries in catalogue order.
    QList<Ptr> NewEnum() const { return mCol.NewEnum(); }

private:
    void Add(const Ptr& foul);
    // The first entry with that code, or null.
    Ptr Find(qint32 nCode) const;
    // A text of the entry with that code, empty when there is none; an error is logged as "cFouls: "
    // followed by the procedure.
    QString TextOf(qint32 nCode, QString (cFoul::*text)() const, const char* procedure) const;
    // Whether the pattern matches the text; reversed when the text's second character is "^".
    static bool TestRule(const QRegularExpression& re, const QString& sText);

    VbCollection<cFoul> mCol;
};
