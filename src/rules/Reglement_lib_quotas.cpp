// The team quotas of a line-up: foreigners, foreigners of one type, over-age and late-born juniors, older
// players and women on a B card, and seniors. The playing players are counted one after the other into the
// lists of the team's counter; a player whose place in a list lies beyond the maximum is a surplus player.
// Whether a player is surplus is decided once, when he is checked, on the list as it stands then: the outcome
// follows the order in which the players are checked.
#include "core/VbError.h"
#include "core/Vellacor_lib_general.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cBasicPlayers.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "rules/Reglement_lib.h"
#include "rules/Reglement_lib_state.h"
#include "rules/cForeignerContingents.h"
#include "rules/cPlayercards.h"

namespace Reglement_lib {

namespace {

bool IsActiveCategory(qint32 nKategorie) {
    return OneOf(nKategorie, {25, 30, 40, 50, 60});
}

// The quota of foreigners that counts: above 0 and not 99 (which stands for no limit).
bool IsForeignerLimit(qint16 nQuota) {
    return nQuota > 0 && nQuota != 99;
}

// The list's players after the place max, added to the answer unless they stand in it already.
void AppendSurplus(cBasicPlayers& answer, const cBasicPlayers& surplus) {
    for (const auto& p : surplus.NewEnum())
        answer.AddItem(*p);
}

} // namespace

QList<qint16> GetTooManyErrorCheckForPlayer(const cPlayer& player) {
    QList<qint16> codes{0};
    // The first code replaces the 0.
    const auto append = [&codes](qint16 code) {
        if (codes.size() == 1 && codes.first() == 0)
            codes.first() = code;
        else
            codes.append(code);
    };
    try {
        if (player.SkStatus() == 6020 || GetRuleCheckMode() != 1)
            return codes;
        const cMatch& match = CurrentMatch();
        if ((IsLateBorn(player) || (IsOverAge(player) && IsJuniorClass(match.Klasse()))) &&
            !(IsGiant(player) && IsFemale(player)))
            append(6035);
        // The senior quota counts the seniors with a high qualification (see CheckSeniorEligibility's flag).
        bool senior = false;
        CheckSeniorEligibility(player, &senior);
        if (senior)
            append(6037);
        if (player.Playercard()->GetActualPlayercardTyp(false, player.SkRef()) == QLatin1String("B")) {
            qint16 bCode = 0;
            const qint32 kategorie = match.Kategorie();
            const qint16 age = GetAgeInSeason(player.Jahrgang());
            if (kategorie == 200 && !State().PlayerIsGiant)
                bCode = 6034;
            else if (player.Jahrgang() < GetCurrentSeason() - 20) {
                if (kategorie == 10 && age >= 23)
                    bCode = match.Klasse() == 20 ? 6044 : 6031;
                else if (IsActiveCategory(kategorie))
                    bCode = age >= 23 ? 6032 : 6033;
            }
            if (bCode != 0)
                append(bCode);
        }
        if (Vellacor_lib::IsForeignPlayer(player)) {
            const qint16 quota = ForeignerContingents().GetContingent(match.Klasse(), RuleTeam().Club());
            if (IsForeignerLimit(quota)) {
                append(6030);
                if (match.Klasse() == 325 && player.AuslandTyp() == 2)
                    append(6046);
            } else if (match.Klasse() == 330 && player.Land() != Vellacor_lib::DomesticCountry &&
                       player.AuslandTyp() == 2) {
                append(6046);
            }
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Reglement_lib: GetTooManyErrorCheckForPlayer Failed"), e);
    }
    return codes;
}

qint16 CheckTeamQuotas(const cTeam& team, cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus,
                       const QList<qint16>* codes, bool bStoreRow) {
    qint16 result = 0;
    qint16 surplusCode = 0;
    if (player.Spielt()) {
        const QList<qint16> listed = codes ? *codes : GetTooManyErrorCheckForPlayer(player);
        const auto holds = [&listed](std::initializer_list<qint16> wanted) {
            for (const qint16 c : wanted)
                if (listed.contains(c))
                    return true;
            return false;
        };
        qint16 code = 0;
        // A check runs only while no earlier one found the player surplus; a surplus player is not counted in
        // the later lists.
        const auto run = [&](bool listedFor, const auto& check) {
            if (!listedFor || surplusCode != 0)
                return;
            code = check();
            surplusCode = bIsSurplus ? code : 0;
        };
        run(holds({6030}), [&] { return CheckMaxForeigner(player, counter, false, bIsSurplus); });
        run(holds({6046}), [&] { return CheckMaxForeigner(player, counter, true, bIsSurplus); });
        run(holds({6035, 6040}), [&] { return CheckMaxOverAge(player, counter, bIsSurplus); });
        run(holds({6031, 6044, 6032, 6033, 6034}), [&] { return CheckMaxLizB(player, counter, bIsSurplus); });
        run(holds({6037}), [&] { return CheckMaxSenior(player, counter, bIsSurplus); });
        result = surplusCode > 0 ? surplusCode : code;
    }
    if (bStoreRow) {
        // The row holds the code of a surplus player only; a player within his quotas may play.
        qint16 stored = surplusCode > 0 ? result : 0;
        qint32 sperreNr = 0;
        SaveResult(player, team.Nr() == CurrentMatch().Heim(), stored, sperreNr);
    }
    return result;
}

qint16 CheckMaxForeigner(const cPlayer& player, cPlayerCounter& counter, bool bByType, bool& bIsSurplus) {
    return Trapped<qint16>("CheckMaxForeigner", [&](qint16& result) {
        bIsSurplus = false;
        // A player of a foreign club is not counted.
        if (Vellacor_lib::IsForeignClub(player.Club()))
            return;
        qint16 code = 0;
        if (bByType) {
            counter.AddForeignerType(*player.ToBasicPlayer());
            if (counter.NofForeignerTypes() > 2) {
                code = 6046;
                bIsSurplus = counter.CheckForSurplusPlayerForeignerType(player.Nr(), 2);
            }
        } else {
            const qint16 quota = State().ForeignerQuota;
            counter.AddForeigner(*player.ToBasicPlayer());
            if (counter.NofForeigners() > quota) {
                code = 6030;
                bIsSurplus = counter.CheckForSurplusPlayerForeigner(player.Nr(), quota);
            }
        }
        result = code;
    });
}

qint16 CheckMaxOverAge(const cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus) {
    return Trapped<qint16>("CheckMaxOverAge", [&](qint16& result) {
        bIsSurplus = false;
        const qint16 max = State().MaxOverAge;
        counter.AddOverAge(*player.ToBasicPlayer());
        if (counter.NofOverages() > max) {
            bIsSurplus = counter.CheckForSurplusPlayerOverAge(player.Nr(), max);
            result = 6035;
        }
    });
}

qint16 CheckMaxLizB(const cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus) {
    return Trapped<qint16>("CheckMaxLizB", [&](qint16& result) {
        bIsSurplus = false;
        qint16 code = 0;
        AddPlayerCounterMaxLizB(counter, player);
        const qint32 kategorie = CurrentMatch().Kategorie();
        const qint16 quota = State().ForeignerQuota;
        if (kategorie == 10) {
            // Only the foreigners of class 20 have a maximum here; the other players of category 10 are
            // counted without one (the line-up dialog names its surplus players from the counts).
            if (CurrentMatch().Klasse() == 20 && player.Ausland() != 0 &&
                counter.NofLicencesBKat1Foreign() > quota) {
                code = 6044;
                bIsSurplus = counter.CheckForSurplusPlayerLizBKat1Foreign(player.Nr(), quota);
            }
        } else if (IsActiveCategory(kategorie)) {
            if (counter.NofLicencesBKat1() > 2) {
                code = 6032;
                bIsSurplus = counter.CheckForSurplusPlayerLizBKat1(player.Nr(), 2);
            }
            // Team counts: a player of one age band can get the other band's code, but is surplus only in his
            // own list.
            if (!bIsSurplus && (counter.NofLicencesBKat2() >= 6 || counter.NofLicencesBKat2Goalie() >= 2)) {
                code = 6033;
                bIsSurplus = IsGoalie(player) ? counter.CheckForSurplusPlayerLizBKat2Goalie(player.Nr(), 1)
                                              : counter.CheckForSurplusPlayerLizBKat2(player.Nr(), 5);
            }
        } else if (kategorie == 200 && !State().PlayerIsGiant) {
            const qint16 max = GetMaxWomenBLicence();
            if (counter.NofLicencesBKat1() > max) {
                code = 6034;
                bIsSurplus = counter.CheckForSurplusPlayerLizBKat1(player.Nr(), max);
            }
        }
        result = code;
    });
}

void AddPlayerCounterMaxLizB(cPlayerCounter& counter, const cPlayer& player) {
    TrappedAs<bool>(QStringLiteral("Reglement_lib: AddPlayerCounterMaxLizB Failed"), [&](bool&) {
        const QList<qint16> codes = GetTooManyErrorCheckForPlayer(player);
        const auto basic = player.ToBasicPlayer();
        if (codes.contains(6031))
            counter.AddLicenceBKat1(*basic);
        else if (codes.contains(6044))
            counter.AddLicenceBKat1(*basic, player.Ausland());
        else if (codes.contains(6032) || codes.contains(6034))
            counter.AddLicenceBKat1(*basic);
        if (codes.contains(6033))
            counter.AddLicenceBKat2(*basic, player.Position());
    });
}

qint16 CheckMaxSenior(const cPlayer& player, cPlayerCounter& counter, bool& bIsSurplus) {
    return Trapped<qint16>("CheckMaxSenior", [&](qint16& result) {
        bIsSurplus = false;
        qint16 code = 0;
        if (CurrentMatch().Klasse() == 150) {
            // The special division of season 2015 counts its players aged 48 only.
            if (GetAgeInSeason(player.Jahrgang()) == 48 && CurrentMatch().Saison() == 2015) {
                counter.AddDivSpecial(*player.ToBasicPlayer());
                if (counter.NofDivSpecial() > 3)
                    code = 6039;
                bIsSurplus = counter.CheckForSurplusPlayerDivSpecial(player.Nr(), 3);
            }
        } else {
            counter.AddSenior(*player.ToBasicPlayer());
            if (counter.NofSeniors() > 5)
                code = 6037;
            bIsSurplus = counter.CheckForSurplusPlayerSenior(player.Nr(), 5);
        }
        result = code;
    });
}

bool IsQuotaCode(qint16 nCode) {
    return OneOf(nCode, {6030, 6031, 6032, 6033, 6034, 6035, 6037, 6040, 6044, 6046});
}

QString GetCheckMarker(bool bLocked, qint16 nCode) {
    if (nCode == UncheckedCode)
        return QStringLiteral("##");
    if (!bLocked)
        return QString();
    if (nCode == 6020)
        return QStringLiteral("::");
    return IsQuotaCode(nCode) ? QStringLiteral("++") : QStringLiteral("**");
}

std::shared_ptr<cBasicPlayers> GetSurplusPlayers(qint16 nCode, qint16 nSide) {
    auto answer = std::make_shared<cBasicPlayers>();
    const auto counter = RulePlayerCounter();
    if (!counter)
        return answer;
    const cTeam& team = nSide == -1 ? HeimTeam() : GastTeam();
    const qint16 quota = ForeignerContingents().GetContingent(CurrentMatch().Klasse(), team.Club());
    switch (nCode) {
    case 6030:
        return counter->GetSurplusPlayerForeigner(quota);
    case 6046:
        return counter->GetSurplusPlayerForeignerType(2);
    case 6035:
        return counter->GetSurplusPlayerOverAge(GetMaxOverAge());
    case 6031:
    case 6032:
        return counter->GetSurplusPlayerLizBKat1(2);
    case 6033:
        // The surplus goalies and the surplus field players alike.
        AppendSurplus(*answer, *counter->GetSurplusPlayerLizBKat2Goalie(1));
        AppendSurplus(*answer, *counter->GetSurplusPlayerLizBKat2(5));
        return answer;
    case 6034:
        return counter->GetSurplusPlayerLizBKat1(GetMaxWomenBLicence());
    case 6037:
        return counter->GetSurplusPlayerSenior(5);
    case 6044:
        AppendSurplus(*answer, *counter->GetSurplusPlayerLizBKat1Ch(3));
        AppendSurplus(*answer, *counter->GetSurplusPlayerLizBKat1Foreign(quota));
        return answer;
    default:
        return answer;
    }
}

std::shared_ptr<cBasicPlayers> GetCountedPlayers(qint16 nCode) {
    const auto counter = RulePlayerCounter();
    if (!counter)
        return std::make_shared<cBasicPlayers>();
    switch (nCode) {
    case 6030:
        return counter->Foreigner();
    case 6031:
    case 6032:
    case 6034:
        return counter->LizBKat1();
    case 6033:
        return counter->LizBKat2Goalie();
    case 6035:
        return counter->Overage();
    case 6037:
        return counter->Senior();
    case 6044:
        return counter->LizBKat1Ch();
    case 6046:
        return counter->ForeignerType();
    default:
        return std::make_shared<cBasicPlayers>();
    }
}

} // namespace Reglement_lib
