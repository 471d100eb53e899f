/*
 * Runs the season download dialog. The constructor builds and wires the controls, and Form_Load
 * puts today into both day boxes, loads the optional animation and fills the class combo. An event
 * filter on the day boxes selects their text on entry and checks the from-box when it loses focus,
 * which also keeps the to-box in line. cmdDownload_Click builds a DatabaseDownload request from
 * the two days, the hidden class number and the check box, and runs it with the dialog disabled
 * while m_running is set. Download reports each step through ShowStatus. After a full or partial
 * success the dialog runs AfterDownload, closes, and reloads the main window's game.
 */
#include "ui/exchange/frmDownload.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/cClasses.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cSRs.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Used both to parse and to write the day boxes, so a typed day needs a two-digit day and month
// and a four-digit year, separated by dots.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// The pseudo classes after the classes of the list: number and text.
constexpr int PseudoClasses[][2] = {{600, 10631}, {750, 10566}, {800, 10534}, {900, 10535}};

// Surrounding blanks are dropped. Text that does not match DateFormat gives an invalid QDate, and
// every caller tests that with isValid.
QDate DateOf(const QString& text) {
    return QDate::fromString(text.trimmed(), DateFormat);
}

} // namespace

frmDownload::frmDownload(frmMain* main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("frmDownload"));
    setWindowFlags(FixedDialogFlags);
    setWindowTitle(LoadResString(21670));

    // Both time labels share the object name "lblZeit" and are told apart only by their "Index"
    // property.
    lblZeit0 = NewControl<QLabel>(this, "lblZeit", 1094);
    lblZeit0->setProperty("Index", 0);
    txtVon = NewControl<QLineEdit>(this, "txtVon");
    lblZeit1 = NewControl<QLabel>(this, "lblZeit", 1095);
    lblZeit1->setProperty("Index", 1);
    txtBis = NewControl<QLineEdit>(this, "txtBis");
    lblSuchen1 = NewControl<QLabel>(this, "lblSuchen", 10533);
    lblSuchen1->setProperty("Index", 1);
    cboLiga = NewControl<MultiColumnCombo>(this, "cboLiga");
    cboLiga->list()->setColumns({LoadResString(21671), QStringLiteral("Nr")});
    // The hidden column holds the class number, which cmdDownload_Click reads with columnText(1).
    cboLiga->list()->setColumnVisible(1, false);
    cboLiga->setMinimumWidth(260);
    chkDownloadAll = NewControl<QCheckBox>(this, "chkDownloadAll", 10532);
    // Stays hidden unless Form_Load finds Vellacor_lib::DownloadAll set.
    chkDownloadAll->setVisible(false);
    cmdDownload = NewControl<QPushButton>(this, "cmdDownload", 1093);
    cmdDownload->setDefault(true);
    AniGif1 = NewControl<QLabel>(this, "AniGif1");
    AniGif1->setFixedSize(32, 32);
    AniGif1->setVisible(false);
    StatusBar = NewControl<QStatusBar>(this, "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    lblZeit0->setBuddy(txtVon);
    lblZeit1->setBuddy(txtBis);
    lblSuchen1->setBuddy(cboLiga);

    auto* fields = new QGridLayout;
    fields->addWidget(lblZeit0, 0, 0);
    fields->addWidget(txtVon, 0, 1);
    fields->addWidget(lblZeit1, 1, 0);
    fields->addWidget(txtBis, 1, 1);
    fields->addWidget(lblSuchen1, 2, 0);
    fields->addWidget(cboLiga, 2, 1, 1, 2);
    fields->addWidget(chkDownloadAll, 3, 1, 1, 2);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AniGif1);
    buttons->addStretch();
    buttons->addWidget(cmdDownload);
    auto* form = new QVBoxLayout(this);
    form->addLayout(fields);
    form->addLayout(buttons);
    form->addWidget(StatusBar);

    // Both boxes select their text on entry, but only txtVon's loss of focus runs a check.
    for (QLineEdit* box : {txtVon, txtBis})
        box->installEventFilter(this);
    connect(cboLiga, &MultiColumnCombo::lostFocus, this, &frmDownload::cboLiga_LostFocus);
    connect(chkDownloadAll, &QCheckBox::clicked, this, &frmDownload::chkDownloadAll_Click);
    connect(cmdDownload, &QPushButton::clicked, this, &frmDownload::cmdDownload_Click);
    // Each step of Run reports a resource number; 0 clears the status bar.
    Download.OnStatus = [this](int res) { ShowStatus(res); };

    // Runs only after every control exists and is connected, because it fills and shows them.
    Form_Load();
}

