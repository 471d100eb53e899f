/*
 * Storage for two global strings that Main fills during start-up.
 */
#include "app/Localisation.h"

QString OSVersion;
QString LanguageSuffix;
