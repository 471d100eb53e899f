#pragma once
// One coach entry: a coach row with the team and league he coaches in its display text.
#include <QString>

class cCoach {
public:
    // Display text, set by the list ("Muster Hans (Adler-Elite)").
    QString Bezeichnung;
    QString Nachname;
    QString Vorname;
    // tbCoach.Nr
    qint32 Nr = 0;
};
