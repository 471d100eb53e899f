#include "model/cTeam.h"

#include "core/BoxText.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "model/ChangeState.h"
#include "model/LazyGlobal.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"

cTeam& HeimTeam() {
    return LazyGlobal<cTeam, 0>::get();
}

cTeam& GastTeam() {
    return LazyGlobal<cTeam, 1>::get();
}

void ResetTeams() {
    LazyGlobal<cTeam, 0>::reset();
    LazyGlobal<cTeam, 1>::reset();
}

cTeam::cTeam() : mSpieler(std::make_shared<cPlayers>()) {}

cTeam::~cTeam() = default;

template <class T> void cTeam::mark(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    mChanged = csChanged;
}

void cTeam::setSpieler(std::shared_ptr<cPlayers> o) {
    mSpieler = o ? std::move(o) : std::make_shared<cPlayers>();
}

void cTeam::setLiga(qint16 n) {
    mark(mLiga, n);
}

void cTeam::setClub(qint32 n) {
    mark(mClub, n);
}

void cTeam::setCoach(qint32 n) {
    mark(mCoach, n);
}

void cTeam::setName(const QString& s) {
    mark(mName, s);
}

QString cTeam::Kurzname() const {
    // Cut from the name as it prints, not from the stored one.
    return PrintedShortName(mName, 20, QStringLiteral(".."));
}

void cTeam::InitTeam(qint32 lTeam) {
    if (lTeam == 0)
        return;
    try {
        const ScopedRecordset rs(
            QStringLiteral("SELECT tbTeam.*, IIF(ISNULL(tbLiga.KlasseNr),0,tbLiga.KlasseNr) "
                           "AS KlasseNr FROM tbTeam LEFT OUTER JOIN tbLiga ON tbTeam.Liga = "
                           "tbLiga.Nr WHERE tbTeam.Nr = %1")
                .arg(lTeam));
        if (rs.h < 0)
            return;
        if (rs.Eof())
            throw VbError(3021, QStringLiteral("No current record."), QStringLiteral("cDB"));
        // The whole row is converted before anything is stored, so that a team never holds part of another
        // team's values; a Null name or number reads as empty or 0.
        const auto field = [&rs](const char* name) { return rs.GetField(QString::fromLatin1(name)); };
        const qint32 nr = Vb::CLng(field("Nr"));
        const QString name = MatchField::Text(field("Name"));
        const qint32 club = MatchField::Long(field("Club"));
        const qint16 liga = MatchField::Int(field("Liga"));
        const qint32 coach = MatchField::Long(field("Coach"));
        const qint16 klasse = Vb::CInt(field("KlasseNr"));
        setNr(nr);
        setName(name);
        setClub(club);
        setLiga(liga);
        setCoach(coach);
        setKlasse(klasse);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cTeam: InitTeam"), e);
    }
}

void cTeam::InitTeamPlayers(cMatch& oMatch) {
    if (mNr == 0)
        return;
    try {
        // The roster merged with the match's eligibility rows, line-up and absences, sorted by jersey number;
        // the list keeps what it could load when its load fails.
        auto players = std::make_shared<cPlayers>();
        players->LoadTeam(cPlayers::LoadRosterWithMatch, mNr, mClub, &oMatch);
        setSpieler(players);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cTeam: InitTeamPlayers"), e);
    }
}
