#include "events/cProtest.h"

#include "model/ChangeState.h"

template <class T> void cProtest::mark(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    setChanged(csChanged);
}

quint8 cProtest::Changed() const {
    return VisibleChangeState(mChanged);
}

void cProtest::setChanged(quint8 n) {
    mChanged = GuardedChangeState(mChanged, n);
}

void cProtest::setNr(qint32 n) {
    mark(mNr, n);
}
void cProtest::setSpiel(qint32 n) {
    mark(mSpiel, n);
}
void cProtest::setTeamNr(qint32 n) {
    mark(mTeamNr, n);
}
void cProtest::setZeit(qint32 n) {
    mark(mZeit, static_cast<qint16>(n));
}
void cProtest::setGrund(const QString& s) {
    mark(mGrund, s.trimmed());
}
void cProtest::setBestaetigt(bool b) {
    mark(mBestaetigt, b);
}

void cProtest::Init(qint32 nSpiel, qint32 nTeamNr) {
    setNr(0);
    setSpiel(nSpiel);
    setTeamNr(nTeamNr);
    setZeit(0);
    setGrund(QString());
    setBestaetigt(false);
    setChanged(csNew);
}

void cProtest::Load(qint32 rSpiel, qint32 rTeamNr) {
    if (rSpiel <= 0)
        return;
    // Nothing is stored yet: the protest of that match and team is an empty one.
    Init(rSpiel, rTeamNr);
}

void cProtest::Save() {}

void cProtest::Delete() {
    setChanged(csDelete);
    Save();
}
