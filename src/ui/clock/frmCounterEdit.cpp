// The edit frame of the clock window: one entry of the game-time log, read from the clock or from a grid row,
// corrected by the scorer and stored with "Speichern".
#include "clock/ClockHost.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cGameTime.h"
#include "events/cGameTimes.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cStates.h"
#include "ui/FormHelpers.h"
#include "ui/clock/ClockWindows.h"
#include "ui/clock/frmCounter.h"
#include "ui/widgets/DataGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

using namespace Vellacor_lib;

namespace {

// The frame always writes dates in this form; ReadFrameDate accepts more forms.
const QString FrameDateFormat = QStringLiteral("dd.MM.yyyy");
const QString FrameTimeFormat = QStringLiteral("HH:mm:ss");

// Calls back when the focus enters or leaves the watched control within its window; a change of the active
// window or a popup is no entering or leaving.
class FocusWatcher : public QObject {
public:
    // Parented to the watched control, so it is destroyed with it and needs no owner pointer.
    FocusWatcher(QObject* watched, std::function<void()> in, std::function<void()> out)
        : QObject(watched), m_in(std::move(in)), m_out(std::move(out)) {
        setObjectName(QStringLiteral("FocusWatcher"));
        watched->installEventFilter(this);
    }

protected:
    // Only observes: it returns false for every event, so the control still gets its focus events.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a popup does not count as leaving the field, so the
        // callbacks do not run then.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (event->type() == QEvent::FocusIn && m_in)
            m_in();
        else if (event->type() == QEvent::FocusOut && m_out)
            m_out();
        return false;
    }

private:
    std::function<void()> m_in;
    std::function<void()> m_out;
};

