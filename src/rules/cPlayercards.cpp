#include "rules/cPlayercards.h"

#include "rules/Reglement_lib.h"

QString cPlayercard::GetTypAsLetter() const {
    switch (mTyp) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("B");
    default:
        return QStringLiteral("T");
    }
}

void cPlayercards::Load(qint32 vlSpielerNr, qint32 vlClubNr) {
    Q_UNUSED(vlSpielerNr);
    Q_UNUSED(vlClubNr);
    mCol.clear();
}

std::shared_ptr<cPlayercard> cPlayercards::Add(qint32 Nr, qint32 Saison, qint16 Typ,
                                               const QString& Registrierung, qint32 ClubNr, qint32 ClubNr2,
                                               qint32 RQ_KlasseNr, qint32 RQ_NW_KlasseNr,
                                               const QString& sKey) {
    Q_UNUSED(Saison);
    Q_UNUSED(Registrierung);
    Q_UNUSED(RQ_KlasseNr);
    Q_UNUSED(RQ_NW_KlasseNr);
    Q_UNUSED(sKey);
    auto c = std::make_shared<cPlayercard>();
    c->setNr(Nr);
    c->setTyp(Typ);
    c->setClubNr(ClubNr);
    c->setClubNr2(ClubNr2);
    mCol.append(c);
    return c;
}

std::shared_ptr<cPlayercard> cPlayercards::Item(qint32 index) const {
    return index >= 1 && index <= Count() ? mCol.at(index - 1) : nullptr;
}

qint32 cPlayercards::GetSKNrFromTyp(qint16 nTyp) const {
    for (const auto& c : mCol)
        if (c->Typ() == nTyp)
            return c->Nr();
    return -1;
}

qint16 cPlayercards::GetTypNrFromLetter(const QString& sTyp) const {
    if (sTyp == QLatin1String("A"))
        return 0;
    if (sTyp == QLatin1String("B"))
        return 1;
    return 2;
}

QString cPlayercards::GetActualPlayercardTyp(bool bAsNumber, qint32 vnSKRef) const {
    for (const auto& c : mCol)
        if (c->Nr() == vnSKRef)
            return bAsNumber ? QString::number(c->Typ()) : c->GetTypAsLetter();
    return bAsNumber ? QStringLiteral("2") : QStringLiteral("-");
}

qint32 cPlayercards::GetActualPlayercard(qint32 lClubNr, qint16 nJahrgang, bool bOverAge) const {
    const bool young = nJahrgang >= Reglement_lib::GetCurrentSeason() - 20;
    for (const auto& c : mCol)
        if (c->ClubNr() == lClubNr || (c->ClubNr2() == lClubNr && (young || bOverAge)))
            return c->Nr();
    return 0;
}
