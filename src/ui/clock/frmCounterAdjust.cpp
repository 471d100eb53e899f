// The clock adjustment of the game clock window: one second back or forward, the slider's shift of up to
// SliderInterval seconds with its preview and question, and the real-time-adjust box with its caption and
// colour. A correction moves the clock and rewrites the last Start or Stopp of the log when that entry
// agrees with the clock, so that the log keeps agreeing with it.
#include "ui/clock/frmCounter.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/cLogFile.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/Vellacor_lib_gametime.h"
#include "ui/widgets/DataGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace Vellacor_lib;

namespace {

constexpr quint32 AdjustRunningColor = 0xC0FFC0;
constexpr quint32 AdjustStandingColor = 0xC0C0FF;
constexpr quint32 ButtonFaceColor = 0x8000000F;
constexpr quint32 OtherInputColor = 0xC0E0FF;

// The entry with the greatest game time and the one before it in time (the last itself when there is
// none); both null when no entry has a game time.
struct LastAndPrevious {
    std::shared_ptr<cGameTime> last;
    std::shared_ptr<cGameTime> prev;
};

LastAndPrevious FindLastAndPrevious(const std::shared_ptr<cGameTimes>& log) {
    if (!log || log->Count() == 0)
        return {};
    const qint32 i = log->GetLast();
    if (i <= 0)
        return {};
    qint32 p = i;
    const auto last = log->Item(i);
    return {last, log->GetPrevious(p) > 0 ? log->Item(p) : last};
}

QString SinceCaption(bool running, const QDateTime& d) {
    return LoadResString(running ? 2810 : 2811) + QLatin1Char(' ') + d.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

quint32 frmCounter::GetAdjustRealtimeBackcolor() const {
    if (GameTimeInputType != GameTimeInputStartStop)
        return OtherInputColor;
    if (!chkAdjustRealtime->isChecked())
        return ButtonFaceColor;
    return mClock->IsRunning() ? AdjustRunningColor : AdjustStandingColor;
}

void frmCounter::UpdateAdjustRealtimeCheckbox(bool bValue) {
    // The box's toggled signal brings the new value to the presenter.
    chkAdjustRealtime->setChecked(bValue);
    UpdateAdjustRealtimeCheckbox();
}

void frmCounter::UpdateAdjustRealtimeCheckbox() {
    auto& v = mClock->presenter().edit();
    v.adjustChecked = chkAdjustRealtime->isChecked();
    v.adjustBackColor = GetAdjustRealtimeBackcolor();
    // Enabled with the Start/Stopp input only: the clock's rule for the step controls includes it.
    mClock->MirrorClockControls();
}

void frmCounter::chkAdjustRealtime_Click(bool bValue) {
    UpdateAdjustRealtimeCheckbox(bValue);
}

void frmCounter::ShowStartStopCaption(const QDateTime& d) {
    QString caption = QStringLiteral("...");
    if (GameTimeInputType == GameTimeInputStartStop && d.isValid() &&
        d > QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        caption = SinceCaption(mClock->IsRunning(), d);
    mClock->presenter().edit().adjustCaption = caption;
    mClock->presenter().publish();
}

void frmCounter::cmdTimerMinus_Click() {
    if (mClock->presenter().view().stepEnabled)
        StepGameTime(-1);
}

void frmCounter::cmdTimerPlus_Click() {
    if (mClock->presenter().view().stepEnabled)
        StepGameTime(1);
}

void frmCounter::GetStepIncrements(qint16 n, qint16& nIncrement, qint16& nRealShift) const {
    if (GameClock::IsRunningPeriod(mClock->mnStatus)) {
        nIncrement = n;
        nRealShift = qint16(-n);
    } else {
        nIncrement = 0;
        nRealShift = n;
    }
}

void frmCounter::StepGameTime(qint16 n) {
    if (n == 0)
        return;
    const bool running = mClock->IsRunning();
    qint16 increment = 0;
    qint16 realShift = 0;
    GetStepIncrements(n, increment, realShift);
    ShiftGameTime(running, increment, realShift);
    // Shown at once, not only with the next tick; a slider's handling shows it when its question is done.
    if (OpenGame.AppState != 4)
        ShowShiftedClock();
}

void frmCounter::ShowShiftedClock() {
    GameClock& c = *mClock;
    c.ShowTimerCaption();
    c.SetTimerButtonColors(c.IsRunning());
    c.ShowPeriodLabel();
    c.SetCmdTimerEnabled();
    // Also the captions that a slider's preview had taken over.
    c.presenter().republish();
}

void frmCounter::ShiftGameTime(bool bRunning, qint16 nIncrement, qint16 nRealShift) {
    try {
        GameClock& c = *mClock;
        const bool adjust = chkAdjustRealtime->isChecked();
        const qint16 before = c.mnGameSeconds;
        c.mnGameSeconds =
            GameClock::CheckForMaxPeriodGameTime(c.mnGameSeconds, nIncrement, c.mnPeriodNr, c.mnStatus);
        c.SetClockState();
        const LastAndPrevious lp = FindLastAndPrevious(mClock->moGameTimes);
        if (lp.last) {
            cGameTime& last = *lp.last;
            const cGameTime& prev = *lp.prev;
            qint16 seconds = c.mnGameSeconds;
            GameClock::CheckForValidTimeSeconds(prev, seconds);
            // The texts follow the raised time, so that a rewritten Stopp is not put before its predecessor.
            if (seconds != c.mnGameSeconds)
                c.SetClockState(seconds);
            // In a running period the Start's real time moves by the seconds the clock really moved, none
            // when the clock is held at the period's end or by the previous entry.
            const qint32 realShift = nIncrement != 0 ? before - c.mnGameSeconds : nRealShift;
            const bool agrees = (last.ZeitTyp() == GameTimeStart && bRunning) ||
                                (last.ZeitTyp() == GameTimeStopp && !bRunning);
            if (agrees) {
                SelectGridRow(0);
                if (!bRunning)
                    last.setZeit(TimeToMmss(c.msAbsTime));
                QDateTime d = last.RealZeit();
                if (bRunning) {
                    if (adjust)
                        d = d.addSecs(realShift);
                } else if (prev.ZeitTyp() == GameTimeStart) {
                    d = GameClock::GetRealtimeByGametime(prev, last.Zeit());
                }
                GameClock::CheckForValidRealtime(prev, d);
                last.setRealZeit(d);
                const int row = grdGameTime->currentRow();
                if (row >= 0 && row < grdGameTime->rows() && grdGameTime->text(row, 0).toInt() == last.Nr())
                    RewriteGridRow(row, last, !bRunning);
                c.mdLastStartStopTime = last.RealZeit();
                CheckTransferGameTimes(last);
                FillEditFieldsFromGrid();
                ShowStartStopCaption(d);
            }
        }
        if (!bRunning)
            SetClockFromEditFields(false);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: ShiftGameTime"), e);
    }
}

void frmCounter::RewriteGridRow(int row, const cGameTime& gt, bool bWithGameTime) {
    if (bWithGameTime) {
        grdGameTime->setCellValue(row, 4, mClock->msAbsTime);
        grdGameTime->setCellValue(row, 2, mClock->msCdTime);
    }
    grdGameTime->setCellValue(row, 5, gt.RealZeit().toString(QStringLiteral("HH:mm:ss")));
    grdGameTime->setCellValue(row, 6, gt.RealZeit().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    grdGameTime->setCellValue(row, 10, QString::number(gt.Transfered()));
    grdGameTime->setCellValue(row, 11, GetDateFromIso(gt.LastUpdate()));
    grdGameTime->setCellValue(row, 12, gt.IsDeleted() ? QStringLiteral("-1") : QStringLiteral("0"));
}

void frmCounter::TimerAdjustSliderScroll(QSlider* oSlider, QWidget* oTimer, QCheckBox* oAdjustRealtime) {
    try {
        GameClock& c = *mClock;
        // During a drag the slider's value is still the old one; its position is the one shown.
        const qint16 v = qint16(oSlider->sliderPosition());
        qint16 increment = 0;
        qint16 realShift = 0;
        GetStepIncrements(v, increment, realShift);
        const qint16 s =
            GameClock::CheckForMaxPeriodGameTime(c.mnGameSeconds, increment, c.mnPeriodNr, c.mnStatus);
        qint32 inc = s - c.mnGameSeconds;
        const LastAndPrevious lp = FindLastAndPrevious(mClock->moGameTimes);
        if (lp.last) {
            qint16 shifted = qint16(c.mnGameSeconds + inc);
            GameClock::CheckForValidTimeSeconds(*lp.prev, shifted);
            inc = shifted - c.mnGameSeconds;
        }
        const bool running = c.IsRunning();
        const qint32 shown =
            OpenGame.TimeEntryMode == 1 ? c.mnGameSeconds + inc : TimeToSeconds(c.msCdTime) - inc;
        oTimer->setProperty("text", SecondsToTime(shown) + QLatin1Char(' ') +
                                        (running ? QStringLiteral("...") : QString()));
        if (!oAdjustRealtime->isChecked() || !lp.last)
            return;
        QDateTime d;
        if (lp.prev->ZeitTyp() != GameTimeStart || running)
            d = lp.last->RealZeit().addSecs(increment != 0 ? -inc : realShift);
        else
            d = GameClock::GetRealtimeByGametime(*lp.prev, SecondsToMmss(c.mnGameSeconds + inc));
        GameClock::CheckForValidRealtime(*lp.prev, d);
        oAdjustRealtime->setText(SinceCaption(running, d));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmCounter: TimerAdjustSliderScroll"), e);
    }
}

void frmCounter::TimerAdjustSliderChange(QSlider* oSlider, qint16& nLastSliderValue) {
    // One question at a time: a change while it is open is dropped with the slider's return to 0.
    if (mSliderQuestionOpen)
        return;
    GameClock& c = *mClock;
    // Outside a drag (keyboard, wheel, a click beside the handle) the tick's stamp is taken here.
    if (OpenGame.AppState != 4)
        c.dLastSliderTime = c.dLastTime;
    OpenGame.AppState = 4;
    const qint16 v = qint16(oSlider->value());
    const bool handled = v != 0 && v != nLastSliderValue;
    if (handled) {
        nLastSliderValue = v;
        mSliderQuestionOpen = true;
        const int answer = MsgBox(LoadResString(2818) + QLatin1Char('?'), vbYesNo | vbQuestion);
        mSliderQuestionOpen = false;
        if (answer == vbYes) {
            StepGameTime(v);
        } else {
            c.dLastTime = c.dLastSliderTime;
            c.ShowTimerCaption();
            ShowStartStopCaption(c.mdLastStartStopTime);
            c.SetCmdTimerEnabled();
        }
        {
            const QSignalBlocker block(oSlider);
            oSlider->setValue(0);
            oSlider->setSliderPosition(0);
        }
        nLastSliderValue = 0;
    }
    OpenGame.AppState = 5;
    if (handled)
        ShowShiftedClock();
}

void frmCounter::sldTimerAdjust_MouseDown() {
    OpenGame.AppState = 4;
    mClock->dLastSliderTime = mClock->dLastTime;
}

void frmCounter::sldTimerAdjust_Release(QSlider* oSlider) {
    // The drag state ends with the release, whether or not the value changed; a changed value's handling
    // follows at once and holds the state again only while its question is open.
    OpenGame.AppState = 5;
    if (oSlider->sliderPosition() == oSlider->value())
        mClock->presenter().republish();
}

void frmCounter::BindSlider(QSlider* oSlider, const std::function<void()>& Scroll,
                            const std::function<void()>& Change) {
    oSlider->setRange(-SliderInterval, SliderInterval);
    // The value changes when a drag ends, not at every step of it; the drag shows the preview.
    oSlider->setTracking(false);
    // A click beside the handle moves nothing: held, it would repeat its step behind the question, which
    // takes the mouse's release.
    oSlider->setPageStep(0);
    connect(oSlider, &QSlider::sliderPressed, this, &frmCounter::sldTimerAdjust_MouseDown);
    // The window's own handlers; the slider is their context, as it goes with its window.
    connect(oSlider, &QSlider::sliderMoved, oSlider, [Scroll]() { Scroll(); });
    connect(oSlider, &QSlider::sliderReleased, this, [this, oSlider]() { sldTimerAdjust_Release(oSlider); });
    connect(oSlider, &QSlider::valueChanged, oSlider, [Change]() { Change(); });
}

void frmCounter::sldTimerAdjust_Scroll() {
    TimerAdjustSliderScroll(sldTimerAdjust, cmdTimer, chkAdjustRealtime);
}

void frmCounter::sldTimerAdjust_Change() {
    TimerAdjustSliderChange(sldTimerAdjust, mnLastSliderValue);
}

void frmCounter::BindAdjustControls() {
    connect(cmdTimerMinus, &QPushButton::clicked, this, &frmCounter::cmdTimerMinus_Click);
    connect(cmdTimerPlus, &QPushButton::clicked, this, &frmCounter::cmdTimerPlus_Click);
    // The value of this box is the clock's; a change from code or a click gives it its colour and copies.
    connect(chkAdjustRealtime, &QCheckBox::toggled, this, [this]() { UpdateAdjustRealtimeCheckbox(); });
    BindSlider(
        sldTimerAdjust, [this]() { sldTimerAdjust_Scroll(); }, [this]() { sldTimerAdjust_Change(); });
}

void frmCounter::BindToolbarAdjust() {
    for (const auto& [copy, twin] : {std::pair<QWidget*, QWidget*>{mTbMinus, cmdTimerMinus},
                                     {mTbPlus, cmdTimerPlus},
                                     {mTbAdjust, chkAdjustRealtime}})
        if (copy)
            copy->setToolTip(twin->toolTip());
    if (auto* minus = qobject_cast<QAbstractButton*>(mTbMinus))
        connect(minus, &QAbstractButton::clicked, this, &frmCounter::cmdTimerMinus_Click);
    if (auto* plus = qobject_cast<QAbstractButton*>(mTbPlus))
        connect(plus, &QAbstractButton::clicked, this, &frmCounter::cmdTimerPlus_Click);
    if (mTbAdjust)
        connect(mTbAdjust, &QCheckBox::clicked, this, &frmCounter::chkAdjustRealtime_Click);
}