// The user's short date form, always with a four-digit year.
QString ShortDateFormat() {
    // Widens a two-digit year: "dd.MM.yy" becomes "dd.MM.yyyy"; a form that already has "yyyy"
    // stays as it is.
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

// A date typed as dd.MM.yyyy or in the user's short form; invalid for anything else.
QDate ReadFrameDate(const QString& sText) {
    // Tries the fixed forms and then the user's short form, in this order, and the first valid
    // reading wins; the locale's own reading is the last try.
    const QString s = sText.trimmed();
    if (s.isEmpty())
        return QDate();
    for (const QString& f : {FrameDateFormat, QStringLiteral("d.M.yyyy"), ShortDateFormat()}) {
        const QDate d = QDate::fromString(s, f);
        if (d.isValid())
            return d;
    }
    QDate d = QLocale().toDate(s, QLocale::ShortFormat);
    // A two-digit year means this century.
    if (d.isValid() && d.year() < 1950)
        d = d.addYears(100);
    return d;
}

// Shows the text in a combo box, adding it to the list when it is not there.
void ShowComboText(QComboBox* combo, const QString& text) {
    // An empty text that is not in the list gives index -1, which clears the selection; a missing
    // text that is not empty is appended and selected.
    int i = combo->findText(text, Qt::MatchExactly);
    if (i < 0 && !text.isEmpty()) {
        combo->addItem(text);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

// Fills the combo box with the items of a list of the main window (the clock's host).
void CopyMainWindowItems(QComboBox* target, QStringList (ClockHost::*list)() const) {
    // Cleared first, so with no host the list stays empty; the member pointer lets one helper fill
    // either list.
    target->clear();
    if (const ClockHost* host = GetClockHost())
        target->addItems((host->*list)());
}

} // namespace

// Builds the labels, buttons and watchers of the frame and connects them; the fields and option
// buttons it lays out already exist.
void frmCounter::BuildEntryControls(QGridLayout* edit) {
    txtNewNr = NewControl<QLabel>(fNewGameTime, "txtNewNr");
    txtNewNr->setText(QStringLiteral("-"));
    QFont bold = txtNewNr->font();
    bold.setBold(true);
    txtNewNr->setFont(bold);
    cmdCopy = NewControl<QPushButton>(fNewGameTime, "cmdCopy", 2821);
    cmdDeleteAll = NewControl<QPushButton>(fNewGameTime, "cmdDeleteAll", 2820);

    // The frame laid out anew, each field with its label, in the order the scorer fills it.
    while (QLayoutItem* item = edit->takeAt(0))
        delete item;
    // A label with its resource number as Tag (the window's localisation reads it), or a fixed text.
    const auto label = [this](const char* name, int res, QWidget* buddy, const QString& text = QString()) {
        auto* l = NewControl<QLabel>(fNewGameTime, name, res);
        // A resource number of 0 or less takes the fixed text instead.
        l->setText(res > 0 ? LoadResString(res) : text);
        l->setBuddy(buddy);
        return l;
    };
    auto* types = new QHBoxLayout;
    for (QRadioButton* o : optStartStopp)
        types->addWidget(o);
    edit->addWidget(label("lblStartStopp", 2856, optStartStopp[0]), 0, 0);
    edit->addLayout(types, 0, 1, 1, 3);
    edit->addWidget(label("lblNr", 2134, nullptr), 0, 4);
    edit->addWidget(txtNewNr, 0, 5);
    edit->addWidget(label("lblPeriodNr", 2813, txtNewPeriodNr), 1, 0);
    edit->addWidget(txtNewPeriodNr, 1, 1);
    edit->addWidget(label("lblGameTime", 2812, txtNewGameTime), 1, 2);
    edit->addWidget(txtNewGameTime, 1, 3);
    edit->addWidget(label("lblRealtime", 0, txtNewRealTime,
                          LoadResString(2814) + QStringLiteral(" / ") + LoadResString(2506)),
                    1, 4);
    edit->addWidget(txtNewRealTime, 1, 5);
    edit->addWidget(txtNewRealDate, 1, 6);
    edit->addWidget(label("lblLastStatus", 5016, cboStatus), 2, 0);
    edit->addWidget(cboStatus, 2, 1, 1, 3);
    edit->addWidget(label("lblOvertime", 2524, cboOvertime), 2, 4);
    edit->addWidget(cboOvertime, 2, 5);
    edit->addWidget(label("lblActionType", 2861, cboActionType), 3, 0);
    edit->addWidget(cboActionType, 3, 1, 1, 3);
    const QList<QPushButton*> buttons = {cmdGetGameTime, cmdSetGameTime, cmdSave,
                                         cmdDelete,      cmdCopy,        cmdDeleteAll};
    // Four buttons per row from row 4: the fifth button (i = 4) goes to row 5, column 0.
    for (int i = 0; i < buttons.size(); ++i)
        edit->addWidget(buttons[i], 4 + i / 4, i % 4);
    // The tab chain starts at the hidden heartbeat option and follows the fields in the order they
    // are filled.
    QWidget* previous = optStartStopp[HEARTBEAT_OPTION_INDEX];
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNewPeriodNr, txtNewGameTime, txtNewRealTime, txtNewRealDate,
                                         cboStatus, cboOvertime, cboActionType}) {
        setTabOrder(previous, w);
        previous = w;
    }
    for (QPushButton* b : {cmdGetGameTime, cmdSetGameTime, cmdCopy})
        b->setEnabled(false);
    // The period follows the status.
    txtNewPeriodNr->setEnabled(false);
    // The heartbeat option is shown by no input type.
    optStartStopp[HEARTBEAT_OPTION_INDEX]->hide();

    connect(cmdGetGameTime, &QPushButton::clicked, this, &frmCounter::cmdGetGameTime_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmCounter::cmdSave_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmCounter::cmdCopy_Click);
    connect(cmdSetGameTime, &QPushButton::clicked, this, &frmCounter::cmdSetGameTime_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCounter::cmdDelete_Click);
    connect(cmdDeleteAll, &QPushButton::clicked, this, &frmCounter::cmdDeleteAll_Click);
    // activated fires only on the user's choice, so SelectStatus setting the list from code does
    // not overwrite the period.
    connect(cboStatus, &QComboBox::activated, this, &frmCounter::cboStatus_Click);
    // Any text change, by the user or by code, weighs the edit buttons again.
    for (QComboBox* c : {cboStatus, cboOvertime, cboActionType})
        connect(c, &QComboBox::currentTextChanged, this, &frmCounter::SetCmdTimerEditButtonsEnabled);
    // The watchers are owned by their fields, so no pointer to them is kept.
    new FocusWatcher(
        txtNewGameTime, [this]() { txtNewGameTime_GotFocus(); }, [this]() { txtNewGameTime_LostFocus(); });
    new FocusWatcher(txtNewRealDate, nullptr, [this]() { txtNewRealDate_Validate(); });
    new FocusWatcher(txtNewRealTime, nullptr, [this]() { txtNewRealTime_LostFocus(); });
    // Deleting is allowed in the grid, but grdGameTime_BeforeDelete cancels the grid's own removal
    // and runs the log's.
    grdGameTime->setAllowDelete(true);
    connect(grdGameTime, &DataGrid::beforeDelete, this, &frmCounter::grdGameTime_BeforeDelete);
}

