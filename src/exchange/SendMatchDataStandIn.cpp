/*
 * Keeps the recorded calls and the preset answer in function-local statics, created on first use,
 * so tests can read and set them between calls.
 */
#include "exchange/SendMatchDataStandIn.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/cLogFile.h"
#include "exchange/Transfer_lib.h"
#include "model/cMatch.h"

QList<SendMatchDataCall>& SendMatchDataCalls() {
    static QList<SendMatchDataCall> calls;
    return calls;
}

bool& SendMatchDataAnswer() {
    static bool answer = false;
    return answer;
}

namespace Transfer_lib {

bool SendMatchData() {
    const cMatch& m = CurrentMatch();
    if (m.Nr() == 0) {
        MsgBox(LoadResString(2705), vbExclamation);
        return false;
    }
    // interim is true for a status up to 8, the same split between interim and final result that
    // the upload uses.
    SendMatchDataCalls().append({m.Status(), m.Status() <= 8});
    LogWrite(QStringLiteral("Transfer_lib: SendMatchData: upload not available yet"));
    return SendMatchDataAnswer();
}

} // namespace Transfer_lib
