#pragma once
// The open match: the header of the game report (identity and classification, teams, officials, coaches,
// captains and key players, start and end, period settings, status, score, remarks) with the per-side lists
// of players and events and its change state.
//
// A "marking" write stores a differing value and sets the change state to changed; writing the value already
// held marks nothing (texts are compared exactly, letter case included). The classification, the period
// lengths, Leitzahl and Nr are plain: they never mark.
#include "db/cDB.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class cGoals;
class cPenaltys;
class cGoalies;
class cSoGX;
class cPenaltyShots;
class cProtest;
class cGameTimes;
class cPlayers;

class cMatch {
public:
    cMatch();
    ~cMatch();
    cMatch(const cMatch&) = delete;
    cMatch& operator=(const cMatch&) = delete;

    // Fills the match from the game's row of tbSpiel (with the names of its type and rating, its league's
    // class and category), the names of both teams, both line-ups and every event list. A key below 1 does
    // nothing. A failure ends the load there with the log line "cMatch: Init"; the match is then marked as
    // not completely loaded.
    void Init(qint32 lKey);
    // Read one kind of event list of both sides from the database again; unsaved changes are dropped.
    void ReloadPen();
    void ReloadGoals();
    void ReloadGoalies();
    void ReloadSOG();
    // The status is 9 or above and both sides have as many valid goals before the end of the game, not
    // counting goals at the end of regulation or of the overtimes.
    bool IsGameForShootout() const;
    // Empties the line-ups, goalies, goals, penalties and shots on goal, and zeroes captains, coaches, key
    // players, score and overtimes. The shoot-out, the protests and the game-time log stay.
    void Reset();
    // A goal (type 0 or 3), penalty (0 or 4) or goalie change (0 or 5) of either side has the mmss time; a
    // time of 0 never has one.
    bool HasActionTime(qint32 nTime, qint32 nType = 0) const;

    // Writes the match: recounts the score (but for status 15 and 16), cleans the second remark, writes the
    // game's row by its change state and saves every list, home before guest, all in one transaction. When a
    // statement fails, everything is rolled back, the match in memory keeps its changes and marks (so the
    // next save writes it again), the log line "cMatch: Update" is written and message 5009 shown once.
    // A new match that was never filled, a game that may no longer be saved, and a match whose loading
    // failed part-way are not written. True when the match stands in the database as it is here (written,
    // or a new match with nothing to write); false when it was not written, so that a caller keeps the
    // scorer's edits open instead of going on as if they were stored.
    bool Update();
    // True when loading this match did not complete: its lists may miss stored rows, so Update refuses to
    // write it over them.
    bool LoadFailed() const;

    // Period settings and score.
    qint16 AnzahlOvertimes() const { return mAnzahlOvertimes; } // -1 = unlimited
    void setAnzahlOvertimes(qint16 n);
    qint16 RegulaerePerioden() const { return mRegulaerePerioden; }
    void setRegulaerePerioden(qint16 n);
    bool MitUnentschieden() const { return mMitUnentschieden; }
    void setMitUnentschieden(bool b);
    qint16 MatchHeimTore() const { return mMatchHeimTore; }
    void setMatchHeimTore(qint16 n);
    qint16 MatchGastTore() const { return mMatchGastTore; }
    void setMatchGastTore(qint16 n);
    qint32 GastKeyplayer() const { return mGastKeyplayer; }
    void setGastKeyplayer(qint32 n);
    qint32 HeimKeyplayer() const { return mHeimKeyplayer; }
    void setHeimKeyplayer(qint32 n);

    // Classification (plain).
    QString Typ() const { return mTyp; }
    void setTyp(const QString& s) { mTyp = s; }
    qint16 TypNr() const { return mTypNr; }
    void setTypNr(qint16 n) { mTypNr = n; }
    qint16 Klasse() const { return mKlasse; }
    void setKlasse(qint16 n) { mKlasse = n; }
    qint16 Region() const { return mRegion; }
    void setRegion(qint16 n) { mRegion = n; }
    qint16 Gruppe() const { return mGruppe; }
    void setGruppe(qint16 n) { mGruppe = n; }
    qint16 Liga() const { return mLiga; }
    void setLiga(qint16 n) { mLiga = n; }
    qint16 Kategorie() const { return mKategorie; }
    void setKategorie(qint16 n) { mKategorie = n; }
    QString Wertung() const { return mWertung; }
    void setWertung(const QString& s) { mWertung = s; }
    qint16 WertungNr() const { return mWertungNr; }
    void setWertungNr(qint16 n) { mWertungNr = n; }

