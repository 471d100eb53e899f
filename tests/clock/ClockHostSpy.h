#pragma once
// A main window for the clock's tests: records the status strip's clicks, the status shown and the overtime
// questions, and answers the overtime with the number asked for.
#include "clock/ClockHost.h"

#include <QList>
#include <QPair>
#include <QStringList>

class ClockHostSpy : public ClockHost {
public:
    QStringList calls;
    QList<QPair<qint16, qint16>> overtimesAsked;
    void lblStatus_Click(int index) override { calls << QStringLiteral("lblStatus_Click(%1)").arg(index); }
    void SetStatus() override { calls << QStringLiteral("SetStatus"); }
    int statusBarPaints = 0;
    void SetStatusBar(bool&) override { ++statusBarPaints; }
    qint16 GetOvertimes(qint16 nStatus, qint16 n, bool& locked) override {
        overtimesAsked << qMakePair(nStatus, n);
        locked = false;
        return n;
    }
    void SetStatusText(const QString&) override {}
    void UpdateAllActionGrids() override {}
    void SetAllEventButtonColors() override {}
    void SetEventButtonColorTemporary(quint8, bool) override {}
    void SetLastEventTime(std::optional<quint8> a) override { lastEvents << (a ? int(*a) : -1); }
    qint16 GetLastGoalTime() const override { return lastGoal; }
    qint16 lastGoal = 0;
    int liveChecks = 0;
    QList<int> lastEvents;
    void CheckForValidIndicentMode() override { ++liveChecks; }
    void ShowGameClockWindow(bool) override {}
};
