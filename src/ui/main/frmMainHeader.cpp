// The game header of the main window: filling the window from the loaded match, the header fields that the
// scorer edits (times, spectators, officials, free-text names), the player and goalie drop-downs and the
// line-up buttons.
#include "clock/ClockDesk.h"
#include "core/BoxText.h"
#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "db/Vellacor_lib_db.h"
#include "events/cProtest.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_absent.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cSRs.h"
#include "model/cTeam.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/frmLoading.h"
#include "ui/lineup/frmAufstellung.h"
#include "ui/lineup/frmAufstellungVisuell.h"
#include "ui/main/MainIcons.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/ScorerEdit.h"
#include "ui/widgets/TextLimit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace {
// Whole-number membership of a class in a comma-separated list.
bool InClassList(const char* list, qint16 klasse) {
    return (QLatin1Char(',') + QLatin1String(list) + QLatin1Char(','))
        .contains(QStringLiteral(",%1,").arg(klasse));
}

// The date box is filled and read as dd.MM.yyyy, the order its mask assumes.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// The match fields of the four officials with a list entry.
struct OfficialFields {
    qint32 (cMatch::*key)() const;
    void (cMatch::*setKey)(qint32);
    QString (cMatch::*name)() const;
    void (cMatch::*setName)(const QString&);
};
const OfficialFields Officials[4] = {
    {&cMatch::Schiedsrichter, &cMatch::setSchiedsrichter, &cMatch::SchiedsrichterName,
     &cMatch::setSchiedsrichterName},
    {&cMatch::Schiedsrichter2, &cMatch::setSchiedsrichter2, &cMatch::Schiedsrichter2Name,
     &cMatch::setSchiedsrichter2Name},
    {&cMatch::Linienrichter1, &cMatch::setLinienrichter1, &cMatch::Linienrichter1Name,
     &cMatch::setLinienrichter1Name},
    {&cMatch::Linienrichter2, &cMatch::setLinienrichter2, &cMatch::Linienrichter2Name,
     &cMatch::setLinienrichter2Name},
};

// The grid layout below the window that holds the widget, and the widget's place in it.
QGridLayout* GridOf(QLayout* layout, QWidget* w) {
    if (!layout)
        return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(w) >= 0)
        return grid;
    for (int i = 0; i < layout->count(); ++i)
        if (QGridLayout* found = GridOf(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}
} // namespace

