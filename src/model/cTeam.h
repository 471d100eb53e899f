#pragma once
// One team of the open match: its identity as the local database knows it (number, name, club, league, coach
// and the class of its league) and its roster.
//
// Writes of Liga, Club, Coach and Name that change the value set the change state to 2; Nr, Klasse and
// Changed store what they are given.
#include <QString>
#include <memory>

class cMatch;
class cPlayers;

class cTeam {
public:
    cTeam();
    ~cTeam();
    cTeam(const cTeam&) = delete;
    cTeam& operator=(const cTeam&) = delete;

    // Reads the team's row (with its league's class) into Nr, Name, Club, Liga, Coach and Klasse. 0 does
    // nothing; the roster is not touched.
    void InitTeam(qint32 lTeam);
    // Makes a new roster list for the team, loaded with the match's line-up, its Spieler. A team with Nr 0
    // does nothing.
    void InitTeamPlayers(cMatch& oMatch);

    quint8 Changed() const { return mChanged; }
    void setChanged(quint8 n) { mChanged = n; }
    // The roster; never absent.
    std::shared_ptr<cPlayers> Spieler() const { return mSpieler; }
    void setSpieler(std::shared_ptr<cPlayers> o);
    qint16 Liga() const { return mLiga; }
    void setLiga(qint16 n);
    // Class of the team's league; 0 when the league has none.
    qint16 Klasse() const { return mKlasse; }
    void setKlasse(qint16 n) { mKlasse = n; }
    qint32 Club() const { return mClub; }
    void setClub(qint32 n);
    qint32 Coach() const { return mCoach; }
    void setCoach(qint32 n);
    QString Name() const { return mName; }
    void setName(const QString& s);
    // The first 20 characters of the name as it prints (PrintedLine), followed by ".." when it is longer.
    QString Kurzname() const;
    // tbTeam.Nr; 0 = no team.
    qint32 Nr() const { return mNr; }
    void setNr(qint32 n) { mNr = n; }

private:
    template <class T> void mark(T& field, const T& value);

    quint8 mChanged = 0;
    std::shared_ptr<cPlayers> mSpieler;
    qint16 mLiga = 0;
    qint16 mKlasse = 0;
    qint32 mClub = 0;
    qint32 mCoach = 0;
    QString mName;
    qint32 mNr = 0;
};

// The home and guest teams of the open match, created on first use.
cTeam& HeimTeam();
cTeam& GastTeam();
// Drops both teams; the next use creates new, empty ones. The game loader and tests use it.
void ResetTeams();
