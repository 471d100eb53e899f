/*
 * Edits the roster of one team. cboTeam lists the teams that are not deleted and have a region;
 * Enter in it or Refresh loads the chosen team's players into a cPlayers list and one grid row per
 * player. Grid edits are checked column by column and again when a row is committed. A new row
 * becomes a player at once, inside a database transaction. Changed and deleted rows only alter the
 * list and set m_unapplied until Apply (or OK) saves the team. m_loading makes the grid's events
 * ignore the rows a reload adds, and closing reloads both teams of the open match.
 */
#include "ui/lineup/frmOptions.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/lineup/LocalPlayers.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <limits>
#include <tuple>

namespace {

// The grid's columns.
enum Col {
    // Hidden column that holds the player's key (Nr). For a row added here it is filled by
    // grdSpieler_AfterInsert.
    colNr,
    colSpielerNr,
    colLizenzNr,
    colName,
    colVorname,
    colPosition,
    colLinie,
    colClub,
    // Holds "1" or "0" from Ausland; any non-zero cell counts as foreign.
    colAusland,
    // Hidden; holds "-1" or "0". CellNumber != 0 reads both "-1" and "1" as set.
    colPartner,
    colCount
};
// The local-player columns.
constexpr int LocalColumns[] = {colLizenzNr, colClub, colAusland, colPartner};

// The entries of cboTeam: team number and club hidden.
enum TeamCol { teamNr, teamName, teamClub };

// Texts of this editor's own messages.
constexpr int MsgLastTemporaryLicence = 19430;
constexpr int MsgUnappliedEdits = 19431;
constexpr int MsgJerseyOutOfRange = 19432;

// Teams whose Del and Region are NULL count as 0, so only undeleted teams with a positive region
// are listed. The outer join keeps teams without a league. The three league names cover the
// language suffixes that cboTeam_InitColumnProps picks from.
const char* const TeamListSql =
    "SELECT tbTeam.*, tbLiga.Name AS LigaName, tbLiga.NameF AS LigaNameF, tbLiga.NameI AS LigaNameI "
    "FROM tbTeam LEFT OUTER JOIN tbLiga ON tbTeam.Liga = tbLiga.Nr "
    "WHERE IIF(ISNULL(tbTeam.Del),0,tbTeam.Del) = 0 AND IIF(ISNULL(tbTeam.Region),0,tbTeam.Region) > 0 "
    "ORDER BY tbTeam.Name, tbLiga.SortOrder";

// A cell's number: 0 for an empty cell or a text that is no number.
qint64 CellNumber(const QVariant& value) {
    // For example, "12" gives 12, while "" and "abc" give 0, so a blank cell and a zero cell are
    // read alike.
    return LocalPlayers::WholeNumber(gridtext::text(value)).value_or(0);
}

// Runs a step with the hourglass and the given flag set, both put back also when the step ends by an error.
template <typename Step> void Busy(bool& flag, Step&& step) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    flag = true;
    // Restore's destructor runs when step returns and also when it throws, so the flag and the
    // cursor are always put back.
    struct Restore {
        bool& flag;
        ~Restore() {
            flag = false;
            QApplication::restoreOverrideCursor();
        }
    } restore{flag};
    step();
}