// Routes each header widget's signals to its member handler through lambdas that capture this; the
// loop index and the role are captured by value, so each of the two time boxes and each of the
// four official combos reports its own slot.
void frmMain::ConnectHeaderHandlers() {
    // The key code arrives by reference, so the handler can change or swallow the key before the
    // box sees it.
    connect(mskSpielnummer, &MaskedEdit::keyDown, this,
            [this](int& keyCode, Qt::KeyboardModifiers shift) { mskSpielnummer_KeyDown(keyCode, shift); });
    connect(mskSpielnummer, &MaskedEdit::keyPress, this, [this](int& k) { mskSpielnummer_KeyPress(k); });
    connect(mskSpielnummer, &MaskedEdit::lostFocus, this, [this]() { mskSpielnummer_LostFocus(); });
    connect(cmdReload, &QPushButton::clicked, this, [this]() { cmdReload_Click(); });
    connect(cmdSuchen, &QPushButton::clicked, this, [this]() { cmdSuchen_Click(); });
    connect(mskDatum, &MaskedEdit::keyPress, this, [this](int& k) { mskDatum_KeyPress(k); });
    // Every box writes into the match through the scorer's edits only (OnScorerEdit): filling the window from
    // the stored match, and entering or leaving a box, write nothing.
    for (int i = 0; i < 2; ++i) {
        OnScorerEdit(mskZeit[i], this, [this, i](const QString&) { mskZeit_Change(i); });
        connect(mskZeit[i], &MaskedEdit::lostFocus, this, [this, i]() { mskZeit_LostFocus(i); });
    }
    OnScorerEdit(mskZuschauerzahl, this, [this](const QString&) { mskZuschauerzahl_Change(); });
    connect(mskZuschauerzahl, &MaskedEdit::lostFocus, this, [this]() { mskZuschauerzahl_LostFocus(); });
    connect(mskZuschauerzahl, &MaskedEdit::keyPress, this, [this](int& k) { mskZuschauerzahl_KeyPress(k); });
    // The order of these combos has to match the Officials table, because the role index picks
    // both the combo and the match fields.
    const std::array<QComboBox*, 4> combos = {cboSR, cboSR2, cboLR1, cboLR2};
    for (int role = 0; role < 4; ++role)
        OnScorerCommit(combos[role], this, [this, role]() { CommitOfficial(role); });
    const std::array<std::pair<QLineEdit*, void (cMatch::*)(const QString&)>, 4> names = {{
        {txtPunktrichter, &cMatch::setPunktrichterName},
        {txtZeitnehmer, &cMatch::setZeitnehmerName},
        {txtTorrichter1, &cMatch::setTorrichter1Name},
        {txtTorrichter2, &cMatch::setTorrichter2Name},
    }};
    // The setter is a member pointer, so one lambda serves all four boxes; it writes into
    // CurrentMatch() at the time of the edit rather than into a match taken when the handlers were
    // connected.
    for (const auto& [box, setter] : names)
        OnScorerEdit(box, this, [setter](const QString& text) {
            (CurrentMatch().*setter)(Vellacor_lib::RemoveDollar(text));
        });
    // Emptying the stadium box leaves the stored stadium as it was; only a non-empty text is
    // written.
    OnScorerEdit(txtStadion, this, [](const QString& text) {
        if (!text.isEmpty())
            CurrentMatch().setStadion(text);
    });
    // In these four handlers true stands for the home team and false for the guest team.
    connect(cmdHeimteam, &QPushButton::clicked, this, [this]() { ShowAufstellung(true); });
    connect(cmdGastteam, &QPushButton::clicked, this, [this]() { ShowAufstellung(false); });
    connect(cmdHeimTeamVisuell, &QPushButton::clicked, this, [this]() { ShowAufstellungVisuell(true); });
    connect(cmdGastTeamVisuell, &QPushButton::clicked, this, [this]() { ShowAufstellungVisuell(false); });
    // The lists of fouls, minutes and revocations show their text and give their number.
    for (MultiColumnDropDown* dd : {cboStrafen, cboMinuten, cboRevoke}) {
        dd->list()->setColumns({LoadResString(20300), LoadResString(2134)});
        dd->list()->setDisplayColumn(0);
        dd->list()->setValueColumn(1);
    }
    // These two run after the columns above are set, so they work on lists that already have their
    // columns.
    cboMinuten_InitColumnProps();
    cboRevoke_InitColumnProps();
    ConnectRemarksHandlers();
    ConnectIncidentHandlers();
}

// ---- Filling the window ----

