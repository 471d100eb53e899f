/*
 * Runs the game search dialog. The constructor builds two combos whose hidden second column holds
 * a number, a masked day box and a read-only six-column grid. The first paint fills the captions
 * and both lists, so the database is only queried once the window is on screen. A search turns the
 * combos' numbers and the day into GameSearch::Criteria, keeps the result set handle in mnSearchRs
 * and fills the grid from it; each search replaces the handle, and the destructor frees it.
 * Choosing a league clears the team, and leaving the league combo refills the team list. OK, a
 * grid click, Cancel and the close box set mlGameNr and end the dialog.
 */
#include "ui/exchange/frmSpielSuchen.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "exchange/GameSearch.h"
#include "exchange/Vellacor_lib_games.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnList.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A combo box whose rows show field 0 and hold a number in the hidden field 1.
void SetUpNumberedCombo(MultiColumnCombo* combo, const QString& nameColumn) {
    // Only the name column shows; the hidden column 1 holds the number that cmdSuchen_Click reads
    // with columnText(1).
    combo->list()->setColumns({nameColumn, LoadResString(2134)});
    combo->list()->setColumnVisible(1, false);
    combo->setMinimumWidth(260);
}

} // namespace

frmSpielSuchen::frmSpielSuchen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpielSuchen"));
    setProperty("Tag", QStringLiteral("2700"));
    setWindowFlags(FixedDialogFlags);

    lblSuchen2 = NewControl<QLabel>(this, "lblSuchen2", 2707);
    cboLiga = NewControl<MultiColumnCombo>(this, "cboLiga");
    SetUpNumberedCombo(cboLiga, LoadResString(2713));
    lblSuchen1 = NewControl<QLabel>(this, "lblSuchen1", 2724);
    cboTeam = NewControl<MultiColumnCombo>(this, "cboTeam");
    SetUpNumberedCombo(cboTeam, LoadResString(2724));
    lblVellacor0 = NewControl<QLabel>(this, "lblVellacor0", 2506);
    mskDatum = NewControl<MaskedEdit>(this, "mskDatum");
    // Two, two and four digits separated by dots, with '_' marking places not yet filled. The text
    // is passed to GameSearch::DayOfText as it stands.
    mskDatum->setMask(QStringLiteral("99.99.9999"));
    mskDatum->setPromptChar(u'_');
    cmdSuchen = NewControl<QPushButton>(this, "cmdSuchen", 2721);
    cmdSuchen->setAutoDefault(false);
    Picture1 = NewControl<QFrame>(this, "Picture1");
    Picture1->setFrameShape(QFrame::StyledPanel);
    grdSpiele = NewControl<DataGrid>(Picture1, "grdSpiele");
    grdSpiele->setReadOnly(true);
    grdSpiele->setAllowAddNew(false);
    grdSpiele->setColumnCount(6);
    // Column 3 has width 0 and is hidden: it holds the game's Nr, while column 0 shows the
    // Leitzahl that cmdOK_Click returns.
    const int widths[] = {1400, 2400, 2400, 0, 1200, 2000};
    for (int c = 0; c < 6; ++c)
        grdSpiele->setColumnWidth(c, widths[c]);
    grdSpiele->setColumnVisible(3, false);
    grdSpiele->setMinimumSize(640, 300);
    cmdOK = NewControl<QPushButton>(this, "cmdOK", 2717);
    cmdOK->setAutoDefault(false);
    cmdCancel = NewControl<QPushButton>(this, "cmdCancel", 2718);
    cmdCancel->setAutoDefault(false);

    auto* criteria = new QGridLayout;
    criteria->addWidget(lblSuchen2, 0, 0);
    criteria->addWidget(cboLiga, 0, 1);
    criteria->addWidget(lblSuchen1, 1, 0);
    criteria->addWidget(cboTeam, 1, 1);
    criteria->addWidget(lblVellacor0, 2, 0);
    criteria->addWidget(mskDatum, 2, 1, Qt::AlignLeft);
    criteria->addWidget(cmdSuchen, 2, 2);
    criteria->setColumnStretch(1, 1);
    auto* frame = new QVBoxLayout(Picture1);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->addWidget(grdSpiele);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* form = new QVBoxLayout(this);
    form->addLayout(criteria);
    form->addWidget(Picture1, 1);
    form->addLayout(buttons);

    connect(cboLiga, &MultiColumnCombo::click, this, &frmSpielSuchen::cboLiga_Click);
    connect(cboLiga, &MultiColumnCombo::change, this, &frmSpielSuchen::cboLiga_Change);
    connect(cboLiga, &MultiColumnCombo::lostFocus, this, &frmSpielSuchen::cboLiga_LostFocus);
    connect(cboTeam, &MultiColumnCombo::change, this, &frmSpielSuchen::cboTeam_Change);
    connect(cmdSuchen, &QPushButton::clicked, this, &frmSpielSuchen::cmdSuchen_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSpielSuchen::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSpielSuchen::cmdCancel_Click);
    // A click in the grid chooses the game and closes the dialog, just as OK does.
    connect(grdSpiele, &DataGrid::click, this, &frmSpielSuchen::cmdOK_Click);

    Form_Load();
}