// Each logged error is prefixed with this window and the procedure it came from.
void Log(const char* procedure, const std::exception& e) {
    LogWrite(QStringLiteral("frmOptions: ") + QLatin1String(procedure), e);
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("frmOptions"));
    setProperty("Tag", QStringLiteral("2720"));
    setModal(true);

    tbsOptions = NewControl<QTabBar>(this, "tbsOptions");
    tbsOptions->addTab(QString());
    tbsOptions->setTabData(0, QStringLiteral("2722"));
    tbsOptions->setDrawBase(false);
    picOptions = NewControl<QWidget>(this, "picOptions");
    picOptions->setProperty("Index", 0);

    lblSuchen = NewControl<QLabel>(picOptions, "lblSuchen", 2724);
    lblSuchen->setProperty("Index", 1);
    cboTeam = NewControl<MultiColumnCombo>(picOptions, "cboTeam");
    cboTeam->setMinimumWidth(340);
    cboTeam->list()->setColumns({LoadResString(2134), LoadResString(2713), LoadResString(1106)});
    // The team number is hidden but is the value column: ChosenTeam reads it through
    // columnValue(teamNr). The club column is read the same way when the roster loads.
    cboTeam->list()->setColumnVisible(teamNr, false);
    cboTeam->list()->setColumnVisible(teamClub, false);
    cboTeam->list()->setDisplayColumn(teamName);
    cboTeam->list()->setValueColumn(teamNr);
    lblSuchen->setBuddy(cboTeam);
    cmdRefresh = NewControl<QPushButton>(picOptions, "cmdRefresh", 1074);

    Picture1 = NewControl<QWidget>(picOptions, "Picture1");
    grdSpieler = NewControl<DataGrid>(Picture1, "grdSpieler");
    grdSpieler->setColumnCount(colCount);
    // The key and partner columns get width 0 and are hidden as well.
    const int widths[colCount] = {0, 1000, 1300, 1700, 1500, 1500, 1100, 2200, 1700, 0};
    for (int c = 0; c < colCount; ++c)
        grdSpieler->setColumnWidth(c, widths[c]);
    grdSpieler->setColumnVisible(colNr, false);
    grdSpieler->setColumnVisible(colPartner, false);
    grdSpieler->setColumnAlignment(colSpielerNr, Qt::AlignRight);
    grdSpieler->setColumnAlignment(colLizenzNr, Qt::AlignRight);
    // Adding and deleting rows raise the insert and delete events handled below; Apply later walks
    // every row.
    grdSpieler->setAllowAddNew(true);
    grdSpieler->setAllowDelete(true);
    grdSpieler->setMinimumSize(860, 320);
    auto* gridBox = new QVBoxLayout(Picture1);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->addWidget(grdSpieler);

    // The four drop-downs are filled in Form_Load and attached to their grid columns only at the
    // first paint.
    const auto dropDown = [this](const char* name) { return MultiColumnDropDown::NamesWithKeys(this, name); };
    cboPositionen = dropDown("cboPositionen");
    cboPositionLinie = dropDown("cboPositionLinie");
    cboClub = dropDown("cboClub");
    cboAuslandstatus = dropDown("cboAuslandstatus");

    cmdOK = NewControl<QPushButton>(picOptions, "cmdOK", 2717);
    cmdCancel = NewControl<QPushButton>(picOptions, "cmdCancel", 2718);
    cmdApply = NewControl<QPushButton>(picOptions, "cmdApply", 2719);
    // Enter belongs to the grid and the team box: no button takes it.
    for (QPushButton* b : {cmdRefresh, cmdOK, cmdCancel, cmdApply}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* page = new QGridLayout(picOptions);
    auto* teamRow = new QHBoxLayout;
    teamRow->addWidget(lblSuchen);
    teamRow->addWidget(cboTeam, 1);
    teamRow->addWidget(cmdRefresh);
    teamRow->addStretch(1);
    page->addLayout(teamRow, 0, 0);
    page->addWidget(Picture1, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    page->addLayout(buttons, 2, 0);
    auto* window = new QVBoxLayout(this);
    window->setSpacing(0);
    window->addWidget(tbsOptions);
    window->addWidget(picOptions, 1);

    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmOptions::cmdRefresh_Click);
    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);
    connect(cboTeam, &MultiColumnCombo::change, this, &frmOptions::cboTeam_Change);
    connect(cboTeam, &MultiColumnCombo::click, this, &frmOptions::cboTeam_Click);
    connect(cboTeam, &MultiColumnCombo::keyDown, this,
            [this](int& keyCode, Qt::KeyboardModifiers) { cboTeam_KeyDown(keyCode); });
    // m_teamHasFocus lets cboTeam_Change open the list only while the user is in the box.
    connect(cboTeam, &MultiColumnCombo::gotFocus, this, [this] { m_teamHasFocus = true; });
    connect(cboTeam, &MultiColumnCombo::lostFocus, this, &frmOptions::cboTeam_LostFocus);
    connect(grdSpieler, &DataGrid::beforeColUpdate, this, &frmOptions::grdSpieler_BeforeColUpdate);
    connect(grdSpieler, &DataGrid::afterColUpdate, this, &frmOptions::grdSpieler_AfterColUpdate);
    connect(grdSpieler, &DataGrid::beforeUpdate, this, &frmOptions::grdSpieler_BeforeUpdate);
    connect(grdSpieler, &DataGrid::afterInsert, this, &frmOptions::grdSpieler_AfterInsert);
    connect(grdSpieler, &DataGrid::afterUpdate, this, &frmOptions::grdSpieler_AfterUpdate);
    connect(grdSpieler, &DataGrid::beforeDelete, this, &frmOptions::grdSpieler_BeforeDelete);
    connect(grdSpieler, &DataGrid::afterDelete, this, &frmOptions::grdSpieler_AfterDelete);
    // Before a new row is typed, the local-only columns are unlocked so its licence, club and
    // status can be entered.
    connect(grdSpieler, &DataGrid::beforeInsert, this, [this](bool&) { LockPlayerColumns(false); });
    connect(grdSpieler, &DataGrid::rowColChange, this, &frmOptions::grdSpieler_RowColChange);
    connect(grdSpieler, &DataGrid::keyDown, this,
            [this](int& keyCode, Qt::KeyboardModifiers) { grdSpieler_KeyDown(keyCode); });
    connect(grdSpieler, &DataGrid::keyPress, this, &frmOptions::grdSpieler_KeyPress);
}