void frmMain::UpdateForm() {
    EnsureGridPages();
    // This stays set for the whole fill and is cleared at the end even when an exception was
    // logged, because the catch swallows the exception and control goes on.
    mbSuppressChange = true;
    try {
        cMatch& m = CurrentMatch();
        // Each flag checks the match class as a whole number against a fixed list. For class 355,
        // mbWithoutSrCheck and mbWithoutAssists2Check are set and the other two are not; class 30
        // sets none of them.
        mbWithPlusMinusAndSog = InClassList("", m.Klasse());
        mbWithLinePositionCheck = InClassList("10,20,300,305", m.Klasse());
        mbWithoutSrCheck = InClassList("350,355,360,365,370,375,380", m.Klasse());
        mbWithoutAssists2Check = InClassList("355,365,370", m.Klasse());
        Vellacor_lib::SetAbsenceMode();
        const QString home = Displayed::TeamName(m, Side::Home);
        const QString guest = Displayed::TeamName(m, Side::Guest);
        frmBegegnung->setTitle(LiteralCaption(Displayed::Teams(m)));
        txtTyp->setText(m.Typ());
        QPalette typ = txtTyp->palette();
        // Type number 9 gets a light blue background; every other type takes the window's button
        // colour.
        typ.setColor(QPalette::Base,
                     m.TypNr() == 9 ? QColor(0xC0, 0xC0, 0xFF) : palette().color(QPalette::Button));
        txtTyp->setPalette(typ);
        txtLeague->setText(Vellacor_lib::GetGameLeague(m.Nr()));
        txtWertung->setText(m.Wertung());
        ShowStoredText(txtStadion, m.Stadion());
        // Written in the same DateFormat that mskZeit_Change parses back when a time is edited.
        mskDatum->setText(m.Anfang().toString(DateFormat));
        mskZeit[0]->setText(Vellacor_lib::FormatHourMinute(m.Anfang()));
        mskZeit[1]->setText(Vellacor_lib::FormatHourMinute(m.Ende()));
        // The status list is filled before SetStatus chooses its entry.
        FillStatusCombo();
        SetStatus();
        for (int role = 0; role < 4; ++role)
            SetOfficialCombo(role);
        ShowStoredText(txtZeitnehmer, m.ZeitnehmerName());
        ShowStoredText(txtPunktrichter, m.PunktrichterName());
        ShowStoredText(txtTorrichter1, m.Torrichter1Name());
        ShowStoredText(txtTorrichter2, m.Torrichter2Name());
        mskZuschauerzahl->setText(QString::number(m.Zuschauer()));
        // Keeps the text shown, so that a rejected paste in mskZuschauerzahl_Change can put it
        // back.
        msZuschauerShown = mskZuschauerzahl->text();
        FillOvertimeCombo();
        ShowOvertimeCaption();
        cmdHeimteam->setText(LiteralCaption(home));
        cmdGastteam->setText(LiteralCaption(guest));
        const QString visual = QStringLiteral(" (") + LoadResString(2521) + QLatin1Char(')');
        cmdHeimTeamVisuell->setToolTip(home + visual);
        cmdGastTeamVisuell->setToolTip(guest + visual);
        const QString protest = QStringLiteral(": ") + LoadResString(2725);
        cmdHeimProtest->setToolTip(home + protest);
        cmdGastProtest->setToolTip(guest + protest);
        SetGameRemarks();
        // A protest counts only if the pointer is set and its number is positive; a protest object
        // with Nr 0 shows the no-protest icon.
        const bool homeProtest = m.HeimProtest() && m.HeimProtest()->Nr() > 0;
        const bool guestProtest = m.GastProtest() && m.GastProtest()->Nr() > 0;
        cmdHeimProtest->setIcon(imlIcons(homeProtest ? 15 : 14));
        // The "Picture" property keeps the icon index (15 with a protest, 14 without) next to the
        // icon itself.
        cmdHeimProtest->setProperty("Picture", homeProtest ? 15 : 14);
        cmdGastProtest->setIcon(imlIcons(guestProtest ? 15 : 14));
        cmdGastProtest->setProperty("Picture", guestProtest ? 15 : 14);
        mbHasProtest = homeProtest || guestProtest;
        UpdateScore();
        const auto captions = [&](DataGrid* homeGrid, DataGrid* guestGrid, const QString& text) {
            homeGrid->setCaption(text + home);
            guestGrid->setCaption(text + guest);
        };
        captions(grdToreHeim, grdToreGast, LoadResString(2003) + QLatin1Char(' '));
        captions(grdStrafenHeim, grdStrafenGast, LoadResString(2004) + QLatin1Char(' '));
        captions(grdGoalieHeim, grdGoalieGast, LoadResString(2007) + QLatin1Char(' '));
        captions(grdPMHeim, grdPMGast, LoadResString(2003) + QLatin1Char(' '));
        captions(grdSoGHeim, grdSoGGast, LoadResString(10587) + QStringLiteral(" - "));
        captions(grdPenaltyShotHeim, grdPenaltyShotGast, LoadResString(1108) + QStringLiteral(" - "));
        // Column 7 of both goal grids shows only for category 10, and only when a revoked-goal
        // table exists.
        const bool revoked = m.Kategorie() == 10 && Vellacor_lib::HasRevokedGoalTable();
        grdToreHeim->setColumnVisible(7, revoked);
        grdToreGast->setColumnVisible(7, revoked);
        // The grids are filled after their captions and column visibility have been set.
        UpdateGoals();
        UpdatePen();
        UpdateGoalies();
        UpdateSoG();
        UpdatePenShots();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdateForm"), e);
    }
    mbSuppressChange = false;
}

