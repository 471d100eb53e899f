/*
 * Keeps the penalties of one side in list order. Load reads the side's rows from tbStrafe and
 * hands each row to Add. AddItem copies an existing penalty through the same Add. The queries walk
 * the list through FirstPosition or AnyRecord and compare the game time Zeit, which is held as
 * text, by reading it as a number with TimeOf. Delete removes rows with the same side filter that
 * Load reads with.
 */
#include "events/cPenaltys.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "events/cFouls.h"

#include <algorithm>

namespace {

// The game time of the infraction as a number.
qint32 TimeOf(const cPenalty& penalty) {
    // Add stores the time with QString::number, so Val reads it back whole. For example, "1230"
    // gives 1230.
    return qint32(Vb::Val(penalty.Zeit()));
}

} // namespace

qint32 cPenaltys::PenaltyExist(qint16 nTime) const {
    return FirstPosition(
        [nTime](const cPenalty& penalty) {
            // The interval is half-open. With Anfang 1000 and Ende 1200, the times 1000 to 1199
            // match and 1200 does not. A 0-minute penalty also counts as minor here.
            return penalty.Minuten() <= 2 && penalty.Anfang() <= nTime && nTime < penalty.Ende();
        },
        "PenaltyExist");
}

void cPenaltys::Load(bool bTeam, qint32 lMatch) {
    LoadRows(QStringLiteral("SELECT * FROM tbStrafe") + SideFilter(bTeam, lMatch) +
                 QStringLiteral(" ORDER BY Spiel, Team, Index;"),
             [&](const RecordsetRow& field) {
                 // A nonzero stored Team becomes -1 and zero stays 0. The raw Index field is
                 // passed so that the stored number is kept. A null from Add makes this row count
                 // as failed.
                 return Add(Vb::CLng(field("Spiel")), Vb::CLng(field("Spieler")), Vb::CByte(field("Foul")),
                            Vb::CByte(field("Minuten")), Vb::CInt(field("Zeit")), Vb::CInt(field("Anfang")),
                            Vb::CInt(field("Ende")), Vb::CLng(field("Team")) != 0 ? -1 : 0,
                            field("Index")) != nullptr;
             });
}

cPenaltys::Ptr cPenaltys::Add(qint32 lSpiel, qint32 lSpieler, quint8 nFoul, quint8 nMinuten, qint16 nZeit,
                              qint16 nAnfang, qint16 nEnde, qint16 nTeam, const QVariant& Index,
                              const QString& sKey) {
    try {
        auto penalty = std::make_shared<cPenalty>();
        penalty->setSpiel(lSpiel);
        penalty->setSpieler(lSpieler);
        penalty->setFoul(nFoul);
        penalty->setMinuten(nMinuten);
        // The numeric time becomes its decimal text, for example 905 gives "905".
        penalty->setZeit(QString::number(nZeit));
        penalty->setAnfang(nAnfang);
        penalty->setEnde(nEnde);
        penalty->setTeam(nTeam);
        // An invalid QVariant means that no Index was given at all. That differs from a stored
        // Null, which is a valid but null value.
        if (!Index.isValid())
            penalty->setIndex(Vb::CInt(NewIndex()));
        else // a stored Null reads as 0, so that the row is kept
            penalty->setIndex(Vb::CInt(Vb::Val(Index.isNull() ? QString() : Vb::CStr(Index))));
        return Append(penalty, sKey);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPenaltys: Add"), e);
        return nullptr;
    }
}

cPenaltys::Ptr cPenaltys::AddItem(const cPenalty& penalty) {
    try {
        // Zeit is converted back from text with CInt, which can throw. The catch below turns that
        // into a logged null result.
        return Add(penalty.Spiel(), penalty.Spieler(), penalty.Foul(), penalty.Minuten(),
                   Vb::CInt(penalty.Zeit()), penalty.Anfang(), penalty.Ende(), penalty.Team(),
                   penalty.Index());
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cPenaltys: AddItem"), e);
        return nullptr;
    }
}

void cPenaltys::Sort(qint32 eSortBy) {
    using Vellacor_lib::PadLeftZeros;
    // With mode 0 the key is the padded time, then the padded position of the player's first
    // penalty at that time, then the padded Index. Two penalties of one player at one time
    // therefore share the first two parts and differ only by Index.
    if (eSortBy == 0)
        SortByKeyText([this](const cPenalty& p) {
            return PadLeftZeros(p.Zeit()) +
                   PadLeftZeros(GetIndexByTimeAndPlayer(Vb::CInt(p.Zeit()), p.Spieler())) +
                   PadLeftZeros(p.Index());
        });
    else
        SortByKeyText([](const cPenalty& p) { return PadLeftZeros(p.Index()); });
}

bool cPenaltys::IsFoulPenalty(qint16 nTime) const {
    return AnyRecord(
        [nTime](const cPenalty& penalty) {
            // This is code 25 of the earlier catalogue, or any code from cFouls::FirstNewCode up.
            const bool awardCode =
                penalty.Foul() == PenaltyShotFoulCode || penalty.Foul() >= cFouls::FirstNewCode;
            // All four conditions must hold at once. A penalty of 0 minutes with Anfang 1500 and
            // Ende 1500 at time 1500 with code 25 matches. The same row with Ende 1700 does not.
            return TimeOf(penalty) == nTime && penalty.Anfang() == penalty.Ende() && awardCode &&
                   penalty.Minuten() == 0;
        },
        "IsFoulPenalty");
}

bool cPenaltys::HasTime(qint32 nTime) const {
    return AnyRecord([nTime](const cPenalty& penalty) { return TimeOf(penalty) == nTime; }, "HasTime");
}

void cPenaltys::Delete(bool bTeam, qint32 lMatch) {
    // The same SideFilter as Load, so the rows that go are the ones Load would read.
    DB().ExeSQL(QStringLiteral("DELETE * FROM tbStrafe") + SideFilter(bTeam, lMatch) + QLatin1Char(';'));
}

qint32 cPenaltys::GetIndexByTimeAndPlayer(qint16 nTime, qint32 lSpieler) const {
    return FirstPosition(
        [=](const cPenalty& penalty) { return TimeOf(penalty) == nTime && penalty.Spieler() == lSpieler; },
        "GetIndexByTimeAndPlayer");
}
