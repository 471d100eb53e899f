#pragma once
// The user's language and the localisation of windows from the string table.
#include <QString>

// The OS version text that the log's first line carries ("Start on Windows …"); empty until read.
extern QString OSVersion;
// "", "F" or "I": appended to the names of language-dependent columns.
extern QString LanguageSuffix;