// Offers the counts 0 to n. For example, an overtime length of 5 with 2 overtimes and a second
// overtime length above 0 gives n = 3, so the items are 0 to 3. A count of -1 gives 10, and an
// overtime length of 0 leaves only "0".
void frmMain::FillOvertimeCombo() {
    const cMatch& m = CurrentMatch();
    int n = 0;
    if (m.DauerOvertime() > 0) {
        if (m.AnzahlOvertimes() == -1)
            n = 10;
        else
            n = m.AnzahlOvertimes() + (m.DauerOvertime2() > 0 ? 1 : 0);
    }
    cboOvertime->clear();
    for (int i = 0; i <= n; ++i)
        cboOvertime->addItem(QString::number(i));
    // If the stored count is not in the list (for example 12 when n is 10), findText gives -1 and
    // nothing is selected; the edit text is then set to the stored number as well.
    cboOvertime->setCurrentIndex(cboOvertime->findText(QString::number(m.Overtimes())));
    cboOvertime->setEditText(QString::number(m.Overtimes()));
}

void frmMain::SetGameRemarks() {
    // Filled by code: the further-remarks handlers must not write the half-filled boxes back.
    const QScopedValueRollback<bool> suppress(mbSuppressChange, true);
    const cMatch& m = CurrentMatch();
    txtBemerkungen->setPlainText(m.Bemerkungen());
    txtBemerkungen2Heim->clear();
    txtBemerkungen2Gast->clear();
    // Searches the parent's layout tree for the grid that holds the home box directly; if none is
    // found, span does nothing.
    QGridLayout* grid = GridOf(txtBemerkungen2Heim->parentWidget()->layout(), txtBemerkungen2Heim);
    // Re-adds the home box in its own row, starting at column 0, across the given number of
    // columns; of the position read out, only the row is used.
    const auto span = [&](int columns) {
        if (!grid)
            return;
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(txtBemerkungen2Heim), &row, &col, &rs, &cs);
        grid->removeWidget(txtBemerkungen2Heim);
        grid->addWidget(txtBemerkungen2Heim, row, 0, 1, columns);
    };
    // In absence mode a single box holds the whole of Bemerkungen2 across two columns and the
    // guest box is hidden. Otherwise the text is split into a home part and a guest part, one
    // column each.
    if (OpenGame.AbsenceMode != 0) {
        lblBemerkungen2->setText(LoadResString(2622));
        txtBemerkungen2Heim->setPlainText(m.Bemerkungen2());
        txtBemerkungen2Gast->hide();
        span(2);
    } else {
        lblBemerkungen2->setText(LoadResString(2620));
        txtBemerkungen2Heim->setPlainText(Vellacor_lib::GetRemarksPart(m.Bemerkungen2(), true));
        txtBemerkungen2Gast->setPlainText(Vellacor_lib::GetRemarksPart(m.Bemerkungen2(), false));
        span(1);
        // The guest box is shown only after the home box has been narrowed back to one column.
        txtBemerkungen2Gast->show();
    }
    const QString nr = LoadResString(2711);
    const QString form = QStringLiteral(": ") + nr + QStringLiteral("1,") + nr + QStringLiteral("2,...");
    txtBemerkungen2Heim->setToolTip(Displayed::TeamName(HeimTeam()) + form);
    txtBemerkungen2Gast->setToolTip(Displayed::TeamName(GastTeam()) + form);
}

