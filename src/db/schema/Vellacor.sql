-- Vellacor.db: the games, the reference data and every table but the player master data (Spieler.db).
--
-- Conventions: whole numbers and flags are INTEGER (flags -1 = True, 0 = False); dates are TEXT in the form
-- 'YYYY-MM-DD HH:MM:SS'; text columns compare without regard to case (COLLATE NOCASE). Column names keep their
-- letter case. Columns that the writers may leave out carry a default; columns whose readers expect a Null
-- have none.
--
-- Databases of older seasons lack some tables and columns. They are marked below: a column line ending in
-- "-- optional: <piece>" and the lines between "-- begin optional: <piece>" and "-- end optional: <piece>"
-- exist only in a database that has that piece (so an optional column is never the last of its table). The
-- file as it stands is the full schema. A column line ending in "-- read when present" is in every new file,
-- but the program does without it (the start's check does not ask for it).

-- Code tables -------------------------------------------------------------------------------------------

CREATE TABLE tbStatus (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbStatus_Nr ON tbStatus (Nr);

CREATE TABLE tbSpieltyp (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbSpieltyp_Nr ON tbSpieltyp (Nr);

CREATE TABLE tbSpielwertung (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbSpielwertung_Nr ON tbSpielwertung (Nr);

CREATE TABLE tbPosition (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbPosition_Nr ON tbPosition (Nr);

CREATE TABLE tbPositionLinie (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbPositionLinie_Nr ON tbPositionLinie (Nr);

-- Foreigner status: the rows ordered by Nr give the names from index 0 (0 domestic, 1 foreigner, ...).
CREATE TABLE tbAuslandStatus (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbAuslandStatus_Nr ON tbAuslandStatus (Nr);

-- begin optional: ForeignerTypes
CREATE TABLE tbAuslandTyp (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbAuslandTyp_Nr ON tbAuslandTyp (Nr);
-- end optional: ForeignerTypes

-- Countries; Nr 43 is the home country. Olympia may be Null.
CREATE TABLE tbLand (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE,
    Olympia TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbLand_Nr ON tbLand (Nr);

-- begin optional: RevokedGoals
CREATE TABLE tbAberkanntTyp (
    Nr INTEGER NOT NULL,
    Kuerzel TEXT COLLATE NOCASE,
    KuerzelF TEXT COLLATE NOCASE,
    KuerzelI TEXT COLLATE NOCASE,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbAberkanntTyp_Nr ON tbAberkanntTyp (Nr);
-- end optional: RevokedGoals

-- begin optional: ActionTypes
CREATE TABLE tbAktionsTyp (
    Nr INTEGER NOT NULL,
    Kuerzel TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbAktionsTyp_Nr ON tbAktionsTyp (Nr);
-- end optional: ActionTypes

-- begin optional: PlayerMarks
CREATE TABLE tbSpielerMerkmal (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE,
    Kuerzel TEXT COLLATE NOCASE,
    KuerzelF TEXT COLLATE NOCASE,
    KuerzelI TEXT COLLATE NOCASE,
    SpieltNicht INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpielerMerkmal_Nr ON tbSpielerMerkmal (Nr);
-- end optional: PlayerMarks

-- Standard remark texts.
CREATE TABLE tbBemerkung (
    Bemerkung TEXT COLLATE NOCASE,
    BemerkungF TEXT COLLATE NOCASE,
    BemerkungI TEXT COLLATE NOCASE
);

-- Foul catalogue: numbers below 100 are the earlier catalogue, 100 and above the current one.
CREATE TABLE tbFoul (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE,
    Kurzzeichen TEXT COLLATE NOCASE,
    Kurzzeichen_Old TEXT COLLATE NOCASE,
    Minuten INTEGER DEFAULT 0,
    TeamPenalty INTEGER DEFAULT 0,
    Regel TEXT COLLATE NOCASE,
    RegelF TEXT COLLATE NOCASE,
    RegelI TEXT COLLATE NOCASE,
    Bemerkung TEXT COLLATE NOCASE,
    BemerkungF TEXT COLLATE NOCASE,
    BemerkungI TEXT COLLATE NOCASE,
    GueltigeMinuten TEXT COLLATE NOCASE DEFAULT ''
);
CREATE INDEX ix_tbFoul_Nr ON tbFoul (Nr);

-- Categories, classes and leagues ---------------------------------------------------------------------------

CREATE TABLE tbKategorie (
    Nr INTEGER NOT NULL,
    Kuerzel TEXT COLLATE NOCASE,
    KuerzelF TEXT COLLATE NOCASE,
    KuerzelI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbKategorie_Nr ON tbKategorie (Nr);

-- Birth-year bounds of a category (0 = no bound); a category may have several rows.
CREATE TABLE tbNachwuchsConfig (
    Nr INTEGER NOT NULL, -- read when present
    KategorieNr INTEGER NOT NULL,
    MinJahrgang INTEGER DEFAULT 0,
    MaxJahrgang INTEGER DEFAULT 0,
    Modus INTEGER DEFAULT 0
);
CREATE INDEX ix_tbNachwuchsConfig_KategorieNr ON tbNachwuchsConfig (KategorieNr);

-- League classes; a smaller number is a higher class. SkRelevant: the class has a column in the card viewer.
CREATE TABLE tbKlasse (
    Nr INTEGER NOT NULL,
    KategorieNr INTEGER,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE,
    AuslandKontingent INTEGER DEFAULT 0,
    Kuerzel TEXT COLLATE NOCASE,
    SkRelevant INTEGER DEFAULT 0
);
CREATE INDEX ix_tbKlasse_Nr ON tbKlasse (Nr);
CREATE INDEX ix_tbKlasse_KategorieNr ON tbKlasse (KategorieNr);

-- Leagues; 70 to 79 are the virtual leagues. KlasseNr may be Null.
CREATE TABLE tbLiga (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE,
    KlasseNr INTEGER,
    SortOrder INTEGER DEFAULT 0
);
CREATE INDEX ix_tbLiga_Nr ON tbLiga (Nr);
CREATE INDEX ix_tbLiga_KlasseNr ON tbLiga (KlasseNr);

-- Clubs, teams and people ----------------------------------------------------------------------------------

-- Land: the club's country (43 home country). Del: deleted mark, may be Null.
CREATE TABLE tbClub (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    Del INTEGER,
    Land INTEGER DEFAULT 43
);
CREATE INDEX ix_tbClub_Nr ON tbClub (Nr);

-- Links between clubs; Typ 1 is a partner link.
CREATE TABLE tbClubVerbindung (
    ClubNr1 INTEGER NOT NULL,
    ClubNr2 INTEGER NOT NULL,
    Typ INTEGER DEFAULT 0
);
CREATE INDEX ix_tbClubVerbindung_ClubNr1 ON tbClubVerbindung (ClubNr1);
CREATE INDEX ix_tbClubVerbindung_ClubNr2 ON tbClubVerbindung (ClubNr2);

CREATE TABLE tbCoach (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    Vorname TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbCoach_Nr ON tbCoach (Nr);

-- Del and Region may be Null (read as 0).
CREATE TABLE tbTeam (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    Club INTEGER,
    Liga INTEGER,
    Coach INTEGER,
    Del INTEGER,
    Region INTEGER
);
CREATE INDEX ix_tbTeam_Nr ON tbTeam (Nr);
CREATE INDEX ix_tbTeam_Club ON tbTeam (Club);
CREATE INDEX ix_tbTeam_Liga ON tbTeam (Liga);

-- Officials. New numbers are MAX(Nr) + 1.
CREATE TABLE tbAdresse (
    Nr INTEGER PRIMARY KEY,
    Name TEXT COLLATE NOCASE,
    Vorname TEXT COLLATE NOCASE,
    Schiedsrichter INTEGER DEFAULT 0,
    Punktrichter INTEGER DEFAULT 0,
    Zeitnehmer INTEGER DEFAULT 0
);

-- Roster entries; Spieler is the licence number (= tbSpieler.Nr). SkNr is never written by the program.
CREATE TABLE tbTeam_Spieler (
    Team INTEGER NOT NULL,
    Spieler INTEGER NOT NULL,
    SpielerNr INTEGER DEFAULT 0,
    Partner INTEGER DEFAULT 0,
    SkNr INTEGER DEFAULT 0
);
CREATE INDEX ix_tbTeam_Spieler_Team ON tbTeam_Spieler (Team, Spieler);
CREATE INDEX ix_tbTeam_Spieler_Spieler ON tbTeam_Spieler (Spieler);

-- Player licence data ----------------------------------------------------------------------------------------

-- Player cards; Typ 0 A card, 1 B card, 2 temporary. Registrierung and the RQ classes may be Null.
CREATE TABLE tbSpielerkarte (
    Nr INTEGER PRIMARY KEY,
    Spieler INTEGER NOT NULL,
    Saison INTEGER,
    Typ INTEGER DEFAULT 0,
    Registrierung TEXT,
    ClubNr INTEGER,
    RQ_KlasseNr INTEGER,
    RQ_NW_KlasseNr INTEGER
);
CREATE INDEX ix_tbSpielerkarte_Spieler ON tbSpielerkarte (Spieler, Saison);

-- Games per card, class and team, and the games that single rules count.
CREATE TABLE tbSKEintrag (
    SKNr INTEGER NOT NULL,
    KlasseNr INTEGER,
    Anzahl INTEGER DEFAULT 0,
    Team INTEGER
);
CREATE INDEX ix_tbSKEintrag_SKNr ON tbSKEintrag (SKNr, KlasseNr);

CREATE TABLE tbSKEintragRule6006 (
    SKNr INTEGER NOT NULL,
    KlasseNr INTEGER,
    Anzahl INTEGER DEFAULT 0,
    Team INTEGER
);
CREATE INDEX ix_tbSKEintragRule6006_SKNr ON tbSKEintragRule6006 (SKNr, KlasseNr);

CREATE TABLE tbSKEintragRule6007 (
    SKNr INTEGER NOT NULL,
    KlasseNr INTEGER,
    Anzahl INTEGER DEFAULT 0,
    Team INTEGER
);
CREATE INDEX ix_tbSKEintragRule6007_SKNr ON tbSKEintragRule6007 (SKNr, KlasseNr);

CREATE TABLE tbSKEintragRule6011 (
    SKNr INTEGER NOT NULL,
    KlasseNr INTEGER,
    Anzahl INTEGER DEFAULT 0,
    Team INTEGER
);
CREATE INDEX ix_tbSKEintragRule6011_SKNr ON tbSKEintragRule6011 (SKNr, KlasseNr);

-- begin optional: Rule6047Entries
CREATE TABLE tbSKEintragRule6047 (
    SKNr INTEGER NOT NULL,
    KlasseNr INTEGER,
    Anzahl INTEGER DEFAULT 0,
    Team INTEGER
);
CREATE INDEX ix_tbSKEintragRule6047_SKNr ON tbSKEintragRule6047 (SKNr, KlasseNr);
-- end optional: Rule6047Entries

-- Suspensions: Typ 1 for a number of games (Anzahl, AnzahlAktuell served), Typ 2 for a time (Beginn to Ende).
CREATE TABLE tbSperre (
    Nr INTEGER PRIMARY KEY,
    SpielerNr INTEGER NOT NULL,
    Typ INTEGER DEFAULT 1,
    Grund TEXT COLLATE NOCASE DEFAULT '',
    KlasseNr INTEGER,
    Beginn TEXT,
    Ende TEXT,
    Anzahl INTEGER,
    AnzahlAktuell INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSperre_SpielerNr ON tbSperre (SpielerNr);

CREATE TABLE tbAusbildungsvertrag (
    Nr INTEGER PRIMARY KEY,
    Spieler INTEGER NOT NULL,
    Club INTEGER,
    VertragsEnde TEXT,
    VertragsTyp INTEGER DEFAULT 0
);
CREATE INDEX ix_tbAusbildungsvertrag_Spieler ON tbAusbildungsvertrag (Spieler);

-- begin optional: QuotaExceptions
-- Foreigner quota of a club in a class; 99 (or 0 and less) = no limit.
CREATE TABLE tbAuslandKontingentAusnahme (
    Nr INTEGER PRIMARY KEY,
    KlasseNr INTEGER,
    ClubNr INTEGER,
    Kontingent INTEGER DEFAULT 99
);
CREATE INDEX ix_tbAuslandKontingentAusnahme_Club ON tbAuslandKontingentAusnahme (ClubNr, KlasseNr);
-- end optional: QuotaExceptions

-- Player notes and their kinds, read through the saved query qu_SpielerNotiz.
CREATE TABLE tbNotizTyp (
    Nr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE,
    NameF TEXT COLLATE NOCASE,
    NameI TEXT COLLATE NOCASE
);
CREATE INDEX ix_tbNotizTyp_Nr ON tbNotizTyp (Nr);

CREATE TABLE tbSpielerNotiz (
    Nr INTEGER PRIMARY KEY,
    Spieler INTEGER NOT NULL,
    Spiel INTEGER NOT NULL DEFAULT 0,
    NotizTyp INTEGER NOT NULL,
    Beginn TEXT NOT NULL,
    Ende TEXT NOT NULL,
    Bemerkung TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Notiz TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NotizF TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    NotizI TEXT COLLATE NOCASE NOT NULL DEFAULT ''
);
CREATE INDEX ix_tbSpielerNotiz_Spieler ON tbSpielerNotiz (Spieler, Beginn);

-- Every value is filled: the reader converts each one and stops at a Null.
CREATE VIEW qu_SpielerNotiz AS
SELECT tbSpielerNotiz.Spieler AS Spieler,
       tbSpielerNotiz.Spiel AS Spiel,
       tbSpielerNotiz.Beginn AS Beginn,
       tbSpielerNotiz.Ende AS Ende,
       tbSpielerNotiz.Bemerkung AS Bemerkung,
       tbSpielerNotiz.Notiz AS Notiz,
       tbSpielerNotiz.NotizF AS NotizF,
       tbSpielerNotiz.NotizI AS NotizI,
       IFNULL(tbNotizTyp.Name, '') AS NotizName,
       IFNULL(tbNotizTyp.NameF, '') AS NotizNameF,
       IFNULL(tbNotizTyp.NameI, '') AS NotizNameI
FROM tbSpielerNotiz LEFT JOIN tbNotizTyp ON tbNotizTyp.Nr = tbSpielerNotiz.NotizTyp;

-- Games -------------------------------------------------------------------------------------------------------

-- The match header. New numbers are MAX(Nr) + 1. Leitzahl is the federation's game code (not unique).
CREATE TABLE tbSpiel (
    Nr INTEGER PRIMARY KEY,
    Leitzahl TEXT COLLATE NOCASE DEFAULT '',
    Region INTEGER DEFAULT 0,
    Zuschauer INTEGER DEFAULT 0,
    Anfang TEXT,
    Ende TEXT,
    Stadion TEXT COLLATE NOCASE DEFAULT '',
    Schiedsrichter INTEGER DEFAULT 0,
    Schiedsrichter2 INTEGER DEFAULT 0,
    Zeitnehmer INTEGER DEFAULT 0,
    Punktrichter INTEGER DEFAULT 0,
    Linienrichter1 INTEGER DEFAULT 0,
    Linienrichter2 INTEGER DEFAULT 0,
    SchiedsrichterName TEXT COLLATE NOCASE DEFAULT '',
    Schiedsrichter2Name TEXT COLLATE NOCASE DEFAULT '',
    ZeitnehmerName TEXT COLLATE NOCASE DEFAULT '',
    PunktrichterName TEXT COLLATE NOCASE DEFAULT '',
    Linienrichter1Name TEXT COLLATE NOCASE DEFAULT '',
    Linienrichter2Name TEXT COLLATE NOCASE DEFAULT '',
    Torrichter1Name TEXT COLLATE NOCASE DEFAULT '',
    Torrichter2Name TEXT COLLATE NOCASE DEFAULT '',
    Heim INTEGER DEFAULT 0,
    Gast INTEGER DEFAULT 0,
    HeimCaptain INTEGER DEFAULT 0,
    HeimAssistent1 INTEGER DEFAULT 0,
    HeimAssistent2 INTEGER DEFAULT 0,
    HeimKeyplayer INTEGER DEFAULT 0,
    GastCaptain INTEGER DEFAULT 0,
    GastAssistent1 INTEGER DEFAULT 0,
    GastAssistent2 INTEGER DEFAULT 0,
    GastKeyplayer INTEGER DEFAULT 0,
    HeimCoach INTEGER DEFAULT 0,
    GastCoach INTEGER DEFAULT 0,
    Runde INTEGER DEFAULT 0,
    Status INTEGER DEFAULT 0,
    Typ INTEGER DEFAULT 0,
    Wertung INTEGER DEFAULT 0,
    Saison INTEGER DEFAULT 0,
    ToreHeim INTEGER DEFAULT 0,
    ToreGast INTEGER DEFAULT 0,
    DauerDrittel INTEGER DEFAULT 2000,
    DauerOvertime INTEGER DEFAULT 0,
    DauerOvertime2 INTEGER DEFAULT 0,
    Gruppe INTEGER DEFAULT 0,
    Liga INTEGER DEFAULT 0,
    Bemerkungen TEXT COLLATE NOCASE DEFAULT '',
    Bemerkungen2 TEXT COLLATE NOCASE DEFAULT '',
    VellacorVersion TEXT COLLATE NOCASE DEFAULT '', -- optional: VersionColumn
    MitRealzeitErfassung INTEGER DEFAULT 0, -- optional: RealTimeColumn
    AnzahlOvertimes INTEGER DEFAULT 0, -- optional: PeriodColumns
    RegulaerePerioden INTEGER DEFAULT 3, -- optional: PeriodColumns
    MitUnentschieden INTEGER DEFAULT 0, -- optional: PeriodColumns
    Abschluss INTEGER DEFAULT 0,
    Overtimes INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpiel_Leitzahl ON tbSpiel (Leitzahl);
CREATE INDEX ix_tbSpiel_Anfang ON tbSpiel (Anfang);
CREATE INDEX ix_tbSpiel_Liga ON tbSpiel (Liga);
CREATE INDEX ix_tbSpiel_Heim ON tbSpiel (Heim);
CREATE INDEX ix_tbSpiel_Gast ON tbSpiel (Gast);

-- Line-up of a match, one row per playing player; Team is the side flag (non-zero = home), TeamNr the team.
CREATE TABLE tbSpiel_Spieler (
    Spiel INTEGER NOT NULL,
    Spieler INTEGER NOT NULL,
    Team INTEGER DEFAULT 0,
    TeamNr INTEGER DEFAULT 0,
    Linie INTEGER DEFAULT 0,
    SpielerNr INTEGER DEFAULT 0,
    Partner INTEGER DEFAULT 0,
    Ausland INTEGER DEFAULT 0,
    Land INTEGER, -- optional: ForeignerTypes
    AuslandTyp INTEGER, -- optional: ForeignerTypes
    Position INTEGER DEFAULT 0,
    PositionLinie INTEGER DEFAULT 0,
    SkStatus INTEGER DEFAULT 0,
    SkData TEXT COLLATE NOCASE DEFAULT '',
    SkRef INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpiel_Spieler_Spiel ON tbSpiel_Spieler (Spiel, TeamNr);

-- Absent (marked) players of a match.
CREATE TABLE tbSpiel_Spieler_Absenz (
    Spiel INTEGER NOT NULL,
    Spieler INTEGER NOT NULL,
    Team INTEGER DEFAULT 0,
    TeamNr INTEGER DEFAULT 0,
    SpielerNr INTEGER DEFAULT 0,
    Partner INTEGER DEFAULT 0,
    Ausland INTEGER DEFAULT 0,
    Land INTEGER, -- optional: ForeignerTypes
    AuslandTyp INTEGER, -- optional: ForeignerTypes
    Merkmal INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpiel_Spieler_Absenz_Spiel ON tbSpiel_Spieler_Absenz (Spiel, TeamNr);

-- Eligibility results, one row per game and player.
CREATE TABLE tbSpiel_Spieler_Berechtigung (
    Spiel INTEGER NOT NULL,
    Spieler INTEGER NOT NULL,
    Saison INTEGER DEFAULT 0,
    TeamNr INTEGER DEFAULT 0,
    SKRef INTEGER DEFAULT 0,
    Berechtigung INTEGER DEFAULT 0,
    SperreNr INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpiel_Spieler_Berechtigung_Spiel ON tbSpiel_Spieler_Berechtigung (Spiel, Spieler);

-- Events of a match. Team is the side flag (-1 home, 0 guest); Index the position within the side; times mmss.

CREATE TABLE tbTor (
    Spiel INTEGER NOT NULL,
    "Index" INTEGER DEFAULT 0,
    Zeit INTEGER DEFAULT 0,
    Spieler INTEGER DEFAULT 0,
    Assist1 INTEGER DEFAULT 0,
    Assist2 INTEGER DEFAULT 0,
    Team INTEGER DEFAULT 0,
    P1 INTEGER DEFAULT 0,
    P2 INTEGER DEFAULT 0,
    P3 INTEGER DEFAULT 0,
    P4 INTEGER DEFAULT 0,
    P5 INTEGER DEFAULT 0,
    P6 INTEGER DEFAULT 0,
    M1 INTEGER DEFAULT 0,
    M2 INTEGER DEFAULT 0,
    M3 INTEGER DEFAULT 0,
    M4 INTEGER DEFAULT 0,
    M5 INTEGER DEFAULT 0,
    M6 INTEGER DEFAULT 0
);
CREATE INDEX ix_tbTor_Spiel ON tbTor (Spiel, Team);

-- begin optional: RevokedGoals
CREATE TABLE tbTorAberkannt (
    Spiel INTEGER NOT NULL,
    "Index" INTEGER DEFAULT 0,
    Zeit INTEGER DEFAULT 0,
    Spieler INTEGER DEFAULT 0,
    Assist1 INTEGER DEFAULT 0,
    Assist2 INTEGER DEFAULT 0,
    Team INTEGER DEFAULT 0,
    Aberkannt INTEGER DEFAULT 0
);
CREATE INDEX ix_tbTorAberkannt_Spiel ON tbTorAberkannt (Spiel, Team);
-- end optional: RevokedGoals

CREATE TABLE tbGoalie (
    Spiel INTEGER NOT NULL,
    "Index" INTEGER DEFAULT 0,
    Zeit INTEGER DEFAULT 0,
    Spieler INTEGER DEFAULT 0,
    Team INTEGER DEFAULT 0
);
CREATE INDEX ix_tbGoalie_Spiel ON tbGoalie (Spiel, Team);

CREATE TABLE tbStrafe (
    Spiel INTEGER NOT NULL,
    "Index" INTEGER DEFAULT 0,
    Spieler INTEGER DEFAULT 0,
    Foul INTEGER DEFAULT 0,
    Minuten INTEGER DEFAULT 0,
    Zeit INTEGER DEFAULT 0,
    Anfang INTEGER DEFAULT 0,
    Ende INTEGER DEFAULT 0,
    Team INTEGER DEFAULT 0
);
CREATE INDEX ix_tbStrafe_Spiel ON tbStrafe (Spiel, Team);

CREATE TABLE tbSoG (
    Spiel INTEGER NOT NULL,
    Team INTEGER DEFAULT 0,
    "Index" INTEGER DEFAULT 0,
    Spieler INTEGER DEFAULT 0,
    D1 INTEGER DEFAULT 0,
    D2 INTEGER DEFAULT 0,
    D3 INTEGER DEFAULT 0,
    D4 INTEGER DEFAULT 0,
    D5 INTEGER DEFAULT 0,
    Total INTEGER DEFAULT 0,
    Goalie INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSoG_Spiel ON tbSoG (Spiel, Team);

CREATE TABLE tbPenalty (
    Spiel INTEGER NOT NULL,
    Reihenfolge INTEGER DEFAULT 0,
    Spieler INTEGER DEFAULT 0,
    Team INTEGER DEFAULT 0,
    Goalie INTEGER DEFAULT 0,
    Tor INTEGER DEFAULT 0
);
CREATE INDEX ix_tbPenalty_Spiel ON tbPenalty (Spiel, Team);

-- Protests; Nr is unique over the table, TeamNr the team (not the side flag).
CREATE TABLE tbSpielProtest (
    Nr INTEGER PRIMARY KEY,
    Spiel INTEGER NOT NULL,
    TeamNr INTEGER DEFAULT 0,
    Zeit INTEGER DEFAULT 0,
    Grund TEXT COLLATE NOCASE DEFAULT '',
    Bestaetigt INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpielProtest_Spiel ON tbSpielProtest (Spiel, TeamNr);

-- begin optional: GameTimes
-- The game-time log. RealZeitUTC in UTC; LastUpdate a date text, "-" or an error text.
CREATE TABLE tbSpielZeit (
    Spiel INTEGER NOT NULL,
    ZeitTyp INTEGER DEFAULT 0,
    Zeit INTEGER DEFAULT -1,
    Periode INTEGER DEFAULT 0,
    RealZeitUTC TEXT,
    Status INTEGER DEFAULT 0,
    AktionsTyp INTEGER DEFAULT 0,
    UniqueID TEXT COLLATE NOCASE,
    LastUpdate TEXT COLLATE NOCASE DEFAULT '-',
    IsDeleted INTEGER DEFAULT 0,
    Transfered INTEGER DEFAULT 0,
    LastTransfered INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpielZeit_Spiel ON tbSpielZeit (Spiel);
CREATE INDEX ix_tbSpielZeit_UniqueID ON tbSpielZeit (UniqueID);
-- end optional: GameTimes