    // Match status, 0 to 18 (see MatchStatus.h).
    quint8 Status() const { return mStatus; }
    void setStatus(quint8 n);

    // Officials and coaches: address and coach keys (0 = none) and the names as typed.
    QString Torrichter2Name() const { return mTorrichter2Name; }
    void setTorrichter2Name(const QString& s);
    QString Torrichter1Name() const { return mTorrichter1Name; }
    void setTorrichter1Name(const QString& s);
    qint32 HeimCoach() const { return mHeimCoach; }
    void setHeimCoach(qint32 n);
    qint32 GastCoach() const { return mGastCoach; }
    void setGastCoach(qint32 n);
    QString Stadion() const { return mStadion; }
    void setStadion(const QString& s);

    std::shared_ptr<cGoalies> GastTorhueter() const { return mGastTorhueter; }
    void setGastTorhueter(std::shared_ptr<cGoalies> o);
    std::shared_ptr<cGoalies> HeimTorhueter() const { return mHeimTorhueter; }
    void setHeimTorhueter(std::shared_ptr<cGoalies> o);

    // Captains and assistants: player keys.
    qint32 GastAssistent2() const { return mGastAssistent2; }
    void setGastAssistent2(qint32 n);
    qint32 GastAssistent1() const { return mGastAssistent1; }
    void setGastAssistent1(qint32 n);
    qint32 HeimAssistent2() const { return mHeimAssistent2; }
    void setHeimAssistent2(qint32 n);
    qint32 HeimAssistent1() const { return mHeimAssistent1; }
    void setHeimAssistent1(qint32 n);
    qint32 GastCaptain() const { return mGastCaptain; }
    void setGastCaptain(qint32 n);
    qint32 HeimCaptain() const { return mHeimCaptain; }
    void setHeimCaptain(qint32 n);

    // Period lengths as mmss integers (plain).
    qint16 DauerDrittel() const { return mDauerDrittel; }
    void setDauerDrittel(qint16 n) { mDauerDrittel = n; }
    qint16 DauerOvertime() const { return mDauerOvertime; }
    void setDauerOvertime(qint16 n) { mDauerOvertime = n; }
    qint16 DauerOvertime2() const { return mDauerOvertime2; }
    void setDauerOvertime2(qint16 n) { mDauerOvertime2 = n; }

    // The stored change state itself (a filled new match gives 3).
    quint8 GetChangedFlag() const { return mChanged; }
    // The change state as callers see it: 1 for a new match, filled or not. Writing applies the guarded
    // transitions of ChangeState.h.
    quint8 Changed() const;
    void setChanged(quint8 n);

    std::shared_ptr<cPenaltys> GastStrafen() const { return mGastStrafen; }
    void setGastStrafen(std::shared_ptr<cPenaltys> o);
    std::shared_ptr<cPenaltys> HeimStrafen() const { return mHeimStrafen; }
    void setHeimStrafen(std::shared_ptr<cPenaltys> o);
    std::shared_ptr<cSoGX> HeimSoG() const { return mHeimSoG; }
    void setHeimSoG(std::shared_ptr<cSoGX> o);
    std::shared_ptr<cSoGX> GastSoG() const { return mGastSoG; }
    void setGastSoG(std::shared_ptr<cSoGX> o);
    std::shared_ptr<cPenaltyShots> HeimPenaltyShots() const { return mHeimPenaltyShots; }
    void setHeimPenaltyShots(std::shared_ptr<cPenaltyShots> o);
    std::shared_ptr<cPenaltyShots> GastPenaltyShots() const { return mGastPenaltyShots; }
    void setGastPenaltyShots(std::shared_ptr<cPenaltyShots> o);
    std::shared_ptr<cGoals> GastTore() const { return mGastTore; }
    void setGastTore(std::shared_ptr<cGoals> o);
    std::shared_ptr<cGoals> HeimTore() const { return mHeimTore; }
    void setHeimTore(std::shared_ptr<cGoals> o);

    // Team names; the short names are cut to 20 characters, followed by ".." (home) or "..." (guest) when
    // cut.
    QString GastName() const { return mGastName; }
    void setGastName(const QString& s);
    // The name cut for a narrow box of the printouts: its first 20 characters as it prints (PrintedLine),
    // followed by "..." for the guests and ".." for the home team when it is longer.
    QString GastKurzname() const;
    QString HeimName() const { return mHeimName; }
    void setHeimName(const QString& s);
    QString HeimKurzname() const;