frmOptions::~frmOptions() {
    // Form_Unload guards itself with m_unloaded, so it does nothing if it already ran.
    Form_Unload();
    // The controls go after this window's own part is gone: none of their signals may reach it then.
    for (QObject* control : findChildren<QObject*>())
        control->disconnect(this);
}

// ---- Loading, painting, closing ----

void frmOptions::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    // The suffix picks the column of the user's language, for example "Name" plus the suffix for
    // position names.
    const QString sfx = LanguageSuffix;
    FillDropDown(cboPositionen, QStringLiteral("SELECT * FROM tbPosition ORDER BY Name") + sfx,
                 QStringLiteral("Name") + sfx, "cboPositionen_InitColumnProps");
    FillDropDown(cboPositionLinie, QStringLiteral("SELECT * FROM tbPositionLinie"),
                 QStringLiteral("Name") + sfx, "cboPositionLinie_InitColumnProps");
    FillDropDown(cboClub,
                 QStringLiteral("SELECT * FROM tbClub WHERE IIF(ISNULL(Del),0,Del) = 0 ORDER BY Name"),
                 QStringLiteral("Name"), "cboClub_InitColumnProps");
    FillDropDown(cboAuslandstatus, QStringLiteral("SELECT * FROM tbAuslandstatus ORDER BY Nr ASC"),
                 QStringLiteral("Name"), "cboAuslandstatus_InitColumnProps");
    // Fills the team box and selects its first team; the next line then loads that team's roster.
    cboTeam_InitColumnProps();
    grdSpieler_InitColumnProps();
    PlaceOnScreen(this);
    // paintEvent runs the rest of the set-up once, at the first paint after loading.
    m_firstPaint = true;
}

void frmOptions::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (m_firstPaint)
        Form_Paint();
}

void frmOptions::Form_Paint() {
    try {
        // Cleared before the work, so a set-up that throws is not tried again on every later
        // paint.
        m_firstPaint = false;
        InitPlayerGrid();
        grdSpieler->setColumnDropDown(colPosition, cboPositionen);
        grdSpieler->setColumnDropDown(colLinie, cboPositionLinie);
        grdSpieler->setColumnDropDown(colAusland, cboAuslandstatus);
        grdSpieler->setColumnDropDown(colClub, cboClub);
    } catch (const std::exception& e) {
        Log("Form_Paint", e);
    }
}

// Runs at most once. The roster list is dropped, and the home and guest teams of the open match
// (Nr > 0) are rebuilt with their players, so edits made here show in the match.
void frmOptions::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    try {
        m_players.reset();
        cMatch& match = CurrentMatch();
        if (match.Nr() > 0) {
            HeimTeam().InitTeam(match.Heim());
            GastTeam().InitTeam(match.Gast());
            HeimTeam().InitTeamPlayers(match);
            GastTeam().InitTeamPlayers(match);
        }
        // Runs pending events without user input, so no click arrives while the teams are being
        // rebuilt.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } catch (const std::exception& e) {
        Log("Form_Unload", e);
    }
}

