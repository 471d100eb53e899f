#pragma once
// Small helpers of the entry grids' edit handlers: a procedure that traps its errors, a flag held for a
// scope, and the number of a cell's value.
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"

#include <QVariant>
#include <exception>

namespace gridedit {

// Runs a grid procedure: an error ends it with the log line "<object>: <name>".
template <typename F> void Trapped(const QString& object, const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        LogWrite(object + QStringLiteral(": ") + QLatin1String(name), e);
    }
}

// Sets a flag for the life of the scope, also when it is left by an error.
struct FlagScope {
    explicit FlagScope(bool& flag) : f(flag) { f = true; }
    ~FlagScope() { f = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool& f;
};

// The whole number that a cell's value reads as (0 for an empty or Null cell).
inline qint32 Val(const QVariant& v) {
    QVariant copy = v;
    return Vellacor_lib::ValOrZero(copy);
}

} // namespace gridedit