int frmCounter::FrameNr() const {
    // "-" or any other text that is not a number gives 0, which callers take as no stored entry.
    bool ok = false;
    const int n = txtNewNr->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

qint16 frmCounter::GetSelectedTimeType() const {
    // The time type is the index of the checked option plus 1; 0 when none is checked.
    for (int i = 0; i < int(optStartStopp.size()); ++i)
        if (optStartStopp[i]->isChecked())
            return qint16(i + 1);
    return 0;
}

int frmCounter::GetTimeTypeOptionIndex(qint16 nTimeType) {
    // The inverse of GetSelectedTimeType: types 1 to 4 give options 0 to 3, e.g. type 3 gives 2;
    // any other type falls back to the first option.
    return nTimeType >= 1 && nTimeType <= 4 ? nTimeType - 1 : 0;
}

qint32 frmCounter::StatusOfText(const QString& sText) const {
    return cStates().GetNrByShownText(sText);
}

QDateTime frmCounter::GetFrameDateTime() const {
    // Both parts must read, the time exactly as HH:mm:ss; otherwise the result is invalid, which
    // callers refuse.
    const QDate date = ReadFrameDate(txtNewRealDate->text());
    const QTime time = QTime::fromString(txtNewRealTime->text().trimmed(), FrameTimeFormat);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

namespace {

// Selects the item of the status list that shows the status (compared without case and trailing blanks).
void SelectStatus(GameClock& clock, QComboBox* combo, qint16 nStatus) {
    // A status with no description, or one that no item shows, leaves nothing selected (index -1).
    const QString wanted = clock.StatusDescription(nStatus);
    for (int i = 0; i < combo->count(); ++i)
        if (!wanted.isEmpty() && combo->itemText(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

void SelectOvertime(QComboBox* combo, qint16 nOvertime) {
    // First the item showing the number; if none does, the number itself is taken as an index when
    // it lies in the list, e.g. overtime 2 in a list of 3 items gives index 2; otherwise -1.
    int i = combo->findText(QString::number(nOvertime));
    if (i < 0 && nOvertime >= 0 && nOvertime < combo->count())
        i = nOvertime;
    combo->setCurrentIndex(i);
}

} // namespace

void frmCounter::ReadOutGameTime(std::optional<QDateTime> dRealDateTime) {
    GameClock& c = *mClock;
    // The real time is the given one or, when none is given, the clock's current real time; an
    // invalid one leaves both real-time fields empty.
    const QDateTime real = dRealDateTime ? *dRealDateTime : c.GetCurrentRealTime();
    QString time = SecondsToTime(c.mnGameSeconds);
    if (OpenGame.TimeEntryMode != 1)
        time = AbsoluteToCountdownTime(time, !GameClock::IsRunningPeriod(c.mnStatus));
    // "-" marks the frame as a new entry, so a save creates one.
    txtNewNr->setText(QStringLiteral("-"));
    const bool startStop = GameTimeInputType == GameTimeInputStartStop;
    // With the Start/Stopp input the option follows the clock: Start while it runs, Stopp while it
    // stands; any other input chooses Incident.
    const int option =
        startStop ? (c.IsRunning() ? START_OPTION_INDEX : STOPP_OPTION_INDEX) : INCIDENT_OPTION_INDEX;
    optStartStopp[option]->setChecked(true);
    txtNewPeriodNr->setText(QString::number(c.mnPeriodNr));
    txtNewGameTime->setText(time);
    txtNewRealTime->setText(real.isValid() ? real.toString(FrameTimeFormat) : QString());
    txtNewRealDate->setText(real.isValid() ? real.toString(FrameDateFormat) : QString());
    SelectStatus(c, cboStatus, c.mnStatus);
    bool locked = false;
    SelectOvertime(cboOvertime, GetOvertimesByStateAndPeriod(c.mnStatus, c.mnPeriodNr, locked));
    // Action type item 1 while a Start/Stopp clock runs, item 0 otherwise.
    ShowComboText(cboActionType, ActionTypeList.Item(startStop && c.IsRunning() ? 1 : 0));
    // A read-out is no stored entry, so there is nothing to copy.
    cmdCopy->setEnabled(false);
}

void frmCounter::FillEditFieldsFromGrid() {
    // Needs a current row with a positive Nr; otherwise the frame keeps its contents.
    const int row = grdGameTime->currentRow();
    if (row < 0 || row >= grdGameTime->rows() || grdGameTime->text(row, 0).toInt() <= 0)
        return;
    // Columns read: 0 Nr, 1 type, 3 period, 4 absolute or 2 countdown time, 5 real time, 6 real
    // date and time, 8 status, 9 action type; RewriteGridRow writes the same columns.
    txtNewNr->setText(grdGameTime->text(row, 0));
    const qint16 type = GetGameTimeType(grdGameTime->text(row, 1));
    optStartStopp[GetTimeTypeOptionIndex(type)]->setChecked(true);
    QVariant period = grdGameTime->text(row, 3);
    txtNewPeriodNr->setText(QString::number(ValOrZero(period)));
    txtNewGameTime->setText(grdGameTime->text(row, OpenGame.TimeEntryMode == 1 ? 4 : 2));
    txtNewRealTime->setText(grdGameTime->text(row, 5));
    const QDateTime real =
        QDateTime::fromString(grdGameTime->text(row, 6), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    txtNewRealDate->setText(real.isValid() ? real.toString(FrameDateFormat) : QString());
    const qint16 status = qint16(grdGameTime->text(row, 8).toInt());
    SelectStatus(*mClock, cboStatus, status);
    bool locked = false;
    SelectOvertime(cboOvertime,
                   GetOvertimesByStateAndPeriod(status, qint16(txtNewPeriodNr->text().toInt()), locked));
    // The action list is refilled for the row's type before the row's action text is looked up in
    // it.
    FillActions(cboActionType, type);
    ShowComboText(cboActionType, grdGameTime->text(row, 9));
    cmdCopy->setEnabled(true);
    SetCmdTimerEditButtonsEnabled();
}

void frmCounter::ClearEditFields() {
    // Leaves the frame as a new entry with the option of the current input type and no values,
    // which the save then refuses.
    txtNewNr->setText(QStringLiteral("-"));
    optStartStopp[GameTimeInputType == GameTimeInputStartStop ? START_OPTION_INDEX : INCIDENT_OPTION_INDEX]
        ->setChecked(true);
    for (QLineEdit* e : {txtNewPeriodNr, txtNewGameTime, txtNewRealDate, txtNewRealTime})
        e->clear();
    for (QComboBox* c : {cboStatus, cboOvertime, cboActionType})
        c->setCurrentIndex(-1);
    SetCmdTimerEditButtonsEnabled();
}

void frmCounter::cmdGetGameTime_Click() {
    ReadOutGameTime();
    ClearGridSelection();
    SetCmdTimerEditButtonsEnabled();
}

void frmCounter::cmdCopy_Click() {
    // Only the Nr is cleared: SaveEditedGameTime then finds no matching row and creates a new
    // entry from the frame's values instead of rewriting the copied one.
    txtNewNr->setText(QStringLiteral("-"));
}

void frmCounter::cboStatus_Click() {
    const qint32 status = StatusOfText(cboStatus->currentText());
    // The period is derived from the chosen status.
    txtNewPeriodNr->setText(QString::number(GetPeriodOfStatus(1, status)));
    SetCmdTimerEditButtonsEnabled();
}

void frmCounter::txtNewGameTime_GotFocus() {
    txtNewGameTime->selectAll();
    // Remembered so that leaving the field can tell whether the time was changed.
    msGameTimeOnFocus = txtNewGameTime->text();
}

void frmCounter::txtNewGameTime_LostFocus() {
    try {
        // Normalises the typed time for display.
        txtNewGameTime->setText(MmssToTimeOrDash(txtNewGameTime->text().trimmed()));
    } catch (const std::exception& e) {
        // A text that reads as no time stays as typed; saving refuses it.
        LogWrite(QStringLiteral("frmCounter: txtNewGameTime_LostFocus"), e);
        return;
    }
    const QString text = txtNewGameTime->text();
    // Offers to recompute the real time only when the time changed, both real-time fields are
    // filled, Stopp is chosen and the frame shows a stored entry.
    if (text == msGameTimeOnFocus || txtNewRealTime->text().trimmed().isEmpty() ||
        txtNewRealDate->text().trimmed().isEmpty() || !optStartStopp[STOPP_OPTION_INDEX]->isChecked() ||
        FrameNr() <= 0)
        return;
    // Stored before the question, so leaving again without a change does not ask again, even after
    // a no.
    msGameTimeOnFocus = text;
    QString prompt = LoadResString(2847);
    prompt.replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
    if (MsgBox(prompt, vbYesNo, LoadResString(2848) + QLatin1Char('?')) != vbYes)
        return;
    // A countdown is read in the frame's period, the period of the Stopp being corrected.
    const QString abs =
        OpenGame.TimeEntryMode == 1 ? text : CountdownToAbsoluteTime(text, QString(), txtNewPeriodNr->text());
    if (!mClock->moGameTimes || TimeToMmssOrNone(abs) < 0)
        return;
    // The new real time is derived from the entry before the Stopp in the log and the corrected
    // game time; with no previous entry the fields stay as they are.
    qint32 i = mClock->moGameTimes->GetIndex(FrameNr());
    if (i <= 0)
        return;
    qint32 previous = i;
    if (mClock->moGameTimes->GetPrevious(previous) <= 0)
        return;
    const QDateTime real =
        GameClock::GetRealtimeByGametime(*mClock->moGameTimes->Item(previous), TimeToMmss(abs));
    txtNewRealTime->setText(real.toString(FrameTimeFormat));
    txtNewRealDate->setText(real.toString(FrameDateFormat));
}

void frmCounter::txtNewRealDate_Validate() {
    // A readable date is written back in the user's short form, which ReadFrameDate reads again;
    // an unreadable one is cleared, so GetFrameDateTime then gives an invalid value and saving
    // refuses it.
    const QDate d = ReadFrameDate(txtNewRealDate->text());
    if (d.isValid())
        txtNewRealDate->setText(d.toString(ShortDateFormat()));
    else
        txtNewRealDate->clear();
}

void frmCounter::txtNewRealTime_LostFocus() {
    // An empty field stays empty rather than becoming midnight.
    if (!txtNewRealTime->text().trimmed().isEmpty())
        txtNewRealTime->setText(FormatClockTime(txtNewRealTime->text()));
}

void frmCounter::cmdSave_Click() {
    SaveEditedGameTime();
}

void frmCounter::SaveEditedGameTime() {
    // Checks the frame and then rewrites the entry that the selected row shows, or creates a new
    // entry; after that the log is checked for transfer, saved and shown again in both windows.
    const int n = FrameNr();
    const qint16 type = GetSelectedTimeType();
    const QString period = txtNewPeriodNr->text().trimmed();
    QString time = txtNewGameTime->text().trimmed();
    const QDateTime real = GetFrameDateTime();
    const QString statusText = cboStatus->currentText();
    qint32 status = statusText.isEmpty() ? -1 : StatusOfText(statusText);
    const quint8 action = quint8(ActionTypeOfName(cboActionType->currentText()));
    // A status text that names no status (the list's separator line "-----", a typed word) is refused: it
    // would be stored and sent as status -1.
    if (!statusText.isEmpty() && status < 0) {
        MsgBox(LoadResString(10628), vbOKOnly | vbExclamation, LoadResString(2819));
        cboStatus->setFocus();
        return;
    }
    // Without a status the entry is stored with no game time ("-").
    if (statusText.isEmpty())
        time = QStringLiteral("-");
    const QString abs = OpenGame.TimeEntryMode == 1 ? time : CountdownToAbsoluteTime(time, QString(), period);
    // One to three digits of minutes and seconds 00 to 59: "12:05" matches, "12:5" and "12:60" do
    // not.
    static const QRegularExpression mmss(QStringLiteral("^\\d{1,3}:[0-5]\\d$"));
    // "-" and an empty time pass as no time; any other text must match the pattern and convert.
    const bool timeReads = time == QLatin1String("-") || time.isEmpty() ||
                           (mmss.match(time).hasMatch() && TimeToMmssOrNone(abs) >= 0);
    if (period.isEmpty() || !real.isValid() || !timeReads || !mClock->moGameTimes) {
        QString prompt = LoadResString(19340);
        prompt.replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n"));
        MsgBox(prompt, vbOKOnly | vbExclamation, LoadResString(2819));
        return;
    }
    const qint16 zeit = TimeToMmssOrNone(abs);
    const qint16 periodNr = qint16(period.toInt());
    const int row = grdGameTime->currentRow();
    std::shared_ptr<cGameTime> entry;
    // Rewritten in place only when the frame's Nr is the current row's Nr and the log holds it;
    // otherwise a new entry is created, so a cleared or copied Nr always adds one.
    if (n > 0 && row >= 0 && row < grdGameTime->rows() && grdGameTime->text(row, 0).toInt() == n &&
        mClock->moGameTimes->GetIndex(n) > 0) {
        entry = mClock->moGameTimes->Item(mClock->moGameTimes->GetIndex(n));
        entry->setZeitTyp(quint8(type));
        entry->setZeit(zeit);
        entry->setPeriodeNr(periodNr);
        entry->setRealZeit(real);
        entry->setStatus(qint16(status));
        entry->setAktionsTyp(action);
    } else {
        entry = mClock->CreateGameTime(quint8(type), periodNr,
                                       zeit < 0 ? QStringLiteral("-") : QString::number(zeit), real,
                                       qint16(status), 0, cGameTime::ZeroDateText(), false, action);
    }
    CheckTransferGameTimes(*entry);
    // Deleted entries are removed here only with automatic transfer.
    mClock->moGameTimes->RemoveDeleted(GameTimeTransfer == GameTimeTransferAutomatic);
    mClock->moGameTimes->Save(CurrentMatch().Nr());
    ReloadGameTimes(std::nullopt, std::nullopt, true);
    if (GameTimesForm)
        GameTimesForm->ReloadGameTimes();
    ClearGridSelection();
    ClearEditFields();
}

void frmCounter::FillStatusList() {
    // The status list copies the host's list, so both show the same texts.
    CopyMainWindowItems(cboStatus, &ClockHost::StatusTexts);
}

void frmCounter::FillOvertimeList() {
    CopyMainWindowItems(cboOvertime, &ClockHost::OvertimeTexts);
}

void frmCounter::FillStatusAndOvertimeLists() {
    FillStatusList();
    FillOvertimeList();
}

void frmCounter::RefillAfterNewEntry(quint8 nAction, int nNr) {
    // The clock's grid first, then the log window with the new entry's action set before its
    // reload; the signal comes last, when both grids are filled.
    ReloadGameTimes();
    if (GameTimesForm) {
        GameTimesForm->Action = nAction;
        GameTimesForm->ReloadGameTimes(nNr);
    }
    emit newEntryRefilled(nAction, nNr);
}
