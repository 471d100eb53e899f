#pragma once
// The user's language and the string table.
#include <QString>

// The OS version text that the log's first line carries ("Start on Linux …"); empty until read.
extern QString OSVersion;
// "", "F" or "I": appended to the names of language-dependent columns.
extern QString LanguageSuffix;

// The languages of the string table.
enum class ResourceLanguage { German, French, Italian };

// The text of a number of the string table in its current language. A number without a text throws
// VbError(326). Placeholders ("{0}", "{vbCrLf}" …) are left for the caller to replace.
QString LoadResString(int id);
// True when the text is the number's text in any of the three languages (a text that one language stored
// and another must show in its own).
bool IsResStringOfAnyLanguage(int id, const QString& text);
// The language the string table answers in: the language of the user's messages locale (LC_ALL, LC_MESSAGES,
// LANG) when it is French or Italian, German otherwise. Determined on first use.
ResourceLanguage CurrentResourceLanguage();
// Installs Qt's own translations (standard buttons, dialogs) for the string table's language, replacing the
// ones installed before. False when Qt has no translation file for it.
bool InstallQtTranslations();
// Qt's own texts back to its built-in English.
void RemoveQtTranslations();
// Forgets the language, so that the next look-up determines it again from the environment (tests).
void ResetResourceLanguage();

namespace Vellacor_lib {

// The language suffix ("", "F" or "I") of the string table's language; logs when the user's regional
// locale names another language.
QString SetSprachCD();
// The OS version text.
QString GetOSVersion();
// The program's caption before a game is loaded (resource 10002).
QString ProgramCaption();

} // namespace Vellacor_lib
