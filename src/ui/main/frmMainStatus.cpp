// The status strip and the status changes of the main window: the ten lights and the progress bar, the
// status and overtime combos with the end-time label, and every transition that a light click or a combo
// entry requests.
#include "clock/ClockDesk.h"
#include "clock/GameClock.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "events/cGameTimes.h"
#include "events/cGoals.h"
#include "model/MatchStatus.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cStates.h"
#include "ui/FormHelpers.h"
#include "ui/main/ClickLabel.h"
#include "ui/main/StatusLight.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/ScorerEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The look of one light: fill, border colour and style, text colour (Windows colour values).
struct LightLook {
    quint32 fill;
    quint32 border;
    StatusLight::BorderStyle style;
    quint32 text;
};

constexpr quint32 Black = 0x000000;
constexpr quint32 Grey = 0x808080;

bool IsClosingState(qint16 n) {
    return n == 12 || n == 13 || n == 14 || n == 17 || n == 18;
}

QString Bracketed(int res) {
    return QStringLiteral(" (") + LoadResString(res) + QLatin1Char(')');
}

// The combo's text as a whole number (rounded as the classic conversions round), 0 for a text that is no
// number. Kept as a double: a number too large for any whole-number type is still read as what it is, and one
// too large even for a double ("1e400", a thousand digits) as an infinity of its sign, not as no number.
double ComboNumber(const QComboBox* combo) {
    const QVariant v = combo->currentText();
    if (!Vb::IsNumeric(v)) {
        // A conversion that overflows gives an infinity (and fails); any other failure gives 0.
        const QString text = combo->currentText().trimmed();
        for (const QLocale& locale : {QLocale::system(), QLocale::c()}) {
            const double d = locale.toDouble(text);
            if (std::isinf(d))
                return d;
        }
        return 0;
    }
    return Vb::RoundHalfEven(Vb::ToNumber(v).value_or(0));
}

} // namespace

cStates& frmMain::States() {
    if (!moStates)
        moStates = std::make_shared<cStates>();
    return *moStates;
}

QString frmMain::StateDescription(qint16 nStatus) {
    // Without a usable database there is no list to read (start-up has said so once already).
    return Vellacor_lib::DatabaseUsable() ? States().GetDescription(nStatus) : QString();
}

void frmMain::ConnectStatusHandlers() {
    for (int i = 0; i < 10; ++i) {
        connect(lblStatus[i], &ClickLabel::clicked, this, [this, i]() { lblStatus_Click(i); });
        if (lblStatus2[i])
            connect(lblStatus2[i], &ClickLabel::clicked, this, [this, i]() { lblStatus2_Click(i); });
    }
    OnScorerCommit(
        cboStatus, this, [this]() { cboStatus_Click(); }, [this]() { cboStatus_Validate(); });
    OnScorerCommit(
        cboOvertime, this, [this]() { cboOvertime_Click(); }, [this]() { cboOvertime_Validate(); });
    connect(txtMaxSpielzeit, &ClickLabel::clicked, this, [this]() { txtMaxSpielzeit_Click(); });
    connect(cmdHeimProtest, &QPushButton::clicked, this, [this]() { cmdHeimProtest_Click(); });
    connect(cmdGastProtest, &QPushButton::clicked, this, [this]() { cmdGastProtest_Click(); });
}

// ---- Requests ----

void frmMain::lblStatus_Click(int index) {
    try {
        HandleStatusLabelClick(index);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: lblStatus_Click"), e);
    }
}

void frmMain::lblStatus2_Click(int index) {
    lblStatus_Click(index);
}

void frmMain::HandleStatusLabelClick(int& nIndex) {
    if (mbChainRunning)
        return;
    cMatch& m = CurrentMatch();
    if (m.Nr() == 0) {
        MsgBox(LoadResString(2705), vbExclamation);
        return;
    }
    const qint16 e = GetEndStateLight();
    if (!IsStatusAllowed(qint16(nIndex), e))
        return;
    // A click on the end light keeps the kind of end that the game has.
    if (nIndex == 9 && m.Status() >= MatchStatus::EndRegular && m.Status() <= MatchStatus::EndShootout)
        nIndex = m.Status();
    if (Vellacor_lib::CanSaveMatch(0)) {
        qint16 n = qint16(nIndex);
        TreatStatusChange(n);
    } else {
        SetEndStateToolTip(qint16(nIndex));
    }
    ShowOvertimeCaption();
}

