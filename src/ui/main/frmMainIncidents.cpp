// The main window's side of game-time capture: which clock controls show for the configured input type, the
// event buttons that record incidents through the clock, their colours and counts of waiting incidents, the
// incident given to a newly entered goal, penalty or goalie change, the live indicator, the per-game usage
// of game times and the window colours of the test system and incident mode.
#include "clock/ClockDesk.h"
#include "clock/GameClock.h"
#include "clock/GameTimeSender.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "rules/Reglement_lib.h"
#include "ui/main/EventWatch.h"
#include "ui/main/MainIcons.h"
#include "ui/main/StatusLight.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

using namespace Vellacor_lib;

namespace {

// Each colour here is a Windows colour value in BBGGRR order, passed through vbColor, as
// SetBackColour expects; ButtonFaceColour, with its high bit set, is a system colour and not an
// RGB value.
constexpr quint32 NeedsUserColour = 0xC0C0FF;
constexpr quint32 WhiteColour = 0xFFFFFF;
constexpr quint32 ButtonFaceColour = 0x8000000F;
constexpr quint32 TestSystemColour = 0xFFC0C0;
constexpr quint32 IncidentModeColour = 0xC0E0FF;
constexpr quint32 WarningBorderColour = 0x40C0;
constexpr quint32 WarningFillColour = 0x8080FF;

// Sets a control's background colour (a Windows colour value, system colours included); the value stays
// readable in the property "BackColor".
void SetBackColour(QWidget* w, quint32 bbggrr) {
    // A null widget is skipped, so callers may pass a lookup that found nothing, as
    // CheckForValidIndicentMode does with an out-of-range time mode.
    if (!w)
        return;
    // The raw value is stored as given, system colours included, so code that reads BackColor gets
    // back exactly what was set and not the resolved QColor.
    w->setProperty("BackColor", bbggrr);
    QPalette pal = w->palette();
    const QColor c = vbColor(bbggrr);
    // Window, Button and Base are all set so that frames, push buttons and edit boxes each take
    // the colour, since each kind paints from a different role.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        pal.setColor(role, c);
    w->setPalette(pal);
    // Without auto-fill a plain QWidget or QLabel does not paint its Window role, and the colour
    // would not show.
    w->setAutoFillBackground(true);
}

// The light's own colours and the mirrored BorderColor and FillColor properties are set together,
// and the box inside the light gets the fill colour, so the box and the light read as one
// indicator.
void SetIndicatorColours(StatusLight* light, QLineEdit* box, quint32 border, quint32 fill) {
    light->setBorderColor(vbColor(border));
    light->setFillColor(vbColor(fill));
    light->setProperty("BorderColor", border);
    light->setProperty("FillColor", fill);
    SetBackColour(box, fill);
}

// The text of a usage code (empty for none).
QString UsageText(qint16 usage) {
    // Usages 0 to 3 map to consecutive string numbers from 10692; for example, usage 2 gives
    // string 10694, and any other value, negative ones included, gives an empty text.
    return usage >= 0 && usage <= 3 ? LoadResString(10692 + usage) : QString();
}

} // namespace

void frmMain::ConnectIncidentHandlers() {
    // Each event button goes straight to its click handler; RecordIncident does the work for the
    // four that log an incident.
    connect(cmdGoal, &QPushButton::clicked, this, [this]() { cmdGoal_Click(); });
    connect(cmdFoul, &QPushButton::clicked, this, [this]() { cmdFoul_Click(); });
    connect(cmdGkChange, &QPushButton::clicked, this, [this]() { cmdGkChange_Click(); });
    connect(cmdNotSet, &QPushButton::clicked, this, [this]() { cmdNotSet_Click(); });
    connect(cmdHighlight, &QPushButton::clicked, this, [this]() { cmdHighlight_Click(); });
    connect(cmdEvents, &QPushButton::clicked, this, [this]() { cmdEvents_Click(); });
    // The step buttons and the real-time box of the toolbar are the clock window's own copies: it connects
    // them.
    new EventWatch(txtRealtime, QEvent::MouseButtonRelease, [this]() { txtRealtime_Click(); });
}

// ---- Which controls show ----