void frmOptions::InitPlayerGrid() {
    try {
        const int captions[colCount] = {2710, 2711, 2723, 2713, 2712, 2714, 2709, 1106, 2561, 2558};
        for (int c = 0; c < colCount; ++c)
            grdSpieler->setColumnCaption(c, LoadResString(captions[c]));
        // Licence, club, foreign and partner columns start read-only; LockRow unlocks them per
        // row.
        LockPlayerColumns(true);
    } catch (const std::exception& e) {
        Log("InitPlayerGrid", e);
    }
}

void frmOptions::LockPlayerColumns(bool bLock) {
    for (const int c : LocalColumns)
        grdSpieler->setColumnLocked(c, bLock);
    // The club drop-down follows the lock, so a locked row offers no club list.
    cboClub->setEnabled(!bLock);
}

void frmOptions::tbsOptions_Click() {
    try {
        // One page per tab: the chosen page is in place and enabled (with the single tab nothing moves).
        picOptions->setEnabled(tbsOptions->currentIndex() == 0);
    } catch (const std::exception& e) {
        Log("tbsOptions_Click", e);
    }
}

void frmOptions::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        const int count = tbsOptions->count();
        const int step = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        // Ctrl+Tab steps forward and Ctrl+Shift+Tab or Backtab steps back, wrapping round. With
        // three tabs, going back from index 0 gives (0 - 1 + 3) % 3 = 2; with the single tab the
        // index stays 0.
        tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + step + count) % count);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOptions::cmdOK_Click() {
    // Apply swallows the errors of its steps, so the dialog is accepted even when saving failed.
    cmdApply_Click();
    accept();
}

void frmOptions::cmdCancel_Click() {
    reject();
}

// ---- The lists ----