frmDownload::~frmDownload() {
    // The controls' last focus changes reach no handler here.
    cboLiga->disconnect(this);
    for (QLineEdit* box : {txtVon, txtBis})
        box->removeEventFilter(this);
}

void frmDownload::Form_Load() {
    // Both boxes start at today. Outside the administrator mode txtBis stays disabled and just
    // follows txtVon.
    const QString today = Now().date().toString(DateFormat);
    txtVon->setText(today);
    txtBis->setText(today);
    txtBis->setEnabled(Vellacor_lib::AdminMode);
    const QString gif = PathJoin({AppPath(), QStringLiteral("images"), QStringLiteral("loading6.gif")});
    // Without the file m_movie stays null, and cmdDownload_Click then never shows the animation
    // label.
    if (QFileInfo::exists(gif)) {
        m_movie = new QMovie(gif, QByteArray(), this);
        if (m_movie->isValid())
            AniGif1->setMovie(m_movie);
    }
    InitLigaCombo();
    chkDownloadAll->setVisible(Vellacor_lib::DownloadAll);
    Vellacor_lib::LoadResStrings(this);
    PlaceOnScreen(this);
}

void frmDownload::InitLigaCombo() {
    try {
        cboLiga->list()->removeAll();
        // Without a database (the start-up's download) only the pseudo classes are offered.
        if (Vellacor_lib::DatabaseUsable()) {
            const cClasses& classes = ClassList();
            // The class list is indexed from 1 to Count inclusive.
            for (qint32 i = 1; i <= classes.Count(); ++i)
                cboLiga->list()->addRow({classes.Item(i)->Name, QString::number(classes.Item(i)->Nr)});
        }
        // The pseudo classes always come after the database classes, so without a database they
        // are the whole list.
        for (const auto& [nr, res] : PseudoClasses)
            cboLiga->list()->addRow({LoadResString(res), QString::number(nr)});
        // The first row is selected and its name shown, so a download started without touching the
        // combo uses that row's number.
        cboLiga->setCurrentRow(0);
        cboLiga->setText(cboLiga->columnText(0));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmDownload: InitLigaCombo"), e);
    }
}

// Completes a typed prefix. Rows are tried in order and the first name that starts with the text,
// ignoring case, is taken; with rows "Alpha" and "Alphabet", typing "alp" picks "Alpha". With no
// match the earlier row comes back, the focus returns to the combo and the download stays
// disabled. An empty text changes nothing.
void frmDownload::cboLiga_LostFocus() {
    const QString typed = cboLiga->text();
    if (typed.isEmpty())
        return;
    // Selecting row after row during the scan would otherwise redraw the combo each time.
    cboLiga->setRedraw(false);
    const int remembered = cboLiga->currentRow();
    bool found = false;
    // The !found test ends the scan at the first match, so later matching rows are never selected.
    for (int row = 0; row < cboLiga->list()->rows() && !found; ++row) {
        cboLiga->setCurrentRow(row);
        if (cboLiga->columnText(0).startsWith(typed, Qt::CaseInsensitive)) {
            cboLiga->setText(cboLiga->columnText(0));
            cmdDownload->setEnabled(true);
            found = true;
        }
    }
    if (!found) {
        cboLiga->setCurrentRow(remembered);
        cboLiga->setFocus();
        cmdDownload->setEnabled(false);
    }
    cboLiga->setRedraw(true);
}

// While checked the class choice is not used, so the combo is locked and the download button is
// enabled again, even after a failed match disabled it.
void frmDownload::chkDownloadAll_Click() {
    if (chkDownloadAll->isChecked()) {
        cboLiga->setEnabled(false);
        cmdDownload->setEnabled(true);
    } else {
        cboLiga->setEnabled(true);
    }
}