    // Line-up and absentees of each side.
    std::shared_ptr<cPlayers> GastSpieler() const { return mGastSpieler; }
    void setGastSpieler(std::shared_ptr<cPlayers> o);
    std::shared_ptr<cPlayers> HeimSpieler() const { return mHeimSpieler; }
    void setHeimSpieler(std::shared_ptr<cPlayers> o);

    quint8 Runde() const { return mRunde; }
    void setRunde(quint8 n);
    qint32 Gast() const { return mGast; }
    void setGast(qint32 n);
    qint32 Heim() const { return mHeim; }
    void setHeim(qint32 n);
    qint32 Punktrichter() const { return mPunktrichter; }
    void setPunktrichter(qint32 n);
    qint32 Zeitnehmer() const { return mZeitnehmer; }
    void setZeitnehmer(qint32 n);
    qint32 Schiedsrichter() const { return mSchiedsrichter; }
    void setSchiedsrichter(qint32 n);
    qint32 Schiedsrichter2() const { return mSchiedsrichter2; }
    void setSchiedsrichter2(qint32 n);
    qint32 Linienrichter1() const { return mLinienrichter1; }
    void setLinienrichter1(qint32 n);
    qint32 Linienrichter2() const { return mLinienrichter2; }
    void setLinienrichter2(qint32 n);
    qint32 Zuschauer() const { return mZuschauer; }
    void setZuschauer(qint32 n);

    // The federation's game code and the key of the game's row (below 1: no game loaded). Plain.
    QString Leitzahl() const { return mLeitzahl; }
    void setLeitzahl(const QString& s) { mLeitzahl = s; }
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n) { mNr = n; }

    QDateTime Ende() const { return mEnde; }
    void setEnde(const QDateTime& d);
    QDateTime Anfang() const { return mAnfang; }
    void setAnfang(const QDateTime& d);
    QString PunktrichterName() const { return mPunktrichterName; }
    void setPunktrichterName(const QString& s);
    QString Bemerkungen() const { return mBemerkungen; }
    void setBemerkungen(const QString& s);
    // One text, or a home part and a guest part joined by "|".
    QString Bemerkungen2() const { return mBemerkungen2; }
    void setBemerkungen2(const QString& s);
    QString ZeitnehmerName() const { return mZeitnehmerName; }
    void setZeitnehmerName(const QString& s);
    qint16 Saison() const { return mSaison; }
    void setSaison(qint16 n);
    QString SchiedsrichterName() const { return mSchiedsrichterName; }
    void setSchiedsrichterName(const QString& s);
    QString Schiedsrichter2Name() const { return mSchiedsrichter2Name; }
    void setSchiedsrichter2Name(const QString& s);
    QString Linienrichter1Name() const { return mLinienrichter1Name; }
    void setLinienrichter1Name(const QString& s);
    QString Linienrichter2Name() const { return mLinienrichter2Name; }
    void setLinienrichter2Name(const QString& s);

    std::shared_ptr<cProtest> HeimProtest() const { return mHeimProtest; }
    void setHeimProtest(std::shared_ptr<cProtest> o);
    std::shared_ptr<cProtest> GastProtest() const { return mGastProtest; }
    void setGastProtest(std::shared_ptr<cProtest> o);
    // The game-time log; the game clock shares it.
    std::shared_ptr<cGameTimes> Spielzeiten() const { return mSpielzeiten; }
    void setSpielzeiten(std::shared_ptr<cGameTimes> o);

    qint16 Overtimes() const { return mOvertimes; } // overtimes played
    void setOvertimes(qint16 n);
    QString VellacorVersion() const { return mVellacorVersion; }
    void setVellacorVersion(const QString& s);
    bool MitRealzeitErfassung() const { return mMitRealzeitErfassung; }
    void setMitRealzeitErfassung(bool b);