void frmMain::UpdateScore() {
    try {
        const cMatch& m = CurrentMatch();
        // Before the match has a status (status 0) the score reads "-:-" instead of goal counts.
        const QString score = m.Status() == 0
                                  ? QStringLiteral("-:-")
                                  : QStringLiteral("%1:%2").arg(m.MatchHeimTore()).arg(m.MatchGastTore());
        sbPanels[1]->setText(Displayed::Teams(m) + QLatin1Char(' ') + score);
        // The panel takes the teams' names and the score whole; the status text beside it gives way.
        QLabel* panel = sbPanels[1];
        const QMargins margins = panel->contentsMargins();
        // The width is the text width plus the left and right margins, the frame on both sides and
        // 8 pixels of slack. A 200-pixel text with margins of 2 and a frame of 1 gives 200 + 4 + 2
        // + 8 = 214.
        const int whole = panel->fontMetrics().horizontalAdvance(panel->text()) + margins.left() +
                          margins.right() + 2 * panel->frameWidth() + 8;
        // The panel is never narrower than 70 pixels or its own size hint.
        panel->setMinimumWidth(std::max({70, panel->sizeHint().width(), whole}));
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: UpdateScore"), e);
    }
}

// ---- Header fields ----

void frmMain::mskDatum_KeyPress(int& keyAscii) {
    // Every typed key is swallowed, so the date cannot be changed by typing in this box.
    keyAscii = 0;
}

// Index 0 is the start box and index 1 the end box. Both are read on the date shown in the date
// box; if the date or the time does not parse, read is invalid and the stored time is left
// unchanged.
void frmMain::mskZeit_Change(int index) {
    cMatch& m = CurrentMatch();
    const QDate day = QDate::fromString(mskDatum->text(), DateFormat);
    const QTime typed = QTime::fromString(mskZeit[index]->text(), QStringLiteral("hh:mm"));
    const QDateTime read = day.isValid() && typed.isValid() ? QDateTime(day, typed) : QDateTime();
    if (index == 0) {
        if (read.isValid())
            m.setAnfang(read);
        return;
    }
    if (read.isValid())
        m.setEnde(read);
    // The stored end, whether just typed or not, is then rebuilt on the start's date.
    const QTime end = m.Ende().time();
    const QDateTime d(m.Anfang().date(), QTime(end.hour(), end.minute()));
    // An end of 00:00 stays on the start's day and is not moved to the next day.
    if (end.hour() == 0 && end.minute() == 0) {
        m.setEnde(d);
        return;
    }
    const QTime start = QTime::fromString(mskZeit[0]->text(), QStringLiteral("hh:mm"));
    // Only the hours are compared. With a start of 19:30, an end of 00:30 moves to the next day,
    // but an end of 19:10 stays on the same day.
    if (typed.isValid() && start.isValid() && typed.hour() < start.hour()) {
        m.setEnde(d.addDays(1));
        return;
    }
    // An end left on another day, for example from an earlier next-day entry, is brought back to
    // the start's date.
    if (m.Anfang().date().day() != m.Ende().date().day())
        m.setEnde(d);
}

void frmMain::mskZeit_LostFocus(int) {
    // The clock desk is set up again only when the start really changed since the last time and no
    // loading is in progress; the box index is not used.
    if (mbIsLoading || CurrentMatch().Anfang() == mdLastAnfang)
        return;
    mdLastAnfang = CurrentMatch().Anfang();
    if (ClockDesk* desk = GetClockDesk())
        desk->Init(true);
}

void frmMain::mskZuschauerzahl_KeyPress(int& keyAscii) {
    // Only backspace (8) and the digits pass; any other key is swallowed.
    if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
        keyAscii = 0;
}

void frmMain::mskZuschauerzahl_Change() {
    const QString text = mskZuschauerzahl->text();
    // An emptied box stores nothing and shows nothing.
    if (text.isEmpty()) {
        msZuschauerShown = text;
        return;
    }
    // Typing gives digits only; a paste may bring anything. The number is a 32-bit column.
    const bool digits =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    // Failures are told apart here. "3000000000" is all digits but does not fit in 32 bits, so it
    // is logged as an overflow; "12a" is logged as a type mismatch.
    const qint32 n = digits ? text.toInt(&ok) : 0;
    if (ok) {
        CurrentMatch().setZuschauer(n);
        msZuschauerShown = text;
        return;
    }
    // The error is only logged, and the stored number stays as it was.
    LogWrite(QStringLiteral("frmMain: mskZuschauerzahl_Change"),
             VbError(digits ? VbErr::Overflow : VbErr::TypeMismatch));
    // The box shows what it showed before the paste (a text of the scorer's taken, or the stored number),
    // never the paste as the one-line cleaning left it.
    mskZuschauerzahl->setText(msZuschauerShown);
}