void frmMain::ShowTimerControls(bool bShow, bool bSetUpClock) {
    try {
        const bool S = GameTimeInputType == GameTimeInputStartStop;
        const bool I = GameTimeInputType == GameTimeInputIncidents;
        QAction* clock = tbVellacorButton(29);
        // The icon depends on the input type and on transfer mode 2. Start-stop gives image 21
        // with transfer 2 and 18 otherwise; any other type gives 23 with transfer 2 and 22
        // otherwise.
        const int image = S ? (GameTimeTransfer == 2 ? 21 : 18) : (GameTimeTransfer == 2 ? 23 : 22);
        clock->setIcon(imlIcons(image));
        clock->setProperty("Image", image);
        clock->setVisible(true);
        // The clock button can be used in start-stop mode with game times enabled, or when no
        // input type is set.
        clock->setEnabled((S && GameTimeEnabled) || GameTimeInputType == 0);
        SetButtonMixed(29, !bShow || S);
        // The tooltip names the transfer mode, plus the transfer-only note after a slash when that
        // is set, or the disabled text. For example, with game times enabled, transfer 1 and
        // transfer-only set, it becomes string 2819 followed by "(2833/2835)".
        QString part;
        if (GameTimeEnabled) {
            if (GameTimeTransfer == 0)
                part = LoadResString(10684);
            else if (GameTimeTransfer == 1)
                part = LoadResString(2833);
            else if (GameTimeTransfer == 2)
                part = LoadResString(2834);
            if (OnlyGameTimeTransfer) {
                if (!part.isEmpty())
                    part += QLatin1Char('/');
                part += LoadResString(2835);
            }
        } else {
            part = LoadResString(10596);
        }
        QString tip = LoadResString(2819);
        if (!part.isEmpty())
            tip += QStringLiteral(" (") + part + QLatin1Char(')');
        clock->setToolTip(tip);
        tbVellacorButton(30)->setVisible(GameTimeInputType != 0 && bShow);
        // Hiding the controls while the clock is being set up puts the open game into time mode 2,
        // which AssignGameTimeIncident later treats as silent failure.
        if (!bShow && bSetUpClock)
            OpenGame.TimeMode = 2;

        picIncidentButtons->setVisible(bShow && !S);
        for (QWidget* w : std::initializer_list<QWidget*>{cmdNotSet, cmdHighlight, cmdEvents, lblLastRealtime,
                                                          txtLastRealtime, eleRealtime, txtRealtime})
            w->setVisible(I);
        for (QWidget* w :
             std::initializer_list<QWidget*>{cmdTimer, cmdTimerMinus, cmdTimerPlus, chkAdjustRealtime})
            w->setVisible(bShow && S);
        // The clock controls are placed again after their visibility changes, because hidden
        // controls must not keep their space.
        PlaceClockControls();

        // The clock window keeps its own copies of these controls and gets the same flags; when no
        // clock desk exists, only the main window is updated.
        if (ClockDesk* desk = GetClockDesk())
            desk->ShowTimerControls(bShow, S, I, bSetUpClock);
    } catch (const std::exception& e) {
        // The error is logged and not rethrown, so the controls already changed before the throw
        // keep their new state.
        LogWrite(QStringLiteral("frmMain: ShowTimerControls"), e);
    }
}

void frmMain::SetWindowColours() {
    // The window and the status strip always take the test-system colour or the button face; only
    // the incident widgets below switch to the incident-mode colour.
    quint32 c = IsTestSystem ? TestSystemColour : ButtonFaceColour;
    SetBackColour(this, c);
    SetBackColour(picStatus, c);
    if (GameTimeInputType == GameTimeInputIncidents)
        c = IncidentModeColour;
    for (QWidget* w :
         std::initializer_list<QWidget*>{picIncidentButtons, lblLastRealtime, txtLastRealtime, lblNotSetNof,
                                         lblGoalNof, lblFoulNof, lblGkChangeNof, lblHighlightNof})
        SetBackColour(w, c);
    // Border and fill are the same colour here. CheckForValidIndicentMode sets the warning or
    // incident-mode pair later when it runs.
    SetIndicatorColours(eleRealtime, txtRealtime, c, c);
}

