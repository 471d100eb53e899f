/*
 * Generates a demo season from a seed and writes it into two newly created database files,
 * Vellacor.db and Spieler.db. Generate creates the files and a Generator. Its run method first
 * builds clubs, teams, players, rosters, cards, officials, a schedule and results in memory. Each
 * step reads what the earlier steps left in the member containers. It then writes the fixed code
 * tables and the generated rows through two DemoWriter objects. Every random choice, including
 * those made while writing, is drawn in turn from the one Rng, so moving or adding a draw changes
 * everything drawn after it. Line-up counts gathered while writing games feed the card entries
 * written after them.
 */
#include "demogen/DemoGen.h"

#include "core/Seams.h"
#include "core/VbError.h"
#include "demogen/DemoData.h"
#include "demogen/DemoRandom.h"
#include "demogen/DemoWriter.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace DemoGen {

namespace {

using DemoData::Text3;

// A league of the demo and the shape of its games.
struct LeagueDef {
    // Written as tbLiga.Nr and used as the prefix of the game codes: leitzahl is nr * 10000 plus a
    // running count per league, so league 31's third game is 310003.
    int nr;
    Text3 name;
    int klasse; // 0 = no class (virtual league)
    // Written unchanged as the game's Gruppe column; only the two first-division leagues, which
    // share class 30, use 1 and 2.
    int gruppe;
    // Only used for classes of 100 and above; for the men's classes below 100, makeTeams numbers a
    // club's second and third team itself.
    const char* teamSuffix; // added to the club's name for the club's team in this league
    // Female leagues give their players geschlecht 1, female first names and ages 16 to 33, and
    // their class is not checked for junior bounds.
    bool female;
    // Also decides the written DauerOvertime, AnzahlOvertimes and MitUnentschieden columns, and
    // whether writeEvents extends the game end by 300 seconds.
    bool overtime;    // games tied after regulation go to overtime and a shoot-out; otherwise a draw stands
    // 2000 means 20:00, which is 1200 seconds per period by Seconds(); the U13 league's 1500 gives
    // 900 seconds.
    int periodLength; // mmss
};

// The real leagues. Their class decides player ages, the foreign quota, start times, spectators,
// real-time capture and which card-rule tables an entry lands in.
const LeagueDef kLeagues[] = {
    {11, {"Elite-Liga", "Ligue Élite", "Lega Élite"}, 10, 0, "", false, true, 2000},
    {12, {"Challenge-Liga", "Ligue Challenge", "Lega Challenge"}, 20, 0, "", false, true, 2000},
    {21, {"Amateurliga", "Ligue amateur", "Lega amatori"}, 25, 0, "", false, true, 2000},
    {31, {"1. Division West", "1re division Ouest", "1a divisione Ovest"}, 30, 1, " II", false, true, 2000},
    {32, {"1. Division Ost", "1re division Est", "1a divisione Est"}, 30, 2, " II", false, true, 2000},
    {41, {"2. Division", "2e division", "2a divisione"}, 40, 0, " III", false, false, 2000},
    {51, {"Frauen Elite", "Femmes Élite", "Donne Élite"}, 200, 0, " Frauen", true, true, 2000},
    {61, {"U20 Elite", "U20 Élite", "U20 Élite"}, 300, 0, " U20-Elite", false, true, 2000},
    {62, {"U20 Top", "U20 Top", "U20 Top"}, 305, 0, " U20-Top", false, false, 2000},
    {63, {"U17 Elite", "U17 Élite", "U17 Élite"}, 325, 0, " U17-Elite", false, true, 2000},
    {64, {"U15 Elite", "U15 Élite", "U15 Élite"}, 345, 0, " U15-Elite", false, false, 2000},
    {65, {"U13 Elite", "U13 Élite", "U13 Élite"}, 360, 0, " U13-Elite", false, false, 1500},
};
// Virtual leagues have class 0, so klasseOfTeam returns 0 for their teams and writeLeagues stores
// their KlasseNr as Null.
const LeagueDef kVirtualLeagues[] = {
    {70, {"Trainingsliga", "Ligue d'entraînement", "Lega d'allenamento"}, 0, 0, "", false, false, 2000},
    {71, {"Testspiele", "Matchs de préparation", "Partite di prova"}, 0, 0, "", false, false, 2000},
};

// The amounts of each size.
struct Plan {
    // Their order is the order of team numbering, scheduling, game placement today and tbLiga
    // SortOrder.
    std::vector<int> leagues;        // real league numbers
    std::vector<int> virtualLeagues; // 70 …
    // Generated clubs only, numbered 101 upward; the fixed clubs 100 and 990 are appended after
    // them.
    int clubs;
    // Must not exceed clubs, because makeTeams takes this many entries of a shuffled list of club
    // indexes.
    int teamsPerLeague;
    // Base size; makePlayers adds m_rng.range(-1, 2) per team.
    int rosterSize;
    int goaliesPerTeam;
    int virtualTeams;
    int friendlies;
    int officials;
    // Partner links come first in m_links; these further links get type 2 and move no players.
    int partnerLinks;
    int otherLinks;
    int partnerPlayersPerLink;
    // Attempts rather than a count: a draw that hits a player who already has a B card, or a team
    // of his own club, is skipped.
    int bCards;
    int localPlayers;
    int suspensions;
    int notes;
    int gamesToday;
    // The small plan's 1000 exceeds any round count, so every played league game there gets a
    // line-up.
    int lineupRounds; // the latest played rounds of each league whose games get line-ups and events
    int lineupFriendlies;
};

// Two fixed shapes. Season has twelve leagues over 60 clubs. Any other size gets the small plan,
// where four clubs fill four-team leagues, so each club has a team in each of the three leagues.
// For example, with leagues 11 and 31 both below class 100, a club plays as "X" and "X II".
Plan PlanFor(Size size) {
    if (size == Size::Season)
        return {.leagues = {11, 12, 21, 31, 32, 41, 51, 61, 62, 63, 64, 65},
                .virtualLeagues = {70, 71},
                .clubs = 60,
                .teamsPerLeague = 12,
                .rosterSize = 27,
                .goaliesPerTeam = 3,
                .virtualTeams = 6,
                .friendlies = 416,
                .officials = 60,
                .partnerLinks = 10,
                .otherLinks = 4,
                .partnerPlayersPerLink = 3,
                .bCards = 150,
                .localPlayers = 5,
                .suspensions = 60,
                .notes = 40,
                .gamesToday = 8,
                .lineupRounds = 3,
                .lineupFriendlies = 10};
    return {.leagues = {11, 31, 61},
            .virtualLeagues = {70},
            .clubs = 4,
            .teamsPerLeague = 4,
            .rosterSize = 18,
            .goaliesPerTeam = 2,
            .virtualTeams = 2,
            .friendlies = 6,
            .officials = 12,
            .partnerLinks = 1,
            .otherLinks = 1,
            .partnerPlayersPerLink = 2,
            .bCards = 4,
            .localPlayers = 1,
            .suspensions = 3,
            .notes = 3,
            .gamesToday = 3,
            .lineupRounds = 1000,
            .lineupFriendlies = 2};
}

// Linear search over both tables; a number in neither table throws VbError, so a plan naming an
// unknown league fails at its first lookup.
const LeagueDef& League(int nr) {
    for (const auto& l : kLeagues)
        if (l.nr == nr)
            return l;
    for (const auto& l : kVirtualLeagues)
        if (l.nr == nr)
            return l;
    throw VbError(VbErr::InvalidProcedureCall, QStringLiteral("Unknown demo league %1").arg(nr),
                  QStringLiteral("DemoGen"));
}

// Goes from class to category through tbKlasse. If the class or its category is not found,
// kategorie stays 0 or unmatched and the first category is returned with whatever age bounds it
// has.
const DemoData::Category& CategoryOfClass(int klasse) {
    int kategorie = 0;
    for (const auto& c : DemoData::Classes())
        if (c.nr == klasse)
            kategorie = c.kategorie;
    for (const auto& c : DemoData::Categories())
        if (c.nr == kategorie)
            return c;
    return DemoData::Categories()[0];
}

int SeasonOfDate(const QDate& d) {
    // A season is named by the year in which it ends: from June on, a date belongs to the next
    // year's season, so a September date of year Y gives Y + 1 and a February date gives Y.
    return d.year() + (d.month() > 5 ? 1 : 0);
}

QString DateText(const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
QString DateText(const QDate& d) {
    // Date-only values carry a midnight time, so that every date column has the same text shape as
    // DateText(QDateTime).
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// Seconds of game time as the mmss number (12:34 = 1234).
int Mmss(int seconds) {
    // For 754 seconds: 754 / 60 = 12, and 12 * 100 + 754 % 60 = 1234. Seconds(1234) = 12 * 60 + 34
    // gives 754 back.
    return seconds / 60 * 100 + seconds % 60;
}
int Seconds(int mmss) {
    return mmss / 100 * 60 + mmss % 100;
}

QVariant Null() {
    // A null QVariant typed as int, for integer columns that must hold Null; NullText below is the
    // untyped null used for text and date columns.
    return QVariant(QMetaType::fromType<int>());
}
// The row with the three language columns of each text added: "Name", "NameF", "NameI" and so on.
Row WithTexts(Row row, std::initializer_list<std::pair<const char*, Text3>> texts) {
    // For example, {"Name", t} appends Name = t.de, NameF = t.fr and NameI = t.it after the
    // columns already in row.
    for (const auto& [column, text] : texts) {
        const QString base = QLatin1String(column);
        row.emplace_back(base, QString::fromUtf8(text.de));
        row.emplace_back(base + QLatin1Char('F'), QString::fromUtf8(text.fr));
        row.emplace_back(base + QLatin1Char('I'), QString::fromUtf8(text.it));
    }
    return row;
}

// Null for a text or date column (a null QString would be written as '').
QVariant NullText() {
    return QVariant();
}

// region follows the club's language in makeClubs: German clubs get 1 or 2, French clubs 3,
// Italian clubs 4; the two fixed clubs use 1.
struct Club {
    int nr;
    QString name;
    QString stadium;
    int land = DemoData::kHomeCountry;
    int region = 1;
};

// jerseys holds the numbers used on this team's roster; addToRoster consults it so that no number
// appears twice on one team.
struct Team {
    int nr;
    QString name;
    int club;
    int liga;
    // Number of the tbCoach row; makeTeams hands out 1, 2, … in team order, and writeClubsAndTeams
    // writes one coach row per team under that number.
    int coach;
    int region;
    std::set<int> jerseys; // numbers in use on the roster
};

struct Person {
    QString name;
    QString vorname;
};

struct Player {
    // Generated players get increasing licence numbers; locally created players get 999000000 +
    // club * 1000 + running number.
    int nr; // = licence number
    Person person;
    int geschlecht = 0;
    int jahrgang = 0;
    QDate geburtsdatum;
    // Set to -1 for a few junior players born in the oldest admitted year.
    int lateborn = 0;
    int ausland = 0;
    int land = DemoData::kHomeCountry;
    // Stays 1 for most domestic players. Foreigners get 2 or 4, and a few domestic players get 3
    // or 5.
    int auslandTyp = 1;
    int position = 3;
    int positionLinie = 1;
    int neu = 0;
    // The team whose club issued his A card. Partner, B and selection entries do not change it, so
    // comparing it with RosterEntry.team finds a player's own entry.
    int team = 0; // the team of his licence club
    // Number of his A card for the season, or his own number for a local player; his own roster
    // entry uses it as both skNr and card.
    int aCard = 0;
};

struct RosterEntry {
    int team;
    int player;
    int jersey;
    // 1 only for young players lent to a partner club's men's team; written into the roster and
    // the line-ups.
    int partner;
    // The card his eligibility is counted on; 0 for players of club 990, who have no card.
    int skNr;
    // 0 for club 990's players, whose entries writeCardEntries then skips.
    int card; // the card he plays on for this team (for the line-ups)
};

struct Card {
    int nr;
    int player;
    int saison;
    // As used here: 0 an A card, 1 a B card, 2 the temporary card of a locally created player.
    int typ;
    // Untyped null, or, for 85% of cards issued with registration, a midnight date counted from
    // the first of July before the season with a random offset of m_rng.below(92) days.
    QVariant registrierung;
    int club;
    // Typed Null unless newCard sets 40 for a rare men's A card; rqNwKlasse likewise gets 305 for
    // a rare junior A card.
    QVariant rqKlasse;
    QVariant rqNwKlasse;
};

struct Official {
    int nr;
    Person person;
    // makeOfficials sets exactly one of the three flags: a referee has neither other flag, and a
    // non-referee is a scorer when his roll is below 85, otherwise a timekeeper.
    bool referee;
    bool scorer;
    bool timekeeper;
};

struct Game {
    // Stays 0 until placeGamesToday numbers all games 1, 2, … in start order.
    int nr = 0;
    QString leitzahl;
    int liga;
    // Round of the double round robin, counted from 1; 0 for practice games.
    int runde;
    int heim;
    int gast;
    QDateTime anfang;
    // 1 for league games; makeSchedule gives practice games 2 in league 70 and 4 in other virtual
    // leagues.
    int typ = 1;
    int wertung = 1;
    // 0 unplayed; decideResults sets 12 for played, 13 for postponed and 15 or 16 for forfeits.
    int status = 0;
    int toreHeim = 0;
    int toreGast = 0;
    // 0 for a decision in regulation. decideResults sets 2 or 4 for a tie broken later, and
    // writeEvents treats 2 as an overtime goal and 4 as a shoot-out.
    int abschluss = 0;
    int overtimes = 0;
    // Set by decideResults; only these games get line-ups, captains and events in writeGames.
    bool lineup = false;
};

// One side of a game with a line-up: who is dressed, who misses the game with a mark.
struct Side {
    int team = 0;
    // Also the Team column value of every event and line-up row of this side.
    int flag = 0; // -1 home, 0 guest
    // skaters is the defenders followed by the forwards. Scorers, roles, shots and shoot-out
    // shooters are taken from it, and the shoot-out uses its last three entries.
    std::vector<const RosterEntry*> goalies, defenders, forwards, skaters;
    // A forward beyond the twelve dressed, written to tbSpiel_Spieler_Absenz instead of the
    // line-up.
    const RosterEntry* absent = nullptr;
};

// Holds the whole season while it is built and then written. run calls the make steps in a fixed
// order, because later steps look up players, teams and cards made by earlier ones, and then the
// write steps, which draw further random values.
class Generator {
public:
    // m_season is derived from today's date, so every age, card season and schedule window depends
    // on the time passed in.
    Generator(const Options& options, const QDateTime& now)
        : m_rng(options.seed), m_plan(PlanFor(options.size)), m_now(now), m_today(now.date()),
          m_season(SeasonOfDate(now.date())) {}

    Summary run(DemoWriter& vellacor, DemoWriter& spieler);

private:
    // Building the season in memory.
    Person person(bool female, bool foreign);
    QString townName(int language);
    void makeClubs();
    void makeTeams();
    void makePlayers();
    Player& newPlayer(int team, int position, const LeagueDef& league);
    int newCard(int player, int saison, int typ, int club, bool withRegistration);
    void addToRoster(int team, int player, int partner, int skNr, int card, int preferredJersey = 0);
    void makeLinksAndSecondCards();
    void makeVirtualRosters();
    void makeOfficials();
    void makeSchedule();
    void placeGamesToday();
    void decideResults();

    // Writing.
    void writeCodeTables(DemoWriter& w);
    void writeLeagues(DemoWriter& w);
    void writeClubsAndTeams(DemoWriter& w);
    void writePlayers(DemoWriter& vellacor, DemoWriter& spieler);
    void writeGames(DemoWriter& w);
    std::array<Side, 2> pickSides(const Game& g);
    void writeLineups(DemoWriter& w, const Game& g, const std::array<Side, 2>& sides);
    void writeEvents(DemoWriter& w, const Game& g, const std::array<Side, 2>& sides);
    void writeCardEntries(DemoWriter& w);
    void writeSuspensionsContractsNotes(DemoWriter& w);

    // Returns 0 for teams of virtual leagues; m_teams.at throws for an unknown team number.
    int klasseOfTeam(int team) const { return League(m_teams.at(team).liga).klasse; }
    std::vector<const RosterEntry*> roster(int team) const;
    // Every game is stored as lasting 150 minutes from its start, whatever its league.
    QDateTime gameEnd(const Game& g) const { return g.anfang.addSecs(150 * 60); }
    // May list a team more than once; callers only test membership.
    std::vector<int> playingToday() const;

    Rng m_rng;
    Plan m_plan;
    QDateTime m_now;
    QDate m_today;
    int m_season;

    std::vector<Club> m_clubs;
    std::map<int, Team> m_teams; // by number
    // Team numbers in creation order: league teams by plan league, then virtual teams. Every loop
    // that must be reproducible iterates this rather than the map.
    std::vector<int> m_teamOrder;
    std::map<int, Player> m_players; // by number
    std::vector<RosterEntry> m_roster;
    std::vector<Card> m_cards;
    std::vector<std::tuple<int, int, int>> m_links; // club 1, club 2, type
    std::vector<Official> m_officials;
    std::vector<Game> m_games;
    // Filled by writeLineups and read by writeCardEntries, so writeGames must run before
    // writeCardEntries.
    std::map<std::pair<int, int>, int> m_lineupCount; // (player, team) -> games in stored line-ups
    // Counts only games with status 12; forfeited and postponed games are not counted.
    std::map<int, int> m_playedGames;                 // team -> games played
    // Foreigners made by newPlayer per team, checked against the class quota.
    std::map<int, int> m_foreigners;                  // team -> foreigners on its roster
    // Card numbers of B cards, so writeCardEntries can add their rule-6011 rows.
    std::set<int> m_bCards;                           // numbers of the B cards
    // makePlayers sets a random start; newPlayer and club 990's players keep advancing it, so all
    // generated licences share one increasing sequence.
    int m_nextLicence = 0;
    // A, B and previous-season cards take numbers from here; local players' cards use their own
    // 999… numbers instead.
    int m_nextCard = 2000001;
    int m_lineups = 0;
};

Person Generator::person(bool female, bool foreign) {
    // Foreign people get a foreign surname and first name whatever their sex; female only matters
    // for domestic first names.
    if (foreign)
        return {QString::fromUtf8(m_rng.pick(DemoData::ForeignSurnames())),
                QString::fromUtf8(m_rng.pick(DemoData::ForeignFirstNames()))};
    return {QString::fromUtf8(m_rng.pick(DemoData::Surnames())),
            QString::fromUtf8(female ? m_rng.pick(DemoData::FemaleFirstNames())
                                     : m_rng.pick(DemoData::MaleFirstNames()))};
}

QString Generator::townName(int language) {
    // Start and end come from the same language's lists, so a name can repeat across calls;
    // makeClubs retries until it gets an unused one.
    return QString::fromUtf8(m_rng.pick(DemoData::TownStarts(language))) +
           QString::fromUtf8(m_rng.pick(DemoData::TownEnds(language)));
}

void Generator::makeClubs() {
    std::set<QString> towns;
    for (int i = 0; i < m_plan.clubs; ++i) {
        // A roll below 60 gives a German club (language 0), below 85 a French one (1), otherwise
        // an Italian one (2); the language chooses town words, the rink word and the region.
        const int roll = m_rng.below(100);
        const int language = roll < 60 ? 0 : roll < 85 ? 1 : 2;
        QString town;
        // Redraws until the town is new to this run, so each generated club has its own town, name
        // and rink.
        do
            town = townName(language);
        while (!towns.insert(town).second);
        Club c;
        // Generated clubs are numbered 101, 102, …; makeTeams and makeLinksAndSecondCards index
        // only these, never the two fixed clubs appended below.
        c.nr = 101 + i;
        c.name = QString::fromUtf8(m_rng.pick(DemoData::ClubPrefixes())) + QLatin1Char(' ') + town;
        c.stadium = QString::fromUtf8(DemoData::RinkWord(language)) + QLatin1Char(' ') + town;
        c.region = language == 0 ? m_rng.range(1, 2) : language + 2;
        m_clubs.push_back(c);
    }
    // The federation's selections and a club from abroad play in the virtual leagues.
    m_clubs.push_back({100, QStringLiteral("Verbandsauswahl"), QStringLiteral("Eishalle Nordtal"),
                       DemoData::kHomeCountry, 1});
    // Club 990 has country 7 rather than kHomeCountry, and makeVirtualRosters gives its players
    // land 7 as well.
    m_clubs.push_back(
        {990, QStringLiteral("EC Grenzhausen"), QStringLiteral("Eisstadion Grenzhausen"), 7, 1});
}

void Generator::makeTeams() {
    // Team numbers start at 1001 in plan league order, and coach numbers run in step with team
    // creation, virtual teams included.
    int nextTeam = 1001;
    int nextCoach = 1;
    std::vector<int> clubIndexes(m_plan.clubs);
    for (int i = 0; i < m_plan.clubs; ++i)
        clubIndexes[i] = i;
    std::map<int, int> activeTeams; // club -> active teams so far
    for (int ligaNr : m_plan.leagues) {
        const LeagueDef& league = League(ligaNr);
        // Each league reshuffles the same index list and takes its first teamsPerLeague entries,
        // so one club can appear in several leagues.
        m_rng.shuffle(clubIndexes);
        std::vector<int> chosen(clubIndexes.begin(), clubIndexes.begin() + m_plan.teamsPerLeague);
        // Sorting makes team numbers within a league follow club order.
        std::sort(chosen.begin(), chosen.end());
        for (int ci : chosen) {
            const Club& club = m_clubs[ci];
            QString name = club.name;
            if (league.klasse < 100) {
                // Counts a club's men's teams in plan order: the first keeps the club name, the
                // second gets " II" and any later one " III". A club drawn for leagues 11, 31 and
                // 41 thus plays as "X", "X II" and "X III".
                const int n = activeTeams[club.nr]++;
                name += n == 0 ? QString() : n == 1 ? QStringLiteral(" II") : QStringLiteral(" III");
            } else {
                name += QString::fromUtf8(league.teamSuffix);
            }
            Team t{nextTeam++, name, club.nr, ligaNr, nextCoach++, club.region, {}};
            m_teams.emplace(t.nr, t);
            m_teamOrder.push_back(t.nr);
        }
    }
    static const char* const kSelections[] = {"Auswahl Nord", "Auswahl Süd", "Auswahl West", "Auswahl Ost",
                                              "Auswahl Junioren"};
    // Virtual teams are numbered from 800001. Index 1 is club 990's team; the others are club
    // 100's selections. With two virtual leagues they alternate, so in the Season plan i = 1 lands
    // in league 71. Selection names skip index 1: i = 0, 2, 3 take kSelections[0], [1] and [2].
    for (int i = 0; i < m_plan.virtualTeams; ++i) {
        const bool foreign = i == 1;
        const int liga = m_plan.virtualLeagues[i % m_plan.virtualLeagues.size()];
        const QString name = foreign ? QStringLiteral("EC Grenzhausen")
                                     : QString::fromUtf8(kSelections[(i == 0 ? 0 : i - 1) % 5]);
        Team t{800001 + i, name, foreign ? 990 : 100, liga, nextCoach++, 1, {}};
        m_teams.emplace(t.nr, t);
        m_teamOrder.push_back(t.nr);
    }
}

// Creates one player with his A card for the season and returns the stored map entry; the caller
// puts him on a roster.
Player& Generator::newPlayer(int team, int position, const LeagueDef& league) {
    const int klasse = league.klasse;
    // Men's defaults are ages 18 to 34. Women use 16 to 33, and junior classes of 300 and above
    // take the bounds of their category.
    int youngest = 18, oldest = 34;
    if (league.female) {
        youngest = 16;
        oldest = 33;
    } else if (klasse >= 300) {
        const auto& category = CategoryOfClass(klasse);
        youngest = category.youngestAge;
        oldest = category.oldestAge;
    }
    // Only class 10 (quota 4) and class 20 (quota 2) may have foreigners; every other class has
    // quota 0.
    const int foreignQuota = klasse == 10 ? 4 : klasse == 20 ? 2 : 0;
    Team& t = m_teams.at(team);
    // Goalies are never foreign. Once the team's count reaches the quota, no further player is,
    // even if the 30% roll succeeds.
    const bool foreign = position != 1 && m_foreigners[team] < foreignQuota && m_rng.percent(30);
    if (foreign)
        ++m_foreigners[team];

    Player p;
    // Each new licence adds 1 plus a random step to the last one.
    m_nextLicence += 1 + m_rng.below(30);
    p.nr = m_nextLicence;
    p.person = person(league.female, foreign);
    p.geschlecht = league.female ? 1 : 0;
    // The birth year is the season minus an age drawn between the bounds, and the birth date is a
    // random day counted from the first of January of that year.
    p.jahrgang = m_season - m_rng.range(youngest, oldest);
    p.geburtsdatum = QDate(p.jahrgang, 1, 1).addDays(m_rng.below(365));
    // Only junior players born in the oldest admitted year can be marked, at 5%.
    if (klasse >= 300 && p.jahrgang == m_season - oldest && m_rng.percent(5))
        p.lateborn = -1;
    if (foreign) {
        p.ausland = 1;
        p.land = m_rng.range(1, 16);
        p.auslandTyp = m_rng.percent(20) ? 4 : 2;
    } else if (m_rng.percent(4)) {
        p.auslandTyp = m_rng.percent(50) ? 3 : 5;
    }
    p.position = position;
    p.positionLinie = position == 1 ? 0 : position == 2 ? (m_rng.percent(50) ? 1 : 3) : m_rng.range(1, 3);
    p.team = team;
    // Stored before newCard is called, because newCard looks up the player's team in m_players to
    // decide its rq columns.
    Player& stored = m_players.emplace(p.nr, p).first->second;
    stored.aCard = newCard(p.nr, m_season, 0, t.club, true);
    // Uses the same club and card type but the previous season.
    if (m_rng.percent(25)) // last season's licence, which the season filter must leave out
        newCard(p.nr, m_season - 1, 0, t.club, true);
    return stored;
}

int Generator::newCard(int player, int saison, int typ, int club, bool withRegistration) {
    // Registrierung and the two rq columns start as Null; most cards then get a registration date.
    Card c{m_nextCard++, player, saison, typ, NullText(), club, Null(), Null()};
    if (withRegistration && m_rng.percent(85))
        c.registrierung = DateText(QDate(saison - 1, 7, 1).addDays(m_rng.below(92)));
    // A player not yet in m_players counts as class 0 and gets no rq values.
    const int klasse = m_players.count(player) ? klasseOfTeam(m_players.at(player).team) : 0;
    // Only A cards of men's classes get rqKlasse 40, at 2%; junior classes from 300 up can get
    // rqNwKlasse 305 instead.
    if (typ == 0 && klasse > 0 && klasse < 100 && m_rng.percent(2))
        c.rqKlasse = 40;
    if (typ == 0 && klasse >= 300 && m_rng.percent(2))
        c.rqNwKlasse = 305;
    m_cards.push_back(c);
    return c.nr;
}

void Generator::addToRoster(int team, int player, int partner, int skNr, int card, int preferredJersey) {
    Team& t = m_teams.at(team);
    int jersey = preferredJersey;
    // A preferred number is kept only if it is positive and still free on this team; selections
    // pass the number from the player's own roster.
    if (jersey <= 0 || t.jerseys.count(jersey)) {
        const bool goalie = m_players.at(player).position == 1;
        static const int kGoalieNumbers[] = {1, 20, 29, 30, 31, 33, 35, 39, 40, 45};
        jersey = 0;
        // A goalie takes the first free goalie number, and each later free number replaces it at
        // 30%. Anyone else, or a goalie finding them all taken, draws numbers from 2 to 98 until
        // one is free.
        if (goalie)
            for (int n : kGoalieNumbers)
                if (!t.jerseys.count(n) && (jersey == 0 || m_rng.percent(30)))
                    jersey = n;
        while (jersey == 0 || t.jerseys.count(jersey))
            jersey = m_rng.range(2, 98);
    }
    t.jerseys.insert(jersey);
    // Appends to m_roster, which can move the vector's elements, so pointers into m_roster must
    // not be held across this call.
    m_roster.push_back({team, player, jersey, partner, skNr, card});
}

void Generator::makePlayers() {
    // The first licence lies between 100000 and 100000 + 9999 plus the first step.
    m_nextLicence = 100000 + m_rng.below(10000);
    for (int teamNr : m_teamOrder) {
        if (teamNr >= 800000)
            continue;
        const LeagueDef& league = League(m_teams.at(teamNr).liga);
        // Defenders are a third of the roster size, rounded down. For 27 players, 27 * 33 / 100 =
        // 8, so indexes 0–2 are goalies, 3–10 defenders and 11–26 the sixteen forwards.
        const int size = m_plan.rosterSize + m_rng.range(-1, 2);
        const int defenders = size * 33 / 100;
        for (int i = 0; i < size; ++i) {
            const int position = i < m_plan.goaliesPerTeam               ? 1
                                 : i < m_plan.goaliesPerTeam + defenders ? 2
                                                                         : 3;
            Player& p = newPlayer(teamNr, position, league);
            // A player's own entry uses his A card both as the counted card (skNr) and as the card
            // shown in line-ups.
            addToRoster(teamNr, p.nr, 0, p.aCard, p.aCard);
        }
    }
    // Players created locally: temporary licence "999" + club code + running number, a temporary card.
    for (int i = 0; i < m_plan.localPlayers; ++i) {
        // Teams are taken seven positions apart through m_teamOrder. A slot that lands on a
        // virtual team is skipped, so fewer than localPlayers local players may be made.
        const int teamNr = m_teamOrder[(i * 7) % m_teams.size()];
        if (teamNr >= 800000)
            continue;
        const Team& t = m_teams.at(teamNr);
        Player p;
        // For club 101 and i = 0 this gives 999000000 + 101000 + 1 = 999101001. The same number is
        // used as the player's card number below.
        p.nr = 999000000 + t.club * 1000 + 1 + i;
        p.person = person(League(t.liga).female, false);
        p.geschlecht = League(t.liga).female ? 1 : 0;
        p.jahrgang = m_season - 20 - m_rng.below(10);
        p.geburtsdatum = QDate(p.jahrgang, 1, 1).addDays(m_rng.below(365));
        p.position = 3;
        p.positionLinie = 2;
        p.neu = 1;
        p.team = teamNr;
        p.aCard = p.nr;
        m_players.emplace(p.nr, p);
        m_cards.push_back({p.nr, p.nr, m_season, 2, NullText(), t.club, Null(), Null()});
        // skNr 0 keeps these entries out of makeVirtualRosters' selection pool, since it differs
        // from the player's aCard.
        addToRoster(teamNr, p.nr, 0, 0, p.nr);
    }
}

void Generator::makeLinksAndSecondCards() {
    const int clubCount = m_plan.clubs;
    std::vector<std::pair<int, int>> pairs;
    // Both clubs come from the generated clubs only. The same pair may be drawn twice or in both
    // orders. The first partnerLinks draws become partner links (type 1), the rest type 2.
    for (int i = 0; i < m_plan.partnerLinks + m_plan.otherLinks && clubCount > 1; ++i) {
        int a = m_clubs[m_rng.below(clubCount)].nr;
        int b = a;
        while (b == a)
            b = m_clubs[m_rng.below(clubCount)].nr;
        const bool partner = i < m_plan.partnerLinks;
        m_links.emplace_back(a, b, partner ? 1 : 2);
        if (partner)
            pairs.emplace_back(a, b);
    }
    // Young players of a club also play for a men's team of its partner club, on their own licence.
    for (const auto& [from, to] : pairs) {
        std::vector<int> targets;
        for (int teamNr : m_teamOrder)
            if (teamNr < 800000 && m_teams.at(teamNr).club == to && klasseOfTeam(teamNr) < 100)
                targets.push_back(teamNr);
        std::vector<int> young;
        for (const auto& [nr, p] : m_players)
            if (p.team < 800000 && m_teams.at(p.team).club == from && p.position != 1 && p.geschlecht == 0 &&
                m_season - p.jahrgang <= 20 && p.neu == 0)
                young.push_back(nr);
        if (targets.empty() || young.empty())
            continue;
        m_rng.shuffle(young);
        // All lent players of one link go to the same target team, on their own A card with
        // partner = 1.
        const int target = m_rng.pick(targets);
        for (int i = 0; i < m_plan.partnerPlayersPerLink && i < int(young.size()); ++i) {
            const Player& p = m_players.at(young[i]);
            addToRoster(target, p.nr, 1, p.aCard, p.aCard);
        }
    }
    // B licences: a player of one club also holds a licence of another club and plays on its roster.
    std::vector<int> candidates;
    // Runs before makeVirtualRosters, so club 990's players do not exist yet and every candidate
    // belongs to a real team of class 60 or below.
    for (const auto& [nr, p] : m_players)
        if (p.neu == 0 && p.geschlecht == 0 && p.position != 1 && klasseOfTeam(p.team) <= 60)
            candidates.push_back(nr);
    std::vector<int> menTeams;
    for (int teamNr : m_teamOrder)
        if (teamNr < 800000 && klasseOfTeam(teamNr) <= 60)
            menTeams.push_back(teamNr);
    std::set<int> withB;
    for (int i = 0; i < m_plan.bCards && !candidates.empty(); ++i) {
        const int playerNr = m_rng.pick(candidates);
        const Player& p = m_players.at(playerNr);
        const int target = m_rng.pick(menTeams);
        // A skipped draw still uses up one of the bCards attempts.
        if (withB.count(playerNr) || m_teams.at(target).club == m_teams.at(p.team).club)
            continue;
        withB.insert(playerNr);
        // The B card is issued by the target team's club and recorded in m_bCards for the
        // rule-6011 entries.
        const int card = newCard(playerNr, m_season, 1, m_teams.at(target).club, true);
        m_bCards.insert(card);
        addToRoster(target, playerNr, 0, card, card);
    }
}

void Generator::makeVirtualRosters() {
    for (int teamNr : m_teamOrder) {
        if (teamNr < 800000)
            continue;
        Team& t = m_teams.at(teamNr);
        // Club 990 gets 20 players of its own: 2 goalies, 6 defenders and 12 forwards, all foreign
        // with land 7 but without cards. Every third one (i % 3 == 0) has a domestic-style name.
        if (t.club == 990) { // the club from abroad brings players of its own
            for (int i = 0; i < 20; ++i) {
                Player p;
                m_nextLicence += 1 + m_rng.below(30);
                p.nr = m_nextLicence;
                p.person = person(false, i % 3 != 0);
                p.jahrgang = m_season - m_rng.range(19, 33);
                p.geburtsdatum = QDate(p.jahrgang, 1, 1).addDays(m_rng.below(365));
                p.ausland = 1;
                p.land = 7;
                p.auslandTyp = 2;
                p.position = i < 2 ? 1 : i < 8 ? 2 : 3;
                p.positionLinie = p.position == 1 ? 0 : m_rng.range(1, 3);
                p.team = teamNr;
                m_players.emplace(p.nr, p);
                addToRoster(teamNr, p.nr, 0, 0, 0);
            }
            continue;
        }
        // A selection: players of the men's teams, on their own licences.
        std::vector<const RosterEntry*> pool;
        // The pool holds only each player's entry on his own A card: partner and B entries (card
        // differs from aCard) and local players (skNr 0 and neu 1) drop out, as do women.
        for (const auto& r : m_roster)
            if (r.team < 800000 && r.partner == 0 && r.skNr == m_players.at(r.player).aCard &&
                m_players.at(r.player).geschlecht == 0 && m_players.at(r.player).neu == 0)
                pool.push_back(&r);
        // Copies rather than keeps pool pointers, because addToRoster below grows m_roster and may
        // move the entries the pointers refer to.
        std::vector<RosterEntry> picked;
        std::set<int> players;
        // Draws up to 400 times, skipping players already picked, so a selection has at most 20
        // players and fewer if the pool is small.
        for (int tries = 0; int(picked.size()) < 20 && tries < 400 && !pool.empty(); ++tries) {
            const RosterEntry* r = m_rng.pick(pool);
            if (players.insert(r->player).second)
                picked.push_back(*r);
        }
        for (const auto& r : picked)
            addToRoster(teamNr, r.player, 0, r.skNr, r.card, r.jersey);
    }
}

void Generator::makeOfficials() {
    for (int i = 0; i < m_plan.officials; ++i) {
        const int roll = m_rng.below(100);
        const bool referee = i < 4 || roll < 70; // at least the four officials a game needs on the ice
        // Non-referees have a roll of at least 70; below 85 they become scorers, from 85 up
        // timekeepers. A person is female at 15%.
        m_officials.push_back({i + 1, person(m_rng.percent(15), false), referee, !referee && roll < 85,
                               !referee && roll >= 85});
    }
}

void Generator::makeSchedule() {
    // The window covers at least the usual season and always reaches 60 days before and after
    // today, so there are played games and coming games whatever the current date.
    const QDate seasonStart(m_season - 1, 9, 14);
    const QDate seasonEnd(m_season, 2, 28);
    const QDate first = std::min(seasonStart, m_today.addDays(-60));
    const QDate last = std::max(seasonEnd, m_today.addDays(60));
    const qint64 span = first.daysTo(last);
    std::map<int, int> sequence; // league -> games so far
    for (int ligaNr : m_plan.leagues) {
        const LeagueDef& league = League(ligaNr);
        std::vector<int> teams;
        for (int teamNr : m_teamOrder)
            if (m_teams.at(teamNr).liga == ligaNr)
                teams.push_back(teamNr);
        // An odd number of teams gets a placeholder 0 as a bye; games against it are dropped
        // below.
        if (teams.size() % 2)
            teams.push_back(0); // a bye
        const int n = int(teams.size());
        // A double round robin: n − 1 rounds, then the same rounds again with sides swapped.
        // Twelve teams give 22 rounds.
        const int rounds = 2 * (n - 1);
        for (int r = 0; r < rounds; ++r) {
            // Rounds are spread evenly from first to last: round r falls span * r / (rounds − 1)
            // days after first, so the last round lands on last.
            const QDate day = first.addDays(span * r / std::max(1, rounds - 1));
            const bool weekend = day.dayOfWeek() >= 6;
            QTime time = weekend ? QTime(17, 30) : QTime(19, 45);
            // In the shown leagues only the U15 (345) and U13 (360) classes reach 330 and play
            // earlier.
            if (league.klasse >= 330)
                time = weekend ? QTime(11, 0) : QTime(18, 0);
            // Circle method: team 0 stays, the others rotate; the second half swaps home and guest.
            const int half = r % (n - 1);
            // With teams A B C D and half = 1, order becomes A C D B. The pairs are A–B, swapped
            // to B–A because half is odd, and C–D.
            std::vector<int> order{teams[0]};
            for (int i = 0; i < n - 1; ++i)
                order.push_back(teams[1 + (i + half) % (n - 1)]);
            for (int i = 0; i < n / 2; ++i) {
                int home = order[i], guest = order[n - 1 - i];
                // Only the first pair alternates home and guest by round; without this, team 0
                // would always play at home in the first half.
                bool swapSides = i == 0 && half % 2;
                // Rounds n − 1 onward repeat the pairings of rounds 0 … n − 2 with every side
                // flipped.
                if (r >= n - 1)
                    swapSides = !swapSides;
                if (swapSides)
                    std::swap(home, guest);
                if (home == 0 || guest == 0)
                    continue;
                Game g;
                g.liga = ligaNr;
                g.runde = r + 1;
                g.heim = home;
                g.gast = guest;
                g.anfang = QDateTime(day, time);
                // The running count is per league and shared with practice games of the same
                // league number, so league 11's first game is 110001.
                g.leitzahl = QString::number(ligaNr * 10000 + ++sequence[ligaNr]);
                m_games.push_back(g);
            }
        }
    }
    // Practice games in the virtual leagues, between the selections, the club from abroad and league teams.
    std::vector<int> virtualTeams, leagueTeams;
    for (int teamNr : m_teamOrder)
        (teamNr >= 800000 ? virtualTeams : leagueTeams).push_back(teamNr);
    // Filled from all league games, then from each placed practice game, so a practice game avoids
    // a team's existing game days.
    std::set<std::pair<int, QDate>> busy; // a team plays at most once a day
    for (const auto& g : m_games) {
        busy.emplace(g.heim, g.anfang.date());
        busy.emplace(g.gast, g.anfang.date());
    }
    for (int i = 0; i < m_plan.friendlies && !virtualTeams.empty(); ++i) {
        Game g;
        g.liga = m_plan.virtualLeagues[i % m_plan.virtualLeagues.size()];
        // Game type 2 for league 70, type 4 for any other virtual league.
        g.typ = g.liga == 70 ? 2 : 4;
        g.runde = 0;
        // The home side is a virtual team, and the guest a league team at 70%. The 50% swap lets
        // league teams host as well.
        g.heim = m_rng.pick(virtualTeams);
        do
            g.gast = m_rng.percent(70) ? m_rng.pick(leagueTeams) : m_rng.pick(virtualTeams);
        while (g.gast == g.heim);
        if (m_rng.percent(50))
            std::swap(g.heim, g.gast);
        QDate day;
        // Tries up to 50 random days in the window until both teams are free; after 50 tries the
        // last day drawn is kept even if a team is already busy.
        for (int tries = 0;
             tries < 50 && (!day.isValid() || busy.count({g.heim, day}) || busy.count({g.gast, day}));
             ++tries)
            day = first.addDays(m_rng.below(span + 1));
        busy.emplace(g.heim, day);
        busy.emplace(g.gast, day);
        g.anfang = QDateTime(day, QTime(m_rng.percent(50) ? 18 : 20, 0));
        // Virtual leagues number their games the same way, so league 70's first practice game is
        // 700001.
        g.leitzahl = QString::number(g.liga * 10000 + ++sequence[g.liga]);
        m_games.push_back(g);
    }
}

std::vector<int> Generator::playingToday() const {
    std::vector<int> teams;
    for (const auto& g : m_games)
        if (g.anfang.date() == m_today) {
            teams.push_back(g.heim);
            teams.push_back(g.gast);
        }
    return teams;
}

void Generator::placeGamesToday() {
    // Games of today around the current time, so that the clock's live mode can be tried: the earliest coming
    // game of each league, each team at most once a day.
    static const int kOffsets[] = {-20, 10, 45, 120, 180, 240, 300, 360};
    // Moved games are kept between 00:05 and 23:30 of today.
    const QDateTime dayStart(m_today, QTime(0, 5));
    const QDateTime dayEnd(m_today, QTime(23, 30));
    std::vector<int> busy = playingToday();
    int placed = 0;
    for (int ligaNr : m_plan.leagues) {
        if (placed >= m_plan.gamesToday)
            break;
        Game* next = nullptr;
        for (auto& g : m_games)
            if (g.liga == ligaNr && g.anfang.date() > m_today && (!next || g.anfang < next->anfang))
                next = &g;
        // If either team already plays today, this league gets no game today; the loop moves on to
        // the next league.
        if (!next || std::count(busy.begin(), busy.end(), next->heim) ||
            std::count(busy.begin(), busy.end(), next->gast))
            continue;
        // The offsets in minutes are cycled by the count placed so far, giving one game that
        // started 20 minutes ago and the rest starting later.
        QDateTime start = m_now.addSecs(kOffsets[placed % 8] * 60);
        // Rounds down to five minutes: now 14:03 with offset −20 gives 13:43, stored as 13:40.
        start.setTime(QTime(start.time().hour(), start.time().minute() / 5 * 5));
        // A time pushed into the previous or next day is clamped to the day's bounds. At 00:10
        // with offset −20 the start is 23:50 of the day before, so it becomes today 00:05.
        next->anfang = std::clamp(start, dayStart, dayEnd);
        busy.push_back(next->heim);
        busy.push_back(next->gast);
        ++placed;
    }
    // The games in date order get the local numbers 1, 2, …
    std::stable_sort(m_games.begin(), m_games.end(), [](const Game& a, const Game& b) {
        return a.anfang != b.anfang ? a.anfang < b.anfang : a.leitzahl < b.leitzahl;
    });
    for (size_t i = 0; i < m_games.size(); ++i)
        m_games[i].nr = int(i) + 1;
}

void Generator::decideResults() {
    // The weights sum to 100, so a roll in 0–99 maps to 0–7 goals. For roll 30: 30 − 8 = 22, 22 −
    // 15 = 7, and 7 < 20 gives 2 goals.
    static const int kGoalWeights[] = {8, 15, 20, 20, 15, 10, 7, 5};
    auto goals = [this] {
        int roll = m_rng.below(100);
        for (int n = 0; n < 8; ++n) {
            if (roll < kGoalWeights[n])
                return n;
            roll -= kGoalWeights[n];
        }
        return 7;
    };
    for (auto& g : m_games) {
        // Games dated today or later stay at status 0, including those placed by placeGamesToday,
        // so today's games remain open.
        if (g.anfang.date() >= m_today)
            continue;
        const int roll = m_rng.below(100);
        if (roll < 2) {
            g.status = 13; // postponed
            continue;
        }
        // Roll 2 gives status 15 with 0:5 and roll 3 gives 16 with 5:0. Neither counts in
        // m_playedGames or gets a line-up.
        if (roll < 4) { // forfeit: the stored score stands
            g.status = roll == 2 ? 15 : 16;
            g.toreHeim = g.status == 15 ? 0 : 5;
            g.toreGast = g.status == 15 ? 5 : 0;
            continue;
        }
        g.status = 12;
        g.toreHeim = goals();
        g.toreGast = goals();
        // Only leagues with overtime break a tie: 60% in overtime (abschluss 2), otherwise in a
        // shoot-out (4). The winner is chosen at random and gets one extra goal, so 2:2 becomes
        // 3:2 or 2:3.
        if (g.toreHeim == g.toreGast && League(g.liga).overtime) {
            g.abschluss = m_rng.percent(60) ? 2 : 4;
            g.overtimes = 1;
            (m_rng.percent(50) ? g.toreHeim : g.toreGast) += 1;
        }
        ++m_playedGames[g.heim];
        ++m_playedGames[g.gast];
    }
    // Line-ups and events for the latest played rounds of each league and a few practice games.
    for (int ligaNr : m_plan.leagues) {
        std::set<int> rounds;
        for (const auto& g : m_games)
            if (g.liga == ligaNr && g.status == 12)
                rounds.insert(g.runde);
        std::set<int> latest;
        // "Latest" means the highest round numbers that have a played game, not the most recent
        // dates.
        for (auto it = rounds.rbegin(); it != rounds.rend() && int(latest.size()) < m_plan.lineupRounds; ++it)
            latest.insert(*it);
        for (auto& g : m_games)
            if (g.liga == ligaNr && g.status == 12 && latest.count(g.runde))
                g.lineup = true;
    }
    int friendlies = 0;
    // m_games is in start order after placeGamesToday, so walking it backwards finds the latest
    // played practice games of leagues 70 to 79.
    for (auto it = m_games.rbegin(); it != m_games.rend() && friendlies < m_plan.lineupFriendlies; ++it)
        if (it->liga >= 70 && it->liga <= 79 && it->status == 12) {
            it->lineup = true;
            ++friendlies;
        }
}

// The pointers refer to m_roster and stay valid only while it is not grown; the write phase only
// reads it.
std::vector<const RosterEntry*> Generator::roster(int team) const {
    std::vector<const RosterEntry*> out;
    for (const auto& r : m_roster)
        if (r.team == team)
            out.push_back(&r);
    return out;
}

// Writing
// ----------------------------------------------------------------------------------------------------

void WriteCoded(DemoWriter& w, const char* table, std::span<const DemoData::Coded> rows) {
    // One row per code, with Nr and the three Name columns from WithTexts.
    for (const auto& r : rows)
        w.insert(table, WithTexts({{"Nr", r.nr}}, {{"Name", r.name}}));
}

void Generator::writeCodeTables(DemoWriter& w) {
    WriteCoded(w, "tbStatus", DemoData::Statuses());
    WriteCoded(w, "tbSpieltyp", DemoData::GameTypes());
    WriteCoded(w, "tbSpielwertung", DemoData::Ratings());
    WriteCoded(w, "tbPosition", DemoData::Positions());
    WriteCoded(w, "tbPositionLinie", DemoData::LinePositions());
    WriteCoded(w, "tbAuslandStatus", DemoData::ForeignerStates());
    WriteCoded(w, "tbAuslandTyp", DemoData::ForeignerTypes());
    WriteCoded(w, "tbNotizTyp", DemoData::NoteKinds());
    for (const auto& c : DemoData::Countries())
        w.insert("tbLand",
                 WithTexts({{"Nr", c.nr},
                            {"Olympia", c.olympia ? QVariant(QString::fromLatin1(c.olympia)) : NullText()}},
                           {{"Name", c.name}}));
    for (const auto& r : DemoData::RevokeTypes())
        w.insert("tbAberkanntTyp", WithTexts({{"Nr", r.nr}}, {{"Kuerzel", r.kuerzel}, {"Name", r.name}}));
    for (const auto& a : DemoData::ActionTypes())
        w.insert("tbAktionsTyp", {{"Nr", a.nr}, {"Kuerzel", QString::fromUtf8(a.kuerzel)}});
    for (const auto& m : DemoData::PlayerMarks())
        w.insert("tbSpielerMerkmal", WithTexts({{"Nr", m.nr}, {"SpieltNicht", m.spieltNicht ? -1 : 0}},
                                               {{"Name", m.name}, {"Kuerzel", m.kuerzel}}));
    for (const auto& r : DemoData::StandardRemarks())
        w.insert("tbBemerkung", WithTexts({}, {{"Bemerkung", r}}));
    // Both foul catalogues: the earlier codes below 100 without rules, the current ones with their rules.
    for (bool current : {false, true}) {
        for (const auto& f : DemoData::Fouls()) {
            // A foul with newNr 0 appears only in the earlier catalogue.
            const int nr = current ? f.newNr : f.oldNr;
            if (nr == 0)
                continue;
            // The rule text is the same in all three languages, so it fills Regel, RegelF and
            // RegelI alike.
            const Text3 rule{f.rule, f.rule, f.rule};
            // Earlier-catalogue rows use their number as text for Kurzzeichen and an empty
            // GueltigeMinuten; both catalogues keep Kurzzeichen_Old.
            w.insert(
                "tbFoul",
                WithTexts(
                    {{"Nr", nr},
                     {"Kurzzeichen", current ? QString::fromLatin1(f.shortNew) : QString::number(f.oldNr)},
                     {"Kurzzeichen_Old", QString::fromLatin1(f.shortOld)},
                     {"Minuten", f.minutes},
                     {"TeamPenalty", f.teamPenalty ? 1 : 0},
                     {"GueltigeMinuten", current ? QString::fromLatin1(f.validMinutes) : QString()}},
                    {{"Name", f.name}, {"Regel", rule}, {"Bemerkung", f.remark}}));
        }
    }
}

void Generator::writeLeagues(DemoWriter& w) {
    // One config row per category, numbered 1, 2, …, linking the category to its birth-year
    // bounds.
    int configNr = 1;
    for (const auto& c : DemoData::Categories()) {
        w.insert("tbKategorie", WithTexts({{"Nr", c.nr}}, {{"Kuerzel", c.kuerzel}}));
        // MinJahrgang is the youngest admitted birth year (the larger number), MaxJahrgang the oldest.
        w.insert("tbNachwuchsConfig", {{"Nr", configNr++},
                                       {"KategorieNr", c.nr},
                                       {"MinJahrgang", c.youngestAge ? m_season - c.youngestAge : 0},
                                       {"MaxJahrgang", c.oldestAge ? m_season - c.oldestAge : 0},
                                       {"Modus", c.modus}});
    }
    for (const auto& k : DemoData::Classes())
        w.insert("tbKlasse", WithTexts({{"Nr", k.nr},
                                        {"KategorieNr", k.kategorie},
                                        {"AuslandKontingent", k.auslandKontingent},
                                        {"Kuerzel", QString::fromLatin1(k.kuerzel)},
                                        {"SkRelevant", k.skRelevant ? -1 : 0}},
                                       {{"Name", k.name}}));
    // SortOrder runs 10, 20, … in plan order, with the virtual leagues after the real ones.
    int sortOrder = 10;
    std::vector<int> all = m_plan.leagues;
    all.insert(all.end(), m_plan.virtualLeagues.begin(), m_plan.virtualLeagues.end());
    for (int nr : all) {
        const LeagueDef& l = League(nr);
        w.insert("tbLiga", WithTexts({{"Nr", l.nr},
                                      {"KlasseNr", l.klasse ? QVariant(l.klasse) : Null()},
                                      {"SortOrder", sortOrder}},
                                     {{"Name", l.name}}));
        sortOrder += 10;
    }
}

void Generator::writeClubsAndTeams(DemoWriter& w) {
    for (const auto& c : m_clubs)
        w.insert("tbClub", {{"Nr", c.nr}, {"Name", c.name}, {"Del", 0}, {"Land", c.land}});
    for (const auto& [a, b, typ] : m_links)
        w.insert("tbClubVerbindung", {{"ClubNr1", a}, {"ClubNr2", b}, {"Typ", typ}});
    for (int teamNr : m_teamOrder) {
        const Team& t = m_teams.at(teamNr);
        // Coach names are drawn here, at writing time, and are not stored. Club 990's coach gets a
        // foreign name.
        const Person coach = person(false, t.club == 990);
        w.insert("tbCoach", {{"Nr", t.coach}, {"Name", coach.name}, {"Vorname", coach.vorname}});
        // Virtual teams get a typed Null region; league teams take their club's region.
        w.insert("tbTeam", {{"Nr", t.nr},
                            {"Name", t.name},
                            {"Club", t.club},
                            {"Liga", t.liga},
                            {"Coach", t.coach},
                            {"Del", 0},
                            {"Region", t.nr >= 800000 ? Null() : QVariant(t.region)}});
    }
    for (const auto& o : m_officials)
        w.insert("tbAdresse", {{"Nr", o.nr},
                               {"Name", o.person.name},
                               {"Vorname", o.person.vorname},
                               {"Schiedsrichter", o.referee ? -1 : 0},
                               {"Punktrichter", o.scorer ? -1 : 0},
                               {"Zeitnehmer", o.timekeeper ? -1 : 0}});
    // Quota exceptions for two clubs of the top classes.
    int exceptionNr = 1;
    // Takes the first two teams of class 10 or 20 in team order. League 11 comes first in both
    // plans, so the two exceptions go to two of its clubs with Kontingent 99; class 20 would get
    // 3.
    for (int teamNr : m_teamOrder) {
        const int klasse = klasseOfTeam(teamNr);
        if ((klasse == 10 || klasse == 20) && exceptionNr <= 2)
            w.insert("tbAuslandKontingentAusnahme", {{"Nr", exceptionNr++},
                                                     {"KlasseNr", klasse},
                                                     {"ClubNr", m_teams.at(teamNr).club},
                                                     {"Kontingent", klasse == 10 ? 99 : 3}});
    }
}

void Generator::writePlayers(DemoWriter& vellacor, DemoWriter& spieler) {
    // Players go to the Spieler database, while rosters and cards go to the Vellacor one.
    for (const auto& [nr, p] : m_players)
        spieler.insert("tbSpieler", {{"Nr", p.nr},
                                     {"LizenzNr", p.nr},
                                     {"Name", p.person.name},
                                     {"Vorname", p.person.vorname},
                                     {"Geschlecht", p.geschlecht},
                                     {"Jahrgang", p.jahrgang},
                                     {"Geburtsdatum", DateText(p.geburtsdatum)},
                                     {"Lateborn", p.lateborn},
                                     {"Ausland", p.ausland},
                                     {"Land", p.land},
                                     {"AuslandTyp", p.auslandTyp},
                                     {"Position", p.position},
                                     {"PositionLinie", p.positionLinie},
                                     {"Neu", p.neu},
                                     {"Del", 0}});
    // Writes every roster entry, including partner, B card and selection entries, so a player can
    // appear on several teams.
    for (const auto& r : m_roster)
        vellacor.insert("tbTeam_Spieler", {{"Team", r.team},
                                           {"Spieler", r.player},
                                           {"SpielerNr", r.jersey},
                                           {"Partner", r.partner},
                                           {"SkNr", r.skNr}});
    for (const auto& c : m_cards)
        vellacor.insert("tbSpielerkarte", {{"Nr", c.nr},
                                           {"Spieler", c.player},
                                           {"Saison", c.saison},
                                           {"Typ", c.typ},
                                           {"Registrierung", c.registrierung},
                                           {"ClubNr", c.club},
                                           {"RQ_KlasseNr", c.rqKlasse},
                                           {"RQ_NW_KlasseNr", c.rqNwKlasse}});
}

void Generator::writeGames(DemoWriter& w) {
    // Referees fill the referee and linesman slots; non-referees fill the timekeeper and scorer
    // slots.
    std::vector<const Official*> referees, others;
    for (const auto& o : m_officials)
        (o.referee ? referees : others).push_back(&o);
    auto fullName = [](const Official* o) {
        return o ? o->person.name + QLatin1Char(' ') + o->person.vorname : QString();
    };
    for (auto& g : m_games) {
        const LeagueDef& league = League(g.liga);
        const Team& home = m_teams.at(g.heim);
        const Team& guest = m_teams.at(g.gast);
        // Officials: two referees and two linesmen, a timekeeper and a scorer, all different.
        std::vector<const Official*> refs;
        // Draws until four different referees are found, or until all referees are used if there
        // are fewer. Missing slots become nullptr, written as number 0 and an empty name.
        while (refs.size() < 4 && refs.size() < referees.size()) {
            const Official* o = m_rng.pick(referees);
            if (std::find(refs.begin(), refs.end(), o) == refs.end())
                refs.push_back(o);
        }
        refs.resize(4, nullptr);
        // Timekeeper and scorer are redrawn until they differ, as long as there is more than one
        // non-referee.
        const Official* timekeeper = others.empty() ? nullptr : m_rng.pick(others);
        const Official* scorer = others.empty() ? nullptr : m_rng.pick(others);
        while (others.size() > 1 && scorer == timekeeper)
            scorer = m_rng.pick(others);
        auto nr = [](const Official* o) { return o ? o->nr : 0; };
        // played covers statuses 12 to 16, but only status 12 games get spectators; the others
        // show 0.
        const bool played = g.status >= 12;
        const int klasse = league.klasse;
        const int spectators = !played || g.status != 12 ? 0
                               : klasse == 10            ? m_rng.range(3000, 12000)
                               : klasse == 20            ? m_rng.range(800, 4000)
                                                         : m_rng.range(40, 800);
        // Classes 10 and 20 also get goal judges, key players, real-time capture and the game-time
        // log.
        const bool elite = klasse == 10 || klasse == 20;
        // A game with a line-up names its captain, assistants and (in the top classes) key player per side.
        std::array<Side, 2> sides;
        int roles[2][4] = {};
        // pickSides is drawn only for line-up games, so only these games name a captain, two
        // assistants and, in elite classes, a key player.
        if (g.lineup) {
            sides = pickSides(g);
            for (int i = 0; i < 2; ++i) {
                std::vector<const RosterEntry*> pool = sides[i].skaters;
                // A side with fewer than three skaters leaves all four roles at 0.
                if (pool.size() < 3)
                    continue;
                m_rng.shuffle(pool);
                for (int k = 0; k < 3; ++k)
                    roles[i][k] = pool[k]->player;
                // The key player is the first forward after pickSides' shuffle, so he may also
                // hold the captain's or an assistant's role.
                if (elite && !sides[i].forwards.empty())
                    roles[i][3] = sides[i].forwards.front()->player;
            }
        }
        // A virtual home team plays at the fixed rink; a league home team plays at its club's
        // stadium, found by club number. Saison is derived from the game's own date.
        w.insert("tbSpiel", {{"Nr", g.nr},
                             {"Leitzahl", g.leitzahl},
                             {"Region", home.region},
                             {"Zuschauer", spectators},
                             {"Anfang", DateText(g.anfang)},
                             {"Ende", DateText(gameEnd(g))},
                             {"Stadion", home.nr >= 800000
                                             ? QStringLiteral("Eishalle Nordtal")
                                             : std::find_if(m_clubs.begin(), m_clubs.end(),
                                                            [&](const Club& c) { return c.nr == home.club; })
                                                   ->stadium},
                             {"Schiedsrichter", nr(refs[0])},
                             {"Schiedsrichter2", nr(refs[1])},
                             {"Zeitnehmer", nr(timekeeper)},
                             {"Punktrichter", nr(scorer)},
                             {"Linienrichter1", nr(refs[2])},
                             {"Linienrichter2", nr(refs[3])},
                             {"SchiedsrichterName", fullName(refs[0])},
                             {"Schiedsrichter2Name", fullName(refs[1])},
                             {"ZeitnehmerName", fullName(timekeeper)},
                             {"PunktrichterName", fullName(scorer)},
                             {"Linienrichter1Name", fullName(refs[2])},
                             {"Linienrichter2Name", fullName(refs[3])},
                             {"Torrichter1Name", elite ? person(false, false).name : QString()},
                             {"Torrichter2Name", elite ? person(false, false).name : QString()},
                             {"Heim", g.heim},
                             {"Gast", g.gast},
                             {"HeimCaptain", roles[0][0]},
                             {"HeimAssistent1", roles[0][1]},
                             {"HeimAssistent2", roles[0][2]},
                             {"HeimKeyplayer", roles[0][3]},
                             {"GastCaptain", roles[1][0]},
                             {"GastAssistent1", roles[1][1]},
                             {"GastAssistent2", roles[1][2]},
                             {"GastKeyplayer", roles[1][3]},
                             {"HeimCoach", home.coach},
                             {"GastCoach", guest.coach},
                             {"Runde", g.runde},
                             {"Status", g.status},
                             {"Typ", g.typ},
                             {"Wertung", g.wertung},
                             {"Saison", SeasonOfDate(g.anfang.date())},
                             {"ToreHeim", g.toreHeim},
                             {"ToreGast", g.toreGast},
                             {"DauerDrittel", league.periodLength},
                             {"DauerOvertime", league.overtime ? 500 : 0},
                             {"DauerOvertime2", 0},
                             {"Gruppe", league.gruppe},
                             {"Liga", g.liga},
                             {"Bemerkungen", QString()},
                             {"Bemerkungen2", QString()},
                             {"VellacorVersion", g.status == 12 ? QStringLiteral("17.3.2") : QString()},
                             {"MitRealzeitErfassung", elite ? -1 : 0},
                             {"AnzahlOvertimes", league.overtime ? 1 : 0},
                             {"RegulaerePerioden", 3},
                             {"MitUnentschieden", league.overtime ? 0 : -1},
                             {"Abschluss", g.abschluss},
                             {"Overtimes", g.overtimes}});
        // Line-ups must be written before events, and both use the same sides drawn above.
        if (g.lineup) {
            writeLineups(w, g, sides);
            writeEvents(w, g, sides);
        }
    }
}

// Splits each team's roster into goalies, defenders and forwards, shuffles them, and keeps at most
// 2 goalies, 8 defenders and 12 forwards.
std::array<Side, 2> Generator::pickSides(const Game& g) {
    std::array<Side, 2> sides;
    sides[0].team = g.heim;
    sides[0].flag = -1;
    sides[1].team = g.gast;
    sides[1].flag = 0;
    std::set<int> taken; // a selection never fields a player of its opponent
    for (Side& s : sides) {
        // The home side is filled first, so when a selection meets its players' own club, the
        // shared players are dressed only for the home team.
        for (const RosterEntry* r : roster(s.team)) {
            if (taken.count(r->player))
                continue;
            const int position = m_players.at(r->player).position;
            (position == 1 ? s.goalies : position == 2 ? s.defenders : s.forwards).push_back(r);
        }
        m_rng.shuffle(s.goalies);
        m_rng.shuffle(s.defenders);
        m_rng.shuffle(s.forwards);
        s.goalies.resize(std::min<size_t>(s.goalies.size(), 2));
        // A full roster of 27 has sixteen forwards. The last one after shuffling becomes absent,
        // and the other three beyond twelve are simply left out by the resize below.
        if (s.forwards.size() > 12) {
            s.absent = s.forwards.back();
            s.forwards.pop_back();
        }
        s.defenders.resize(std::min<size_t>(s.defenders.size(), 8));
        s.forwards.resize(std::min<size_t>(s.forwards.size(), 12));
        s.skaters = s.defenders;
        s.skaters.insert(s.skaters.end(), s.forwards.begin(), s.forwards.end());
        // Records every player dressed or marked absent, so the guest side skips them.
        for (const auto* group : {&s.goalies, &s.skaters})
            for (const RosterEntry* r : *group)
                taken.insert(r->player);
        if (s.absent)
            taken.insert(s.absent->player);
    }
    return sides;
}

void Generator::writeLineups(DemoWriter& w, const Game& g, const std::array<Side, 2>& sides) {
    const int saison = SeasonOfDate(g.anfang.date());
    for (const Side& s : sides) {
        auto write = [&](const RosterEntry* r, int linie) {
            const Player& p = m_players.at(r->player);
            w.insert("tbSpiel_Spieler", {{"Spiel", g.nr},
                                         {"Spieler", p.nr},
                                         {"Team", s.flag},
                                         {"TeamNr", s.team},
                                         {"Linie", linie},
                                         {"SpielerNr", r->jersey},
                                         {"Partner", r->partner},
                                         {"Ausland", p.ausland},
                                         {"Land", p.land},
                                         {"AuslandTyp", p.auslandTyp},
                                         {"Position", p.position},
                                         {"PositionLinie", p.positionLinie},
                                         {"SkStatus", 0},
                                         {"SkData", QString()},
                                         {"SkRef", r->card}});
            // Each dressed player also gets an eligibility row for the game's season on the card
            // he plays on, with no suspension.
            w.insert("tbSpiel_Spieler_Berechtigung", {{"Spiel", g.nr},
                                                      {"Spieler", p.nr},
                                                      {"Saison", saison},
                                                      {"TeamNr", s.team},
                                                      {"SKRef", r->card},
                                                      {"Berechtigung", 0},
                                                      {"SperreNr", 0}});
            // Counts the player's stored line-ups for this team, which become the lower bound of
            // his card entry's game count.
            ++m_lineupCount[{p.nr, s.team}];
        };
        for (const RosterEntry* r : s.goalies)
            write(r, 0);
        for (size_t i = 0; i < s.defenders.size(); ++i)
            write(s.defenders[i], int(i / 2) + 1);
        for (size_t i = 0; i < s.forwards.size(); ++i)
            write(s.forwards[i], int(i / 3) + 1);
        if (s.absent) {
            const Player& p = m_players.at(s.absent->player);
            // The absent forward gets a random mark from 1 to 5 in Merkmal.
            w.insert("tbSpiel_Spieler_Absenz", {{"Spiel", g.nr},
                                                {"Spieler", p.nr},
                                                {"Team", s.flag},
                                                {"TeamNr", s.team},
                                                {"SpielerNr", s.absent->jersey},
                                                {"Partner", s.absent->partner},
                                                {"Ausland", p.ausland},
                                                {"Land", p.land},
                                                {"AuslandTyp", p.auslandTyp},
                                                {"Merkmal", m_rng.range(1, 5)}});
        }
    }
    // Counts games with line-ups, not rows written.
    ++m_lineups;
}

void Generator::writeEvents(DemoWriter& w, const Game& g, const std::array<Side, 2>& sides) {
    const LeagueDef& league = League(g.liga);
    // With periodLength 2000, regulation = 3 * 1200 = 3600 seconds, and an overtime league ends at
    // 3900.
    const int regulation = 3 * Seconds(league.periodLength);
    const int gameEndSeconds = regulation + (league.overtime ? 300 : 0);
    // Games from the cutoff date on use the current foul numbers, earlier games the earlier ones.
    const bool newCatalogue = g.anfang.date() >= QDate(2022, 9, 1);

    // Goals: each side's goals in time order; a tie decided after regulation gets its last goal in overtime
    // or at the end of the game (the shoot-out).
    std::vector<int> times[2];
    for (int i = 0; i < 2; ++i) {
        const int count = i == 0 ? g.toreHeim : g.toreGast;
        for (int k = 0; k < count; ++k)
            times[i].push_back(m_rng.below(regulation));
    }
    // The winner's latest regulation goal moves after regulation: for abschluss 2 into the five
    // minutes of overtime, for 4 to the game end, where the shoot-out goal is recorded. For a 3:2
    // overtime win, home's third goal lands between 3600 and 3899 seconds.
    if (g.abschluss == 2 || g.abschluss == 4) {
        const int winner = g.toreHeim > g.toreGast ? 0 : 1;
        std::sort(times[winner].begin(), times[winner].end());
        times[winner].back() = g.abschluss == 2 ? regulation + m_rng.below(300) : gameEndSeconds;
    }
    for (int i = 0; i < 2; ++i) {
        std::sort(times[i].begin(), times[i].end());
        const auto& skaters = sides[i].skaters;
        if (skaters.empty())
            continue;
        // A revoked goal now and then, in the same numbering as the valid ones.
        const int revokedAt = m_rng.percent(8) ? m_rng.below(qsizetype(times[i].size()) + 1) : -1;
        // The revoked scorer and type are drawn even when the table is missing, so the sequence of
        // random draws does not depend on the file's tables.
        const bool keepRevoked = w.has("tbTorAberkannt"); // an older file has no place for them
        int index = 0;
        // With an 8% chance one revoked goal is inserted before goal k, or after the last goal
        // when k equals the count. It takes the next Index, so valid and revoked goals share one
        // numbering per side.
        for (int k = 0; k <= int(times[i].size()); ++k) {
            if (k == revokedAt) {
                const int t =
                    k < int(times[i].size()) ? std::max(0, times[i][k] - 1) : m_rng.below(regulation);
                const int scorer = m_players.at(m_rng.pick(skaters)->player).nr;
                const int type = m_rng.range(1, 5);
                if (keepRevoked)
                    w.insert("tbTorAberkannt", {{"Spiel", g.nr},
                                                {"Index", ++index},
                                                {"Zeit", Mmss(t)},
                                                {"Spieler", scorer},
                                                {"Assist1", 0},
                                                {"Assist2", 0},
                                                {"Team", sides[i].flag},
                                                {"Aberkannt", type}});
            }
            if (k == int(times[i].size()))
                break;
            // The deciding shoot-out goal is the one of the winner's last shooter (see the shoot-out below).
            const bool shootout = times[i][k] == gameEndSeconds && g.abschluss == 4;
            // The shoot-out goal goes to skaters[size − 3], the shooter of the winner's third
            // shoot-out round below; other goals go to any skater.
            const RosterEntry* scorer =
                shootout && skaters.size() >= 3 ? skaters[skaters.size() - 3] : m_rng.pick(skaters);
            std::vector<int> assists;
            // Shoot-out goals have no assists. Other goals get two assists at 70%, otherwise one
            // at 66%, otherwise none.
            const int assistCount = shootout ? 0 : m_rng.percent(70) ? 2 : m_rng.percent(66) ? 1 : 0;
            // Up to ten draws for assistants other than the scorer and each other. Unfilled places
            // become 0 through the resize below.
            for (int tries = 0; int(assists.size()) < assistCount && tries < 10; ++tries) {
                const int candidate = m_rng.pick(skaters)->player;
                if (candidate != scorer->player &&
                    std::find(assists.begin(), assists.end(), candidate) == assists.end())
                    assists.push_back(candidate);
            }
            assists.resize(2, 0);
            w.insert("tbTor", {{"Spiel", g.nr},
                               {"Index", ++index},
                               {"Zeit", Mmss(times[i][k])},
                               {"Spieler", scorer->player},
                               {"Assist1", assists[0]},
                               {"Assist2", assists[1]},
                               {"Team", sides[i].flag}});
        }
    }

    // Goalies: the starter from 00:00, now and then a change in the second or third period.
    for (const Side& s : sides) {
        if (s.goalies.empty())
            continue;
        // The first goalie after the shuffle starts at 00:00.
        w.insert("tbGoalie", {{"Spiel", g.nr},
                              {"Index", 1},
                              {"Zeit", 0},
                              {"Spieler", s.goalies[0]->player},
                              {"Team", s.flag}});
        // At 10%, the second goalie comes in at a time from the start of the second period on.
        // With 3600 seconds regulation this is 1200 plus m_rng.below(2400) seconds.
        if (s.goalies.size() > 1 && m_rng.percent(10))
            w.insert("tbGoalie", {{"Spiel", g.nr},
                                  {"Index", 2},
                                  {"Zeit", Mmss(regulation / 3 + m_rng.below(regulation * 2 / 3))},
                                  {"Spieler", s.goalies[1]->player},
                                  {"Team", s.flag}});
    }

    // Penalties of fouls whose standard minutes count in every league, in time order.
    std::vector<const DemoData::Foul*> fouls;
    // Only fouls valid in every league and coded in the catalogue the game uses are drawn.
    for (const auto& f : DemoData::Fouls())
        if (f.everyLeague && (newCatalogue ? f.newNr : f.oldNr) > 0)
            fouls.push_back(&f);
    for (const Side& s : sides) {
        if (s.skaters.empty())
            continue;
        std::vector<std::pair<int, const DemoData::Foul*>> penalties;
        const int count = m_rng.range(2, 6);
        for (int k = 0; k < count; ++k) {
            const DemoData::Foul* f = m_rng.pick(fouls);
            // A drawn foul of more than two minutes is replaced by the first listed foul at 70%.
            if (f->minutes > 2 && m_rng.percent(70))
                f = fouls.front(); // mostly minor penalties
            // Penalty times lie inside regulation, so no penalty starts in overtime.
            penalties.emplace_back(m_rng.below(regulation - 1), f);
        }
        std::sort(penalties.begin(), penalties.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        int index = 0;
        for (const auto& [time, f] : penalties) {
            // A team penalty has no player (0) half the time.
            const int player = f->teamPenalty && m_rng.percent(50) ? 0 : m_rng.pick(s.skaters)->player;
            // The end is capped at the game end. A 10-minute penalty at 3500 seconds without
            // overtime ends at 3600, written as Mmss 6000.
            const int end = std::min(time + f->minutes * 60, gameEndSeconds);
            w.insert("tbStrafe", {{"Spiel", g.nr},
                                  {"Index", ++index},
                                  {"Spieler", player},
                                  {"Foul", newCatalogue ? f->newNr : f->oldNr},
                                  {"Minuten", f->minutes},
                                  {"Zeit", Mmss(time)},
                                  {"Anfang", Mmss(time)},
                                  {"Ende", Mmss(end)},
                                  {"Team", s.flag}});
        }
        // The awarded penalty shot is recorded as a zero-minute entry under kPenaltyShotFoul,
        // continuing the side's Index.
        if (m_rng.percent(3)) { // a penalty shot awarded
            const int time = m_rng.below(regulation);
            w.insert("tbStrafe", {{"Spiel", g.nr},
                                  {"Index", ++index},
                                  {"Spieler", m_rng.pick(s.skaters)->player},
                                  {"Foul", DemoData::kPenaltyShotFoul},
                                  {"Minuten", 0},
                                  {"Zeit", Mmss(time)},
                                  {"Anfang", Mmss(time)},
                                  {"Ende", Mmss(time)},
                                  {"Team", s.flag}});
        }
    }

    // Shots on goal of five players of each side, against the other side's starting goalie.
    for (int i = 0; i < 2; ++i) {
        const Side& s = sides[i];
        const Side& other = sides[1 - i];
        // A side whose opponent has no goalie records shots against goalie 0.
        const int goalie = other.goalies.empty() ? 0 : other.goalies[0]->player;
        // The first five skaters are defenders in a full line-up, since skaters lists defenders
        // first.
        for (int k = 0; k < 5 && k < int(s.skaters.size()); ++k) {
            // D1 to D3 are shots per regulation period; D4 is filled only in games that went to
            // overtime, and D5 stays 0.
            const int d1 = m_rng.range(0, 3), d2 = m_rng.range(0, 3), d3 = m_rng.range(0, 3);
            const int d4 = g.overtimes ? m_rng.range(0, 1) : 0;
            w.insert("tbSoG", {{"Spiel", g.nr},
                               {"Team", s.flag},
                               {"Index", k + 1},
                               {"Spieler", s.skaters[k]->player},
                               {"D1", d1},
                               {"D2", d2},
                               {"D3", d3},
                               {"D4", d4},
                               {"D5", 0},
                               {"Total", d1 + d2 + d3 + d4},
                               {"Goalie", goalie}});
        }
    }

    // The shoot-out: three shooters a side in turn, only the winner's last one scores.
    if (g.abschluss == 4) {
        // Home and guest shoot alternately for three rounds, each from the end of its skaters
        // list. Only the winner's third shooter, skaters[size − 3], scores, matching the goal
        // written above.
        const int winner = g.toreHeim > g.toreGast ? 0 : 1;
        int order = 0;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 2; ++i) {
                const Side& s = sides[i];
                // A side with fewer than three skaters takes no shots, which would leave
                // Reihenfolge with gaps.
                if (s.skaters.size() < 3)
                    continue;
                const int goalie = sides[1 - i].goalies.empty() ? 0 : sides[1 - i].goalies[0]->player;
                w.insert("tbPenalty", {{"Spiel", g.nr},
                                       {"Reihenfolge", ++order},
                                       {"Spieler", s.skaters[s.skaters.size() - 1 - round]->player},
                                       {"Team", s.flag},
                                       {"Goalie", goalie},
                                       {"Tor", i == winner && round == 2 ? -1 : 0}});
            }
        }
    }

    // The game-time log of a game recorded with real-time capture: start and stop of each period.
    if (league.klasse == 10 || league.klasse == 20) {
        // Only the elite classes, which are written with MitRealzeitErfassung -1, get this log.
        const QDateTime startUtc = g.anfang.toUTC();
        const int period = Seconds(league.periodLength);
        for (int p = 0; p < 3; ++p) {
            for (int stop = 0; stop < 2; ++stop) {
                // Period p starts p * (period + 18 minutes) after the start, and its stop is
                // period + 15 minutes later. With 1200-second periods, period 1 runs from 0 to
                // 2100 seconds and period 2 starts at 2280.
                const QDateTime real = startUtc.addSecs(p * (period + 18 * 60) + stop * (period + 15 * 60));
                // Two 64-bit draws are formatted as upper-case hex in 8-4-4-4-12 groups to give
                // each log row a UniqueID.
                const quint64 a = m_rng.next(), b = m_rng.next();
                const QString uid = QStringLiteral("%1-%2-%3-%4-%5")
                                        .arg(quint32(a >> 32), 8, 16, QLatin1Char('0'))
                                        .arg(quint32(a >> 16) & 0xFFFF, 4, 16, QLatin1Char('0'))
                                        .arg(quint32(a) & 0xFFFF, 4, 16, QLatin1Char('0'))
                                        .arg(quint32(b >> 48), 4, 16, QLatin1Char('0'))
                                        .arg(b & 0xFFFFFFFFFFFFULL, 12, 16, QLatin1Char('0'))
                                        .toUpper();
                // ZeitTyp is 1 for a start and 2 for a stop. Zeit is the game clock: a start at
                // (p) periods, a stop at (p + 1). Status counts 1 to 6 through the six rows.
                w.insert("tbSpielZeit", {{"Spiel", g.nr},
                                         {"ZeitTyp", stop ? 2 : 1},
                                         {"Zeit", Mmss((p + stop) * period)},
                                         {"Periode", p + 1},
                                         {"RealZeitUTC", DateText(real)},
                                         {"Status", 2 * p + 1 + stop},
                                         {"AktionsTyp", 1},
                                         {"UniqueID", uid},
                                         {"LastUpdate", DateText(real.addSecs(2))},
                                         {"IsDeleted", 0},
                                         {"Transfered", 1},
                                         {"LastTransfered", 0}});
            }
        }
    }
}

// Entries are written only for league teams and cards, so selections and club 990's players get
// none.
void Generator::writeCardEntries(DemoWriter& w) {
    // Games per card, class and team: at least the stored line-ups, at most the team's games played.
    for (const auto& r : m_roster) {
        if (r.team >= 800000 || r.card == 0)
            continue;
        const int klasse = klasseOfTeam(r.team);
        const int played = m_playedGames[r.team];
        const int inLineups = m_lineupCount[{r.player, r.team}];
        // The count lies between the stored line-ups and the team's played games. With 20 played,
        // 3 line-ups and a random extra of 7, it is min(20, 10) = 10.
        const int count = std::min(played, inLineups + m_rng.below(std::max(0, played - inLineups) + 1));
        // Entries with count 0 are not written.
        if (count <= 0)
            continue;
        const Row row = {{"SKNr", r.card}, {"KlasseNr", klasse}, {"Anzahl", count}, {"Team", r.team}};
        w.insert("tbSKEintrag", row);
        const bool bCard = m_bCards.count(r.card) > 0;
        // The same row is copied into the rule tables by class: 25–60 to 6006, 300 and above to
        // 6007, B cards to 6011 and class 325 to 6047.
        if (klasse >= 25 && klasse <= 60)
            w.insert("tbSKEintragRule6006", row);
        if (klasse >= 300)
            w.insert("tbSKEintragRule6007", row);
        if (bCard)
            w.insert("tbSKEintragRule6011", row);
        if (klasse == 325)
            w.insert("tbSKEintragRule6047", row);
    }
}

void Generator::writeSuspensionsContractsNotes(DemoWriter& w) {
    // Players of teams that play today come first, so that a suspension and a note show in today's line-ups.
    std::vector<int> todayPlayers, allPlayers;
    const std::vector<int> today = playingToday();
    for (const auto& r : m_roster) {
        // Keeps only a player's own entry, so partner, B and selection entries do not add players;
        // club 990's team is skipped with all virtual teams.
        if (r.team >= 800000 || m_players.at(r.player).team != r.team)
            continue;
        allPlayers.push_back(r.player);
        if (std::count(today.begin(), today.end(), r.team))
            todayPlayers.push_back(r.player);
    }
    const QDate first = m_today.addDays(-120);
    for (int i = 0; i < m_plan.suspensions && !allPlayers.empty(); ++i) {
        // Only the first suspension is forced onto a player of a team that plays today; it began
        // five days ago and still has both of its two games to serve.
        const bool inForceToday = i == 0 && !todayPlayers.empty();
        const int player = inForceToday ? m_rng.pick(todayPlayers) : m_rng.pick(allPlayers);
        const int klasse = klasseOfTeam(m_players.at(player).team);
        const QString reason = QString::fromUtf8(m_rng.pick(DemoData::SuspensionReasons()));
        // Other suspensions are game suspensions (type 1) at 50%, with 1 to 4 games, some already
        // served. Otherwise they are type 2, running from a start date to an end 7 to 60 days
        // later.
        if (inForceToday || m_rng.percent(50)) {
            const int games = inForceToday ? 2 : m_rng.range(1, 4);
            w.insert("tbSperre", {{"Nr", i + 1},
                                  {"SpielerNr", player},
                                  {"Typ", 1},
                                  {"Grund", reason},
                                  {"KlasseNr", klasse},
                                  {"Beginn", DateText(inForceToday ? m_today.addDays(-5)
                                                                   : first.addDays(m_rng.below(120)))},
                                  {"Ende", NullText()},
                                  {"Anzahl", games},
                                  {"AnzahlAktuell", inForceToday ? 0 : m_rng.range(0, games)}});
        } else {
            // Start dates fall in the 120 days before today.
            const QDate begin = first.addDays(m_rng.below(120));
            w.insert("tbSperre", {{"Nr", i + 1},
                                  {"SpielerNr", player},
                                  {"Typ", 2},
                                  {"Grund", reason},
                                  {"KlasseNr", klasse},
                                  {"Beginn", DateText(begin)},
                                  {"Ende", DateText(begin.addDays(m_rng.range(7, 60)))},
                                  {"Anzahl", Null()},
                                  {"AnzahlAktuell", 0}});
        }
    }
    // Training contracts of the players of the elite junior teams.
    int contractNr = 1;
    for (const auto& [nr, p] : m_players) {
        if (p.team >= 800000)
            continue;
        const int klasse = klasseOfTeam(p.team);
        // Only the U20 Elite and U17 Elite classes get contracts, for 30% of their players.
        if ((klasse == 300 || klasse == 325) && m_rng.percent(30))
            w.insert("tbAusbildungsvertrag",
                     {{"Nr", contractNr++},
                      {"Spieler", nr},
                      {"Club", m_teams.at(p.team).club},
                      {"VertragsEnde", DateText(QDate(m_season + m_rng.below(2), 4, 30))},
                      {"VertragsTyp", m_rng.range(1, 2)}});
    }
    // Notes; the first one valid today for a player of a team that plays today.
    const auto texts = DemoData::NoteTexts();
    // Only the first note is forced onto a player of a team playing today; it began three days ago
    // and runs 10 to 90 days, so it is valid today.
    for (int i = 0; i < m_plan.notes && !allPlayers.empty(); ++i) {
        const bool validToday = i == 0 && !todayPlayers.empty();
        const int player = validToday ? m_rng.pick(todayPlayers) : m_rng.pick(allPlayers);
        // Other notes start between 150 days before and 30 days after today.
        const QDate begin = validToday ? m_today.addDays(-3) : m_today.addDays(m_rng.range(-150, 30));
        const Text3& text = texts[m_rng.below(texts.size())];
        w.insert("tbSpielerNotiz", WithTexts({{"Nr", i + 1},
                                              {"Spieler", player},
                                              {"Spiel", 0},
                                              {"NotizTyp", m_rng.range(1, 3)},
                                              {"Beginn", DateText(begin)},
                                              {"Ende", DateText(begin.addDays(m_rng.range(10, 90)))},
                                              {"Bemerkung", QString()}},
                                             {{"Notiz", text}}));
    }
}

// The make steps must keep this order: teams need clubs, players need teams, links and B cards
// need players, selections need the rosters, and results need the schedule. writeGames must come
// before writeCardEntries.
Summary Generator::run(DemoWriter& vellacor, DemoWriter& spieler) {
    makeClubs();
    makeTeams();
    makePlayers();
    makeLinksAndSecondCards();
    makeVirtualRosters();
    makeOfficials();
    makeSchedule();
    placeGamesToday();
    decideResults();

    writeCodeTables(vellacor);
    writeLeagues(vellacor);
    writeClubsAndTeams(vellacor);
    writePlayers(vellacor, spieler);
    writeGames(vellacor);
    writeCardEntries(vellacor);
    writeSuspensionsContractsNotes(vellacor);

    Summary s;
    s.season = m_season;
    // Counts every league of the plan, virtual ones included.
    s.leagues = int(m_plan.leagues.size() + m_plan.virtualLeagues.size());
    s.clubs = int(m_clubs.size());
    // Includes the virtual teams.
    s.teams = int(m_teams.size());
    s.players = int(m_players.size());
    s.games = int(m_games.size());
    s.lineups = m_lineups;
    for (const auto& g : m_games) {
        s.gamesToday += g.anfang.date() == m_today ? 1 : 0;
        // Counts every status of 12 and above, so postponed and forfeited games are included.
        s.playedGames += g.status >= 12 ? 1 : 0;
    }
    return s;
}

} // namespace

// Creates the folder and both empty databases of the given variant before any generation, so a
// failure in run leaves the files behind in whatever state they reached.
Summary Generate(const QString& folder, const Options& options) {
    if (!QDir().mkpath(folder))
        throw VbError(VbErr::PathNotFound, QStringLiteral("Cannot create %1").arg(folder),
                      QStringLiteral("DemoGen"));
    const QString vellacorPath = QDir(folder).filePath(QStringLiteral("Vellacor.db"));
    const QString spielerPath = QDir(folder).filePath(QStringLiteral("Spieler.db"));
    CreateVellacorDb(vellacorPath, options.variant);
    CreateSpielerDb(spielerPath, options.variant);
    // Whole seconds: the stored dates have no fractions.
    QDateTime now = options.now.isValid() ? options.now : Now();
    // Cuts the time to whole seconds, so DateText output and all times derived from now carry no
    // fractions.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    Generator generator(options, now);
    // The writers open the files just created; finish is called only after run returns without an
    // exception.
    DemoWriter vellacor(vellacorPath);
    DemoWriter spieler(spielerPath);
    const Summary summary = generator.run(vellacor, spieler);
    vellacor.finish();
    spieler.finish();
    return summary;
}

// Uses the other fields of Options at their defaults, so now is taken from Now().
Summary Generate(const QString& folder, Size size, quint64 seed) {
    Options options;
    options.size = size;
    options.seed = seed;
    return Generate(folder, options);
}

// Accepts "small" or "season" in any letter case. On any other text it returns false and leaves
// *size unchanged.
bool ParseSize(const QString& text, Size* size) {
    if (text.compare(QLatin1String("small"), Qt::CaseInsensitive) == 0)
        *size = Size::Small;
    else if (text.compare(QLatin1String("season"), Qt::CaseInsensitive) == 0)
        *size = Size::Season;
    else
        return false;
    return true;
}

} // namespace DemoGen