private:
    template <class T> void mark(T& field, const T& value);
    // The game's row: its columns in the change statement's and the new-row statement's forms.
    QString ChangeStatement() const;
    QString NewRowStatement(qint32 newKey) const;
    // Every written column's value in its form (number, text, remark or date).
    QHash<QString, QString> RowValues() const;
    // Writes the game's row by its change state; false when the statement could not be run.
    bool WriteRow();
    // Saves every list of the match in order; stops at the first one that fails.
    void SaveLists();

    quint8 mChanged = 0;
    // Init did not run to its end.
    bool mInitFailed = false;
    // Update is running (a save must not start inside another).
    bool mSaving = false;
    // Keeps a caller's later rollback from touching a match that is gone by then.
    cDBLifeToken mLife;

    qint16 mAnzahlOvertimes = 0;
    qint16 mRegulaerePerioden = 0;
    bool mMitUnentschieden = false;
    qint16 mMatchHeimTore = 0;
    qint16 mMatchGastTore = 0;
    qint32 mGastKeyplayer = 0;
    qint32 mHeimKeyplayer = 0;
    QString mTyp;
    qint16 mTypNr = 0;
    qint16 mKlasse = 0;
    qint16 mRegion = 0;
    qint16 mGruppe = 0;
    qint16 mLiga = 0;
    qint16 mKategorie = 0;
    QString mWertung;
    qint16 mWertungNr = 0;
    quint8 mStatus = 0;
    QString mTorrichter2Name;
    QString mTorrichter1Name;
    qint32 mHeimCoach = 0;
    qint32 mGastCoach = 0;
    QString mStadion;
    qint32 mGastAssistent2 = 0;
    qint32 mGastAssistent1 = 0;
    qint32 mHeimAssistent2 = 0;
    qint32 mHeimAssistent1 = 0;
    qint32 mGastCaptain = 0;
    qint32 mHeimCaptain = 0;
    qint16 mDauerDrittel = 2000;
    qint16 mDauerOvertime = 0;
    qint16 mDauerOvertime2 = 0;
    QString mGastName;
    QString mHeimName;
    quint8 mRunde = 0;
    qint32 mGast = 0;
    qint32 mHeim = 0;
    qint32 mPunktrichter = 0;
    qint32 mZeitnehmer = 0;
    qint32 mSchiedsrichter = 0;
    qint32 mSchiedsrichter2 = 0;
    qint32 mLinienrichter1 = 0;
    qint32 mLinienrichter2 = 0;
    qint32 mZuschauer = 0;
    QString mLeitzahl;
    qint32 mNr = 0;
    QDateTime mEnde;
    QDateTime mAnfang;
    QString mPunktrichterName;
    QString mBemerkungen;
    QString mBemerkungen2;
    QString mZeitnehmerName;
    qint16 mSaison = 0;
    QString mSchiedsrichterName;
    QString mSchiedsrichter2Name;
    QString mLinienrichter1Name;
    QString mLinienrichter2Name;
    qint16 mOvertimes = 0;
    QString mVellacorVersion;
    bool mMitRealzeitErfassung = false;

    std::shared_ptr<cGoalies> mGastTorhueter;
    std::shared_ptr<cGoalies> mHeimTorhueter;
    std::shared_ptr<cPenaltys> mGastStrafen;
    std::shared_ptr<cPenaltys> mHeimStrafen;
    std::shared_ptr<cSoGX> mHeimSoG;
    std::shared_ptr<cSoGX> mGastSoG;
    std::shared_ptr<cPenaltyShots> mHeimPenaltyShots;
    std::shared_ptr<cPenaltyShots> mGastPenaltyShots;
    std::shared_ptr<cGoals> mGastTore;
    std::shared_ptr<cGoals> mHeimTore;
    std::shared_ptr<cPlayers> mGastSpieler;
    std::shared_ptr<cPlayers> mHeimSpieler;
    std::shared_ptr<cProtest> mHeimProtest;
    std::shared_ptr<cProtest> mGastProtest;
    std::shared_ptr<cGameTimes> mSpielzeiten;
};

// Conversions of the column values that the loaders of the match, the teams and the rosters read: a column
// that the result lacks (Empty) gives 0, the empty text or false; a Null gives the default passed in (the
// column's own default). A value of the wrong kind or out of range throws VbError.
namespace MatchField {
qint32 Long(const QVariant& v, qint32 def = 0);
qint16 Int(const QVariant& v, qint16 def = 0);
quint8 Byte(const QVariant& v, quint8 def = 0);
bool Bool(const QVariant& v, bool def = false);
QString Text(const QVariant& v, const QString& def = QString());
// A stored date-time ("yyyy-MM-dd hh:mm:ss" or a date alone); Empty gives 1899-12-30 00:00.
QDateTime Date(const QVariant& v, const QDateTime& def = QDateTime());
} // namespace MatchField

// The open match, created on first use.
cMatch& CurrentMatch();
// Drops the open match; the next use of CurrentMatch creates a new one. The game loader and tests use it.
void ResetCurrentMatch();
