#pragma once
// The fixed reference data of a demo season: code tables, categories and classes, the foul catalogue, and the
// word lists from which names are made. Texts come in German, French and Italian.
#include <span>

namespace DemoData {

// A text in the three languages of the columns Name, NameF, NameI (or Kuerzel…, Bemerkung…).
struct Text3 {
    const char* de;
    const char* fr;
    const char* it;
};

struct Coded {
    int nr;
    Text3 name;
};

std::span<const Coded> Statuses();        // tbStatus, codes 0 to 18
std::span<const Coded> GameTypes();       // tbSpieltyp
std::span<const Coded> Ratings();         // tbSpielwertung
std::span<const Coded> Positions();       // tbPosition: 1 goalie, 2 defender, 3 forward
std::span<const Coded> LinePositions();   // tbPositionLinie: 1 left, 2 centre, 3 right
std::span<const Coded> ForeignerStates(); // tbAuslandStatus: 0 domestic, 1 foreigner, ...
std::span<const Coded> ForeignerTypes();  // tbAuslandTyp: 1 domestic, 2 foreigner, ...
std::span<const Coded> NoteKinds();       // tbNotizTyp
std::span<const Text3> StandardRemarks(); // tbBemerkung

struct Country {
    int nr;
    Text3 name;
    const char* olympia; // nullptr: no code (Null)
};
constexpr int kHomeCountry = 43;
std::span<const Country> Countries(); // tbLand

struct RevokeType {
    int nr;
    Text3 kuerzel;
    Text3 name;
};
std::span<const RevokeType> RevokeTypes(); // tbAberkanntTyp

struct ActionType {
    int nr;
    const char* kuerzel;
};
std::span<const ActionType> ActionTypes(); // tbAktionsTyp, 0 to 7

struct PlayerMark {
    int nr;
    Text3 name;
    Text3 kuerzel;
    bool spieltNicht;
};
std::span<const PlayerMark> PlayerMarks(); // tbSpielerMerkmal

struct Category {
    int nr;
    Text3 kuerzel;
    // Birth-year bounds as ages in the current season (0: no bound): the youngest and the oldest admitted.
    int youngestAge;
    int oldestAge;
    int modus;
};
std::span<const Category> Categories(); // tbKategorie with its tbNachwuchsConfig row

struct ClassDef {
    int nr;
    int kategorie;
    Text3 name;
    const char* kuerzel;
    int auslandKontingent;
    bool skRelevant;
};
std::span<const ClassDef> Classes(); // tbKlasse

// One infraction; it appears in both catalogues: in the earlier one under oldNr (< 100), in the current one
// under newNr (>= 100, 0 when it has no current code).
struct Foul {
    int oldNr;
    int newNr;
    const char* shortOld; // abbreviation of the earlier catalogue (picture name)
    const char* shortNew; // numeric abbreviation of the current catalogue
    Text3 name;
    int minutes;
    bool teamPenalty;
    const char* rule; // rule-book article, the same in every language
    Text3 remark;
    const char* validMinutes; // valid-minutes rule of the current catalogue
    bool everyLeague;         // the standard minutes are valid in every league (the demo games use these)
};
std::span<const Foul> Fouls();
constexpr int kPenaltyShotFoul = 25;

// Words for names of people and places.
std::span<const char* const> Surnames();
std::span<const char* const> ForeignSurnames();
std::span<const char* const> MaleFirstNames();
std::span<const char* const> FemaleFirstNames();
std::span<const char* const> ForeignFirstNames();
std::span<const char* const> ClubPrefixes();
// Town names are made of a first and a second part of the same language (0 German, 1 French, 2 Italian).
std::span<const char* const> TownStarts(int language);
std::span<const char* const> TownEnds(int language);
// The name of a club's rink in that language ("Eishalle Nordtal").
const char* RinkWord(int language);
std::span<const char* const> SuspensionReasons();
std::span<const Text3> NoteTexts();

} // namespace DemoData
