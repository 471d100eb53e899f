#pragma once
// One entry of the foul catalogue (tbFoul): the code a penalty stores, its abbreviation and texts in the
// user's language, the standard minutes, the team-penalty mark and the rule of the minutes it allows.
#include <QString>

class cFoul {
public:
    // Standard minutes of the foul.
    quint8 Minutes() const { return mMinutes; }
    void setMinutes(quint8 n) { mMinutes = n; }
    // Abbreviation, " - " and name: the text of the foul drop-down.
    QString Description() const { return mDescription; }
    void setDescription(const QString& s) { mDescription = s; }
    // Abbreviation (code) of the foul.
    QString Short() const { return mShort; }
    void setShort(const QString& s) { mShort = s; }
    // Abbreviation of the same foul in the earlier catalogue.
    QString ShortOld() const { return mShortOld; }
    void setShortOld(const QString& s) { mShortOld = s; }
    QString Name() const { return mName; }
    void setName(const QString& s) { mName = s; }
    // Catalogue number: the code that a penalty stores.
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n) { mNr = n; }
    // 1 = team penalty.
    quint8 TeamPenalty() const { return mTeamPenalty; }
    void setTeamPenalty(quint8 n) { mTeamPenalty = n; }
    QString Remark() const { return mRemark; }
    void setRemark(const QString& s) { mRemark = s; }
    // Rule-book reference.
    QString Rule() const { return mRule; }
    void setRule(const QString& s) { mRule = s; }
    // The valid-minutes rule ("2;5[30,31](T:1,3)"), evaluated by cFouls::GetValidMinutesAsArray.
    QString ValidMinutes() const { return mValidMinutes; }
    void setValidMinutes(const QString& s) { mValidMinutes = s; }

    // The description, then in brackets the minutes ("2'") unless the description names them already (also
    // inside a longer number: "12'" hides 2), and "TP" for a team penalty: "1 - Beinstellen (2', TP)".
    QString FullDescription() const;

private:
    quint8 mMinutes = 0;
    QString mDescription;
    QString mShort;
    QString mShortOld;
    QString mName;
    qint32 mNr = 0;
    quint8 mTeamPenalty = 0;
    QString mRemark;
    QString mRule;
    QString mValidMinutes;
};
