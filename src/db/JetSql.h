#pragma once
// Turns the Jet (Access) SQL that the program writes into SQLite SQL before it runs.
//
// What it rewrites (never inside quoted literals or [bracketed] names):
// - date literals #m/d/yyyy h:n[:s]#, #m/d/yyyy#, #h:n[:s]# and #yyyy-mm-dd …# into the stored text form
//   'yyyy-mm-dd hh:mm:ss' (a time of day alone on 1899-12-30);
// - "text" literals into 'text';
// - the & concatenation into || with Null operands read as empty text, grouped as Jet groups it;
// - TOP n into LIMIT n; DISTINCTROW and the * of DELETE * FROM are dropped;
// - True/False into -1/0;
// - the functions Chr, Nz, IIf, IsNull, UCase, LCase, Len, Mid, Left, Right, Year, Month, Day and Val;
// - Like patterns with * and ? (and [*], [?], [#] for the characters themselves);
// - column names that Jet allows and SQLite reserves (Index) into quoted names.
// Parenthesised joins and RIGHT JOIN need no rewriting. A statement with nothing to rewrite costs one scan
// and comes back as the same string; one that has only literals, True/False, Index and DELETE * to rewrite is
// rewritten in that same pass.
#include <QString>

namespace JetSql {

// The SQLite text of a Jet statement. Text after a closing ";" throws VbError(3142), since SQLite would
// silently run only the first statement; a Like pattern with # or a character list throws VbError(3075).
QString ToSqlite(const QString& jet);

} // namespace JetSql
