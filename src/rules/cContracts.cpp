#include "rules/cContracts.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "db/cDB.h"
#include "model/RowReader.h"
#include "model/cMatch.h"

cContracts::Ptr cContracts::Add(qint32 Nr, qint32 Spieler, qint32 Club, const QDateTime& VertragsEnde,
                                quint8 VertragsTyp, const QString& sKey) {
    auto c = std::make_shared<cContract>();
    c->setNr(Nr);
    c->setSpieler(Spieler);
    c->setClub(Club);
    c->setVertragsEnde(VertragsEnde);
    c->setVertragsTyp(VertragsTyp);
    return Append(c, sKey);
}

void cContracts::Load(qint32 playerNr) {
    const QString sql = QStringLiteral("SELECT Nr, Spieler, Club, VertragsEnde, VertragsTyp FROM "
                                       "tbAusbildungsvertrag WHERE (Spieler = %1)")
                            .arg(playerNr);
    RowReader::ForEachRow(sql, QStringLiteral("cContracts: Load"), [this](qint16 h) {
        const auto field = [h](const char* name) { return DB().GetField(h, QString::fromLatin1(name)); };
        const qint32 nr = Vb::CLng(field("Nr"));
        const qint32 spieler = Vb::CLng(field("Spieler"));
        const qint32 club = Vb::CLng(field("Club"));
        const QVariant end = field("VertragsEnde");
        if (Vb::IsNull(end))
            throw VbError(VbErr::InvalidUseOfNull);
        const QDateTime vertragsEnde = MatchField::Date(end);
        const quint8 typ = Vb::CByte(field("VertragsTyp"));
        Add(nr, spieler, club, vertragsEnde, typ);
    });
}

bool cContracts::HasValidContract(qint32 lClub, const QDateTime& gameDate) const {
    const QDateTime gameDay(gameDate.date(), QTime(0, 0));
    for (const auto& c : mCol.NewEnum())
        if (c->VertragsEnde() >= gameDay && c->Club() == lClub)
            return true;
    return false;
}