void frmOptions::FillDropDown(MultiColumnDropDown* dropDown, const QString& sql, const QString& nameColumn,
                              const char* procedure) {
    MultiColumnList* list = dropDown->list();
    // The list is cleared before the query, so a failing query leaves it empty rather than stale;
    // each row is the name, then the key Nr.
    list->removeAll();
    try {
        const ScopedRecordset rs(sql);
        while (!rs.Eof()) {
            list->addRow(
                {gridtext::text(rs.GetField(nameColumn)), gridtext::text(rs.GetField(QStringLiteral("Nr")))});
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        Log(procedure, e);
    }
}

void frmOptions::cboTeam_InitColumnProps() {
    MultiColumnList* list = cboTeam->list();
    list->removeAll();
    try {
        const QString league = QStringLiteral("LigaName") + LanguageSuffix;
        const ScopedRecordset rs{QString::fromLatin1(TeamListSql)};
        while (!rs.Eof()) {
            // The shown entry joins team name and league name with '-'; the number and club stay
            // in hidden columns.
            list->addRow({gridtext::text(rs.GetField(QStringLiteral("Nr"))),
                          gridtext::text(rs.GetField(QStringLiteral("Name"))) + QLatin1Char('-') +
                              gridtext::text(rs.GetField(league)),
                          gridtext::text(rs.GetField(QStringLiteral("Club")))});
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        Log("cboTeam_InitColumnProps", e);
    }
    // With no teams, no row is chosen and ShowChosenTeam shows an empty text.
    if (list->rows() > 0)
        cboTeam->setCurrentRow(0);
    ShowChosenTeam();
}

// ---- Choosing a team ----

void frmOptions::ShowChosenTeam() {
    // The flag makes cboTeam_Change ignore this text change, so showing the chosen team does not
    // disable the grid.
    m_settingTeamText = true;
    cboTeam->setText(cboTeam->currentRow() < 0 ? QString()
                                               : cboTeam->list()->displayText(cboTeam->currentRow()));
    m_settingTeamText = false;
}

qint32 frmOptions::ChosenTeam() const {
    return qint32(CellNumber(cboTeam->columnValue(teamNr)));
}

void frmOptions::cboTeam_Change() {
    if (m_settingTeamText)
        return;
    // While a team name is being typed or picked, the grid is disabled; it is enabled again only
    // when grdSpieler_InitColumnProps runs.
    grdSpieler->setEnabled(false);
    if (m_teamHasFocus && !cboTeam->view()->isVisible())
        cboTeam->showPopup();
}

void frmOptions::cboTeam_Click() {
    grdSpieler->setEnabled(false);
}

void frmOptions::cboTeam_KeyDown(int& keyCode) {
    // 13 is Enter. It is consumed so it reaches no other handler, and it confirms the chosen team.
    if (keyCode != 13)
        return;
    keyCode = 0;
    cboTeam->hidePopup();
    ShowChosenTeam();
    // If the user cancels the question about unapplied edits, the old roster stays loaded and the
    // grid stays disabled.
    if (MayDropEdits())
        grdSpieler_InitColumnProps();
}

void frmOptions::cboTeam_LostFocus() {
    m_teamHasFocus = false;
    // Leaving the box puts back the text of the chosen row, dropping any half-typed text.
    ShowChosenTeam();
}

void frmOptions::cmdRefresh_Click() {
    if (MayDropEdits())
        grdSpieler_InitColumnProps();
}

bool frmOptions::MayDropEdits() {
    if (!m_unapplied)
        return true;
    // Yes applies the edits and goes on, No drops them, and Cancel or any other answer stops the
    // reload. The {vbCrLf} marker in the text becomes a line break.
    switch (
        MsgBox(LoadResString(MsgUnappliedEdits).replace(QStringLiteral("{vbCrLf}"), QStringLiteral("\r\n")),
               vbYesNoCancel | vbQuestion)) {
    case vbYes:
        cmdApply_Click();
        return true;
    case vbNo:
        return true;
    default:
        return false;
    }
}

// ---- The roster ----

void frmOptions::grdSpieler_InitColumnProps() {
    // A reload never starts inside another one; m_loading is also what makes the grid handlers
    // ignore the rows added here.
    if (m_loading)
        return;
    grdSpieler->setEnabled(true);
    Busy(m_loading, [this] {
        try {
            const qint32 team = ChosenTeam();
            // With no team number, nothing is reloaded and the old rows and list stay.
            if (team <= 0)
                return;
            m_players = std::make_shared<cPlayers>();
            // Earlier edits are dropped with the old list, so nothing is pending any more.
            m_unapplied = false;
            m_deleted.clear();
            m_players->LoadTeam(cPlayers::LoadRoster, team,
                                qint32(CellNumber(cboTeam->columnValue(teamClub))));
            // Clearing the current column and turning off redraw avoid cell events and repaints
            // while the rows are replaced; redraw is turned back on below even when loading
            // throws.
            grdSpieler->setCurrentColumn(-1);
            grdSpieler->setRedraw(false);
            grdSpieler->removeAll();
            for (const auto& p : m_players->NewEnum()) {
                grdSpieler->addRow({QString::number(p->Nr()), QString::number(p->SpielerNr()),
                                    QString::number(p->LizenzNr()), p->Name(), p->Vorname(),
                                    QString::number(p->Position()), QString::number(p->PositionLinie()),
                                    QString::number(p->Club()),
                                    p->Ausland() != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                                    p->Partner() ? QStringLiteral("-1") : QStringLiteral("0")});
                // Lets the window repaint during a long load without accepting user input.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            LockPlayerColumns(true);
        } catch (const std::exception& e) {
            Log("grdSpieler_InitColumnProps", e);
        }
        grdSpieler->setRedraw(true);
    });
}

void frmOptions::LockRow(int row) {
    // A new row is fully editable. An existing row is locked unless its licence is at least
    // FirstLocalLicence, so only local players' licence and club can be changed; a row below 0
    // leaves the lock as it is.
    if (grdSpieler->isAddNewRow(row))
        LockPlayerColumns(false);
    else if (row >= 0)
        LockPlayerColumns(CellNumber(grdSpieler->value(row, colLizenzNr)) < LocalPlayers::FirstLocalLicence);
}

void frmOptions::grdSpieler_RowColChange() {
    LockRow(grdSpieler->currentRow());
}

void frmOptions::SelectLicenceRow(qint32 licence) {
    // When no row holds the licence, the current row and the lock stay as they were.
    const int row = grdSpieler->rowOfValue(colLizenzNr, licence);
    if (row < 0)
        return;
    grdSpieler->setCurrentRow(row);
    LockRow(row);
}

void frmOptions::grdSpieler_KeyDown(int& keyCode) {
    // The Left arrow commits the row; the key still moves.
    if (keyCode == 37)
        grdSpieler->updateRow();
}

void frmOptions::grdSpieler_KeyPress(int& keyAscii) {
    // Esc drops the changes of the row being edited (a new row disappears) instead of closing the window.
    if (keyAscii == 27 && grdSpieler->rowChanged()) {
        grdSpieler->cancelUpdate();
        keyAscii = 0;
    }
}

void frmOptions::grdSpieler_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel) {
    if (m_loading)
        return;
    try {
        // Edits to locked columns are refused, also when they come from pasting or the drop-downs.
        if (grdSpieler->columnLocked(col)) {
            cancel = true;
            return;
        }
        if (col == colSpielerNr) {
            const QString text = grdSpieler->activeText().trimmed();
            const auto jersey = LocalPlayers::WholeNumber(text);
            // An empty jersey is allowed; otherwise it must be a whole number from 0 to
            // HighestJersey, so for example "-3" or "7a" is refused.
            if (!text.isEmpty() && (!jersey || *jersey < 0 || *jersey > LocalPlayers::HighestJersey)) {
                MsgBox(LoadResString(MsgJerseyOutOfRange), vbOKOnly | vbExclamation);
                cancel = true;
            }
        } else if (col == colLizenzNr) {
            // Kept so that grdSpieler_AfterColUpdate can put the old licence back.
            m_licenceBefore = oldValue;
            cancel = !BeforeLicenceUpdate(qint32(CellNumber(grdSpieler->value(colNr))));
        }
    } catch (const std::exception& e) {
        cancel = true;
        Log("grdSpieler_BeforeColUpdate", e);
    }
}

// Whether the typed licence number may stand: another existing player's, or 999 for a new temporary one.
bool frmOptions::BeforeLicenceUpdate(qint32 rowKey) {
    // The typed text is checked, not the cell, because the cell is not updated yet.
    const auto entered = LocalPlayers::WholeNumber(grdSpieler->activeText());
    // The upper bound makes the cast to qint32 below exact.
    const bool valid = entered && *entered > 0 && *entered <= std::numeric_limits<qint32>::max();
    if (valid) {
        const qint32 key = Vellacor_lib::CheckLizenzNr(qint32(*entered));
        // A non-zero key from CheckLizenzNr other than this row's own key accepts the number as it
        // stands.
        if (key != 0 && key != rowKey)
            return true;
    }
    // Apart from accepted numbers, only 999, the request for a new temporary licence, gets past
    // this point.
    if (!valid || *entered != 999) {
        MsgBox(LoadResString(5124), vbOKOnly | vbExclamation);
        return false;
    }
    // Without a club code no temporary licence can be made.
    if (Vellacor_lib::ClubCode == 0) {
        MsgBox(LoadResString(5127), vbOKOnly | vbExclamation);
        return false;
    }
    // Only checks that one is left; grdSpieler_AfterColUpdate asks for it again and writes it into
    // the cell.
    if (!LocalPlayers::NextTemporaryLicence(Vellacor_lib::ClubCode)) {
        MsgBox(LoadResString(MsgLastTemporaryLicence)
                   .replace(QStringLiteral("{0}"), LocalPlayers::ClubDigits(Vellacor_lib::ClubCode)),
               vbOKOnly | vbExclamation);
        return false;
    }
    return true;
}

void frmOptions::grdSpieler_AfterColUpdate(int col) {
    if (m_loading || grdSpieler->columnLocked(col))
        return;
    try {
        if (col != colLizenzNr)
            return;
        const qint32 licence = qint32(CellNumber(grdSpieler->value(colLizenzNr)));
        // Any other licence is linked at once to this team; 999 is replaced below.
        if (licence != 999) {
            LinkLicence(licence, m_licenceBefore);
            return;
        }
        const auto next = LocalPlayers::NextTemporaryLicence(Vellacor_lib::ClubCode);
        // If no temporary licence is left by now, the licence typed before is put back.
        grdSpieler->setValue(colLizenzNr, next ? QVariant(QString::number(*next)) : m_licenceBefore);
    } catch (const std::exception& e) {
        Log("grdSpieler_AfterColUpdate", e);
    }
}

void frmOptions::LinkLicence(qint32 licence, const QVariant& oldValue) {
    const qint32 jersey = qint32(CellNumber(grdSpieler->value(colSpielerNr)));
    // On failure the cell gets its old licence back and nothing else changes.
    if (!LocalPlayers::LinkPlayer(ChosenTeam(), licence, jersey)) {
        grdSpieler->setValue(colLizenzNr, oldValue);
        return;
    }
    // The reload rebuilds the list from the database and clears m_unapplied without asking, so the
    // linked player shows as stored.
    grdSpieler_InitColumnProps();
    SelectLicenceRow(licence);
    MsgBox(LoadResString(5125), vbOKOnly | vbInformation);
}

void frmOptions::grdSpieler_BeforeUpdate(bool& cancel) {
    if (m_loading)
        return;
    // A row is committed only with a licence and a club; either failure keeps the row in editing.
    if (gridtext::text(grdSpieler->value(colLizenzNr)).trimmed().isEmpty()) {
        MsgBox(LoadResString(5017), vbOKOnly | vbExclamation);
        cancel = true;
    } else if (CellNumber(grdSpieler->value(colClub)) == 0) {
        MsgBox(LoadResString(5126), vbOKOnly | vbExclamation);
        cancel = true;
    } else if (grdSpieler->isAddNewRow(grdSpieler->currentRow())) {
        // A new player is created before his row is committed: a row whose player could not be stored stays
        // in editing instead of showing a player that does not exist.
        cancel = !AddPlayer();
    }
}

void frmOptions::grdSpieler_AfterInsert() {
    // m_newKey is set only by a successful AddPlayer and is used once, so other inserts leave the
    // key column alone.
    if (m_loading || m_newKey == 0)
        return;
    const int row = grdSpieler->currentRow();
    const qint32 key = m_newKey;
    m_newKey = 0;
    // Pending events run first; the row is then checked against the row count because it may have
    // changed meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (row >= 0 && row < grdSpieler->rows())
        grdSpieler->setCellValue(row, colNr, QString::number(key));
}

void frmOptions::grdSpieler_AfterUpdate() {
    if (!m_loading)
        UpdatePlayer();
}

bool frmOptions::AddPlayer() {
    try {
        // Without a loaded roster there is nowhere to add the player, and the row stays in
        // editing.
        if (!m_players)
            return false;
        const auto number = [this](int c) { return CellNumber(grdSpieler->value(c)); };
        const QString name = grdSpieler->text(colName);
        const QString vorname = grdSpieler->text(colVorname);
        const qint16 jersey = qint16(number(colSpielerNr));
        const bool foreigner = number(colAusland) != 0;
        qint16 land = 0;
        qint16 auslandTyp = 0;
        // Fills the country and foreigner type for a new player from the foreign flag alone.
        LocalPlayers::NewPlayerOrigin(foreigner, land, auslandTyp);
        const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0));
        // Lets the failure path tell whether Add already put an entry in the list.
        const qint32 countBefore = m_players->Count();
        // The master record and the roster row are written together or not at all.
        cDBTransaction tx;
        const auto player = m_players->Add(
            -1, name, vorname,
            QString::number(jersey) + QStringLiteral(" - ") + name + QLatin1Char(' ') + vorname, jersey,
            qint32(number(colLizenzNr)), foreigner ? -1 : 0, land, auslandTyp, ChosenTeam(),
            quint8(number(colPosition)), 0, qint32(number(colClub)), true, 0, 0, epoch, false,
            number(colPartner) != 0, qint16(number(colLinie)), 0, 0, epoch, 0, false, 0);
        // Counts as stored only if Add returned a player and the transaction commits.
        const bool stored = player && tx.Commit();
        if (!stored) {
            // Nothing of him stays: neither in the database nor in the list.
            if (m_players->Count() > countBefore)
                m_players->Remove(m_players->Count());
            return false;
        }
        // Picked up by grdSpieler_AfterInsert, which writes it into the hidden key column.
        m_newKey = player->Nr();
        return true;
    } catch (const std::exception& e) {
        Log("AddPlayer", e);
        return false;
    }
}

