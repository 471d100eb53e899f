#pragma once
// One official: an address row as the officials' drop-downs and reports show it.
#include <QString>

class cSR {
public:
    QString Vorname;
    // Surname (the address row's Name).
    QString Nachname;
    // tbAdresse.Nr
    qint32 Nr = 0;
    // Surname, one blank, first name.
    QString Bezeichnung() const { return Nachname + QLatin1Char(' ') + Vorname; }
};
