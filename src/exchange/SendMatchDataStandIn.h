#pragma once
// The upload of the match report until it is built: Transfer_lib::SendMatchData refuses without a game
// (message 2705), and otherwise records the call, writes the log line "Transfer_lib: SendMatchData: upload
// not available yet" and returns the answer that tests set (False unless set, so nothing is locked for an
// upload that did not happen).
#include <QList>
#include <QtGlobal>

struct SendMatchDataCall {
    // The match status at the call.
    quint8 status = 0;
    // Marked as an interim result (status up to 8), else as the final one.
    bool interim = true;
};

QList<SendMatchDataCall>& SendMatchDataCalls();
// The answer of the next calls.
bool& SendMatchDataAnswer();
