#pragma once
// Cutting a text to a length limit without splitting a character.
#include <QString>

namespace Vb {

// The text cut to at most n UTF-16 units: when the cut would keep the first half of a surrogate pair (an
// emoji, …), that half goes too, so no half character is ever stored (it would come back as "?").
QString LeftWhole(const QString& s, qsizetype n);

} // namespace Vb
