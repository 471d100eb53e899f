// The entry of the rule module: the mode of the open game, the check of one player in the fixed order of the
// rules, suspensions and notes, and the stored result row.
#include "rules/Reglement_lib.h"

#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "db/cDBQuietStatements.h"
#include "events/cNotes.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "rules/Reglement_lib_state.h"
#include "rules/cSperren.h"

#include <iterator>

namespace Reglement_lib {

namespace {

// The progress of one check through the rule order.
struct CheckRun {
    qint16 code = 0;
    // The quota code found for the player, shown even when he is within the quota.
    qint16 quotaCode = 0;
    // Off for a temporary player, an exempt partner-club player, a surplus quota player and in mode 3.
    bool individualRules = true;
    // On in mode 3: the late rules run without the individual ones.
    bool lateRules = false;
    bool isThSpieler = false;
    qint16 mode = 0;
};

// ---- when a rule runs ----

bool OnWithoutCode(const CheckRun& c) {
    return c.individualRules && c.code == 0;
}
bool QuotaStep(const CheckRun& c) {
    return c.code == 0 && c.mode != 3;
}
bool OnWithoutSeniorGame(const CheckRun& c) {
    return OnWithoutCode(c) && !State().SeniorGame;
}
bool JuniorRequalificationStep(const CheckRun& c) {
    return c.individualRules && (c.code == 0 || c.code == 6007);
}
bool ActiveRequalificationStep(const CheckRun& c) {
    return c.individualRules && (c.code == 0 || c.code == 6002);
}
bool Always(const CheckRun&) {
    return true;
}
bool LateWithoutCodeFrom2023(const CheckRun& c) {
    return c.lateRules && c.code == 0 && CurrentMatch().Saison() > 2022;
}
bool OnWithoutCodeFrom2023(const CheckRun& c) {
    return OnWithoutCode(c) && CurrentMatch().Saison() > 2022;
}
bool OnOrLateWithoutCodeNot2022(const CheckRun& c) {
    return (c.individualRules || c.lateRules) && c.code == 0 && CurrentMatch().Saison() != 2022;
}

// ---- what a rule does ----

// A rule that answers True on a violation gives its code.
template <bool (*Violated)(), qint16 Code> void Sets(CheckRun& c) {
    if (Violated())
        c.code = Code;
}
// A rule whose answer is the code itself.
template <qint16 (*Rule)()> void Gives(CheckRun& c) {
    c.code = Rule();
}

bool IsTemporary() {
    return State().PlayerIsTemporary;
}
bool CardNotValidForTeam() {
    const cPlayercard& card = ActualCard();
    return !card.CheckForValidTeam(RuleTeam().Nr()) || (card.Nr() == 0 && RuleTeam().Klasse() != 0);
}
bool HasNoCard() {
    return ActualCard().Nr() == 0;
}
bool U15WithNLGames() {
    return CheckU15WithNLGames() || CheckU15FemaleWithNLGames();
}
bool U15WithEliteGames() {
    return CheckU15WithEliteGames() || CheckU15FemaleWithEliteGames();
}
bool U13WithNLGames() {
    return CheckU13WithNLGames() || CheckU13FemaleWithNLGames();
}
bool U13WithActiveGames() {
    return CheckU13WithActiveGames() || CheckU13FemaleWithActiveGames();
}
bool OverageGoalieForU17Elit() {
    return CheckOverageGoalieForU17Elit(RulePlayer());
}

void Temporary(CheckRun& c) {
    if (IsTemporary()) {
        c.code = 6020;
        c.individualRules = false;
    }
}
// An exempt partner-club player keeps only the quotas, the women's-team validation and suspensions and notes.
void ExemptPartner(CheckRun& c) {
    if (IsExemptPartnerPlayer())
        c.individualRules = false;
}
void TeamQuotas(CheckRun& c) {
    if (!State().PlayerCounter)
        throw VbError(VbErr::ObjectNotSet);
    bool surplus = false;
    // The player's row follows with his final result at the end of the check.
    c.quotaCode = CheckTeamQuotas(RuleTeam(), RulePlayer(), *State().PlayerCounter, surplus, nullptr, false);
    if (surplus)
        c.code = c.quotaCode;
    if (c.code != 0)
        c.individualRules = false;
}
void SecondCardGames(CheckRun& c) {
    if (CheckSecondPlayerCard())
        c.code = State().PlayerIsGiant ? 6010 : 6001;
}
void SeniorEligibility(CheckRun& c) {
    c.code = CheckSeniorEligibility(RulePlayer());
}
// A class-370 goalie qualified in 360 or 365 may play in the field only.
void SpecialGiant(CheckRun& c) {
    if (!CheckSpecialGiant(State().QualificationA, ActualCard()))
        return;
    c.code = 6007;
    if (!CheckIsSpecialMoskitoGoalie())
        return;
    if (CheckMoskitoGoalieIsOutfieldPlayer()) {
        c.isThSpieler = true;
        c.code = 0;
    } else {
        c.code = 6029;
    }
}
void JuniorRequalification(CheckRun& c) {
    c.code = CheckJuniorRequalification(c.code);
}
void ActiveRequalification(CheckRun& c) {
    c.code = CheckActiveRequalification(c.code);
}
void FemaleTeamValidation(CheckRun& c) {
    if (CheckFemaleTeamValidation(c.code))
        c.code = 0;
}

struct RuleEntry {
    int rule;
    bool (*runs)(const CheckRun&);
    void (*apply)(CheckRun&);
};

// The rule order. A code set by a rule keeps the later rules that need "no code" from running.
const RuleEntry RuleOrder[] = {
    {1, OnWithoutCode, Temporary},     // 6020, switch off
    {2, OnWithoutCode, ExemptPartner}, // switch off, no code
    {3, OnWithoutCode, Sets<CardNotValidForTeam, 6019>},
    {4, OnWithoutCode, Sets<HasNoCard, 6021>},
    {5, OnWithoutCode, Sets<CheckTooOldForCategory, 6004>},
    {6, QuotaStep, TeamQuotas}, // surplus: the quota code, switch off
    {7, OnWithoutCode, Sets<CheckU17WithNLGames, 6013>},
    {8, OnWithoutCode, Sets<U15WithNLGames, 6014>},
    {9, OnWithoutCode, Sets<U15WithEliteGames, 6015>},
    {10, OnWithoutCode, Sets<U13WithNLGames, 6016>},
    {11, OnWithoutCode, Sets<U13WithActiveGames, 6017>},
    {12, OnWithoutCode, Sets<CheckWomensLeagueJuniorGames, 6048>},
    {13, OnWithoutCode, SecondCardGames},             // 6010 junior age, else 6001
    {14, OnWithoutCode, Gives<CheckAmateureFebruar>}, // 0, 6006 or 6011
    {15, OnWithoutCode, Sets<CheckEliteJunioren, 6003>},
    {16, OnWithoutCode, Sets<CheckGiantNL, 6005>},
    {17, OnWithoutCode, Gives<CheckTeamSameLeague>}, // 0 or 6043
    {18, OnWithoutCode, Sets<CheckGiantActive, 6011>},
    {19, OnWithoutCode, SeniorEligibility}, // 0, 6002 or 6028
    {20, OnWithoutCode, Sets<CheckNeighbourhood, 6049>},
    {21, OnWithoutCode, SpecialGiant},                      // 6007, 6029, or 0 as field player
    {22, JuniorRequalificationStep, JuniorRequalification}, // also on 6007: 6018
    {23, OnWithoutSeniorGame, Sets<CheckQualification, 6002>},
    {24, ActiveRequalificationStep, ActiveRequalification}, // also on 6002: 6018 or 0
    {25, OnWithoutCode, Sets<CheckGameToday, 6022>},
    {26, OnWithoutCode, Sets<CheckClubChange, 6023>},
    {27, Always, FemaleTeamValidation}, // clears the code
    {28, LateWithoutCodeFrom2023, Sets<OverageGoalieForU17Elit, 6004>},
    {29, OnWithoutCodeFrom2023, Sets<CheckMinGamesForU17ElitPlayoff, 6047>},
    {30, OnOrLateWithoutCodeNot2022, Sets<CheckGiantLigaQualiMinGames, 6041>},
};
static_assert(std::size(RuleOrder) == 30);

} // namespace

qint16 GetRuleCheckMode() {
    const cMatch& match = CurrentMatch();
    if (match.Saison() != GetCurrentSeason())
        return 0;
    if (match.TypNr() != 11 && match.TypNr() != 1)
        return 0;
    State().LeaguesDiffer = match.Liga() != GastTeam().Liga() || match.Liga() != HeimTeam().Liga() ||
                            HeimTeam().Liga() != GastTeam().Liga();
    if (match.TypNr() == 11)
        return 2;
    return State().LeaguesDiffer ? 3 : 1;
}

void ResetPlayerCounter(const std::shared_ptr<cPlayerCounter>& counter) {
    State().PlayerCounter = counter;
    if (counter)
        counter->Reset();
}

std::shared_ptr<cPlayerCounter> RulePlayerCounter() {
    return State().PlayerCounter;
}

std::shared_ptr<cPlayers> RulePlayerList() {
    return State().PlayerList;
}

void SetRulePlayerList(const std::shared_ptr<cPlayers>& players) {
    State().PlayerList = players;
}

void SetRulePlayerCounter(const std::shared_ptr<cPlayerCounter>& counter) {
    State().PlayerCounter = counter;
}

void CheckPlayer(cPlayer& player) {
    qint32 sperreNr = 0;
    qint16 skStatus = 0;
    bool isThSpieler = false;
    const bool locked = CheckPlayerToPlay(player.Nr(), player.Team() == CurrentMatch().Heim(), sperreNr,
                                          skStatus, isThSpieler);
    player.setIsThSpieler(isThSpieler);
    player.setIsLocked(locked);
    player.setSkStatus(skStatus);
    player.setSperreNr(sperreNr);
    player.setSkDesc(skStatus > 0 ? LoadResString(skStatus) : QString());
}

namespace {

void LogSaveResult(qint32 nr, const QString& name, const std::exception& e) {
    LogWrite(QStringLiteral("Reglement_Lib: SaveResult (") + QString::number(nr) + QStringLiteral(", ") +
                 name + QLatin1Char(')'),
             e);
}

// True when the player's stored rows of the game are exactly one row with these values.
bool ResultRowStored(const QString& where, const QStringList& values) try {
    // Without the table the write that follows fails and says so.
    if (!DB().TableExists(QStringLiteral("tbSpiel_Spieler_Berechtigung")))
        return false;
    const ScopedRecordset rs(QStringLiteral("SELECT Saison, TeamNr, SKRef, Berechtigung, SperreNr FROM "
                                            "tbSpiel_Spieler_Berechtigung") +
                             where);
    if (rs.Eof())
        return false;
    const QStringList names{QStringLiteral("Saison"), QStringLiteral("TeamNr"), QStringLiteral("SKRef"),
                            QStringLiteral("Berechtigung"), QStringLiteral("SperreNr")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QVariant v = rs.GetField(names.at(i));
        if (v.isNull() || v.toString() != values.at(i + 2))
            return false;
    }
    rs.MoveNext();
    return rs.Eof();
} catch (const std::exception&) {
    // Unreadable: the row is written again.
    return false;
}

// Replaces the player's row of tbSpiel_Spieler_Berechtigung; a row stored as it stands is left (a load of a
// game whose results did not change writes nothing). Nothing is written once the open transaction has failed:
// it is rolled back anyway, and its failure is reported once.
void WriteResultRow(qint32 nr, const QString& name, qint32 skRef, bool bHeim, qint16 code, qint32 sperreNr) {
    try {
        // A game whose load failed is shown locked and never saved: its results are not stored either. A game
        // that can no longer be saved keeps the rows it was closed with; its check only shows the outcome.
        if (DB().TransactionFailed() || CurrentMatch().LoadFailed() || !Vellacor_lib::CanSaveMatch(0))
            return;
        const cMatch& match = CurrentMatch();
        const QString table = QStringLiteral("tbSpiel_Spieler_Berechtigung");
        const QString where = QStringLiteral(" WHERE Spiel = ") + QString::number(match.Nr()) +
                              QStringLiteral(" AND Spieler = ") + QString::number(nr);
        const QStringList values{QString::number(match.Nr()),
                                 QString::number(nr),
                                 QString::number(GetSeasonOfDate(match.Anfang())),
                                 QString::number(bHeim ? match.Heim() : match.Gast()),
                                 QString::number(skRef),
                                 QString::number(code),
                                 QString::number(sperreNr)};
        if (ResultRowStored(where, values))
            return;
        cDBTransaction row;
        if (DB().ExeSQL(QStringLiteral("DELETE * FROM ") + table + where + QLatin1Char(';')))
            DB().ExeSQL(
                QStringLiteral("INSERT INTO ") + table +
                QStringLiteral("( Spiel, Spieler, Saison, TeamNr, SKRef, Berechtigung, SperreNr ) VALUES (") +
                values.join(QLatin1Char(',')) + QStringLiteral(");"));
        row.Commit();
    } catch (const std::exception& e) {
        LogSaveResult(nr, name, e);
    }
}

// The row of a player whose check ended in an error: he could not be checked.
void WriteUncheckedRow(qint32 lSpielerNr, bool bHeim) {
    const RuleState& s = State();
    const auto player = s.PlayerList ? s.PlayerList->Item(s.PlayerList->GetIndex(lSpielerNr)) : nullptr;
    WriteResultRow(lSpielerNr, player ? player->Bezeichnung() : QString(), player ? player->SkRef() : 0,
                   bHeim, UncheckedCode, 0);
}

} // namespace

bool CheckPlayerToPlay(qint32 lSpielerNr, bool bHeim, qint32& lSperreNr, qint16& nSkStatus,
                       bool& bIsThSpieler) {
    CheckRun c;
    qint32 sperreNr = 0;
    RuleState& s = State();
    s.SeniorGame = false;
    try {
        c.mode = GetRuleCheckMode();
        s.RuleCheckMode = c.mode;
        if (c.mode != 0) {
            LoadData(lSpielerNr, bHeim);
            cPlayer& player = RulePlayer();
            if (player.Spielt()) {
                if (!s.PlayerCounter)
                    throw VbError(VbErr::ObjectNotSet);
                s.PlayerCounter->CountPlayer(*player.ToBasicPlayer());
            }
            if (c.mode != 2) {
                if (c.mode == 3) {
                    c.individualRules = false;
                    c.lateRules = true;
                }
                for (const RuleEntry& entry : RuleOrder)
                    if (entry.runs(c))
                        entry.apply(c);
            }
            SaveResult(player, bHeim, c.code, sperreNr);
        }
    } catch (const std::exception& e) {
        // The rules did not finish: the player is neither passed nor barred, and his row says so.
        LogWrite(QStringLiteral("Reglement_Lib: CheckPlayerToPlay"), e);
        c.code = UncheckedCode;
        sperreNr = 0;
        WriteUncheckedRow(lSpielerNr, bHeim);
    }
    lSperreNr = sperreNr;
    bIsThSpieler = c.isThSpieler;
    nSkStatus = c.code == 0 && c.quotaCode > 0 ? c.quotaCode : c.code;
    return c.code > 0 && c.code != UncheckedCode;
}

SideCheckResult CheckSide(const cPlayers& players, const std::function<bool(const cPlayer&)>& which) {
    SideCheckResult result;
    const cDBQuietStatements quiet;
    cDBTransaction rows;
    for (const auto& player : players.NewEnum()) {
        if (which && !which(*player))
            continue;
        CheckPlayer(*player);
        if (player->SkStatus() == UncheckedCode)
            result.unchecked << player->Bezeichnung();
    }
    result.stored = rows.Commit();
    return result;
}

SideCheckResult CheckTeam(const std::shared_ptr<cPlayers>& players,
                          const std::shared_ptr<cPlayerCounter>& counter) {
    ResetPlayerCounter(counter);
    SetRulePlayerList(players);
    return players ? CheckSide(*players) : SideCheckResult();
}

QString SideCheckMessage(const SideCheckResult& result, const QString& teamName) {
    const QString crLf = QStringLiteral("\r\n");
    QStringList parts;
    if (!result.unchecked.isEmpty()) {
        QString lines;
        for (const QString& name : result.unchecked)
            lines += QStringLiteral("- ") + GetCheckMarker(false, UncheckedCode) + name + crLf;
        parts << LoadResString(20001)
                     .replace(QStringLiteral("{0}"), teamName)
                     .replace(QStringLiteral("{1}"), crLf + crLf + lines + crLf);
    }
    if (!result.stored)
        parts << LoadResString(20002).replace(QStringLiteral("{0}"), teamName);
    return parts.join(crLf + crLf).replace(QStringLiteral("{vbCrLf}"), crLf);
}

void SaveResult(const cPlayer& player, bool bHeim, qint16& nCode, qint32& lSperreNr) {
    try {
        // Any suspension in force locks, whatever its class; its number is kept only when it applies here.
        if (IsPlayerSuspended(player, lSperreNr))
            nCode = 6000;
        else if (HasPlayerNotes(player))
            nCode = 6038;
    } catch (const std::exception& e) {
        LogSaveResult(player.Nr(), player.Bezeichnung(), e);
        nCode = UncheckedCode;
        lSperreNr = 0;
    }
    WriteResultRow(player.Nr(), player.Bezeichnung(), player.SkRef(), bHeim, nCode, lSperreNr);
}

bool IsPlayerSuspended(const cPlayer& player, qint32& lSperreNr) {
    lSperreNr = 0;
    const auto list = player.Sperre();
    if (!list || list->Count() == 0)
        return false;
    // Every entry is looked at: the number is that of the last one when it applies, else 0.
    for (const auto& sperre : list->NewEnum()) {
        lSperreNr = sperre->Nr();
        if (!SuspensionAppliesToGame(*sperre, player.Team()))
            lSperreNr = 0;
    }
    return true;
}

bool HasPlayerNotes(const cPlayer& player) {
    const auto notes = player.Notes();
    return notes && notes->Count() > 0;
}

bool SuspensionAppliesToGame(const cSperre& sperre, qint32 lTeamNr) {
    switch (State().RuleCheckMode) {
    case 1:
        return sperre.KlasseNr() == CurrentMatch().Klasse();
    case 2:
        return sperre.KlasseNr() == (HeimTeam().Nr() == lTeamNr ? HeimTeam().Klasse() : GastTeam().Klasse());
    default:
        return false;
    }
}

} // namespace Reglement_lib