frmSpielSuchen::~frmSpielSuchen() {
    // The controls outlive this part of the window: their last focus changes reach no handler here.
    for (QObject* control :
         {static_cast<QObject*>(cboLiga), static_cast<QObject*>(cboTeam), static_cast<QObject*>(grdSpiele)})
        control->disconnect(this);
    // Frees the result set of the last search held in mnSearchRs.
    mnSearchRs = DB().DelRecordset(mnSearchRs);
}

void frmSpielSuchen::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    // -1 means no search has run yet, so grdSpiele_InitColumnProps returns at once and the grid
    // stays empty.
    mnSearchRs = -1;
    mbFirstPaint = true;
    grdSpiele_InitColumnProps();
    CentreOnScreen(this);
}

void frmSpielSuchen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows started by the program itself centre the window again; spontaneous ones from the
    // window system do not.
    if (!event->spontaneous())
        CentreOnScreen(this);
}

// The lists are filled on the first paint rather than in Form_Load, so the window is already
// visible while the queries run; update() then paints it again with the filled controls.
void frmSpielSuchen::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!mbFirstPaint)
        return;
    mbFirstPaint = false;
    InitGridCaptions();
    InitLigaCombo();
    InitTeamCombos(cboTeam->columnText(1));
    update();
}

void frmSpielSuchen::InitGridCaptions() {
    // Column 3 gets no caption because it is hidden.
    const int captions[][2] = {{0, 2701}, {1, 2702}, {2, 2703}, {4, 2706}, {5, 2707}};
    for (const auto& [column, resource] : captions)
        grdSpiele->setColumnCaption(column, LoadResString(resource));
}