void frmMain::mskZuschauerzahl_LostFocus() {
    // A number typed or pasted with leading zeros ("0012") is kept as 12: the box left shows the number kept.
    // The focus that goes to another window (the box's own menu, another program) does not leave the box.
    if (mskZuschauerzahl->window()->focusWidget() == mskZuschauerzahl)
        return;
    // A box showing "0012" with 12 stored reads as 12, so it is rewritten as "12". Text that reads
    // to a number other than the stored one is left alone.
    const QString kept = QString::number(CurrentMatch().Zuschauer());
    const QString text = mskZuschauerzahl->text();
    if (text.isEmpty() || text == kept || text.toInt() != CurrentMatch().Zuschauer())
        return;
    mskZuschauerzahl->setText(kept);
    msZuschauerShown = kept;
}

// ---- Officials ----

void frmMain::InitCombos() {
    // Without a usable database there are no lists to read (start-up has said so once already).
    if (!Vellacor_lib::DatabaseUsable())
        return;
    try {
        // Set while the lists are refilled by code, so the status handlers can tell this fill
        // apart from a choice the scorer makes.
        mbStatusByCode = true;
        const std::array<QComboBox*, 4> combos = {cboSR, cboSR2, cboLR1, cboLR2};
        for (QComboBox* c : combos)
            c->clear();
        // Each official is added to all four combos in list order, so row i of every combo holds
        // the i-th official; SetOfficialCombo relies on this when it turns a list index into a
        // row.
        for (const auto& official : OfficialList().NewEnum()) {
            for (QComboBox* c : combos)
                c->addItem(official->Bezeichnung());
            // DoEvents runs once per official; if it returns false, the filling stops with the
            // combos only partly filled.
            if (!DoEvents())
                return;
        }
        for (QComboBox* c : combos) {
            // After filling, no entry is selected until SetOfficialCombo shows the match's
            // officials.
            c->setCurrentIndex(-1);
            c->update();
        }
        FillStatusCombo();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: InitCombos"), e);
    }
    mbStatusByCode = false;
}

void frmMain::SetOfficialCombo(int role) {
    const std::array<QComboBox*, 4> combos = {cboSR, cboSR2, cboLR1, cboLR2};
    const std::array<QLabel*, 4> marks = {lblSrUnknown, lblSR2Unknown, lblLr1Unknown, lblLr2Unknown};
    const cMatch& m = CurrentMatch();
    const OfficialFields& f = Officials[role];
    QComboBox* combo = combos[role];
    // The combo and the unknown mark are cleared first, so a role with neither a key nor a name
    // shows empty.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    marks[role]->setVisible(false);
    if ((m.*f.key)() >= 1) {
        // A listed official is the box's entry, so that the arrow keys and the wheel move from him.
        const QString description = OfficialList().GetDescription((m.*f.key)());
        // GetIndex counts from 1, so 1 is subtracted to get a row. The row is selected only if its
        // text matches the description; otherwise, for example when the combos were only partly
        // filled, the description is shown as text alone.
        const int row = OfficialList().GetIndex((m.*f.key)()) - 1;
        if (row >= 0 && combo->itemText(row) == description)
            combo->setCurrentIndex(row);
        else
            combo->setEditText(description);
    } else if (!(m.*f.name)().isEmpty()) {
        // A free-text name shows on one line, with the mark that the official is not in the list.
        combo->setEditText(OneLineText((m.*f.name)()));
        marks[role]->setVisible(true);
    }
}