void frmMain::cboStatus_Click() {
    if (mbStatusByCode || mbChainRunning || !Vellacor_lib::DatabaseUsable())
        return;
    try {
        if (!DoEvents())
            return;
        qint16 n = qint16(States().GetNrByDescription(cboStatus->currentText()));
        TreatStatusChange(n);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: cboStatus_Click"), e);
    }
}

void frmMain::cboStatus_Validate() {
    if (mbStatusByCode)
        return;
    if (cboStatus->currentText().toUpper() != StateDescription(CurrentMatch().Status()).toUpper())
        SetStatus();
}

bool frmMain::IsRefusedDraw() const {
    const cMatch& m = CurrentMatch();
    if (m.MitUnentschieden())
        return false;
    const qint16 home = m.HeimTore() ? m.HeimTore()->Count(false) : 0;
    const qint16 guest = m.GastTore() ? m.GastTore()->Count(false) : 0;
    return home == guest;
}

void frmMain::TreatStatusChange(qint16& nNewState) {
    try {
        cMatch& m = CurrentMatch();
        const qint16 current = m.Status();
        if (nNewState == MatchStatus::EndRegular) {
            const qint16 t = GetLastGoalTime();
            if (t > mnRegularEndTime)
                nNewState = t == mnOvertimeEndTime || t == mnMaxEndTime ? MatchStatus::EndShootout
                                                                        : MatchStatus::EndOvertime;
            else if (current == MatchStatus::Overtime)
                nNewState = MatchStatus::EndOvertime;
            else if (current == MatchStatus::Shootout)
                nNewState = MatchStatus::EndShootout;
        }
        const qint16 n = nNewState;
        if (n >= MatchStatus::EndRegular && n <= MatchStatus::EndShootout) {
            if (IsRefusedDraw()) {
                MsgBox(LoadResString(10531));
                SetStatusFromCode(n);
                return;
            }
            // The end time is filled in on the game's day while it is still open.
            const QDateTime now = Now();
            if (!(m.Ende() > m.Anfang()) && now > m.Anfang() && m.Anfang().date() == now.date()) {
                m.setEnde(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
                mskZeit[1]->setText(Vellacor_lib::FormatHourMinute(m.Ende()));
            }
            PlainStatusChange(n);
            return;
        }
        if (!IsClosingState(n)) {
            PlainStatusChange(n);
            return;
        }
        if ((n == 13 || n == 17 || n == 18) && !Vellacor_lib::AdminMode) {
            SetStatusFromCode(n);
            MsgBox(LoadResString(10548));
            return;
        }
        if (n == current)
            return;
        if (n == 13 || n == 14)
            PrintSpielabbruch();
        if (n == MatchStatus::FirstLocked && IsRefusedDraw()) {
            MsgBox(LoadResString(10531));
            SetStatusFromCode(n);
            return;
        }
        if (current >= MatchStatus::FirstLocked) {
            PlainStatusChange(n);
            return;
        }
        m.setStatus(quint8(n));
        if (!SaveAndTransferMatch()) {
            m.setStatus(quint8(current));
            // The stored row must not say "closed" while the window shows the game open; a chain that did
            // not save (a row's game-time dialog is open) is not saved over either.
            if (!mbRowTimeDialogOpen)
                m.Update();
        }
        SetStatusFromCode(n);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: TreatStatusChange"), e);
    }
}

void frmMain::PlainStatusChange(qint16 n) {
    // Only the codes 0 to 18 are states; the separator line of the combo and anything else is refused.
    if (n < 0 || n > 18) {
        MsgBox(LoadResString(10628), vbExclamation);
        return;
    }
    cMatch& m = CurrentMatch();
    const quint8 previous = m.Status();
    m.setStatus(quint8(n));
    // A status that locks the game is stored while the game may still be saved: once locked, no save would
    // write it. A save that fails leaves the status as it was (the save has said why).
    const bool locks = n >= MatchStatus::FirstLocked && !OpenGame.GameLocked && !Vellacor_lib::AdminMode;
    if (locks && !m.Update()) {
        m.setStatus(previous);
        SetStatusFromCode(n);
        return;
    }
    SetGameLockedFlag();
    if (locks)
        LockGameControls();
    SetStatus();
    UpdateScore();
    mnuFile_Click(13);
}

void frmMain::SetStatusFromCode(qint16 nRequested) {
    if (CurrentMatch().Status() == nRequested) {
        SetStatus();
        return;
    }
    const qint32 previous = OpenGame.AppState;
    OpenGame.AppState = 3;
    try {
        SetStatus();
    } catch (...) {
        OpenGame.AppState = previous;
        throw;
    }
    OpenGame.AppState = previous;
}

// ---- What a match can reach ----

bool frmMain::IsStatusAllowed(qint16 nStatus, qint16 nEndLight) {
    const cMatch& m = CurrentMatch();
    const qint16 periods = m.RegulaerePerioden();
    const qint16 overtimes = m.AnzahlOvertimes();
    switch (nStatus) {
    case 3:
    case 4:
        return periods > 1;
    case 5:
    case 6:
        return periods > 2;
    case 8:
    case 11:
        return overtimes != -1 && !m.MitUnentschieden() && (nEndLight <= 0 || nEndLight > 2);
    case 7:
    case 10:
        return overtimes != 0 && (nEndLight <= 0 || nEndLight == 2 || nEndLight == 4);
    default:
        return true;
    }
}

qint16 frmMain::GetEndStateLight() {
    if (CurrentMatch().Status() < MatchStatus::EndRegular)
        return 0;
    const qint16 t = GetLastGoalTime();
    if (t <= mnRegularEndTime)
        return Vellacor_lib::IsGameEndTime(t) ? 3 : 1;
    if (t <= mnOvertimeEndTime || t <= mnMaxEndTime)
        return Vellacor_lib::IsGameEndTime(t) ? 4 : 2;
    return 0;
}

qint16 frmMain::GetOvertimes(qint16 nStatus, qint16 nOvertimes, bool& bIsLocked) {
    const cMatch& m = CurrentMatch();
    bIsLocked = true;
    if ((m.DauerOvertime() == 0 && m.DauerOvertime2() == 0) || nStatus < 7 || nStatus > 12 || nStatus == 9)
        return 0;
    switch (nStatus) {
    case 7:
    case 10:
        bIsLocked = false;
        return nOvertimes == 0 ? 1 : nOvertimes;
    case 8:
    case 11:
        bIsLocked = false;
        return nOvertimes == 0 ? qint16(qAbs(m.AnzahlOvertimes())) : nOvertimes;
    default:
        return nOvertimes;
    }
}

// ---- Overtimes and end times ----

std::optional<qint16> frmMain::OvertimesChosen() {
    const double n = ComboNumber(cboOvertime);
    // The game's end times are mmss values of 16 bits: more overtimes than they can hold for the match's
    // lengths are refused.
    const qint16 highest = Vellacor_lib::HighestOvertimes();
    if (n >= 0 && n <= highest)
        return qint16(n);
    MsgNotInRange(cboOvertime->currentText().trimmed(), LoadResString(2524), 0, highest);
    ShowOvertimes();
    return std::nullopt;
}

void frmMain::ShowOvertimes() {
    const QString overtimes = QString::number(CurrentMatch().Overtimes());
    const int item = cboOvertime->findText(overtimes);
    if (item >= 0)
        cboOvertime->setCurrentIndex(item);
    cboOvertime->setEditText(overtimes);
}

void frmMain::cboOvertime_Click() {
    if (cboOvertime->property("Locked").toBool()) {
        // A locked list keeps the number shown by code.
        ShowOvertimes();
        return;
    }
    const std::optional<qint16> overtimes = OvertimesChosen();
    if (!overtimes)
        return;
    CurrentMatch().setOvertimes(*overtimes);
    // The number as stored ("0" for a text that is no number, "1000" for "1e3").
    ShowOvertimes();
    ShowOvertimeCaption();
    ShowGameEndTime();
    if (OpenGame.TimeMode != 2 && GetClockDesk())
        GetClockDesk()->UpdateTimeViaState();
}

void frmMain::cboOvertime_Validate() {
    if (cboOvertime->property("Locked").toBool())
        return;
    const std::optional<qint16> overtimes = OvertimesChosen();
    if (!overtimes)
        return;
    CurrentMatch().setOvertimes(*overtimes);
    ShowOvertimes();
    ShowOvertimeCaption();
    ShowGameEndTime();
}

void frmMain::ShowGameEndTime() {
    const cMatch& m = CurrentMatch();
    QString text = LoadResString(2525) + QStringLiteral(": ");
    // Lengths whose end the game time cannot hold give no end, never the end of the game shown before (the
    // load has logged the overflow once).
    qint64 a = std::numeric_limits<qint64>::max();
    if (Vellacor_lib::GameEndTimesFit()) {
        a = GetGameEndTime();
        if (m.Overtimes() == 0 && m.AnzahlOvertimes() < 0)
            a += m.DauerOvertime();
    }
    if (a < std::numeric_limits<qint16>::min() || a > std::numeric_limits<qint16>::max()) {
        text += QStringLiteral("–");
    } else {
        text += Vellacor_lib::FormatGameTime(QString::number(a));
        if (m.Status() == 0 && m.AnzahlOvertimes() == -1)
            text += QLatin1Char('+');
    }
    txtMaxSpielzeit->setText(text);
}

void frmMain::ShowOvertimeCaption() {
    const qint16 n = CurrentMatch().Overtimes();
    QString caption = LoadResString(7007);
    if (n > 0)
        caption += QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    lblStatus[7]->setText(caption);
    lblStatus[7]->setToolTip(caption);
}

void frmMain::txtMaxSpielzeit_Click() {
    const cMatch& m = CurrentMatch();
    const qint16 overtimes = m.AnzahlOvertimes();
    const auto minutes = [](qint16 mmss) { return QString::number(mmss / 100.0) + QLatin1Char('\''); };
    const QString plus = QStringLiteral("  +  ");
    QString text = QString::number(m.RegulaerePerioden()) + QStringLiteral(" x ") + minutes(m.DauerDrittel());
    if (overtimes != 0) {
        text += plus;
        if (overtimes == 1)
            text += QLatin1Char(' ');
        else
            text +=
                (overtimes < 0 ? QStringLiteral("X") : QString::number(overtimes)) + QStringLiteral(" x ");
        text += minutes(m.DauerOvertime());
    }
    if (overtimes > 0 && m.DauerOvertime2() > 0)
        text += plus + minutes(m.DauerOvertime2());
    MsgBox(text, vbOKOnly, LoadResString(10655));
}

// ---- Showing the status ----

void frmMain::SetStatus() {
    cMatch& m = CurrentMatch();
    mbStatusByCode = true;
    try {
        const QString name = StateDescription(m.Status());
        for (int i = 0; i < cboStatus->count(); ++i)
            if (cboStatus->itemText(i).toUpper() == name.toUpper()) {
                cboStatus->setCurrentIndex(i);
                cboStatus->setEditText(name);
                break;
            }
        bool locked = true;
        m.setOvertimes(GetOvertimes(m.Status(), m.Overtimes(), locked));
        ShowOvertimes();
        cboOvertime->setProperty("Locked", locked);
        cboOvertime->lineEdit()->setReadOnly(locked);
        ShowGameEndTime();
    } catch (...) {
        mbStatusByCode = false;
        throw;
    }
    mbStatusByCode = false;
    bool generate = true;
    SetStatusBar(generate);
}

void frmMain::FillStatusCombo() {
    const bool byCode = mbStatusByCode;
    mbStatusByCode = true;
    try {
        cboStatus->clear();
        const QList<std::shared_ptr<cState>> states =
            Vellacor_lib::DatabaseUsable() ? States().NewEnum() : QList<std::shared_ptr<cState>>();
        for (const auto& state : states) {
            const qint16 nr = qint16(state->Nr);
            if (nr == 15 || nr == 16 || nr == 17 || !IsStatusAllowed(nr))
                continue;
            cboStatus->addItem(state->Bezeichnung(), int(nr));
            if (nr == MatchStatus::FirstLocked)
                cboStatus->addItem(QStringLiteral("-----"), -1);
        }
    } catch (...) {
        mbStatusByCode = byCode;
        throw;
    }
    mbStatusByCode = byCode;
}

void frmMain::SetEndStateToolTip(qint16 nStatus, bool bUpdateClock) {
    qint16 shown = MatchStatus::EndRegular;
    if (nStatus == 7 || nStatus == 10)
        shown = MatchStatus::EndOvertime;
    else if (nStatus == 8 || nStatus == 11)
        shown = MatchStatus::EndShootout;
    lblStatus[9]->setToolTip(StateDescription(shown));
    if (bUpdateClock && GetClockDesk())
        GetClockDesk()->UpdateTimeViaState();
}

bool frmMain::IsStatusReached(qint16 nStatus, qint16 nUsage) {
    if (nUsage != 1 && nUsage != 2)
        return true;
    ClockDesk* desk = GetClockDesk();
    return desk && desk->Clock().moGameTimes && desk->Clock().moGameTimes->HasStatus(nStatus);
}

void frmMain::SetStatusBar(bool& bDoGenerateStatus) {
    try {
        const qint16 usage = Vellacor_lib::GetGameTimeUsage();
        const qint16 status = CurrentMatch().Status();
        const int c = qMin<int>(status, 9);
        SetEndStateToolTip(status, bDoGenerateStatus);
        const qint16 e = GetEndStateLight();
        const auto paint = [this](int i, const LightLook& look, const QString& tip) {
            StatusLight* light = eleStatus[i];
            light->setFillColor(vbColor(look.fill));
            light->setBorderColor(vbColor(look.border));
            light->setBorderStyle(look.style);
            light->setTextColor(vbColor(look.text));
            QPalette palette = lblStatus[i]->palette();
            palette.setColor(QPalette::WindowText, vbColor(look.text));
            lblStatus[i]->setPalette(palette);
            lblStatus[i]->setToolTip(tip);
        };
        const QString unconfirmed = Bracketed(10711);
        for (int i = 0; i < 10; ++i) {
            QString tip = LoadResString(7000 + i);
            const bool a = IsStatusAllowed(qint16(i));
            const bool x = a && !IsStatusAllowed(qint16(i), e);
            LightLook look{0xE0E0E0, Grey, StatusLight::Dotted, Grey};
            if (a && !x) {
                if (i < c) {
                    const bool confirmed = i == 0 || IsStatusReached(qint16(i), usage);
                    look = confirmed ? LightLook{0x80C0FF, 0x80FF, StatusLight::Solid, Black}
                                     : LightLook{0xC0C0FF, 0x8080FF, StatusLight::Solid, Black};
                    if (!confirmed)
                        tip += unconfirmed;
                } else {
                    look = {0xC0C0C0, Grey, StatusLight::Solid, Black};
                }
            } else if (a) {
                look = {0xC0E0FF, Grey, StatusLight::Dotted, Grey};
            }
            paint(i, look, tip);
        }
        bool reached = true;
        LightLook current{0x40C0, 0x4080, StatusLight::Solid, Black};
        if (status <= MatchStatus::FirstLocked) {
            if (c > 0)
                reached = IsStatusReached(status, usage);
            current = {reached ? 0x80FFu : 0x8080FFu, 0x40C0, StatusLight::Solid, Black};
        }
        paint(c, current, LoadResString(7000 + c) + (reached ? QString() : unconfirmed));
        static const int progress[10] = {0, 11, 21, 32, 42, 51, 62, 73, 89, 100};
        elaStatus->setValue(progress[c]);
        // The lights paint at once; the status bar is redrawn inside the save chain and the status change,
        // which no click may enter again.
        DoEvents(QEventLoop::ExcludeUserInputEvents);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: SetStatusBar"), e);
    }
}
