#pragma once
// Small helpers of the main window's grid code: a trapped grid procedure, a flag held for a scope, a cell
// value as a number.
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"

#include <QString>
#include <QVariant>

namespace GridEdit {

// Runs a grid procedure: an error ends it quietly with the log line "frmMain: <name>".
template <typename F> void Trapped(const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ") + QLatin1String(name), e);
    }
}

// The same for a procedure named at run time (a grid's objectName and its event).
template <typename F> void Trapped(const QString& name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ") + name, e);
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

// A cell's value as a number; Null and text that is no number count as 0.
inline qint32 Val(const QVariant& v) {
    QVariant copy = v;
    return Vellacor_lib::ValOrZero(copy);
}

} // namespace GridEdit