void frmSpielSuchen::InitLigaCombo() {
    try {
        cboLiga->list()->removeAll();
        ScopedRecordset rs(GameSearch::LeagueListSql());
        // The name field is chosen by appending LanguageSuffix to "Name".
        const QString nameColumn = QStringLiteral("Name") + LanguageSuffix;
        while (!rs.Eof()) {
            cboLiga->list()->addRow(
                {Vb::CStr(rs.GetField(nameColumn)), Vb::CStr(rs.GetField(QStringLiteral("Nr")))});
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmSpielSuchen: InitLigaCombo"), e);
    }
}

void frmSpielSuchen::InitTeamCombos(const QString& leagueText) {
    try {
        // Redraw is switched back on in both the normal path and the error path, so an error never
        // leaves the combo frozen.
        cboTeam->setRedraw(false);
        cboTeam->list()->removeAll();
        {
            ScopedRecordset rs(GameSearch::TeamListSql(leagueText, VirtualMode));
            while (!rs.Eof()) {
                cboTeam->list()->addRow(
                    {Vb::CStr(rs.GetField(QStringLiteral("Name"))) + QStringLiteral(" (") +
                         Vb::CStr(rs.GetField(QStringLiteral("LigaName"))) + QStringLiteral(")"),
                     Vb::CStr(rs.GetField(QStringLiteral("Nr")))});
                rs.MoveNext();
            }
        }
        // A team already chosen stays chosen when the new list has it.
        if (!cboTeam->text().isEmpty())
            cboTeam->setCurrentRow(cboTeam->list()->rowOfText(cboTeam->text()));
        cboTeam->setRedraw(true);
    } catch (const std::exception& e) {
        cboTeam->setRedraw(true);
        LogWrite(QStringLiteral("frmSpielSuchen: InitTeamCombos"), e);
    }
}

void frmSpielSuchen::cmdSuchen_Click() {
    try {
        GameSearch::Criteria criteria;
        criteria.virtualMode = VirtualMode;
        // An empty combo means no limit. Otherwise the hidden number of the current row is used,
        // not the typed text.
        if (!cboLiga->text().isEmpty())
            criteria.league = cboLiga->columnText(1);
        if (!cboTeam->text().isEmpty())
            criteria.team = cboTeam->columnText(1);
        criteria.day = GameSearch::DayOfText(mskDatum->text());
        const QString sql = GameSearch::SearchSql(criteria);
        // The previous result set is freed before the new one is opened, so at most one is held.
        mnSearchRs = DB().DelRecordset(mnSearchRs);
        mnSearchRs = DB().NewRecordset(sql);
        grdSpiele_InitColumnProps();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmSpielSuchen: cmdSuchen_Click"), e);
    }
}

void frmSpielSuchen::grdSpiele_InitColumnProps() {
    if (mnSearchRs < 0)
        return;
    try {
        // Read every row first: an error part-way leaves the grid as it was, never half filled.
        QList<QStringList> rows;
        cDB& db = DB();
        // Each row holds Leitzahl, home team, guest team, Nr, the start day and the game's league.
        // A start time that is not ISO text leaves the day cell empty.
        while (!db.Eof(mnSearchRs)) {
            const QVariant nr = db.GetField(mnSearchRs, QStringLiteral("Nr"));
            const QDateTime start = QDateTime::fromString(
                Vb::CStr(db.GetField(mnSearchRs, QStringLiteral("Anfang"))), Qt::ISODate);
            rows.append({Vb::CStr(db.GetField(mnSearchRs, QStringLiteral("Leitzahl"))),
                         Vb::CStr(db.GetField(mnSearchRs, QStringLiteral("HeimTeam"))),
                         Vb::CStr(db.GetField(mnSearchRs, QStringLiteral("GastTeam"))), Vb::CStr(nr),
                         start.isValid() ? Vb::ShortDateText(start.date()) : QString(),
                         Vellacor_lib::GetGameLeague(Vb::CLng(nr))});
            db.MoveNext(mnSearchRs);
        }
        grdSpiele->setRedraw(false);
        grdSpiele->removeAll();
        for (const QStringList& row : rows)
            grdSpiele->addRow(row);
        // The first row is selected so OK takes it without a click.
        if (!rows.isEmpty())
            grdSpiele->setCurrentRow(0);
        grdSpiele->setRedraw(true);
    } catch (const std::exception& e) {
        grdSpiele->setRedraw(true);
        LogWrite(QStringLiteral("frmSpielSuchen: grdSpiele_InitColumnProps"), e);
    }
}

// Typing in the league combo opens its list and clears the team, as a click does.
void frmSpielSuchen::cboLiga_Change() {
    cboLiga->setListOpen(true);
    cboLiga_Click();
}

void frmSpielSuchen::cboLiga_Click() {
    // The team list now belongs to the old league, so cboTeam_Change does not open it until
    // cboLiga_LostFocus has refilled it.
    mbTeamListCurrent = false;
    cboTeam->setText(QString());
}

void frmSpielSuchen::cboLiga_LostFocus() {
    mbTeamListCurrent = true;
    // An empty league text refills the team list without a league limit.
    InitTeamCombos(cboLiga->text().isEmpty() ? QString() : cboLiga->columnText(1));
}

void frmSpielSuchen::cboTeam_Change() {
    if (mbTeamListCurrent)
        cboTeam->setListOpen(true);
}

void frmSpielSuchen::cmdOK_Click() {
    // Column 0 holds the Leitzahl. With no rows or no current row, mlGameNr is "-1" even though
    // the result is Accepted.
    const bool chosen = grdSpiele->rows() > 0 && grdSpiele->currentRow() >= 0;
    mlGameNr = chosen ? grdSpiele->text(0) : QStringLiteral("-1");
    done(Accepted);
}

void frmSpielSuchen::cmdCancel_Click() {
    mlGameNr = QStringLiteral("-1");
    done(Rejected);
}

void frmSpielSuchen::reject() {
    // keyPressEvent catches Esc first, so this path is reached from the close box.
    cmdCancel_Click();
}

void frmSpielSuchen::keyPressEvent(QKeyEvent* event) {
    // Esc runs a search, as the search button is the dialog's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdSuchen->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
