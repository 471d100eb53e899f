/*
 * Loads the code tables from the database into global lookups: CodeDictionary objects keyed by a
 * short code, and string arrays indexed by Nr. LoadCodeTables runs every loader in a fixed order,
 * then runs the hooks registered through AddCodeTablesReloadHook in the order they were added.
 * Each dictionary loader starts from an empty dictionary and logs its own error, while the array
 * loaders let an error pass to their caller. Without a usable database the queries are skipped,
 * which leaves empty dictionaries, arrays holding only "-", and the foreigner states unchanged.
 */
#include "model/CodeTables.h"

#include "core/Localisation.h"
#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "db/cDB.h"

#include <vector>

namespace Vellacor_lib {

namespace {
std::vector<std::function<void()>>& reloadHooks() {
    // A function-local static is built on first use, so a hook can be added before any loader has
    // run.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

CodeDictionary PositionList;
CodeDictionary LinePositionList;
CodeDictionary PenaltyMinuteList;
CodeDictionary RevokeList;
CodeDictionary ActionTypeList;
QStringList ForeignerStates;
QStringList ForeignerTypes;
QStringList Countries;

void CodeDictionary::Add(qint16 key, const QString& item) {
    // A duplicate key throws error 457 and leaves the dictionary unchanged. m_index maps each key
    // to its position in the parallel lists m_keys and m_items, which keep insertion order.
    if (m_index.contains(key))
        throw VbError(457,
                      QStringLiteral("This key is already associated with an element of this collection"),
                      QStringLiteral("CodeDictionary"));
    m_index.insert(key, int(m_keys.size()));
    m_keys.append(key);
    m_items.append(item);
}

QString CodeDictionary::Item(qint16 key) const {
    const int i = m_index.value(key, -1);
    // An unknown key gives the empty string.
    return i < 0 ? QString() : m_items[i];
}

namespace {

// Without a usable database there are no rows: the user has been told why when it was opened.
template <class Row> void readRows(const QString& sql, Row row) {
    if (!DatabaseUsable())
        return;
    ScopedRecordset rs(sql);
    while (!rs.Eof()) {
        row(rs);
        rs.MoveNext();
    }
}

// A Nr that cannot index an array.
VbError subscriptOutOfRange() {
    return VbError(VbErr::SubscriptOutOfRange, VbErrorText(VbErr::SubscriptOutOfRange),
                   QStringLiteral("Vellacor_lib"));
}

QString text(const ScopedRecordset& rs, const QString& field) {
    return Vb::CStr(rs.GetField(field));
}
qint16 code(const ScopedRecordset& rs) {
    return Vb::CInt(rs.GetField(QStringLiteral("Nr")));
}

// Fills a dictionary by its loader and logs the loader's error under its name.
template <class Fill> void loadDictionary(CodeDictionary& list, const char* procedure, Fill fill) {
    list = CodeDictionary();
    try {
        // The dictionary is filled in place, so after an error it keeps the rows added before the
        // error.
        fill(list);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: ") + QLatin1String(procedure), e);
    }
}

// Rebuilds an array indexed by Nr from a statement: "-" at 0 unless a row has Nr 0, the empty text where no
// row has that Nr.
void loadArrayByNr(QStringList& list, bool present, const QString& sql, const QString& field) {
    list = QStringList{QStringLiteral("-")};
    if (!present)
        return;
    readRows(sql, [&](const ScopedRecordset& rs) {
        const qint16 nr = code(rs);
        if (nr < 0)
            throw subscriptOutOfRange();
        // Rows arrive in ascending Nr, so the list never shrinks. Example: rows with Nr 1 and 3
        // give "-", the first name, "", the third name. A row with Nr 0 replaces the "-".
        list.resize(nr + 1);
        list[nr] = text(rs, field);
    });
}

} // namespace

void LoadFunctions() {
    loadDictionary(PositionList, "LoadFunctions", [](CodeDictionary& list) {
        // Rows are ordered by the language's name column, and the dictionary keeps that order.
        readRows(QStringLiteral("SELECT * FROM tbPosition ORDER BY Name") + LanguageSuffix,
                 [&](const ScopedRecordset& rs) {
                     list.Add(code(rs), text(rs, QStringLiteral("Name") + LanguageSuffix));
                 });
    });
}

void LoadLinePositions() {
    loadDictionary(LinePositionList, "LoadLinePositions", [](CodeDictionary& list) {
        readRows(QStringLiteral("SELECT * FROM tbPositionLinie"), [&](const ScopedRecordset& rs) {
            list.Add(code(rs), text(rs, QStringLiteral("Name") + LanguageSuffix));
        });
    });
}

void LoadPenaltyMinutes() {
    PenaltyMinuteList = CodeDictionary();
    // These are fixed values that need no database. They are distinct, so Add cannot throw here.
    for (const QString& part : QStringLiteral("0,2,5,10,20,25").split(QLatin1Char(','))) {
        const qint16 minutes = Vb::CInt(part);
        QString label = part;
        if (minutes == 0)
            label += QStringLiteral(" (PS)");
        else if (minutes == 20)
            label += QStringLiteral(" (SPD)");
        else if (minutes == 25)
            label += QStringLiteral(" (MAS)");
        PenaltyMinuteList.Add(minutes, label);
    }
}

void LoadRevokes() {
    loadDictionary(RevokeList, "LoadRevokes", [](CodeDictionary& list) {
        if (!HasRevokedGoalTable()) {
            list.Add(0, QStringLiteral("-"));
            return;
        }
        readRows(QStringLiteral("SELECT * FROM tbAberkanntTyp ORDER BY Nr"), [&](const ScopedRecordset& rs) {
            const qint16 nr = code(rs);
            // A code of 0 or below gets an empty text; any other code reads as short code, " - ",
            // name.
            list.Add(nr, nr <= 0
                             ? QString()
                             : text(rs, QStringLiteral("Kuerzel") + LanguageSuffix) + QStringLiteral(" - ") +
                                   text(rs, QStringLiteral("Name") + LanguageSuffix));
        });
    });
}

void LoadActionTypes() {
    loadDictionary(ActionTypeList, "LoadActionTypes", [](CodeDictionary& list) {
        if (!HasActionTypeTable()) {
            list.Add(0, QStringLiteral("-"));
            return;
        }
        readRows(QStringLiteral("SELECT * FROM tbAktionsTyp ORDER BY Nr"),
                 [&](const ScopedRecordset& rs) { list.Add(code(rs), text(rs, QStringLiteral("Kuerzel"))); });
    });
}

void LoadForeignerStates() {
    // Indexed by the status number, so that a gap in the numbers does not shift the names. Without rows the
    // array keeps what it held.
    QStringList states;
    // An exception from a row leaves the function before the assignment below, so the global array
    // stays as it was.
    bool any = false;
    readRows(QStringLiteral("SELECT Nr, Name") + LanguageSuffix +
                 QStringLiteral(" FROM tbAuslandStatus ORDER BY Nr"),
             [&](const ScopedRecordset& rs) {
                 const qint16 nr = code(rs);
                 if (nr < 0)
                     throw subscriptOutOfRange();
                 // The size check keeps the array from shrinking. Unlike the other arrays, index 0
                 // gets no "-", and gaps hold empty strings.
                 if (states.size() < nr + 1)
                     states.resize(nr + 1);
                 states[nr] = text(rs, QStringLiteral("Name") + LanguageSuffix);
                 any = true;
             });
    if (any)
        ForeignerStates = states;
}

void LoadForeignerTypes() {
    loadArrayByNr(ForeignerTypes, HasForeignerTypeTable(),
                  QStringLiteral("SELECT Nr, Name") + LanguageSuffix +
                      QStringLiteral(" FROM tbAuslandTyp ORDER BY Nr"),
                  QStringLiteral("Name") + LanguageSuffix);
}

void LoadCountries() {
    // Countries come with the foreigner types: the probe is the one for tbAuslandTyp.
    loadArrayByNr(
        Countries, HasForeignerTypeTable(),
        QStringLiteral("SELECT Nr, Name") + LanguageSuffix +
            QStringLiteral(", IIF(ISNULL(tbLand.Olympia), '-', tbLand.Olympia) AS Olympia FROM tbLand "
                           "ORDER BY Nr"),
        QStringLiteral("Olympia"));
}

void LoadCodeTables() {
    LoadFunctions();
    LoadLinePositions();
    LoadPenaltyMinutes();
    LoadRevokes();
    LoadActionTypes();
    LoadForeignerStates();
    LoadForeignerTypes();
    LoadCountries();
    // The hooks run after every table has been reloaded, so they see the new contents.
    for (const auto& hook : reloadHooks())
        hook();
}

void AddCodeTablesReloadHook(std::function<void()> hook) {
    reloadHooks().push_back(std::move(hook));
}

} // namespace Vellacor_lib