void frmOptions::UpdatePlayer() {
    try {
        if (!m_players)
            return;
        const auto number = [this](int c) { return CellNumber(grdSpieler->value(c)); };
        // The player is found by the licence in the row; a licence not in the list changes nothing
        // and leaves m_unapplied as it was.
        const qint16 index = m_players->GetIndex(qint32(number(colLizenzNr)));
        if (index < 0)
            return;
        cPlayer& p = *m_players->Item(index);
        // The same fields are taken before and after the writes, so re-committing an unchanged row
        // does not mark the roster as unapplied.
        const auto before =
            std::make_tuple(p.SpielerNr(), p.LizenzNr(), p.Vorname(), p.Name(), p.Position(),
                            p.Ausland() != 0, p.Team(), p.Club(), p.Partner(), p.PositionLinie());
        p.setSpielerNr(qint16(number(colSpielerNr)));
        p.setLizenzNr(qint32(number(colLizenzNr)));
        p.setVorname(grdSpieler->text(colVorname));
        p.setName(grdSpieler->text(colName));
        p.setPosition(quint8(number(colPosition)));
        // The foreigner status is kept as it is unless the flag changes.
        if ((number(colAusland) != 0) != (p.Ausland() != 0))
            p.setAusland(number(colAusland) != 0 ? -1 : 0);
        // A committed row is always given the chosen team.
        p.setTeam(ChosenTeam());
        p.setClub(qint32(number(colClub)));
        p.setPartner(number(colPartner) != 0);
        p.setPositionLinie(qint16(number(colLinie)));
        const auto after =
            std::make_tuple(p.SpielerNr(), p.LizenzNr(), p.Vorname(), p.Name(), p.Position(),
                            p.Ausland() != 0, p.Team(), p.Club(), p.Partner(), p.PositionLinie());
        if (before != after)
            m_unapplied = true;
    } catch (const std::exception& e) {
        Log("UpdatePlayer", e);
    }
}

