#pragma once
// A writable address of an official, with the roles he may take.
#include <QString>

class cAdress {
public:
    // tbAdresse.Nr; 0 while the address has no row.
    qint32 Nr = 0;
    bool Zeitnehmer = false;
    bool Punktrichter = false;
    bool Schiedsrichter = false;
    QString Vorname;
    // Surname.
    QString Name;

    // Adds the role of the type (1 referee, 2 official scorer, 3 timekeeper, 0 none; above 3 does nothing)
    // and writes a new address to tbAdresse. An address found by its name takes that row's number and is not
    // written again; an address that has a number is not written.
    void Update(quint8 nType);
};
