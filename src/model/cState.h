#pragma once
// One match status code with its name in the user's language.
#include <QString>

class cState {
public:
    // The status code (MatchStatus).
    qint32 Nr = 0;
    // The name, trailing blanks removed.
    QString Name;
    // The name followed by two blanks, as the status drop-downs show it.
    QString Bezeichnung() const { return Name + QStringLiteral("  "); }
};
