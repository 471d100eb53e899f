#pragma once
// The Windows font families that the windows and the printouts name, and the installed faces that stand in
// for them. One table for both, registered with Qt once (nothing on the system is changed).
#include <QString>

// Registers the substitutes with QFont; later calls do nothing.
void RegisterFontSubstitutes();
// The face that stands in for a family, the family itself when it has no substitute.
QString FontSubstitute(const QString& family);
