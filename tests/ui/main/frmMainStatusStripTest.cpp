// The status strip: fill, border, text colour, tooltip and progress of every light for every status, with
// and without the game clock's confirmation of the states reached.
#include "core/Settings.h"
#include "ui/main/StatusFixture.h"
#include "ui/widgets/GridText.h"

namespace {

// The look of a light by a letter: passed and confirmed (P) or not (U), future (F), allowed but not for this
// end of game (X), not allowed (N), current and reached (C) or not (R), current of a cancelled or abandoned
// game (D).
struct Look {
    quint32 fill;
    quint32 border;
    StatusLight::BorderStyle style;
    quint32 text;
    bool unconfirmed;
};

Look LookOf(QChar code) {
    switch (code.unicode()) {
    case 'P':
        return {0x80C0FF, 0x80FF, StatusLight::Solid, 0, false};
    case 'U':
        return {0xC0C0FF, 0x8080FF, StatusLight::Solid, 0, true};
    case 'F':
        return {0xC0C0C0, 0x808080, StatusLight::Solid, 0, false};
    case 'X':
        return {0xC0E0FF, 0x808080, StatusLight::Dotted, 0x808080, false};
    case 'N':
        return {0xE0E0E0, 0x808080, StatusLight::Dotted, 0x808080, false};
    case 'C':
        return {0x80FF, 0x40C0, StatusLight::Solid, 0, false};
    case 'R':
        return {0x8080FF, 0x40C0, StatusLight::Solid, 0, true};
    default:
        return {0x40C0, 0x4080, StatusLight::Solid, 0, false};
    }
}

} // namespace

class frmMainStatusStrip : public StatusTest {
protected:
    // Compares the ten lights with the letters and the progress bar with its value.
    void expectStrip(const QString& codes, int progress, const std::string& what) {
        for (int i = 0; i < 10; ++i) {
            const Look look = LookOf(codes[i]);
            const StatusLight* light = form->eleStatus[i];
            const std::string where = what + " light " + std::to_string(i);
            EXPECT_EQ(light->fillColor(), vbColor(look.fill)) << where;
            EXPECT_EQ(light->borderColor(), vbColor(look.border)) << where;
            EXPECT_EQ(light->borderStyle(), look.style) << where;
            EXPECT_EQ(light->textColor(), vbColor(look.text)) << where;
            EXPECT_EQ(form->lblStatus[i]->palette().color(QPalette::WindowText), vbColor(look.text)) << where;
            const QString tip =
                LoadResString(7000 + i) + (look.unconfirmed ? QStringLiteral(" (ohne Realzeit)") : QString());
            EXPECT_EQ(form->lblStatus[i]->toolTip(), tip) << where;
        }
        EXPECT_EQ(form->elaStatus->value(), progress) << what;
    }
    // The game times are used with incidents and automatic transfer for every game (usage 2).
    static void useGameTimes() {
        Vellacor_lib::GameTimeEnabled = true;
        Vellacor_lib::OnlyGameTimeTransfer = false;
        Vellacor_lib::GameTimeInputType = Vellacor_lib::GameTimeInputIncidents;
        Vellacor_lib::GameTimeTransfer = Vellacor_lib::GameTimeTransferAutomatic;
        Vellacor_lib::ActivateGameTimePerLeague = false;
    }
    // The clock's log with a status-change incident for each status.
    static void logStatuses(const QList<qint16>& statuses) {
        auto log = std::make_shared<cGameTimes>();
        int n = 0;
        for (qint16 s : statuses)
            log->Add(qint16(++n), GameTimeIncident, -1, 1, QDateTime(QDate(2026, 3, 14), QTime(20, 0, n)), s,
                     0, QStringLiteral("-"), false, GameActionStatus, 0, QStringLiteral("id-%1").arg(n));
        CounterForm->Clock().moGameTimes = log;
    }
};

TEST_F(frmMainStatusStrip, EveryStatusWithoutGameTimes) {
    // One home goal in the first period: an ended game was decided in regulation (end light 1).
    const struct {
        quint8 status;
        const char* codes;
        int progress;
    } cases[] = {
        {0, "CFFFFFFFFF", 0},    {1, "PCFFFFFFFF", 11},   {2, "PPCFFFFFFF", 21},   {3, "PPPCFFFFFF", 32},
        {4, "PPPPCFFFFF", 42},   {5, "PPPPPCFFFF", 51},   {6, "PPPPPPCFFF", 62},   {7, "PPPPPPPCFF", 73},
        {8, "PPPPPPPPCF", 89},   {9, "PPPPPPPXXC", 100},  {10, "PPPPPPPXXC", 100}, {11, "PPPPPPPXXC", 100},
        {12, "PPPPPPPXXC", 100}, {13, "PPPPPPPXXD", 100}, {14, "PPPPPPPXXD", 100}, {15, "PPPPPPPXXD", 100},
        {16, "PPPPPPPXXD", 100}, {17, "PPPPPPPXXD", 100}, {18, "PPPPPPPXXD", 100},
    };
    for (const auto& c : cases) {
        load(c.status, Periods(), {1000});
        expectStrip(QString::fromLatin1(c.codes), c.progress, "status " + std::to_string(c.status));
    }
}