void frmMain::ShowIncidentColumns() {
    // The grid pages are built only after the first paint, so they are made to exist before their
    // columns are touched.
    EnsureGridPages();
    const bool visible = GameTimeInputType == GameTimeInputIncidents;
    // Each grid has its incident column at its own index: 8 for goals, 11 for penalties and 5 for
    // goalies. A grid with fewer columns is left alone.
    for (const auto& [grid, col] : std::initializer_list<std::pair<DataGrid*, int>>{{grdToreHeim, 8},
                                                                                    {grdToreGast, 8},
                                                                                    {grdStrafenHeim, 11},
                                                                                    {grdStrafenGast, 11},
                                                                                    {grdGoalieHeim, 5},
                                                                                    {grdGoalieGast, 5}})
        if (grid->columnCount() > col)
            grid->setColumnVisible(col, visible);
}

// ---- Per game ----

bool frmMain::CheckGameTimeForLeague() {
    // With per-league activation on, the match's own flag decides; otherwise, the global setting
    // alone decides.
    if (GameTimeEnabled && ActivateGameTimePerLeague)
        return CurrentMatch().MitRealzeitErfassung();
    return GameTimeEnabled;
}

void frmMain::OverrideCurrentGameTimeInputType(qint32 nGameTimeInputType) {
    OpenGame.OverrideGameTimeInputType(nGameTimeInputType);
}

void frmMain::IsGameThatShouldHaveGameTimeIncident() {
    const cMatch& match = CurrentMatch();
    // Only a saved match (number above 0) from the current season is checked, so older games are
    // never offered a change.
    if (match.Nr() <= 0 || match.Saison() != Reglement_lib::GetCurrentSeason())
        return;
    const qint16 u = GetGameTimeUsage();
    const bool r = match.MitRealzeitErfassung();
    // The user is asked only when the usage disagrees with the match. A real-time match with usage
    // 0 or 3 is offered input type 2; a match without real time that has usage 3 is offered type
    // 0. Any other pair returns silently.
    if (!((r && u != 1 && u != 2) || (!r && u == 3)))
        return;
    QString text = LoadResString(10710);
    // The string carries placeholders: {vbCrLf} becomes a line break, {0} the current usage text,
    // and {1} the text of usage 1 or usage 0, depending on the match.
    text.replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("{0}"), UsageText(u));
    text.replace(QStringLiteral("{1}"), LoadResString(r ? 10693 : 10692));
    const QString title = LoadResString(1045) + QLatin1Char(' ') + LoadResString(10661);
    if (MsgBox(text, vbYesNo | vbInformation, title) == vbYes)
        OverrideCurrentGameTimeInputType(r ? 2 : 0);
}

// ---- Event buttons ----

void frmMain::RecordIncident(std::optional<int> tab, quint8 nActionType) {
    // Goals, penalties and goalie changes switch to their tabs (2, 3 and 4) before logging;
    // not-set and highlight incidents leave the current tab as it is.
    if (tab)
        SelectTab(*tab);
    // Without a clock desk, the tab still changes but no incident is recorded.
    if (ClockDesk* desk = GetClockDesk())
        desk->Clock().AddGameTimeIncident(nActionType);
}

void frmMain::cmdGoal_Click() {
    RecordIncident(2, GameActionGoal);
}

void frmMain::cmdFoul_Click() {
    RecordIncident(3, GameActionPenalty);
}

void frmMain::cmdGkChange_Click() {
    RecordIncident(4, GameActionGoalie);
}

void frmMain::cmdNotSet_Click() {
    RecordIncident(std::nullopt, GameActionNone);
}

void frmMain::cmdHighlight_Click() {
    RecordIncident(std::nullopt, GameActionHighlight);
}

void frmMain::cmdEvents_Click() {
    // The events button only shows or hides the clock desk's assignment window; it records
    // nothing.
    if (ClockDesk* desk = GetClockDesk())
        desk->ToggleAssignmentWindow();
}

void frmMain::txtRealtime_Click() {
    if (ClockDesk* desk = GetClockDesk())
        desk->RaiseClockWindow();
}

