// The toolbar of the main window: its buttons by position, the clock controls at the right end of the menu
// row above it, the switches' on/off state, and the dispatch of a button's click (most buttons run the
// command of their menu twin).
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "model/cMatch.h"
#include "ui/FormHelpers.h"
#include "ui/clock/ClockWindows.h"
#include "ui/main/MainIcons.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The toolbar by position: key, picture, stored tooltip (0 = set by code), what kind of button, and for a
// button that runs a menu command its menu twin: the menu's click handler and the entry's index.
enum class ButtonKind { Button, Switch, Separator };
using MenuHandler = void (frmMain::*)(int);
struct ToolbarPosition {
    const char* key;
    int image;
    int tip;
    ButtonKind kind;
    MenuHandler twin = nullptr;
    int twinEntry = 0;
};
const ToolbarPosition kToolbar[30] = {
    {"Download", 5, 1093, ButtonKind::Button, &frmMain::mnuExtras_Click, 0},
    {"", 0, 0, ButtonKind::Separator},
    {"Open", 1, 2700, ButtonKind::Button, &frmMain::mnuFile_Click, 0},
    {"Save", 2, 1030, ButtonKind::Button, &frmMain::mnuFile_Click, 3},
    {"", 0, 0, ButtonKind::Separator},
    {"Print", 3, 2800, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"options", 4, 2722, ButtonKind::Button, &frmMain::mnuView_Click, 5},
    {"", 0, 0, ButtonKind::Separator},
    {"internet", 6, 1088, ButtonKind::Button, &frmMain::mnuFile_Click, 13},
    {"", 0, 0, ButtonKind::Separator},
    {"transfer", 7, 1105, ButtonKind::Switch},
    {"", 0, 0, ButtonKind::Separator},
    {"contdown", 8, 10567, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"statisticHome", 10, 0, ButtonKind::Button},
    {"statisticAway", 10, 0, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"", 11, 0, ButtonKind::Button},
    {"", 11, 0, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"verify", 12, 10592, ButtonKind::Switch},
    {"", 0, 0, ButtonKind::Separator},
    {"home", 13, 1092, ButtonKind::Button, &frmMain::mnuExtras_Click, 3},
    {"yammer", 17, 1001, ButtonKind::Button, &frmMain::mnuExtras_Click, 4},
    {"", 0, 0, ButtonKind::Separator},
    {"mediapaper", 16, 2806, ButtonKind::Button},
    {"", 0, 0, ButtonKind::Separator},
    {"gametimer", 23, 2807, ButtonKind::Switch},
    {"gametimerconfig", 19, 2808, ButtonKind::Button},
};

} // namespace

void frmMain::BuildToolbar() {
    tbVellacor = new QToolBar(this);
    tbVellacor->setObjectName(QStringLiteral("tbVellacor"));
    tbVellacor->setMovable(false);
    tbVellacor->setFloatable(false);
    tbVellacor->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, tbVellacor);
    for (int pos = 1; pos <= 30; ++pos) {
        const ToolbarPosition& def = kToolbar[pos - 1];
        QAction* a = def.kind == ButtonKind::Separator
                         ? tbVellacor->addSeparator()
                         : tbVellacor->addAction(imlIcons(def.image), QString());
        a->setProperty("Index", pos);
        a->setProperty("Key", QString::fromLatin1(def.key));
        a->setProperty("Image", def.image);
        if (def.tip)
            a->setToolTip(QString::number(def.tip));
        mtbButtons[pos] = a;
        if (def.kind == ButtonKind::Separator)
            continue;
        if (def.kind == ButtonKind::Switch) {
            a->setCheckable(true);
            // Stored with the switches' mixed state on.
            SetButtonMixed(pos, true);
        }
        connect(a, &QAction::triggered, this, [this, pos]() {
            RunCommand(QStringLiteral("frmMain: tbVellacor_ButtonClick"),
                       [this, pos]() { tbVellacor_ButtonClick(pos); });
        });
    }

    // The clock controls, hidden until the clock is switched on, stand at the right end of the menu row just
    // above the toolbar: beside the toolbar's buttons they would not fit the window's width, and over them
    // they would take the buttons' clicks.
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("picClockControls"));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(2);
    cmdTimerMinus = NewControl<QToolButton>(group, "cmdTimerMinus");
    cmdTimerMinus->setText(QStringLiteral("-"));
    cmdTimerMinus->setToolTip(QStringLiteral("2824"));
    cmdTimer = NewControl<QPushButton>(group, "cmdTimer");
    cmdTimer->setText(QStringLiteral("..."));
    cmdTimerPlus = NewControl<QToolButton>(group, "cmdTimerPlus");
    cmdTimerPlus->setText(QStringLiteral("+"));
    cmdTimerPlus->setToolTip(QStringLiteral("2825"));
    chkAdjustRealtime = NewControl<QCheckBox>(group, "chkAdjustRealtime");
    chkAdjustRealtime->setChecked(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdTimerMinus, cmdTimer, cmdTimerPlus, chkAdjustRealtime}) {
        row->addWidget(w);
        w->hide();
    }
    menuBar()->setCornerWidget(group, Qt::TopRightCorner);
}

// The width of a clock control: room for the longest caption it shows ("00:00 ..." on the start/stop
// button, "START seit 00:00:00" or its twin on the check box).
int frmMain::ClockControlWidth(QWidget* w) const {
    const QFontMetrics fm(w->font());
    if (w == cmdTimer)
        return fm.horizontalAdvance(QStringLiteral("00:00 ...")) + 16;
    if (w == chkAdjustRealtime) {
        int caption = 0;
        for (int res : {2810, 2811})
            caption =
                std::max(caption, fm.horizontalAdvance(LoadResString(res) + QStringLiteral(" 00:00:00")));
        const QStyle* s = w->style();
        return caption + s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + 8;
    }
    return w->sizeHint().width();
}