void frmMain::CommitOfficial(int role) {
    const std::array<QComboBox*, 4> combos = {cboSR, cboSR2, cboLR1, cboLR2};
    const std::array<QLabel*, 4> marks = {lblSrUnknown, lblSR2Unknown, lblLr1Unknown, lblLr2Unknown};
    QComboBox* combo = combos[role];
    cMatch& m = CurrentMatch();
    const OfficialFields& f = Officials[role];
    // A text that matches no listed official gives a number of 0 or below.
    const qint32 nr = OfficialList().GetNr(combo->currentText());
    if (nr <= 0) {
        (m.*f.setKey)(0);
        // For most classes an unlisted text is cleared, so an empty name is stored. For classes
        // without the official check (350 to 380 in UpdateForm), the typed name is kept as the
        // name and the mark is shown.
        if (!mbWithoutSrCheck)
            combo->setEditText(QString());
        (m.*f.setName)(combo->currentText());
        marks[role]->setVisible(!combo->currentText().isEmpty());
    } else {
        // A listed official's text is replaced by its exact description, the key is stored, and
        // the free-text name is cleared.
        combo->setEditText(OfficialList().GetDescription(nr));
        (m.*f.setKey)(nr);
        (m.*f.setName)(QString());
        marks[role]->setVisible(false);
    }
    // What the combo shows now is committed: leaving it again changes nothing.
    combo->lineEdit()->setModified(false);
}

// ---- Player and goalie drop-downs ----

void frmMain::FillPlayerDropDown(MultiColumnDropDown* dd, bool bHome, bool bOnlyGoalies, const char* where) {
    try {
        // While the window is hidden, the list is neither cleared nor refilled.
        if (!isVisible())
            return;
        // The list is cleared before the side is checked, so a side without players leaves an
        // empty list.
        dd->list()->removeAll();
        const std::shared_ptr<cPlayers> side = SideOf(CurrentMatch(), bHome).players;
        if (!side)
            return;
        // The playing players in list order, read where they stand: each key once (a player whose key or
        // licence number is taken already is left out, as a list of them would leave him out), shown as
        // "number - name first name".
        QSet<qint32> keys;
        for (const auto& player : side->NewEnum()) {
            if (!player->Spielt())
                continue;
            // The key is the player's number, or his licence number when the number is -1.
            const qint32 key = player->Nr() == -1 ? player->LizenzNr() : player->Nr();
            // A player whose key was already taken is skipped. For example, a player with number 5
            // followed by one with number -1 and licence 5 keeps only the first. Keys are recorded
            // before the goalie filter, so the goalie list skips the same players as the full
            // list.
            if (keys.contains(player->LizenzNr()) || keys.contains(key))
                continue;
            keys.insert(key);
            // In the goalie lists only players with position 1 are shown.
            if (bOnlyGoalies && player->Position() != 1)
                continue;
            // The name and the key each in its own cell: no character of a name can reach the key.
            dd->list()->addRow({player->NrNameVorname(), QString::number(key)});
        }
    } catch (const std::exception& e) {
        // The name of the calling method is written to the log, so each of the four lists can be
        // told apart.
        LogWrite(QStringLiteral("frmMain: ") + QLatin1String(where), e);
    }
}

void frmMain::cboSpielerHeim_InitColumnProps() {
    FillPlayerDropDown(cboSpielerHeim, true, false, "cboSpielerHeim_InitColumnProps");
}

void frmMain::cboSpielerGast_InitColumnProps() {
    FillPlayerDropDown(cboSpielerGast, false, false, "cboSpielerGast_InitColumnProps");
}

void frmMain::cboHeimGoalie_InitColumnProps() {
    FillPlayerDropDown(cboHeimGoalie, true, true, "cboHeimGoalie_InitColumnProps");
}

void frmMain::cboGastGoalie_InitColumnProps() {
    FillPlayerDropDown(cboGastGoalie, false, true, "cboGastGoalie_InitColumnProps");
}

// ---- Line-up buttons ----

void frmMain::ShowAufstellung(bool rfTeam) {
    try {
        // Without a loaded match (number 0) the dialog does not open, and a message is shown
        // instead.
        if (CurrentMatch().Nr() == 0) {
            MsgBox(LoadResString(2705), vbExclamation);
            return;
        }
        std::unique_ptr<frmAufstellung> dialog;
        {
            // The wait cursor lasts only while the dialog is built and loaded; it is released
            // before the dialog runs.
            const WaitCursor wait;
            dialog = std::make_unique<frmAufstellung>(this);
            dialog->mfTeam = rfTeam;
            dialog->Form_Load();
        }
        dialog->exec();
        const WaitCursor wait;
        // The lists and grids are reloaded only when the dialog ended with OK; the full reload
        // includes goals and penalties.
        if (dialog->mbIsOk)
            ReloadAllCombos(rfTeam, false);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmMain: ShowAufstellung"), e);
    }
}

