#include "model/cMatch.h"

#include "app/Seams.h"
#include "events/cGameTimes.h"
#include "events/cGoalies.h"
#include "events/cGoals.h"
#include "events/cPenaltyShots.h"
#include "events/cPenaltys.h"
#include "events/cProtest.h"
#include "events/cSoGX.h"
#include "model/ChangeState.h"
#include "model/LazyGlobal.h"
#include "model/cPlayers.h"

namespace {

constexpr int ShortNameLength = 20;

QString ShortName(const QString& name, const QString& suffix) {
    return name.size() > ShortNameLength ? name.left(ShortNameLength) + suffix : name;
}

// Stores the new list, or a new empty one for none: the match's lists are never absent.
template <class T> void Replace(std::shared_ptr<T>& field, std::shared_ptr<T> value) {
    field = value ? std::move(value) : std::make_shared<T>();
}

} // namespace

cMatch& CurrentMatch() {
    return LazyGlobal<cMatch>::get();
}

void ResetCurrentMatch() {
    LazyGlobal<cMatch>::reset();
}

cMatch::cMatch()
    : mGastTorhueter(std::make_shared<cGoalies>()), mHeimTorhueter(std::make_shared<cGoalies>()),
      mGastStrafen(std::make_shared<cPenaltys>()), mHeimStrafen(std::make_shared<cPenaltys>()),
      mHeimSoG(std::make_shared<cSoGX>()), mGastSoG(std::make_shared<cSoGX>()),
      mHeimPenaltyShots(std::make_shared<cPenaltyShots>()),
      mGastPenaltyShots(std::make_shared<cPenaltyShots>()), mGastTore(std::make_shared<cGoals>()),
      mHeimTore(std::make_shared<cGoals>()), mGastSpieler(std::make_shared<cPlayers>()),
      mHeimSpieler(std::make_shared<cPlayers>()), mHeimProtest(std::make_shared<cProtest>()),
      mGastProtest(std::make_shared<cProtest>()), mSpielzeiten(std::make_shared<cGameTimes>()) {
    // Today without time; these writes mark the new match as changed, so the first save writes its row.
    const QDateTime today(Now().date(), QTime(0, 0));
    setAnfang(today);
    setEnde(today);
    setRegulaerePerioden(3);
}

cMatch::~cMatch() = default;

template <class T> void cMatch::mark(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    setChanged(csChanged);
}

quint8 cMatch::Changed() const {
    return VisibleChangeState(mChanged);
}

void cMatch::setChanged(quint8 n) {
    mChanged = GuardedChangeState(mChanged, n);
}

QString cMatch::GastKurzname() const {
    return ShortName(mGastName, QStringLiteral("..."));
}

QString cMatch::HeimKurzname() const {
    return ShortName(mHeimName, QStringLiteral(".."));
}

#define MARKING(Type, Name)                                                                                  \
    void cMatch::set##Name(Type v) {                                                                         \
        mark(m##Name, v);                                                                                    \
    }
#define OBJECT(Type, Name)                                                                                   \
    void cMatch::set##Name(std::shared_ptr<Type> o) {                                                        \
        Replace(m##Name, std::move(o));                                                                      \
    }

MARKING(qint16, AnzahlOvertimes)
MARKING(qint16, RegulaerePerioden)
MARKING(bool, MitUnentschieden)
MARKING(qint16, MatchHeimTore)
MARKING(qint16, MatchGastTore)
MARKING(qint32, GastKeyplayer)
MARKING(qint32, HeimKeyplayer)
MARKING(quint8, Status)
MARKING(const QString&, Torrichter2Name)
MARKING(const QString&, Torrichter1Name)
MARKING(qint32, HeimCoach)
MARKING(qint32, GastCoach)
MARKING(const QString&, Stadion)
MARKING(qint32, GastAssistent2)
MARKING(qint32, GastAssistent1)
MARKING(qint32, HeimAssistent2)
MARKING(qint32, HeimAssistent1)
MARKING(qint32, GastCaptain)
MARKING(qint32, HeimCaptain)
MARKING(const QString&, GastName)
MARKING(const QString&, HeimName)
MARKING(quint8, Runde)
MARKING(qint32, Gast)
MARKING(qint32, Heim)
MARKING(qint32, Punktrichter)
MARKING(qint32, Zeitnehmer)
MARKING(qint32, Schiedsrichter)
MARKING(qint32, Schiedsrichter2)
MARKING(qint32, Linienrichter1)
MARKING(qint32, Linienrichter2)
MARKING(qint32, Zuschauer)
MARKING(const QDateTime&, Ende)
MARKING(const QDateTime&, Anfang)
MARKING(const QString&, PunktrichterName)
MARKING(const QString&, Bemerkungen)
MARKING(const QString&, Bemerkungen2)
MARKING(const QString&, ZeitnehmerName)
MARKING(qint16, Saison)
MARKING(const QString&, SchiedsrichterName)
MARKING(const QString&, Schiedsrichter2Name)
MARKING(const QString&, Linienrichter1Name)
MARKING(const QString&, Linienrichter2Name)
MARKING(qint16, Overtimes)
MARKING(const QString&, VellacorVersion)
MARKING(bool, MitRealzeitErfassung)

OBJECT(cGoalies, GastTorhueter)
OBJECT(cGoalies, HeimTorhueter)
OBJECT(cPenaltys, GastStrafen)
OBJECT(cPenaltys, HeimStrafen)
OBJECT(cSoGX, HeimSoG)
OBJECT(cSoGX, GastSoG)
OBJECT(cPenaltyShots, HeimPenaltyShots)
OBJECT(cPenaltyShots, GastPenaltyShots)
OBJECT(cGoals, GastTore)
OBJECT(cGoals, HeimTore)
OBJECT(cPlayers, GastSpieler)
OBJECT(cPlayers, HeimSpieler)
OBJECT(cProtest, HeimProtest)
OBJECT(cProtest, GastProtest)
OBJECT(cGameTimes, Spielzeiten)

#undef MARKING
#undef OBJECT
