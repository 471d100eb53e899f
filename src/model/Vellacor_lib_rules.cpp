/*
 * Decides small rules about the open match by reading CurrentMatch on every call and comparing its
 * season, class, league, game type and start with fixed values and program-wide flags. The two
 * foul-catalogue functions share one test: a loaded game (Nr above 0) counts as new when it starts
 * on or after the catalogue's first day. UseNewFoulCodes and CheckNewFoulCodes combine that test
 * with NewFoulCodesPresent. The club and licence lookups query the database through RowReader; a
 * thrown exception is logged and the lookup answers false or 0.
 */
#include "model/Vellacor_lib_rules.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"
#include "model/MatchStatus.h"
#include "model/RowReader.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"

#include <QCoreApplication>

namespace Vellacor_lib {

namespace {
// The first game day of the new foul catalogue.
const QDateTime NewFoulCodesFrom(QDate(2022, 9, 1), QTime(0, 0));
// The season number is looked up as text inside this comma-separated list, ignoring case.
const QString PenaltyScorerSeasons = QStringLiteral("2015,2016,2017,2018,2019,2020,2021,2022");
constexpr qint16 LastSeasonOfOldForeignerRule = 2022;

// A match with Nr 0 or below is not a loaded game and gives false, whatever its start.
bool GameLoadedFromNewFoulCodes() {
    const cMatch& match = CurrentMatch();
    return match.Nr() > 0 && match.Anfang() >= NewFoulCodesFrom;
}
} // namespace

// Any nShowMessage other than -1 refuses without a message.
bool CanSaveMatch(int nShowMessage) {
    if (CurrentMatch().Status() < MatchStatus::FirstLocked || !OpenGame.GameLocked || AdminMode)
        return true;
    if (nShowMessage == -1)
        MsgBox(LoadResString(5121), vbOKOnly);
    return false;
}

// Without a loaded game, only the presence of the catalogue decides. A loaded game that starts
// before the first day gets the old codes.
bool UseNewFoulCodes() {
    if (CurrentMatch().Nr() > 0 && !GameLoadedFromNewFoulCodes())
        return false;
    return NewFoulCodesPresent;
}

// Only a new game without the catalogue gives false. processEvents handles pending events after
// the message box closes and before the caller goes on.
bool CheckNewFoulCodes() {
    if (!GameLoadedFromNewFoulCodes() || NewFoulCodesPresent)
        return true;
    MsgBox(LoadResString(10652), vbOKOnly | vbCritical, LoadResString(10653));
    QCoreApplication::processEvents();
    return false;
}

bool IsForeignPlayer(const cPlayer& player) {
    const cMatch& match = CurrentMatch();
    // Up to season 2022, or when the foreigner type or the country is not set, the stored Ausland
    // flag alone decides.
    if (match.Saison() <= LastSeasonOfOldForeignerRule || player.AuslandTyp() <= 0 || player.Land() <= 0)
        return player.Ausland() != 0;
    if (player.Land() == DomesticCountry)
        return false;
    // From season 2023 on, a non-domestic player is foreign unless his foreigner type is exempt
    // for the class: type 1 in classes 10 and 20, type 5 in 300 and 325, and either type in all
    // other classes. Example: type 5 in class 10 gives true.
    switch (match.Klasse()) {
    case 10:
    case 20:
        return player.AuslandTyp() != 1;
    case 300:
    case 325:
        return player.AuslandTyp() != 5;
    default:
        return player.AuslandTyp() != 1 && player.AuslandTyp() != 5;
    }
}

bool IsForeignClub(qint32 lClub) {
    try {
        const QVariant land = RowReader::FirstValue(
            QStringLiteral("SELECT Land FROM tbClub WHERE Nr = %1").arg(lClub), QStringLiteral("Land"));
        // An empty result (no such club) becomes country 0, which never counts as foreign.
        const qint32 country = Vb::IsEmpty(land) ? 0 : Vb::CLng(land);
        return country > 0 && country != DomesticCountry;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: IsForeignClub"), e);
        return false;
    }
}

bool IsRuleCheckTeam(bool bHome) {
    const cMatch& match = CurrentMatch();
    const qint32 team = bHome ? match.Heim() : match.Gast();
    // Game type 11 always checks both sides. Type 1 checks only teams numbered below
    // FirstTeamOutsideRuleCheck, and other types never check.
    return (team < FirstTeamOutsideRuleCheck && match.TypNr() == 1) || match.TypNr() == 11;
}

bool IsPenaltyScorerRule() {
    const cMatch& match = CurrentMatch();
    if (!PenaltyScorerSeasons.contains(QString::number(match.Saison()), Qt::CaseInsensitive))
        return false;
    QVariantList leagues;
    // PenaltyScorerLigen is split at commas, and the league number is searched among the parts
    // with ArrayContains.
    for (const QString& part : PenaltyScorerLigen.split(QLatin1Char(',')))
        leagues.append(part);
    bool result = ArrayContains(leagues, match.Liga());
    // In season 2022, a type-1 game keeps the rule only when its WertungNr is 1.
    if (match.Saison() == 2022 && match.TypNr() == 1 && match.WertungNr() != 1)
        result = false;
    return result;
}

bool GetClassCategory(qint32& lCategory) {
    const cMatch& match = CurrentMatch();
    // lCategory is written only for game type 1, so for other types the result depends on the
    // value the caller passed in.
    if (match.TypNr() == 1) {
        switch (match.Klasse()) {
        case 10:
            lCategory = 1;
            break;
        case 20:
        case 25:
        case 200:
            lCategory = 2;
            break;
        default:
            lCategory = 0;
        }
    }
    return lCategory != 0;
}

QString GetPositionAbbreviation(const cPlayer& player) {
    // A registered goalie (original position 1) now playing elsewhere gets the localised text
    // before the position switch is reached.
    if (player.OriginalPosition() == 1 && player.OriginalPosition() != player.Position())
        return LoadResString(10572);
    switch (player.Position()) {
    case 1:
        return QStringLiteral("T/B");
    case 2:
        return QStringLiteral("V/D");
    case 3:
        return QStringLiteral("S/A");
    default:
        return QString();
    }
}

QString GetTimeTypeWord(qint32 lType) {
    switch (lType) {
    case 1:
        return LoadResString(2815).toUpper();
    case 2:
        return LoadResString(2816).toUpper();
    case 3:
        return LoadResString(2854).toUpper();
    case 4:
        return LoadResString(2855).toUpper();
    default:
        return QString();
    }
}

qint32 CheckLizenzNr(qint32 lLizenzNr) {
    try {
        // Only the Nr column of the first matching row is read; an empty result gives 0.
        const QVariant nr = RowReader::FirstValue(
            QStringLiteral("SELECT * FROM tbSpieler WHERE LizenzNr = %1").arg(lLizenzNr),
            QStringLiteral("Nr"));
        return Vb::IsEmpty(nr) ? 0 : Vb::CLng(nr);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_Lib: CheckLizenzNr"), e);
        return 0;
    }
}

} // namespace Vellacor_lib
