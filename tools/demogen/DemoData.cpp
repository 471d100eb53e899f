/*
 * Holds the demo generator's fixed reference tables and name pools as arrays in an unnamed
 * namespace, each handed out by an accessor that returns a std::span over the array. Translated
 * texts come as three strings in the order German, French, Italian; the same order is behind the
 * language numbers 0, 1 and 2 that TownStarts, TownEnds and RinkWord switch on, where any other
 * number falls back to German. Rows refer to each other by number: each class names a category,
 * and the fouls name leagues in their valid-minutes rules. The arrays live for the whole program,
 * so a returned span stays valid after any later call and copies nothing.
 */
#include "demogen/DemoData.h"

namespace DemoData {

namespace {

// Codes run from 0 to 18 without gaps, so here a code equals its row's index; most tables below
// have gaps or start at 1, so lookups there must go by code.
const Coded kStatuses[] = {
    {0, {"vor Spielbeginn", "avant le match", "prima della partita"}},
    {1, {"1. Periode", "1re période", "1° tempo"}},
    {2, {"Pause 1./2. Periode", "Pause 1re/2e période", "Pausa 1°/2° tempo"}},
    {3, {"2. Periode", "2e période", "2° tempo"}},
    {4, {"Pause 2./3. Periode", "Pause 2e/3e période", "Pausa 2°/3° tempo"}},
    {5, {"3. Periode", "3e période", "3° tempo"}},
    {6, {"Ende 3. Periode", "Fin de la 3e période", "Fine del 3° tempo"}},
    {7, {"Verlängerung", "Prolongation", "Supplementare"}},
    {8, {"Penalty", "Tirs au but", "Rigori"}},
    {9, {"Ende", "Fin", "Fine"}},
    {10, {"Ende nach Verlängerung", "Fin après prolongation", "Fine dopo i supplementari"}},
    {11, {"Ende nach Penaltyschiessen", "Fin après tirs au but", "Fine dopo i rigori"}},
    {12, {"Abgeschlossen", "Terminé", "Concluso"}},
    {13, {"Verschoben", "Renvoyé", "Rinviato"}},
    {14, {"Abgebrochen", "Interrompu", "Interrotto"}},
    {15, {"Forfait Heim", "Forfait à domicile", "Forfait in casa"}},
    {16, {"Forfait Gast", "Forfait visiteur", "Forfait ospite"}},
    {17, {"Annulliert", "Annulé", "Annullato"}},
    {18, {"Strafbeglaubigt", "Homologué par sanction", "Omologato per sanzione"}},
};

// Codes 5 to 7 are missing, so the row for code 8 sits at index 4; find a row by its code, not by
// its position.
const Coded kGameTypes[] = {
    {1, {"Meisterschaft", "Championnat", "Campionato"}},
    {2, {"Freundschaftsspiel", "Match amical", "Amichevole"}},
    {3, {"Playoff", "Play-off", "Play-off"}},
    {4, {"Turnier", "Tournoi", "Torneo"}},
    {8, {"Sponsorenspiel", "Match de sponsors", "Partita degli sponsor"}},
    {9, {"Cup", "Coupe", "Coppa"}},
    {10, {"Ligaqualifikation", "Qualification de ligue", "Qualificazione di lega"}},
    {11, {"Verbandsspiel", "Match de la fédération", "Partita federale"}},
    {12, {"Länderspiel", "Match international", "Partita internazionale"}},
};

// Codes 1 to 7 form their own number space: the rows for 2 and 7 share labels with kGameTypes rows
// that have other codes.
const Coded kRatings[] = {
    {1, {"Qualifikation", "Qualification", "Qualificazione"}},
    {2, {"Playoff", "Play-off", "Play-off"}},
    {3, {"Platzierungsrunde", "Tour de classement", "Turno di piazzamento"}},
    {4, {"Playout", "Play-out", "Play-out"}},
    {5, {"Finalrunde", "Tour final", "Girone finale"}},
    {6, {"Abstiegsrunde", "Tour de relégation", "Girone di relegazione"}},
    {7, {"Ligaqualifikation", "Qualification de ligue", "Qualificazione di lega"}},
};

// Codes 1 to 3; the bench players of PrepareBenchGame get 1 + i % 3, which stays within this
// range.
const Coded kPositions[] = {
    {1, {"Torhüter", "Gardien", "Portiere"}},
    {2, {"Verteidiger", "Défenseur", "Difensore"}},
    {3, {"Stürmer", "Attaquant", "Attaccante"}},
};

// Codes 1 to 3, with no row for 0.
const Coded kLinePositions[] = {
    {1, {"Links", "Gauche", "Sinistra"}},
    {2, {"Mitte", "Centre", "Centro"}},
    {3, {"Rechts", "Droite", "Destra"}},
};

// Starts at code 0, unlike kForeignerTypes, and the same label has different codes in the two
// tables: the players trained at home are 2 here and 5 there.
const Coded kForeignerStates[] = {
    {0, {"Inländer", "National", "Nazionale"}},
    {1, {"Ausländer", "Étranger", "Straniero"}},
    {2, {"Ausländer mit Inlandausbildung", "Étranger formé au pays", "Straniero formato in patria"}},
};

const Coded kForeignerTypes[] = {
    {1, {"Einheimisch", "Indigène", "Indigeno"}},
    {2, {"Ausländer", "Étranger", "Straniero"}},
    {3, {"Doppelbürger", "Double national", "Doppia cittadinanza"}},
    {4, {"Ausländer mit Juniorenlizenz", "Étranger licencié junior", "Straniero con licenza junior"}},
    {5, {"Ausländer mit Inlandausbildung", "Étranger formé au pays", "Straniero formato in patria"}},
};

// Codes 1 to 3.
const Coded kNoteKinds[] = {
    {1, {"Hinweis", "Remarque", "Osservazione"}},
    {2, {"Verfahren hängig", "Procédure en cours", "Procedura in corso"}},
    {3, {"Auflage", "Condition", "Condizione"}},
};

// Eight plain text rows without codes; a remark is picked by its position.
const Text3 kRemarks[] = {
    {"Keine besonderen Vorkommnisse", "Aucun incident particulier", "Nessun incidente particolare"},
    {"Verspäteter Spielbeginn", "Début du match retardé", "Inizio della partita ritardato"},
    {"Zusätzliche Eisreinigung", "Surfaçage supplémentaire", "Pulizia supplementare del ghiaccio"},
    {"Unterbruch wegen Bandenschaden", "Interruption due à une bande endommagée",
     "Interruzione per danno alla balaustra"},
    {"Stromausfall im Stadion", "Panne de courant à la patinoire", "Interruzione di corrente alla pista"},
    {"Zuschauer auf dem Eis", "Spectateurs sur la glace", "Spettatori sul ghiaccio"},
    {"Matchuhr defekt, Zeit von Hand gemessen", "Chronomètre défectueux, temps pris à la main",
     "Cronometro guasto, tempo preso a mano"},
    {"Torrichter fehlten", "Juges de but absents", "Giudici di porta assenti"},
};

// Each row has three names and a three-letter code; the row for 99 is the only one whose code is
// nullptr, so code that reads the code must handle null. kHomeCountry supplies the home country's
// number.
const Country kCountries[] = {
    {1, {"Kanada", "Canada", "Canada"}, "CAN"},
    {2, {"Vereinigte Staaten", "États-Unis", "Stati Uniti"}, "USA"},
    {3, {"Schweden", "Suède", "Svezia"}, "SWE"},
    {4, {"Finnland", "Finlande", "Finlandia"}, "FIN"},
    {5, {"Tschechien", "Tchéquie", "Cechia"}, "CZE"},
    {6, {"Slowakei", "Slovaquie", "Slovacchia"}, "SVK"},
    {7, {"Deutschland", "Allemagne", "Germania"}, "GER"},
    {8, {"Österreich", "Autriche", "Austria"}, "AUT"},
    {9, {"Frankreich", "France", "Francia"}, "FRA"},
    {10, {"Italien", "Italie", "Italia"}, "ITA"},
    {11, {"Norwegen", "Norvège", "Norvegia"}, "NOR"},
    {12, {"Dänemark", "Danemark", "Danimarca"}, "DEN"},
    {13, {"Lettland", "Lettonie", "Lettonia"}, "LAT"},
    {14, {"Slowenien", "Slovénie", "Slovenia"}, "SLO"},
    {15, {"Grossbritannien", "Grande-Bretagne", "Gran Bretagna"}, "GBR"},
    {16, {"Polen", "Pologne", "Polonia"}, "POL"},
    {kHomeCountry, {"Vellanien", "Vellanie", "Vellania"}, "VEL"},
    {99, {"Unbekannt", "Inconnu", "Sconosciuto"}, nullptr},
};

// Each row holds a short mark per language and a full name per language, for example 2 gives AB,
// HJ or FG for Abseits, Hors-jeu or Fuorigioco. Row 0 holds only empty strings rather than null
// pointers.
const RevokeType kRevokeTypes[] = {
    {0, {"", "", ""}, {"", "", ""}},
    {1, {"VB", "VV", "VV"}, {"Videobeweis", "Vérification vidéo", "Verifica video"}},
    {2, {"AB", "HJ", "FG"}, {"Abseits", "Hors-jeu", "Fuorigioco"}},
    {3, {"TB", "OG", "OP"}, {"Torhüterbehinderung", "Obstruction du gardien", "Ostruzione del portiere"}},
    {4, {"HS", "CH", "BA"}, {"Hoher Stock", "Crosse haute", "Bastone alto"}},
    {5, {"KB", "CP", "CA"}, {"Kickbewegung", "Coup de patin", "Calcio"}},
};

// One German label per row, with codes 0 to 7 without gaps; there are no translations here.
const ActionType kActionTypes[] = {
    {0, "-"},      {1, "Start/Stopp"}, {2, "Status"},    {3, "Tor"},
    {4, "Strafe"}, {5, "Torhüter"},    {6, "Highlight"}, {7, "Heartbeat"},
};

// Each row has a long name and a short mark per language, and the marks differ within each
// language. The flag is true for codes 1 to 5 and false only for 6.
const PlayerMark kPlayerMarks[] = {
    {1, {"verletzt", "blessé", "infortunato"}, {"V", "B", "I"}, true},
    {2, {"krank", "malade", "malato"}, {"K", "M", "A"}, true},
    {3, {"gesperrt", "suspendu", "squalificato"}, {"G", "S", "S"}, true},
    {4, {"abwesend", "absent", "assente"}, {"A", "AB", "AS"}, true},
    {5, {"Nationalmannschaft", "Équipe nationale", "Squadra nazionale"}, {"N", "N", "N"}, true},
    {6, {"überzählig", "surnuméraire", "soprannumerario"}, {"Ü", "SN", "SP"}, false},
};

// The three trailing numbers are 0 on every adult row; the veteran rows set the first and the
// third (35, 0, 1 and 45, 0, 1), and the junior rows set all three, for example 17, 20, 2 for U20.
const Category kCategories[] = {
    {10, {"Elite", "Élite", "Élite"}, 0, 0, 0},     {25, {"Amateur", "Amateur", "Amatori"}, 0, 0, 0},
    {30, {"1. Div", "1re div", "1a div"}, 0, 0, 0}, {40, {"2. Div", "2e div", "2a div"}, 0, 0, 0},
    {50, {"3. Div", "3e div", "3a div"}, 0, 0, 0},  {60, {"4. Div", "4e div", "4a div"}, 0, 0, 0},
    {100, {"Vet A", "Vét A", "Vet A"}, 35, 0, 1},   {110, {"Vet B", "Vét B", "Vet B"}, 45, 0, 1},
    {200, {"Frauen", "Femmes", "Donne"}, 0, 0, 0},  {300, {"U20", "U20", "U20"}, 17, 20, 2},
    {320, {"U17", "U17", "U17"}, 15, 17, 2},        {330, {"U15", "U15", "U15"}, 13, 15, 2},
    {340, {"U13", "U13", "U13"}, 11, 13, 2},
};

// The second number of each row is the number of a kCategories row, for example 210 to 230 all
// point to 200, so changing a category number means changing these too. The two-letter codes are
// distinct; only the veteran rows have 99 and a false flag.
const ClassDef kClasses[] = {
    {10, 10, {"Elite-Liga", "Ligue Élite", "Lega Élite"}, "EL", 4, true},
    {20, 10, {"Challenge-Liga", "Ligue Challenge", "Lega Challenge"}, "CH", 2, true},
    {25, 25, {"Amateurliga", "Ligue amateur", "Lega amatori"}, "AM", 2, true},
    {30, 30, {"1. Division", "1re division", "1a divisione"}, "D1", 2, true},
    {40, 40, {"2. Division", "2e division", "2a divisione"}, "D2", 2, true},
    {50, 50, {"3. Division", "3e division", "3a divisione"}, "D3", 1, true},
    {60, 60, {"4. Division", "4e division", "4a divisione"}, "D4", 1, true},
    {100, 100, {"Veteranen A", "Vétérans A", "Veterani A"}, "VA", 99, false},
    {110, 110, {"Veteranen B", "Vétérans B", "Veterani B"}, "VB", 99, false},
    {200, 200, {"Frauen Elite", "Femmes Élite", "Donne Élite"}, "FE", 3, true},
    {210, 200, {"Frauen A", "Femmes A", "Donne A"}, "FA", 3, true},
    {220, 200, {"Frauen B", "Femmes B", "Donne B"}, "FB", 3, true},
    {230, 200, {"Frauen C", "Femmes C", "Donne C"}, "FC", 3, true},
    {300, 300, {"U20 Elite", "U20 Élite", "U20 Élite"}, "JE", 2, true},
    {305, 300, {"U20 Top", "U20 Top", "U20 Top"}, "JT", 2, true},
    {312, 300, {"U20 A", "U20 A", "U20 A"}, "JA", 2, true},
    {325, 320, {"U17 Elite", "U17 Élite", "U17 Élite"}, "NE", 2, true},
    {330, 320, {"U17 Top", "U17 Top", "U17 Top"}, "NT", 2, true},
    {335, 320, {"U17 A", "U17 A", "U17 A"}, "NA", 2, true},
    {345, 330, {"U15 Elite", "U15 Élite", "U15 Élite"}, "ME", 2, true},
    {347, 330, {"U15 Top", "U15 Top", "U15 Top"}, "MT", 2, true},
    {349, 330, {"U15 A", "U15 A", "U15 A"}, "MA", 2, true},
    {360, 340, {"U13 Elite", "U13 Élite", "U13 Élite"}, "PE", 2, true},
    {365, 340, {"U13 Top", "U13 Top", "U13 Top"}, "PT", 2, true},
    {370, 340, {"U13 A", "U13 A", "U13 A"}, "PA", 2, true},
};

// The empty remark for the foul rows below that have none; it is defined ahead of kFouls so those
// rows can name it. In a foul's valid-minutes rule, semicolons separate the minute values, and a
// bracketed list after a value holds league numbers, as in 2[51,64,65];5;20;25. The
// kPenaltyShotFoul row has the rule 0 and 0 minutes, and row 29 has an empty rule, a second number
// of 0 and a false last flag, like the penalty shot row.
const Text3 kNoRemark{"", "", ""};

// League numbers in the valid-minutes rules: 11/12 elite and challenge, 21 amateur, 31/32/41 divisions,
// 51 women, 61-65 juniors (see the league table of the generator).
const Foul kFouls[] = {
    {1,
     101,
     "BAN",
     "1",
     {"Bandencheck", "Charge contre la bande", "Carica contro la balaustra"},
     2,
     false,
     "Art. 41",
     kNoRemark,
     "2;5;20;25",
     true},
    {2,
     102,
     "STS",
     "2",
     {"Stockschlag", "Coup de crosse", "Bastonata"},
     2,
     false,
     "Art. 61",
     kNoRemark,
     "2;5;20;25",
     true},
    {3,
     103,
     "BEI",
     "3",
     {"Beinstellen", "Faire trébucher", "Sgambetto"},
     2,
     false,
     "Art. 57",
     kNoRemark,
     "2;5[11,12,21,31,32,41,51,61,62,63](T:1,3,9,10,11);20;25",
     true},
    {4,
     104,
     "HAK",
     "4",
     {"Haken", "Accrocher", "Uncinare"},
     2,
     false,
     "Art. 55",
     kNoRemark,
     "2;5[11,12,21,31,32,41,51,61,62,63](T:1,3,9,10,11);20;25",
     true},
    {5,
     105,
     "HAL",
     "5",
     {"Halten", "Retenir", "Trattenuta"},
     2,
     false,
     "Art. 54",
     kNoRemark,
     "2;5;20;25",
     true},
    {6,
     106,
     "HST",
     "6",
     {"Halten des Stocks", "Retenir la crosse", "Trattenere il bastone"},
     2,
     false,
     "Art. 54",
     kNoRemark,
     "2",
     true},
    {7,
     107,
     "BEH",
     "7",
     {"Behinderung", "Obstruction", "Ostruzione"},
     2,
     false,
     "Art. 56",
     kNoRemark,
     "2;5;20;25",
     true},
    {8,
     108,
     "HOS",
     "8",
     {"Hoher Stock", "Crosse haute", "Bastone alto"},
     2,
     false,
     "Art. 60",
     kNoRemark,
     "2;5;20;25",
     true},
    {9,
     109,
     "ELB",
     "9",
     {"Ellbogencheck", "Coup de coude", "Gomitata"},
     2,
     false,
     "Art. 45",
     kNoRemark,
     "2;5;20;25",
     true},
    {10,
     110,
     "KOP",
     "10",
     {"Check gegen Kopf und Nacken", "Charge à la tête et au cou", "Carica alla testa e al collo"},
     5,
     false,
     "Art. 48",
     kNoRemark,
     "2[51,64,65];5;20;25",
     true},
    {11,
     111,
     "HIN",
     "11",
     {"Check von hinten", "Charge par derrière", "Carica da dietro"},
     5,
     false,
     "Art. 43",
     kNoRemark,
     "2[51,64,65];5;20;25",
     true},
    {12,
     112,
     "KNI",
     "12",
     {"Kniestich", "Coup de genou", "Ginocchiata"},
     2,
     false,
     "Art. 50",
     kNoRemark,
     "2;5;20;25",
     true},
    {13,
     113,
     "CRO",
     "13",
     {"Crosscheck", "Double-échec", "Cross-check"},
     2,
     false,
     "Art. 59",
     kNoRemark,
     "2;5;20;25",
     true},
    {14,
     114,
     "STI",
     "14",
     {"Stockstich", "Six-pouces", "Colpo di punta"},
     5,
     false,
     "Art. 62",
     kNoRemark,
     "5;20;25",
     true},
    {15,
     115,
     "FAU",
     "15",
     {"Faustschlag", "Coup de poing", "Pugno"},
     5,
     false,
     "Art. 46",
     kNoRemark,
     "5;20;25",
     true},
    {16,
     116,
     "UKA",
     "16",
     {"Unkorrekter Körperangriff", "Charge irrégulière", "Carica irregolare"},
     2,
     false,
     "Art. 42",
     kNoRemark,
     "2;5;20;25",
     true},
    {17,
     117,
     "VER",
     "17",
     {"Spielverzögerung", "Retarder le jeu", "Ritardare il gioco"},
     2,
     false,
     "Art. 63",
     kNoRemark,
     "2",
     true},
    {18,
     118,
     "ZVS",
     "18",
     {"Zu viele Spieler auf dem Eis", "Trop de joueurs sur la glace", "Troppi giocatori sul ghiaccio"},
     2,
     true,
     "Art. 74",
     {"Kleine Bankstrafe", "Pénalité mineure de banc", "Penalità minore di panchina"},
     "2",
     true},
    {19,
     119,
     "BNK",
     "19",
     {"Bankstrafe", "Pénalité de banc", "Penalità di panchina"},
     2,
     true,
     "Art. 16",
     {"Kleine Bankstrafe", "Pénalité mineure de banc", "Penalità minore di panchina"},
     "2",
     true},
    {20,
     120,
     "UNS",
     "20",
     {"Unsportliches Verhalten", "Conduite antisportive", "Comportamento antisportivo"},
     2,
     false,
     "Art. 75",
     kNoRemark,
     "2;10;20",
     true},
    {21,
     121,
     "DIS",
     "21",
     {"Disziplinarstrafe", "Pénalité de méconduite", "Penalità di cattiva condotta"},
     10,
     false,
     "Art. 22",
     kNoRemark,
     "10",
     true},
    {22,
     122,
     "SPD",
     "22",
     {"Spieldauer-Disziplinarstrafe", "Pénalité de méconduite pour le match",
      "Penalità di partita per cattiva condotta"},
     20,
     false,
     "Art. 23",
     kNoRemark,
     "20",
     true},
    {23,
     123,
     "MAS",
     "23",
     {"Matchstrafe", "Pénalité de match", "Penalità di partita"},
     25,
     false,
     "Art. 24",
     {"Meldung an den Einzelrichter", "Rapport au juge unique", "Rapporto al giudice unico"},
     "25",
     true},
    {24,
     124,
     "STW",
     "24",
     {"Stockwurf", "Lancer de crosse", "Lancio del bastone"},
     2,
     false,
     "Art. 53",
     kNoRemark,
     "2;20",
     true},
    {kPenaltyShotFoul,
     0,
     "PEN",
     "25",
     {"Penaltyschuss", "Tir de pénalité", "Tiro di rigore"},
     0,
     false,
     "Art. 25",
     {"Zuerkennung eines Penaltys", "Attribution d'un tir de pénalité", "Assegnazione di un tiro di rigore"},
     "0",
     false},
    {26,
     126,
     "KOK",
     "26",
     {"Unerlaubter Körperkontakt", "Contact physique interdit", "Contatto fisico vietato"},
     2,
     false,
     "Art. 42a",
     {"Nur Frauen- und Nachwuchsligen", "Seulement ligues féminines et juniors",
      "Solo leghe femminili e giovanili"},
     "2[51,64,65];5[51,64,65];20[51,64,65]",
     false},
    {27,
     127,
     "TMI",
     "27",
     {"Torhüter über der Mittellinie", "Gardien au-delà de la ligne rouge", "Portiere oltre la linea rossa"},
     2,
     false,
     "Art. 71",
     kNoRemark,
     "2",
     true},
    {28,
     128,
     "ZST",
     "28",
     {"Spiel mit zerbrochenem Stock", "Jouer avec une crosse brisée", "Giocare con bastone rotto"},
     2,
     false,
     "Art. 64",
     kNoRemark,
     "2",
     true},
    {29,
     0,
     "KAM",
     "29",
     {"Kampf (altes Reglement)", "Bagarre (ancien règlement)", "Rissa (vecchio regolamento)"},
     5,
     false,
     "Art. 46 alt",
     kNoRemark,
     "",
     false},
};

// 80 surnames, eight to a line. Some hold an apostrophe (D'Amico) or non-ASCII letters, so any
// code that puts them into SQL text must quote them.
const char* const kSurnames[] = {
    "Ammann",    "Baumann",   "Brunner",  "Bühler",      "Egger",      "Fischer",   "Frei",       "Gerber",
    "Graf",      "Hofer",     "Huber",    "Kaufmann",    "Keller",     "Kessler",   "Koch",       "Kunz",
    "Lehmann",   "Lüthi",     "Marti",    "Meier",       "Moser",      "Müller",    "Roth",       "Schmid",
    "Schneider", "Sommer",    "Steiner",  "Suter",       "Vogel",      "Wenger",    "Widmer",     "Zürcher",
    "Aebi",      "Bachmann",  "Berger",   "Blaser",      "Bucher",     "Eberle",    "Flückiger",  "Zbinden",
    "Bonvin",    "Favre",     "Rochat",   "Perrin",      "Girard",     "Morel",     "Dubois",     "Fontaine",
    "Mercier",   "Chevalley", "Jaquet",   "Rey",         "Monnier",    "Reymond",   "Berthoud",   "Pittet",
    "Bovet",     "Clément",   "Duc",      "Vuilleumier", "Bernasconi", "Rossi",     "Ferrari",    "Galli",
    "Colombo",   "Bianchi",   "Lombardi", "Moretti",     "Fontana",    "Conti",     "Pedrazzini", "Crivelli",
    "Righetti",  "Gianella",  "Tognetti", "Bassi",       "D'Amico",    "Marchetti", "Vanoni",     "Zanetti",
};

// 16 names, some with letters outside ASCII and Latin-1 (Dvořák, Bērziņš, Kovač) and one with an
// apostrophe (O'Brien).
const char* const kForeignSurnames[] = {
    "Andersson", "Lindqvist", "Virtanen", "Korhonen", "Novák",   "Dvořák", "MacLeod", "Kowalski",
    "Bērziņš",   "Hansen",    "Larsen",   "Thompson", "O'Brien", "Hudson", "Nyström", "Kovač",
};

// 40 names, some with accented letters (Loïc, Théo, Cédric).
const char* const kMaleFirstNames[] = {
    "Luca",   "Noah",    "Jan",     "Nico",   "Simon",   "David",   "Fabian",  "Marco",
    "Kevin",  "Tim",     "Joel",    "Lukas",  "Michael", "Patrick", "Raphael", "Sandro",
    "Dario",  "Elia",    "Gian",    "Levin",  "Mathieu", "Julien",  "Thomas",  "Yannick",
    "Loïc",   "Bastien", "Florian", "Théo",   "Hugo",    "Matteo",  "Alessio", "Nicolas",
    "Samuel", "Robin",   "Silvan",  "Cédric", "Andrin",  "Dominik", "Reto",    "Philipp",
};

// 24 names, kept apart from the male list so a name can be drawn to match a player's sex.
const char* const kFemaleFirstNames[] = {
    "Lara",    "Nina",   "Sara",  "Alina", "Lea",     "Laura", "Julia",  "Elena",
    "Mia",     "Anna",   "Chloé", "Léa",   "Camille", "Manon", "Giulia", "Sofia",
    "Martina", "Chiara", "Noemi", "Jana",  "Selina",  "Carla", "Emma",   "Océane",
};

// 12 names, a smaller pool than kForeignSurnames.
const char* const kForeignFirstNames[] = {
    "Erik", "Mikko", "Jakub", "Ryan", "Tyler", "Oskar", "Lars", "Pavel", "Connor", "Ville", "Janis", "Mads",
};

// HC and EHC appear twice each among the 8 entries, so a uniform index picks each of them with a
// chance of 2 in 8 and every other prefix with 1 in 8.
const char* const kClubPrefixes[] = {"EHC", "HC", "SC", "EV", "HC", "CP", "HCP", "EHC"};

// A town name is a start joined directly to an end of the same language: Nord and tal give
// Nordtal. The German lists give 16 × 10 = 160 names.
const char* const kTownStartsDe[] = {"Nord",  "Süd",  "Ober", "Unter",  "Berg", "Tal",   "Wald", "See",
                                     "Stein", "Eich", "Birk", "Linden", "Roth", "Weiss", "Grün", "Moos"};
// The endings are lower case so that they append to a start without a separator.
const char* const kTownEndsDe[] = {"tal",  "wil", "dorf",    "bach",  "au",
                                   "berg", "egg", "stetten", "hofen", "ingen"};
// The French starts end in a hyphen, so Val- and Clair give Val-Clair; 8 × 8 = 64 names.
const char* const kTownStartsFr[] = {"Val-", "Mont-", "Lac-", "Pré-", "Bois-", "Roche-", "Port-", "Champ-"};
const char* const kTownEndsFr[] = {"Clair", "Doré", "Vert", "Blanc", "Joli", "Fleuri", "Sec", "Neuf"};
// Italian joins without a separator, so Monte and verde give Monteverde; 8 × 8 = 64 names.
const char* const kTownStartsIt[] = {"Monte", "Villa", "Castel", "Porto", "Val", "Ponte", "Borgo", "Colle"};
const char* const kTownEndsIt[] = {"verde", "bello", "rosso", "chiaro", "alto", "nuovo", "fiore", "sereno"};

// Six reasons, in German only, unlike kNoteTexts.
const char* const kSuspensionReasons[] = {
    "Matchstrafe (Check gegen den Kopf)",  "Spieldauer-Disziplinarstrafe",
    "Tätlichkeit gegen einen Offiziellen", "Wiederholte Disziplinarstrafen",
    "Stockstich mit Verletzungsfolge",     "Unsportliches Verhalten nach Spielende",
};

// Four note texts, each with three translations.
const Text3 kNoteTexts[] = {
    {"Lizenz nur für Heimspiele gültig", "Licence valable seulement à domicile",
     "Licenza valida solo in casa"},
    {"Ärztliches Zeugnis ausstehend", "Certificat médical en attente", "Certificato medico in sospeso"},
    {"Disziplinarverfahren eröffnet", "Procédure disciplinaire ouverte", "Procedura disciplinare aperta"},
    {"Transfer in Abklärung", "Transfert en cours d'examen", "Trasferimento in esame"},
};

} // namespace

// Each accessor builds its span from the whole array, so the span's size is the array's element
// count and it points into the array itself.
std::span<const Coded> Statuses() {
    return kStatuses;
}
std::span<const Coded> GameTypes() {
    return kGameTypes;
}
std::span<const Coded> Ratings() {
    return kRatings;
}
std::span<const Coded> Positions() {
    return kPositions;
}
std::span<const Coded> LinePositions() {
    return kLinePositions;
}
std::span<const Coded> ForeignerStates() {
    return kForeignerStates;
}
std::span<const Coded> ForeignerTypes() {
    return kForeignerTypes;
}
std::span<const Coded> NoteKinds() {
    return kNoteKinds;
}
std::span<const Text3> StandardRemarks() {
    return kRemarks;
}
std::span<const Country> Countries() {
    return kCountries;
}
std::span<const RevokeType> RevokeTypes() {
    return kRevokeTypes;
}
std::span<const ActionType> ActionTypes() {
    return kActionTypes;
}
std::span<const PlayerMark> PlayerMarks() {
    return kPlayerMarks;
}
std::span<const Category> Categories() {
    return kCategories;
}
std::span<const ClassDef> Classes() {
    return kClasses;
}
std::span<const Foul> Fouls() {
    return kFouls;
}
// The name pools are spans over pointers to string literals; the strings stay valid for the whole
// program.
std::span<const char* const> Surnames() {
    return kSurnames;
}
std::span<const char* const> ForeignSurnames() {
    return kForeignSurnames;
}
std::span<const char* const> MaleFirstNames() {
    return kMaleFirstNames;
}
std::span<const char* const> FemaleFirstNames() {
    return kFemaleFirstNames;
}
std::span<const char* const> ForeignFirstNames() {
    return kForeignFirstNames;
}
std::span<const char* const> ClubPrefixes() {
    return kClubPrefixes;
}

// Language 1 gives French and 2 Italian; 0, negative and any other number give German.
std::span<const char* const> TownStarts(int language) {
    switch (language) {
    case 1:
        return kTownStartsFr;
    case 2:
        return kTownStartsIt;
    default:
        return kTownStartsDe;
    }
}

// Uses the same language mapping as TownStarts, so a start and an end taken with the same number
// always come from the same language.
std::span<const char* const> TownEnds(int language) {
    switch (language) {
    case 1:
        return kTownEndsFr;
    case 2:
        return kTownEndsIt;
    default:
        return kTownEndsDe;
    }
}

// Returns only the word or phrase, with no trailing space, and uses the same language mapping as
// TownStarts.
const char* RinkWord(int language) {
    switch (language) {
    case 1:
        return "Patinoire de";
    case 2:
        return "Pista di";
    default:
        return "Eishalle";
    }
}

// Six texts in German only.
std::span<const char* const> SuspensionReasons() {
    return kSuspensionReasons;
}
// Four rows, each with three translations.
std::span<const Text3> NoteTexts() {
    return kNoteTexts;
}

} // namespace DemoData
