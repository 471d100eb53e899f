/*
 * Defines the program-wide globals that the header declares and the functions that fill them at
 * start-up, and implements the open game's override of the game-time options.
 * OverrideGameTimeInputType writes straight into the settings namespace's option globals after
 * saving their INI values once; Reset writes those saved values back before replacing the object
 * with a fresh one. SetStyleNames must run after the string table's language is settled, because
 * the words come from it.
 */
#include "core/ProgramState.h"

#include "core/Localisation.h"
#include "core/Settings.h"

bool VirtualMode = false;
qint16 CurrentYear = 0;
// constinit makes the object constant-initialised, so code that runs during other files' static
// initialisation finds it ready.
constinit OpenGameState OpenGame;
QString PenaltyImagesPath;
QString PenaltyScriptsPath;
QDateTime NullDate = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
QString StartWord, StopWord, IncidentWord, HeartbeatWord;
QString StyleStartStrikeTrough, StyleStopStrikeTrough, StyleIncidentNotSet, StyleIncidentStrikeTrough,
    StyleIncidentNotSetStrikeTrough, StyleHeartbeatStrikeTrough, StyleLockedStrikeTrough, StyleStartChanged,
    StyleStopChanged, StyleStartStrikeTroughChanged, StyleStopStrikeTroughChanged, StyleIncidentChanged,
    StyleIncidentNotSetChanged, StyleIncidentStrikeTroughChanged, StyleIncidentNotSetStrikeTroughChanged,
    StyleHeartbeatChanged, StyleHeartbeatStrikeTroughChanged, StyleLockedChanged,
    StyleLockedStrikeTroughChanged;
QString GridStyleLockedStrike, GridStyleIncident;

void OpenGameState::OverrideGameTimeInputType(qint32 nGameTimeInputType) {
    using namespace Vellacor_lib;
    // An out-of-range value returns before anything is saved, so it never records an override.
    if (nGameTimeInputType < 0 || nGameTimeInputType > 2)
        return;
    // The first override of a game keeps the INI file's values; a second one replaces the first.
    if (!m_iniGameTimeOptions)
        m_iniGameTimeOptions =
            GameTimeOptions{GameTimeEnabled, GameTimeInputType, GameTimeTransfer, OnlyGameTimeTransfer};
    // Any type other than GameTimeInputNone enables game times with automatic transfer, and only
    // GameTimeInputStartStop sets the transfer-only flag.
    GameTimeEnabled = nGameTimeInputType != GameTimeInputNone;
    GameTimeInputType = nGameTimeInputType;
    GameTimeTransfer = GameTimeEnabled ? GameTimeTransferAutomatic : GameTimeTransferNone;
    OnlyGameTimeTransfer = nGameTimeInputType == GameTimeInputStartStop;
}

void OpenGameState::Reset() {
    // This restore has to come before the assignment below, which clears m_iniGameTimeOptions
    // along with every other member.
    if (m_iniGameTimeOptions) {
        Vellacor_lib::GameTimeEnabled = m_iniGameTimeOptions->enabled;
        Vellacor_lib::GameTimeInputType = m_iniGameTimeOptions->inputType;
        Vellacor_lib::GameTimeTransfer = m_iniGameTimeOptions->transfer;
        Vellacor_lib::OnlyGameTimeTransfer = m_iniGameTimeOptions->onlyTransfer;
    }
    *this = OpenGameState();
}

void ReadCommandLine(const QString& arguments) {
    // These are substring tests on the whole argument text, so "/nonvirtual" also turns
    // VirtualMode on.
    Vellacor_lib::AdminMode = arguments.contains(AdminSwitch, Qt::CaseInsensitive);
    VirtualMode = arguments.contains(QStringLiteral("virtual"), Qt::CaseInsensitive);
}

void SetStyleNames() {
    // The words come from the current language's table and are upper-cased. If text 2815 reads
    // "Start", StyleStartStrikeTroughChanged becomes "STARTStrikeTroughChanged".
    StartWord = LoadResString(2815).toUpper();
    StopWord = LoadResString(2816).toUpper();
    IncidentWord = LoadResString(2854).toUpper();
    HeartbeatWord = LoadResString(2855).toUpper();
    const QString st = QStringLiteral("StrikeTrough"), ns = QStringLiteral("NotSet"),
                  ch = QStringLiteral("Changed"), lk = QStringLiteral("Locked");
    StyleStartStrikeTrough = StartWord + st;
    StyleStopStrikeTrough = StopWord + st;
    StyleIncidentNotSet = IncidentWord + ns;
    StyleIncidentStrikeTrough = IncidentWord + st;
    StyleIncidentNotSetStrikeTrough = IncidentWord + ns + st;
    StyleHeartbeatStrikeTrough = HeartbeatWord + st;
    // The locked names use a fixed word and are the same in every language.
    StyleLockedStrikeTrough = lk + st;
    StyleStartChanged = StartWord + ch;
    StyleStopChanged = StopWord + ch;
    StyleStartStrikeTroughChanged = StartWord + st + ch;
    StyleStopStrikeTroughChanged = StopWord + st + ch;
    StyleIncidentChanged = IncidentWord + ch;
    StyleIncidentNotSetChanged = IncidentWord + ns + ch;
    StyleIncidentStrikeTroughChanged = IncidentWord + st + ch;
    StyleIncidentNotSetStrikeTroughChanged = IncidentWord + ns + st + ch;
    StyleHeartbeatChanged = HeartbeatWord + ch;
    StyleHeartbeatStrikeTroughChanged = HeartbeatWord + st + ch;
    StyleLockedChanged = lk + ch;
    StyleLockedStrikeTroughChanged = lk + st + ch;
    // Holds the same text as StyleLockedStrikeTrough.
    GridStyleLockedStrike = lk + st;
    GridStyleIncident = IncidentWord;
}
