#pragma once
// The small reference tables of the local database that are read once and kept in memory, so that a code can
// be turned into its text without a query. Texts come from the columns of the user's language
// (LanguageSuffix).
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Vellacor_lib {

// Codes and their texts in the order in which they were added; every code once.
class CodeDictionary {
public:
    // Throws VbError(457) when the code is there already.
    void Add(qint16 key, const QString& item);
    bool Exists(qint16 key) const { return m_index.contains(key); }
    // The text of the code, the empty text for a code that is not there.
    QString Item(qint16 key) const;
    int Count() const { return int(m_keys.size()); }
    const QList<qint16>& Keys() const { return m_keys; }
    const QStringList& Items() const { return m_items; }

private:
    QList<qint16> m_keys;
    QStringList m_items;
    QHash<qint16, int> m_index;
};

extern CodeDictionary PositionList;      // tbPosition: Nr -> Name
extern CodeDictionary LinePositionList;  // tbPositionLinie: Nr -> Name
extern CodeDictionary PenaltyMinuteList; // 0, 2, 5, 10, 20, 25 -> "0 (PS)", "2", …
extern CodeDictionary RevokeList;        // tbAberkanntTyp: Nr -> "Kuerzel - Name"; only 0 -> "-" without it
extern CodeDictionary ActionTypeList;    // tbAktionsTyp: Nr -> Kuerzel; only 0 -> "-" without it
extern QStringList ForeignerStates;      // tbAuslandStatus names by status number
extern QStringList ForeignerTypes;       // tbAuslandTyp names by Nr; "-" at 0
extern QStringList Countries;            // tbLand Olympia codes by Nr; "-" at 0

// The dictionary loaders log their errors ("Vellacor_lib: LoadFunctions" …) and keep the entries read so far.
void LoadFunctions();
void LoadLinePositions();
void LoadPenaltyMinutes();
void LoadRevokes();
void LoadActionTypes();
// The array loaders pass their errors (a Null name) to the caller.
void LoadForeignerStates();
void LoadForeignerTypes();
void LoadCountries();

// All eight, in the order of the start-up, then the reload hooks (the clubs' foreigner quotas are dropped to
// be read again); also what runs after a download has brought new databases, so that every table of the new
// database is used at once.
void LoadCodeTables();
// Registers what an upper floor must forget when the code tables are read again.
void AddCodeTablesReloadHook(std::function<void()> hook);

} // namespace Vellacor_lib
