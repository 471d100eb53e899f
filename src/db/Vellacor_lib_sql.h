#pragma once
// Pieces of SQL text: date literals in the Jet form, safe single-quoted text, and numbers typed as text.
#include "core/Vellacor_lib_general.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Vellacor_lib {

// "#m/d/yyyy h:n#" (or "#m/d/yyyy h:n:s#" with seconds), numbers without leading zeros, whatever the locale.
QString sDateSQL(const QDateTime& d, bool withSeconds = false);
// The value's text with every apostrophe doubled; numbers always with "." as decimal separator.
// Null logs "Vellacor_Lib: SQLStr" and gives the empty text.
QString SQLStr(const QVariant& v);
// A Boolean column's literal: "-1" for True, "0" for False.
QString SQLBool(bool b);
// Replaces every "|" by "' & chr(124) & '" (for use inside a single-quoted literal); the argument is replaced
// by the result. Null throws to the caller.
QVariant SQLEscapePipe(QVariant& v);

} // namespace Vellacor_lib