void frmMain::SetEventButtonColor(quint8 nAction) {
    QPushButton* button = nullptr;
    QLabel* label = nullptr;
    // Only the four kinds with a button and a count label are coloured; any other action returns
    // before the log is searched.
    switch (nAction) {
    case GameActionNone:
        button = cmdNotSet;
        label = lblNotSetNof;
        break;
    case GameActionGoal:
        button = cmdGoal;
        label = lblGoalNof;
        break;
    case GameActionPenalty:
        button = cmdFoul;
        label = lblFoulNof;
        break;
    case GameActionGoalie:
        button = cmdGkChange;
        label = lblGkChangeNof;
        break;
    default:
        return;
    }
    // With no clock desk, the log is null, so found stays -1 and count stays 0. The button turns
    // white and the count label is cleared.
    const std::shared_ptr<cGameTimes> log = GetClockDesk() ? GetClockDesk()->Clock().moGameTimes : nullptr;
    qint32 count = 0;
    const qint32 found = log ? log->GetFirstNotAssignedType(GameTimeIncident, nAction, true, count) : -1;
    // GetFirstNotAssignedType fills count through its reference argument. Only a positive index
    // counts as a waiting incident, which marks the button with the needs-user colour.
    SetBackColour(button, found > 0 ? NeedsUserColour : WhiteColour);
    label->setText(count > 0 ? QString::number(count) : QString());
}

void frmMain::SetAllEventButtonColors() {
    for (const quint8 action :
         {GameActionNone, GameActionGoal, GameActionPenalty, GameActionGoalie, GameActionHighlight})
        SetEventButtonColor(action);
}

void frmMain::SetEventButtonColorTemporary(quint8 nAction, bool bEnable) {
    // Only the highlight button is driven this way; every other action is ignored.
    if (nAction != GameActionHighlight)
        return;
    // The EventButtonColor timer runs while the highlight is waiting and is stopped when it is
    // cleared.
    if (bEnable)
        EventButtonColor->start();
    else
        EventButtonColor->stop();
    SetBackColour(cmdHighlight, bEnable ? NeedsUserColour : WhiteColour);
    lblHighlightNof->setText(bEnable ? QStringLiteral("1") : QString());
}

void frmMain::SetLastEventTime(std::optional<quint8> nActionType) {
    // A missing action type or clock desk clears the box instead of showing an old time.
    if (!nActionType || !GetClockDesk()) {
        txtLastRealtime->clear();
        return;
    }
    // A fixed 24-hour form: the system's long time format may add the time zone.
    txtLastRealtime->setText(GetClockDesk()->Clock().mdRealDateTime.toString(QStringLiteral("HH:mm:ss")) +
                             QStringLiteral(" (") + ActionTypeList.Item(*nActionType) + QLatin1Char(')'));
}

void frmMain::UpdateAllActionGrids() {
    // Home and then guest grids are refreshed for each kind, and the button colours come last so
    // that they count against the refreshed data.
    for (const bool home : {true, false}) {
        UpdateGoals(home);
        UpdatePen(home);
        UpdateGoalies(home);
    }
    SetAllEventButtonColors();
}

void frmMain::ReloadAllGameTimes() {
    // Game times are reloaded only in incidents mode; in other modes, the clock desk is left
    // alone.
    if (GameTimeInputType != GameTimeInputIncidents)
        return;
    if (ClockDesk* desk = GetClockDesk())
        desk->ReloadGameTimes();
}

// ---- A new row takes its incident ----

bool frmMain::AssignGameTimeIncident(quint8 nActionType, qint16 nTime) {
    // The time is turned into the same formatted string the log stores, so that the lookup by time
    // can match.
    const QString sTime = FormatGameTime(QString::number(nTime));
    const std::shared_ptr<cGameTimes> log = CurrentMatch().Spielzeiten();
    if (!log)
        return false;
    // An incident already at this time makes the call fail, so one time never gets two incidents.
    if (log->GetIndexByTime(sTime, -1, GameTimeIncident, -1, true) > 0)
        return false;
    qint32 count = 0;
    // The first incident of this action type that has no row yet takes the row's time. The clock
    // desk is then told, so its view shows the change.
    const qint32 found = log->GetFirstNotAssignedType(GameTimeIncident, nActionType, true, count);
    if (found > 0) {
        const std::shared_ptr<cGameTime> entry = log->Item(found);
        entry->setZeit(nTime);
        if (ClockDesk* desk = GetClockDesk())
            desk->EntryChanged(*entry);
        return true;
    }
    // In time mode 2 a missing incident fails silently; in any other mode the user sees an error
    // message, and the call still returns false.
    if (OpenGame.TimeMode == 2)
        return false;
    MsgBox(LoadResString(2870), vbCritical, LoadResString(2858));
    return false;
}