void frmOptions::grdSpieler_BeforeDelete(bool& cancel) {
    try {
        // Clearing first means a cancelled delete leaves no licences for grdSpieler_AfterDelete to
        // mark.
        m_deleted.clear();
        if (MsgBox(LoadResString(5006), vbYesNoCancel | vbQuestion) != vbYes) {
            cancel = true;
            return;
        }
        // The licences are read now because the rows are gone once the delete has run.
        for (const int row : grdSpieler->selectedRows())
            m_deleted << qint32(CellNumber(grdSpieler->value(row, colLizenzNr)));
    } catch (const std::exception& e) {
        cancel = true;
        Log("grdSpieler_BeforeDelete", e);
    }
}

void frmOptions::grdSpieler_AfterDelete() {
    try {
        for (const qint32 licence : std::as_const(m_deleted)) {
            const qint16 index = licence > 0 && m_players ? m_players->GetIndex(licence) : -1;
            // Found players are only marked deleted, not taken out of the list; m_unapplied makes
            // a team change ask first.
            if (index > 0) {
                m_players->Item(index)->setChanged(cPlayer::StateDeleted);
                m_unapplied = true;
            }
        }
        m_deleted.clear();
    } catch (const std::exception& e) {
        Log("grdSpieler_AfterDelete", e);
    }
}

// ---- Applying ----

void frmOptions::cmdApply_Click() {
    // A failing step is passed over and the next one runs.
    const auto step = [](auto&& action) {
        try {
            action();
        } catch (const std::exception&) {
        }
    };
    // Commits the row being edited first, so its edit reaches the list through the update events
    // before the team is saved.
    step([this] { grdSpieler->updateRow(); });
    const qint16 season = Reglement_lib::GetCurrentSeason();
    for (int row = 0; row < grdSpieler->rows(); ++row)
        step([&] {
            // Each row whose licence text starts with 999 gets a temporary card for the current
            // season and its club.
            if (grdSpieler->text(row, colLizenzNr).startsWith(QLatin1String("999")))
                LocalPlayers::WriteTemporaryCard(qint32(CellNumber(grdSpieler->value(row, colLizenzNr))),
                                                 season, qint32(CellNumber(grdSpieler->value(row, colClub))));
        });
    step([this] {
        if (m_players)
            m_players->SaveTeam();
    });
    // Cleared even when steps failed, so the next team change does not ask about these edits.
    m_unapplied = false;
}
