// The category game-count rules: a junior player too old for the game's category, or with games in higher
// categories or classes, or re-qualified into a lower class. None traps its errors: an error ends the check.
#include "model/cClasses.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "rules/Reglement_lib.h"
#include "rules/Reglement_lib_state.h"

namespace Reglement_lib {

namespace {

const cPlayercardEntrys& Entries() {
    return *ActualCard().PlayercardEntrys();
}

bool IsMaleInCategory(qint32 nKategorie) {
    return !IsFemale(RulePlayer()) && CurrentMatch().Kategorie() == nKategorie;
}

// A female in the game's category who is not a girl of the youngest year of the younger category playing up
// in the first half of the season.
bool IsFemaleInCategory(qint32 nKategorie, qint32 nYoungerKategorie) {
    return IsFemale(RulePlayer()) && CurrentMatch().Kategorie() == nKategorie &&
           !IsFemaleOfYoungerCategory(nYoungerKategorie);
}

// The category of the class of the class list (a class that is not in it throws).
qint32 CategoryOfClass(qint32 nKlasse) {
    return ClassList().Item(ClassList().GetIndex(nKlasse))->KategorieNr;
}

} // namespace

bool CheckTooOldForCategory() {
    const cPlayer& player = RulePlayer();
    const RuleState& s = State();
    const qint32 kategorie = CurrentMatch().Kategorie();
    if (kategorie < 300)
        return false;
    const bool base = player.Jahrgang() < MaxJahrgang(kategorie) && !s.PlayerIsOverAge && !s.PlayerIsLateBorn;
    if (!IsFemale(player))
        return base;
    if (IsGoalie(player))
        return false;
    bool result = base;
    switch (kategorie) {
    case 320:
        result = base && !(player.Jahrgang() >= GetCurrentSeason() - 18);
        break;
    case 330:
        result = base && player.Jahrgang() != MinJahrgang(320);
        break;
    case 340:
        result = base && player.Jahrgang() != MinJahrgang(330);
        break;
    default:
        break;
    }
    // In the categories below U17 a woman older than 18 never plays.
    if (kategorie < 320 && GetAgeInSeason(player.Jahrgang()) > 18)
        result = true;
    return result;
}

bool CheckU17WithNLGames() {
    return CurrentMatch().Kategorie() == 320 && Entries().HasNLGames();
}

bool CheckU15WithNLGames() {
    return IsMaleInCategory(330) && Entries().HasNLGames();
}

bool CheckU15FemaleWithNLGames() {
    return IsFemaleInCategory(330, 320) && Entries().HasNLGames();
}

bool CheckU15WithEliteGames() {
    return IsMaleInCategory(330) && Entries().Has12EliteGames();
}

bool CheckU15FemaleWithEliteGames() {
    return IsFemaleInCategory(330, 320) && Entries().Has12EliteGames();
}

bool CheckU13WithNLGames() {
    return IsMaleInCategory(340) && Entries().HasNLGames();
}

bool CheckU13FemaleWithNLGames() {
    return IsFemaleInCategory(340, 330) && Entries().HasNLGames();
}

bool CheckU13WithActiveGames() {
    return IsMaleInCategory(340) && Entries().MOSValid();
}

bool CheckU13FemaleWithActiveGames() {
    return IsFemaleInCategory(340, 330) && Entries().MOSValid();
}

bool CheckWomensLeagueJuniorGames() {
    return IsFemale(RulePlayer()) && State().PlayerIsGiant && OneOf(CurrentMatch().Klasse(), {220, 230}) &&
           Entries().HasMaxClassGames(200, 6);
}

qint16 CheckJuniorRequalification(qint16 nCode) {
    if (!State().PlayerIsGiant)
        return nCode;
    const qint32 rq = ActualCard().RQ_NW_KlasseNr();
    if (rq <= 0 || CategoryOfClass(rq) != CurrentMatch().Kategorie())
        return nCode;
    return CurrentMatch().Klasse() < rq ? 6018 : nCode;
}

qint16 CheckActiveRequalification(qint16 nCode) {
    if (State().PlayerIsGiant)
        return nCode;
    const qint32 rq = ActualCard().RQ_KlasseNr();
    if (rq <= 0 || !IsSameCategoryKind(CategoryOfClass(rq), CurrentMatch().Kategorie()))
        return nCode;
    // The re-qualification replaces the code: a 6002 is lifted in the class and below.
    return CurrentMatch().Klasse() < rq ? 6018 : 0;
}

bool IsSameCategoryKind(qint32 nKategorie1, qint32 nKategorie2) {
    const auto hasBounds = [](qint32 k) { return MinJahrgang(k) > 0 && MaxJahrgang(k) > 0; };
    return hasBounds(nKategorie1) == hasBounds(nKategorie2);
}

} // namespace Reglement_lib
