#pragma once
// A league with its name in the user's language.
#include <QString>

class cLigue {
public:
    QString Name;
    // tbLiga.Nr
    qint16 Nr = 0;
};