void frmMain::MarkAssignedIncident(DataGrid* oGrid, qint16 nTime, quint8 nActionType, int nIncidentColumn,
                                   int nRow) {
    // The row is marked only in incidents mode, and only when an incident really took the time.
    if (GameTimeInputType != GameTimeInputIncidents || !AssignGameTimeIncident(nActionType, nTime))
        return;
    // A negative nRow means the grid's current row. A row outside the grid, such as -1 when no row
    // is current, leaves the grid unmarked.
    const int row = nRow >= 0 ? nRow : oGrid->currentRow();
    if (row >= 0 && row < oGrid->rows())
        oGrid->setCellValue(row, nIncidentColumn, QStringLiteral("X"));
}

// ---- Live indicator ----

void frmMain::CheckForValidIndicentMode() {
    ClockDesk* desk = GetClockDesk();
    if (!desk)
        return;
    const qint16 u = GetGameTimeUsage();
    const bool today = desk->Clock().GameOfToday() == 0;
    // A locked game is always checked. Otherwise the check runs only for a numbered match that is
    // not loading, in app state 5, with usage 1 or 2, and with GameOfToday returning 0.
    if (!OpenGame.GameLocked &&
        !(CurrentMatch().Nr() != 0 && !mbIsLoading && OpenGame.AppState == 5 && u != 0 && u != 3 && today))
        return;
    bool warn = false;
    int transfer = 0;
    const std::shared_ptr<cGameTimes> log = desk->Clock().moGameTimes;
    // A locked game that still has untransferred records turns automatic transfer on and always
    // warns.
    if (OpenGame.GameLocked && log && !log->GetUntransfered().isEmpty()) {
        // The switch's owner knows that a locked game's waiting records may still be sent.
        desk->Sender().SetAutoTransfer();
        warn = true;
    }
    // For an unlocked game of today, a warning follows when the current auto-transfer mode is not
    // 1, or when the time mode is not 0.
    if (!OpenGame.GameLocked && !warn && today) {
        transfer = desk->Sender().GetCurrentAutoTransfer();
        warn = transfer != 1 || OpenGame.TimeMode != 0;
    }
    // A time mode outside 0 to 2 gives a null button, which SetBackColour skips.
    QWidget* currentMode = OpenGame.TimeMode >= 0 && OpenGame.TimeMode <= 2 ? desk->TimeModeButton(OpenGame.TimeMode) : nullptr;
    const QList<QWidget*> switches = desk->TransferSwitches();
    QString tip;
    if (warn) {
        SetIndicatorColours(eleRealtime, txtRealtime, WarningBorderColour, WarningFillColour);
        if (!OpenGame.GameLocked && OpenGame.TimeMode != 0) {
            tip = LoadResString(19540);
            SetBackColour(currentMode, NeedsUserColour);
        }
        // When the game is locked, transfer stays 0. A locked game that warns therefore always
        // gets string 19541 and marked switches, while the time-mode text is skipped.
        if (transfer != 1) {
            // When both causes apply, the two texts are joined by " ... ". With no warning the
            // tooltip is empty, which clears any old one.
            if (!tip.isEmpty())
                tip += QStringLiteral(" ... ");
            tip += LoadResString(19541);
            for (QWidget* w : switches)
                SetBackColour(w, NeedsUserColour);
        }
    } else {
        SetIndicatorColours(eleRealtime, txtRealtime, IncidentModeColour, IncidentModeColour);
        for (QWidget* w : switches)
            SetBackColour(w, ButtonFaceColour);
        SetBackColour(currentMode, ButtonFaceColour);
    }
    txtRealtime->setToolTip(tip);
    // The buttons of the other time modes are always reset, so at most the current mode's button
    // carries the needs-user colour.
    for (int mode = 0; mode < 3; ++mode)
        if (mode != OpenGame.TimeMode)
            SetBackColour(desk->TimeModeButton(mode), ButtonFaceColour);
}