void frmMain::ShowAufstellungVisuell(bool rfTeam) {
    if (CurrentMatch().Nr() == 0) {
        MsgBox(LoadResString(2705), vbExclamation);
        return;
    }
    std::unique_ptr<frmAufstellungVisuell> dialog;
    {
        const WaitCursor wait;
        dialog = std::make_unique<frmAufstellungVisuell>(this);
        dialog->mfTeam = rfTeam;
        dialog->Form_Load();
    }
    dialog->exec();
    // After OK only the lists and grids that depend on the line-up are reloaded, and goals and
    // penalties are skipped.
    if (dialog->mbIsOk)
        ReloadAllCombos(rfTeam, true);
    dialog.reset();
    // The goalie lists and the goalie grid are refreshed even when the dialog was cancelled.
    cboHeimGoalie_InitColumnProps();
    cboGastGoalie_InitColumnProps();
    UpdateGoalies(rfTeam);
}

void frmMain::ReloadAllCombos(bool rfTeam, bool bOnlyGoalies) {
    // The destructor hides the loading window and enables the main window again on every way out,
    // including an exception thrown by a step.
    struct Restore {
        frmMain* w;
        ~Restore() {
            LoadingForm().hide();
            w->setEnabled(true);
        }
    } restore{this};
    // The main window stays disabled while the lists are rebuilt, so no input reaches half-filled
    // lists.
    setEnabled(false);
    frmLoading& f = LoadingForm();
    f.setWindowTitle(LoadResString(2901));
    f.lblTitel->setText(LoadResString(2901));
    f.show();
    f.repaint();
    const QString side = LoadResString(rfTeam ? 2702 : 2703) + QStringLiteral("...");
    // Each step first sets the progress bar and the caption, and only then runs its action, so the
    // caption names the work in progress.
    const auto step = [&f](int value, const QString& caption, const std::function<void()>& action) {
        f.barLoading->setValue(value);
        f.lblTitel->setText(caption);
        action();
    };
    const QString home = LoadResString(2702) + QStringLiteral("...");
    const QString guest = LoadResString(2703) + QStringLiteral("...");
    // The player lists of both teams are always rebuilt, while the goal, penalty, goalie, shots
    // and penalty-shot grids are updated only for the side in rfTeam.
    step(10, LoadResString(2133) + QLatin1Char(' ') + home, [this]() { cboSpielerHeim_InitColumnProps(); });
    step(20, LoadResString(2133) + QLatin1Char(' ') + guest, [this]() { cboSpielerGast_InitColumnProps(); });
    // Reloading only goalies skips the goals and penalties at 30 and 40.
    if (!bOnlyGoalies) {
        step(30, LoadResString(1083) + QStringLiteral(" & ") + LoadResString(1085) + QLatin1Char(' ') + side,
             [&]() { UpdateGoals(rfTeam); });
        step(40, LoadResString(1084) + QLatin1Char(' ') + side, [&]() { UpdatePen(rfTeam); });
    }
    step(50, LoadResString(2154) + QLatin1Char(' ') + home, [this]() { cboHeimGoalie_InitColumnProps(); });
    step(60, LoadResString(2154) + QLatin1Char(' ') + guest, [this]() { cboGastGoalie_InitColumnProps(); });
    step(70, LoadResString(1110) + QLatin1Char(' ') + side, [&]() { UpdateGoalies(rfTeam); });
    step(80, LoadResString(1107) + QLatin1Char(' ') + side, [&]() { UpdateSoG(rfTeam); });
    step(90, LoadResString(10620) + QLatin1Char(' ') + side, [&]() { UpdatePenShots(rfTeam); });
    f.barLoading->setValue(100);
    // Lets the full progress bar paint before the destructor hides the loading window.
    DoEvents();
}