// An unreadable from-day brings a message and is reset to today. The to-day is then overwritten
// with the from-day unless in administrator mode it is valid and not earlier; for example, an
// admin's to-day two days before the from-day becomes the from-day.
void frmDownload::txtVon_LostFocus() {
    const QDate from = DateOf(txtVon->text());
    if (!from.isValid()) {
        MsgBox(LoadResString(10579), vbOKOnly);
        txtVon->setText(Now().date().toString(DateFormat));
    }
    const QDate to = DateOf(txtBis->text());
    if (!(Vellacor_lib::AdminMode && to.isValid() && to >= DateOf(txtVon->text())))
        txtBis->setText(txtVon->text());
}

bool frmDownload::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonDblClick:
            // The whole text is selected, so that a new date replaces it.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
            break;
        case QEvent::FocusOut:
            // Disabling the dialog during a download takes the focus away from the box. m_running
            // keeps that loss of focus from running the check and its message.
            if (box == txtVon && !m_running)
                txtVon_LostFocus();
            break;
        default:
            break;
        }
    }
    // The filter never swallows an event; it only adds behaviour.
    return QDialog::eventFilter(watched, event);
}

void frmDownload::ShowStatus(int res) {
    // Run blocks this thread, so the status bar is repainted at once rather than waiting for the
    // event loop.
    StatusBar->showMessage(res > 0 ? LoadResString(res) : QString());
    StatusBar->repaint();
}

void frmDownload::cmdDownload_Click() {
    // Guards against a second start while Run is still working.
    if (m_running)
        return;
    // Outside the administrator mode the range is the from-day alone, also when the download starts with
    // Enter straight from the from-box.
    if (!Vellacor_lib::AdminMode)
        txtVon_LostFocus();
    DatabaseDownload::Request request;
    request.from = DateOf(txtVon->text());
    request.to = DateOf(txtBis->text());
    // In administrator mode the to-box is not checked before this point, so an unreadable day
    // still stops the download here.
    if (!request.from.isValid() || !request.to.isValid()) {
        MsgBox(LoadResString(10579), vbOKOnly);
        return;
    }
    request.classNr = qint32(Vb::Val(cboLiga->columnText(1)));
    request.allClasses = chkDownloadAll->isChecked();

    // m_running is set before setEnabled(false), so the focus loss this causes is ignored by
    // eventFilter.
    m_running = true;
    setEnabled(false);
    AniGif1->setVisible(m_movie != nullptr);
    if (m_movie)
        m_movie->start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays Failed when Run throws, which keeps the dialog open.
    DatabaseDownload::Outcome outcome = DatabaseDownload::Outcome::Failed;
    try {
        outcome = Download.Run(request);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmDownload: cmdDownload_click"), e);
        MsgBox(LoadResString(5100), vbExclamation);
    }
    // These steps run whether Run returned or threw, so the cursor, the animation and the dialog
    // are always restored.
    QApplication::restoreOverrideCursor();
    if (m_movie)
        m_movie->stop();
    AniGif1->setVisible(false);
    ShowStatus(0);
    setEnabled(true);
    m_running = false;
    // Only a full or partial success closes the dialog; any other outcome leaves it open for
    // another try.
    if (outcome == DatabaseDownload::Outcome::Done || outcome == DatabaseDownload::Outcome::DonePartly) {
        try {
            // An error here is only logged, and the dialog still closes and reloads.
            DatabaseDownload::AfterDownload(request);
        } catch (const std::exception& e) {
            LogWrite(QStringLiteral("frmDownload: cmdDownload_click: AfterDownload"), e);
        }
        hide();
        accept();
        ReloadAfterDownload();
    }
}

void frmDownload::ReloadAfterDownload() {
    // Nothing of the held match is written into the new data: it was saved into the working data before.
    CurrentMatch().setLeitzahl(QString());
    // Without a main window only the match code is cleared.
    if (!m_main)
        return;
    try {
        // With no game number typed, the lists and the main window's combos are refilled.
        // Otherwise mnLastLeitzahl is set to 0 and the main window's own lost-focus handler loads
        // the typed game again.
        if (m_main->mskSpielnummer->text().trimmed().isEmpty()) {
            ResetOfficialList();
            m_main->InitCombos();
            ResetCoachList();
            return;
        }
        m_main->mnLastLeitzahl = 0;
        m_main->mskSpielnummer_LostFocus();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmDownload: ReloadAfterDownload"), e);
    }
}
