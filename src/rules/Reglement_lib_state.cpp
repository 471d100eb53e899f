// The rule state of the player under check and the age classification of players.
#include "rules/Reglement_lib_state.h"

#include "core/VbError.h"
#include "core/cLogFile.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "rules/Reglement_lib.h"
#include "rules/cForeignerContingents.h"
#include "rules/cPlayercards.h"

#include <algorithm>

namespace Reglement_lib {

namespace {

// The team of a state that no LoadData has filled yet, created when first asked for.
std::shared_ptr<cTeam>& emptyTeam() {
    static std::shared_ptr<cTeam> team;
    return team;
}

bool IsJuniorCategory(qint32 nKategorie) {
    return OneOf(nKategorie, {300, 320, 330, 340});
}

// The games of the card in the class as its first entry of that class holds them, at most 1 in classes 10
// and 20 and at most 3 in the others (what cPlayercard::GetSpieleByKlasseNr reads from the database, taken
// from the entries that were loaded with the card).
qint16 CappedGamesInClass(const cPlayercard& card, qint32 nKlasse) {
    for (const auto& e : card.PlayercardEntrys()->NewEnum())
        if (e->KlasseNr == nKlasse)
            return std::min<qint16>(e->Anzahl, nKlasse == 10 || nKlasse == 20 ? 1 : 3);
    return 0;
}

} // namespace

// One function-local state is shared by every rule file. LoadData overwrites its player part,
// while the list, the counter and the check flags remain.
RuleState& State() {
    static RuleState state;
    return state;
}

// ForeignerQuota and MaxOverAge are not reset here; LoadData sets them again right after this
// call.
void RuleState::ResetPlayerState() {
    TeamSet = false;
    TeamIsHome = false;
    Player.reset();
    ActualCard.reset();
    SecondCard.reset();
    QualificationA = 0;
    QualificationB = 0;
    ActualCardIsA = false;
    PlayerIsGiant = false;
    PlayerIsOverAge = false;
    PlayerIsLateBorn = false;
    PlayerIsTemporary = false;
    HasSecondCard = false;
}

const cTeam& RuleTeam() {
    const RuleState& s = State();
    if (s.TeamSet)
        return s.TeamIsHome ? HeimTeam() : GastTeam();
    // Before any LoadData, one default team is created and then reused by every later call.
    if (!emptyTeam())
        emptyTeam() = std::make_shared<cTeam>();
    return *emptyTeam();
}

cPlayer& RulePlayer() {
    RuleState& s = State();
    // A missing player is replaced by a default one kept in the state, so later reads in the same
    // check see that same object until LoadData sets a real one.
    if (!s.Player)
        s.Player = std::make_shared<cPlayer>();
    return *s.Player;
}

const cPlayercard& ActualCard() {
    RuleState& s = State();
    if (!s.ActualCard)
        s.ActualCard = std::make_shared<cPlayercard>();
    return *s.ActualCard;
}

const cPlayercard& SecondCard() {
    RuleState& s = State();
    if (!s.SecondCard)
        s.SecondCard = std::make_shared<cPlayercard>();
    return *s.SecondCard;
}

bool OneOf(qint32 n, std::initializer_list<qint32> values) {
    return std::find(values.begin(), values.end(), n) != values.end();
}

// Any Geschlecht other than 0 counts as female.
bool IsFemale(const cPlayer& player) {
    return player.Geschlecht() != 0;
}

bool IsGoalie(const cPlayer& player) {
    return player.Position() == 1;
}

qint16 MinJahrgang(qint32 nKategorie) {
    return CategoryList().GetMinJahrgang(nKategorie);
}

qint16 MaxJahrgang(qint32 nKategorie) {
    return CategoryList().GetMaxJahrgang(nKategorie);
}

QDateTime SeasonDate(int day, int month) {
    return QDateTime(QDate(GetCurrentSeason(), month, day), QTime(0, 0));
}

bool IsAfterFirstFebruary() {
    return CurrentMatch().Anfang() > SeasonDate(1, 2);
}

bool IsFirstHalfOfSeason() {
    return CurrentMatch().Anfang() <= SeasonDate(1, 1);
}

// ---- LoadData ----

void LoadData(qint32 lSpielerNr, bool bHeim) {
    RuleState& s = State();
    s.ResetPlayerState();
    s.TeamSet = true;
    s.TeamIsHome = bHeim;
    // This must follow TeamIsHome, because RuleTeam picks the home or guest team from it.
    s.ForeignerQuota = ForeignerContingents().GetContingent(CurrentMatch().Klasse(), RuleTeam().Club());
    s.MaxOverAge = GetMaxOverAge();

    // A key that the list does not hold ends the check: the rules would judge an empty player.
    const auto player = s.PlayerList ? s.PlayerList->Item(s.PlayerList->GetIndex(lSpielerNr)) : nullptr;
    if (!player)
        throw VbError(VbErr::ObjectNotSet,
                      QStringLiteral("Player %1 is not in the rule player list").arg(lSpielerNr),
                      QStringLiteral("Reglement_lib"));
    s.Player = player;

    const cPlayercards& cards = *player->Playercard();
    // An index of 0 or below means there is no actual card; ActualCard() then reads as an empty
    // card.
    const qint16 actual = cards.GetIndexFromSkNr(player->SkRef());
    if (actual > 0)
        s.PlayerIsTemporary = cards.Item(actual)->Typ() == 2;
    const QString key = QString::number(lSpielerNr);
    // A temporary player is one whose actual card has type 2, or whose key starts with 888 or 999
    // (for example 888123). For him the check stops here, leaving the age flags, cards and
    // qualifications reset.
    if (s.PlayerIsTemporary || key.startsWith(QLatin1String("888")) || key.startsWith(QLatin1String("999"))) {
        s.PlayerIsTemporary = true;
        return;
    }

    // SetPlayerAgeFlags reads RulePlayer(), so this call must come after s.Player is set.
    SetPlayerAgeFlags();

    if (actual > 0)
        s.ActualCard = cards.Item(actual);
    const qint16 second = cards.GetNotActualPlayercardIndex(player->SkRef());
    s.HasSecondCard = second >= 1;
    if (s.HasSecondCard)
        s.SecondCard = cards.Item(second);

    s.ActualCardIsA = ActualCard().Typ() == 0;
    // From 21 on, a player who is not of junior age no longer plays through the partner club.
    if (player->Jahrgang() < GetCurrentSeason() - 20 && !s.PlayerIsGiant)
        for (qint32 i = 1; i <= cards.Count(); ++i)
            cards.Item(i)->setClubNr2(0);

    // Only a giant in a junior class has his qualification read with onlyCategory set. A card with
    // Nr 0 leaves its qualification at 0.
    const bool onlyCategory = IsJuniorClass(CurrentMatch().Klasse()) && s.PlayerIsGiant;
    if (ActualCard().Nr() != 0)
        s.QualificationA = ActualCard().PlayercardEntrys()->GetHighestQualification(onlyCategory);
    if (SecondCard().Nr() != 0)
        s.QualificationB = SecondCard().PlayercardEntrys()->GetHighestQualification(onlyCategory);

    // VerifyLateBorn can only clear the flags. The result is stored on the player object, whose
    // Lateborn() IsLateBorn reads in later checks.
    VerifyLateBorn(*player, s.PlayerIsLateBorn, s.PlayerIsOverAge);
    player->setLateborn(s.PlayerIsLateBorn);
    player->setOverage(s.PlayerIsOverAge);
}

void SetPlayerAgeFlags() {
    RuleState& s = State();
    const cPlayer& player = RulePlayer();
    s.PlayerIsGiant = IsGiant(player);
    s.PlayerIsOverAge = IsOverAge(player);
    s.PlayerIsLateBorn = IsLateBorn(player);
}

// ---- age classification ----

bool IsGiant(const cPlayer& player) {
    return TrappedAs<bool>(QStringLiteral("Reglement_lib: IsGiant Failed"), [&](bool& result) {
        // With season 2025, a man born in 2003 is a giant and one born in 2002 is not, unless he
        // is over-age or late-born. For women the limit is 18 years, or 21 for a goalie.
        const qint32 season = GetCurrentSeason();
        if (!IsFemale(player))
            result = player.Jahrgang() >= season - 22;
        else
            result = player.Jahrgang() >= season - (IsGoalie(player) ? 21 : 18);
        if (!result)
            result = IsOverAge(player);
        if (!result)
            result = IsLateBorn(player);
    });
}

bool IsOverAge(const cPlayer& player) {
    return TrappedAs<bool>(QStringLiteral("Reglement_lib: IsOverAge Failed"), [&](bool& result) {
        // Women are never over-age; the result stays false.
        if (IsFemale(player))
            return;
        const qint32 kategorie = CurrentMatch().Kategorie();
        if (IsJuniorCategory(kategorie)) {
            const qint32 oldest = MaxJahrgang(kategorie);
            // In a junior category this is a birth year one below the category's MaxJahrgang, or
            // in category 300 also two below. Elsewhere it is age 21 in the season.
            result = player.Jahrgang() == oldest - 1 || (kategorie == 300 && player.Jahrgang() == oldest - 2);
        } else {
            result = player.Jahrgang() == GetCurrentSeason() - 21;
        }
    });
}

bool IsLateBorn(const cPlayer& player) {
    return TrappedAs<bool>(QStringLiteral("Reglement_lib: IsLateBorn Failed"), [&](bool& result) {
        const qint32 kategorie = CurrentMatch().Kategorie();
        // Only a birth year one below the category's MaxJahrgang can be late-born. The stored flag
        // decides, and in category 320 a birth month from October on also does.
        if (!IsJuniorCategory(kategorie) || player.Jahrgang() != MaxJahrgang(kategorie) - 1)
            return;
        result = player.Lateborn();
        if (kategorie == 320 && !result) {
            // A player without a birth date is not late-born by his birth month.
            const QDate born = player.Geburtsdatum().date();
            result = born.isValid() && born.month() >= 10;
        }
    });
}

void VerifyLateBorn(const cPlayer& player, bool& bLateBorn, bool& bOverAge) {
    TrappedAs<bool>(QStringLiteral("Reglement_lib: VerifyLateBorn Failed"), [&](bool&) {
        if (!bLateBorn && !bOverAge)
            return;
        // Women born in the MinJahrgang of category 320 or 330 keep their flags without the games
        // being counted.
        if (IsFemale(player) &&
            (player.Jahrgang() == MinJahrgang(320) || player.Jahrgang() == MinJahrgang(330)))
            return;
        // The capped games of all the player's cards are summed over the classes of every category
        // of his birth year. For example, 2 games in class 300 and 1 in class 305 make 3, which
        // clears both flags, while 10 games in class 20 alone count as 1.
        const QVariantList categories = CategoryList().GetCategoriesForYear(player.Jahrgang());
        const QVariantList classes = ClassList().GetForCategegories(categories);
        // A card that the list holds once per club link counts once.
        const auto cards = player.Playercard()->UniqueCards();
        // For an over-age player in a class 325 game, the games in classes 300, 305 and 312 are
        // not counted.
        const bool skipJuniorTop = bOverAge && CurrentMatch().Klasse() == 325;
        qint32 total = 0;
        for (const QVariant& k : classes) {
            const qint32 klasse = k.toInt();
            if (!(skipJuniorTop && OneOf(klasse, {300, 305, 312})))
                for (const auto& card : cards)
                    total += CappedGamesInClass(*card, klasse);
            // The total is checked after each class, so counting stops at the first class that
            // brings it to 3.
            if (total >= 3) {
                bLateBorn = false;
                bOverAge = false;
                return;
            }
        }
    });
}

} // namespace Reglement_lib
