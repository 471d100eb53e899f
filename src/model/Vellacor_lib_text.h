#pragma once
// Text helpers of the game-time and remark procedures.
#include <QString>

namespace Vellacor_lib {

// Removes blanks (spaces only, not tabs or line ends) at both ends, as the classic Trim does.
inline QString TrimBlanks(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

} // namespace Vellacor_lib
