#pragma once
// Temporary: the grid widget tests still name the string table and window localisation by their former place.
#include "core/Localisation.h"
#include "ui/LoadResStrings.h"