TEST_F(frmMainStatusStrip, SetUpAndEndOfGameDrawLightsAsNotAllowed) {
    const struct {
        const char* what;
        Periods periods;
        quint8 status;
        QList<qint16> goals;
        const char* codes;
        int progress;
    } cases[] = {
        {"two periods", {2, 2000, 1, 500, 0, false}, 3, {}, "PPPCFNNFFF", 32},
        {"no overtime", {3, 2000, 0, 500, 0, false}, 6, {}, "PPPPPPCNFF", 62},
        {"unlimited overtimes", {3, 2000, -1, 500, 0, false}, 7, {}, "PPPPPPPCNF", 73},
        {"draw allowed", {3, 2000, 2, 500, 0, true}, 5, {}, "PPPPPCFFNF", 51},
        {"decided in overtime", {3, 2000, 1, 500, 0, false}, 10, {6200}, "PPPPPPPPXC", 100},
        {"shoot-out after overtime", {3, 2000, 1, 500, 0, false}, 11, {6500}, "PPPPPPPPPC", 100},
        {"shoot-out after regulation", {3, 2000, 0, 500, 0, false}, 11, {6000}, "PPPPPPPNPC", 100},
    };
    for (const auto& c : cases) {
        load(c.status, c.periods, c.goals);
        expectStrip(QString::fromLatin1(c.codes), c.progress, c.what);
    }
}

TEST_F(frmMainStatusStrip, GameTimesConfirmTheStatesReached) {
    // Loading a game reads the settings again: the game times are switched on after each load.
    const struct {
        const char* what;
        QList<qint16> logged;
        quint8 status;
        const char* codes;
    } cases[] = {
        {"empty log before the game", {}, 0, "CFFFFFFFFF"},
        {"empty log", {}, 5, "PUUUURFFFF"},
        {"empty log at the end", {}, 9, "PUUUUUUXXR"},
        {"empty log, abandoned", {}, 14, "PUUUUUUXXD"},
        {"two periods logged", {1, 3}, 5, "PPUPURFFFF"},
        {"the current state logged", {1, 3, 5}, 5, "PPUPUCFFFF"},
        {"one period logged", {1}, 2, "PPRFFFFFFF"},
    };
    for (const auto& c : cases) {
        load(c.status, Periods(), {1000});
        useGameTimes();
        ASSERT_EQ(Vellacor_lib::GetGameTimeUsage(), 2);
        logStatuses(c.logged);
        bool generate = false;
        form->SetStatusBar(generate);
        expectStrip(QString::fromLatin1(c.codes), form->elaStatus->value(), c.what);
    }
    // Per league (usage 1) asks the log in the same way; any other usage never does.
    load(3, Periods(), {1000});
    useGameTimes();
    Vellacor_lib::ActivateGameTimePerLeague = true;
    ASSERT_EQ(Vellacor_lib::GetGameTimeUsage(), 1);
    logStatuses({});
    bool generate = false;
    form->SetStatusBar(generate);
    expectStrip(QStringLiteral("PUURFFFFFF"), 32, "usage 1");
    Vellacor_lib::GameTimeEnabled = false;
    form->SetStatusBar(generate);
    expectStrip(QStringLiteral("PPPCFFFFFF"), 32, "game times off");
}

TEST_F(frmMainStatusStrip, EndLightTooltipNamesTheKindOfEndAndTheClockFollows) {
    load(5, Periods(), {1000});
    const StepRecorder clockSteps;
    const struct {
        qint16 status;
        const char* name;
    } cases[] = {{5, "Ende"},
                 {7, "Ende nach Verlängerung"},
                 {10, "Ende nach Verlängerung"},
                 {8, "Ende nach Penaltyschiessen"},
                 {11, "Ende nach Penaltyschiessen"},
                 {12, "Ende"}};
    for (const auto& c : cases) {
        const int before = clockSteps.count(QStringLiteral("ClockFollows"));
        form->SetEndStateToolTip(c.status, false);
        EXPECT_EQ(form->lblStatus[9]->toolTip().trimmed(), QString::fromUtf8(c.name)) << c.status;
        EXPECT_EQ(clockSteps.count(QStringLiteral("ClockFollows")), before) << c.status;
        form->SetEndStateToolTip(c.status);
        EXPECT_EQ(clockSteps.count(QStringLiteral("ClockFollows")), before + 1) << c.status;
    }
    // Painting the strip for the clock leaves the clock alone; painting it for a status change tells it.
    const int before = clockSteps.count(QStringLiteral("ClockFollows"));
    bool generate = false;
    form->SetStatusBar(generate);
    EXPECT_EQ(clockSteps.count(QStringLiteral("ClockFollows")), before);
    form->SetStatus();
    EXPECT_EQ(clockSteps.count(QStringLiteral("ClockFollows")), before + 1);
}