int frmMain::ClockGroupWidth() const {
    int width = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdTimerMinus, cmdTimer, cmdTimerPlus, chkAdjustRealtime})
        width += ClockControlWidth(w) + 2;
    return width;
}

void frmMain::PlaceClockControls() {
    // Each control keeps the room of its longest caption, whatever it shows now.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTimer, chkAdjustRealtime})
        w->setFixedWidth(ClockControlWidth(w));
}

QAction* frmMain::tbVellacorButton(int position) const {
    if (position < 1 || position > 30)
        throw VbError(VbErr::SubscriptOutOfRange);
    return mtbButtons[position];
}

bool frmMain::ButtonMixed(int position) const {
    return tbVellacorButton(position)->property("Mixed").toBool();
}

void frmMain::SetButtonMixed(int position, bool mixed) {
    QAction* button = tbVellacorButton(position);
    button->setProperty("Mixed", mixed);
    // The look shows the function on: transfer when mixed, the data check and the clock controls when not.
    button->setChecked(position == 12 ? mixed : !mixed);
}

void frmMain::ShowVerifyState(bool withMessage) {
    const QString text =
        LoadResString(10594) + QLatin1Char(' ') + LoadResString(mbVerifyData ? 10595 : 10596);
    mtbButtons[22]->setToolTip(text);
    if (withMessage)
        MsgBox(text, mbVerifyData ? vbInformation : vbExclamation);
}

void frmMain::tbVellacor_ButtonClick(int position) {
    // A button with a menu twin runs the twin's command.
    if (position >= 1 && position <= 30) {
        const ToolbarPosition& def = kToolbar[position - 1];
        if (def.twin) {
            (this->*def.twin)(def.twinEntry);
            return;
        }
    }
    switch (position) {
    case 6:
        // The game report as the game's class prints it.
        mnuFile_Click(CurrentMatch().TypNr() == 8 || mbWithPlusMinusAndSog ? 8 : 7);
        break;
    case 12:
        ToggleTransferSwitch();
        break;
    case 14:
        ToggleTimeEntryButton();
        break;
    case 16:
    case 17:
        PrintSpielStatistik(position == 16);
        break;
    case 19:
    case 20:
        PrintSpielerliste(position == 19);
        break;
    case 22:
        ToggleVerifySwitch();
        break;
    case 27:
        PrintMedienblatt();
        break;
    case 29:
        SetButtonMixed(29, !ButtonMixed(29));
        // Showing or hiding the controls leaves the clock and its log as they are.
        ShowTimerControls(!ButtonMixed(29), false);
        break;
    case 30:
        ShowGameClockWindow(!(GetClockDesk() && GetClockDesk()->IsClockWindowShown()));
        break;
    default:
        break;
    }
}

QString frmMain::TransferOffReason() const {
    using namespace Vellacor_lib;
    if (mbTransfer)
        return QString();
    // The reason, then what the scorer can change: the offline switch is the administrator's; the times-only
    // transfer goes with the usage choice of the configuration. The texts carry their own line breaks, so
    // that the hint keeps to a tooltip's width.
    QString reason;
    if (OfflineModus)
        reason = LoadResString(21661) + QLatin1Char('\n') +
                 LoadResString(21743).replace(QStringLiteral("{0}"), LoadResString(10665));
    else if (GameTimeTransfer == GameTimeTransferAutomatic && OnlyGameTimeTransfer)
        reason = LoadResString(21660) + QLatin1Char('\n') +
                 LoadResString(21742)
                     .replace(QStringLiteral("{0}"), LoadResString(10691))
                     .replace(QStringLiteral("{1}"), LoadResString(10695));
    return reason.replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\n"));
}

void frmMain::ShowTransferOffReason() {
    const QString reason = TransferOffReason();
    const QString tail = reason.isEmpty() ? QString() : QLatin1Char('\n') + reason;
    mtbButtons[10]->setToolTip(LoadResString(1088) + tail);
    mtbButtons[12]->setToolTip(LoadResString(1105) + tail);
    mnuFile[13]->setToolTip(reason.isEmpty() ? mnuFile[13]->text().remove(QLatin1Char('&')) : reason);
    mnuFile[13]->setStatusTip(reason);
}

void frmMain::ToggleTransferSwitch() {
    SetButtonMixed(12, !ButtonMixed(12));
    mbTransfer = ButtonMixed(12);
    mtbButtons[10]->setEnabled(mbTransfer);
    mnuFile[13]->setEnabled(mbTransfer);
}

// The countdown button switches the grids' time entry between the countdown and the absolute time.
void frmMain::ToggleTimeEntryButton() {
    QAction* button = mtbButtons[14];
    const bool toAbsolute = button->property("Image").toInt() == 8;
    button->setProperty("Image", toAbsolute ? 9 : 8);
    button->setIcon(imlIcons(toAbsolute ? 9 : 8));
    button->setToolTip(LoadResString(toAbsolute ? 10568 : 10567));
    if (toAbsolute)
        SetTimeInputAbsolute();
    else
        SetTimeInputCountdown();
}

void frmMain::ToggleVerifySwitch() {
    SetButtonMixed(22, !ButtonMixed(22));
    mbVerifyData = !ButtonMixed(22);
    ShowVerifyState(true);
}

ClockToolbarTwins frmMain::ClockToolbar() const {
    return {cmdTimer, cmdTimerMinus, cmdTimerPlus, chkAdjustRealtime, txtRealtime, sbPanels[2]};
}
