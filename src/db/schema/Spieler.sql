-- Spieler.db: the player master data. Vellacor.db reaches it as the attached database "spieler", so that an
-- unqualified tbSpieler names this table.
--
-- Conventions as in Vellacor.sql: whole numbers and flags INTEGER (flags -1 = True, 0 = False), dates TEXT
-- 'YYYY-MM-DD HH:MM:SS', text COLLATE NOCASE. Lines ending in "-- optional: <piece>" exist only in a database
-- that has that piece.

-- Nr is the key; a player in a roster or line-up has Nr = LizenzNr. Licence numbers from 999000000 up belong to
-- players created locally (Neu set). Land and AuslandTyp may be Null.
CREATE TABLE tbSpieler (
    Nr INTEGER PRIMARY KEY,
    LizenzNr INTEGER NOT NULL,
    Name TEXT COLLATE NOCASE DEFAULT '',
    Vorname TEXT COLLATE NOCASE DEFAULT '',
    Geschlecht INTEGER DEFAULT 0,
    Jahrgang INTEGER DEFAULT 0,
    Geburtsdatum TEXT,
    Lateborn INTEGER DEFAULT 0,
    Ausland INTEGER DEFAULT 0,
    Land INTEGER, -- optional: ForeignerTypes
    AuslandTyp INTEGER, -- optional: ForeignerTypes
    Position INTEGER DEFAULT 0,
    PositionLinie INTEGER DEFAULT 0,
    Neu INTEGER DEFAULT 0,
    Del INTEGER DEFAULT 0
);
CREATE INDEX ix_tbSpieler_LizenzNr ON tbSpieler (LizenzNr);
