#pragma once
// The match status (tbSpiel.Status, 0 to 18) and the codes that the rules of the system rest on. The names of
// the codes are data of tbStatus.
#include <QtGlobal>

namespace MatchStatus {
constexpr quint8 BeforeGame = 0;
constexpr quint8 Period1 = 1;
constexpr quint8 Break1 = 2;
constexpr quint8 Period2 = 3;
constexpr quint8 Break2 = 4;
constexpr quint8 Period3 = 5;
constexpr quint8 EndPeriod3 = 6;
constexpr quint8 Overtime = 7;
constexpr quint8 Shootout = 8;
constexpr quint8 EndRegular = 9;
constexpr quint8 EndOvertime = 10;
constexpr quint8 EndShootout = 11;
// From this status on the game is closed and locked.
constexpr quint8 FirstLocked = 12;
} // namespace MatchStatus
