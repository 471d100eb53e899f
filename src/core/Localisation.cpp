/*
 * Looks up texts in a tab-separated table compiled in as a Qt resource, parsed once into a hash of
 * three texts per number. The column is chosen by the user's message language, which is determined
 * on first use and kept until ResetResourceLanguage clears it. Qt's own translation is installed
 * for that same language and replaces the one installed before. Two functions in the library
 * namespace read registry values and log and swallow any exception, returning "" so start-up goes
 * on; ProgramCaption lets a look-up failure pass.
 */
#include "core/Localisation.h"

#include "core/VbError.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "core/cRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

QString OSVersion;
QString LanguageSuffix;

// The table is compiled into the static library; this pulls its resource object into the program.
static void initStringResource() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so it is called from this file-level
    // function.
    Q_INIT_RESOURCE(strings);
}

namespace {

// The error number LoadResString throws for an identifier that has no text.
constexpr int kResourceNotFound = 326;

using Texts = std::array<QString, 3>;

// The compiled-in table "id<TAB>de<TAB>fr<TAB>it", read once.
const QHash<int, Texts>& stringTable() {
    // A function-local static is built once, on the first look-up; if the resource cannot be
    // opened, the table stays empty and every look-up throws.
    static const QHash<int, Texts> table = [] {
        initStringResource();
        QHash<int, Texts> t;
        QFile f(QStringLiteral(":/strings.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return t;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (QString line : lines) {
            // Lines ending in CR LF lose their CR, so the last column does not carry it.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const QStringList fields = line.split(QLatin1Char('\t'));
            bool ok = false;
            // Lines whose first field is not a number, such as a blank last line, are skipped.
            // Missing columns become empty through value(): "12\tJa\tOui" gives {"Ja", "Oui", ""}.
            // A repeated number overwrites the earlier line.
            const int id = fields.value(0).toInt(&ok);
            if (ok)
                t.insert(id, {fields.value(1), fields.value(2), fields.value(3)});
        }
        return t;
    }();
    return table;
}

// An optional, so that "not determined yet" differs from German.
std::optional<ResourceLanguage>& languageState() {
    static std::optional<ResourceLanguage> language;
    return language;
}

VbError vbError(int number, const QString& description) {
    return VbError(number, description, QStringLiteral("Vellacor"));
}

} // namespace

ResourceLanguage CurrentResourceLanguage() {
    auto& language = languageState();
    if (!language) {
        // Only the codes "fr" and "it" are told apart; any other code, or an empty one, means
        // German.
        const QString code = cRegistry::UserLanguage("LC_MESSAGES");
        language = code == QLatin1String("fr")   ? ResourceLanguage::French
                   : code == QLatin1String("it") ? ResourceLanguage::Italian
                                                 : ResourceLanguage::German;
    }
    return *language;
}

void ResetResourceLanguage() {
    languageState().reset();
}

namespace {
// Owns the translator handed to Qt; it is removed from Qt before it is deleted.
QTranslator* installedQtTranslator = nullptr;
} // namespace

void RemoveQtTranslations() {
    if (installedQtTranslator) {
        QCoreApplication::removeTranslator(installedQtTranslator);
        delete installedQtTranslator;
        installedQtTranslator = nullptr;
    }
}

bool InstallQtTranslations() {
    RemoveQtTranslations();
    // The names stand in the enum's order, so the enum value indexes them.
    static const char* const names[] = {"qtbase_de", "qtbase_fr", "qtbase_it"};
    auto translator = std::make_unique<QTranslator>();
    // The old translator is already gone at this point, so on failure Qt shows its built-in
    // English texts.
    if (!translator->load(QLatin1String(names[static_cast<int>(CurrentResourceLanguage())]),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Ownership passes from the unique_ptr to the global only after the install.
    installedQtTranslator = translator.release();
    return true;
}

bool IsResStringOfAnyLanguage(int id, const QString& text) {
    const auto it = stringTable().constFind(id);
    // An empty text never matches, even when one language's text for the number is empty.
    return it != stringTable().constEnd() && !text.isEmpty() &&
           std::find(it->cbegin(), it->cend(), text) != it->cend();
}

QString LoadResString(int id) {
    const auto& table = stringTable();
    const auto it = table.constFind(id);
    if (it != table.constEnd()) {
        const QString& text = (*it)[static_cast<int>(CurrentResourceLanguage())];
        // A text missing in one language falls back to the German one.
        if (!text.isEmpty())
            return text;
        // Column 0 is German: a number stored as {"Ja", "", "Sì"} gives "Ja" when French is asked
        // for.
        if (!(*it)[0].isEmpty())
            return (*it)[0];
    }
    // Reached also when the number exists but both its chosen and German texts are empty.
    throw vbError(kResourceNotFound, QStringLiteral("Resource with identifier '%1' not found").arg(id));
}

namespace Vellacor_lib {

// The string table's text 1 alone decides the result, with "D" mapped to ""; the upper-cased
// registry locale is only compared with it, to log a mismatch.
QString SetSprachCD() {
    try {
        const QString locale =
            cRegistry::ReadText(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\International"),
                                QStringLiteral("Locale"))
                .toUpper();
        const QString fromRegistry = locale == QLatin1String("0000100C")   ? QStringLiteral("F")
                                     : locale == QLatin1String("00000810") ? QStringLiteral("I")
                                                                           : QString();
        // A missing text 1 throws here and is caught below, giving "".
        const QString code = LoadResString(1);
        const QString fromTable = code == QLatin1String("D") ? QString() : code;
        if (fromRegistry != fromTable)
            LogWrite(QStringLiteral("Vellacor_lib: SetSprachCD: DB-Sprachcode Korrektur (von '") +
                     fromRegistry + QStringLiteral("' zu '") + fromTable + QStringLiteral("')"));
        return fromTable;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: SetSprachCD"), e);
        return QString();
    }
}

QString GetOSVersion() {
    try {
        return cRegistry::ReadText(HKEY_LOCAL_MACHINE,
                                   QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
                                   QStringLiteral("CurrentVersion"));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("Vellacor_lib: GetOSVersion"), e);
        return QString();
    }
}

QString ProgramCaption() {
    // A missing text throws out of this function; nothing catches it here.
    return LoadResString(10002);
}

} // namespace Vellacor_lib
