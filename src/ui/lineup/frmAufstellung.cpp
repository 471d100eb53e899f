/*
 * Runs the grid line-up dialog for one side (mfTeam true for home) on a clone of the team's player
 * list and a fresh player counter. Form_Load places the window, and the first paint queues
 * Form_Paint, which fills the drop-downs, the grid and the role boxes. Each cell edit goes through
 * BeforeColUpdate, which checks typed text, applies the eligibility and quota rules, and may ask
 * the scorer to let an ineligible or surplus player play. AfterUpdate writes the row back into its
 * player and rebuilds the grid in place when a quota applied. On OK, SaveData copies every row
 * back, stores the line-up, roles and coach, and updates the match; a missing role or goalie only
 * brings a warning.
 */
#include "ui/lineup/frmAufstellung.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cGoalies.h"
#include "events/cNotes.h"
#include "events/cPlayerMarks.h"
#include "events/cSoGX.h"
#include "exchange/Transfer_lib.h"
#include "model/CodeTables.h"
#include "model/GameSheetHost.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cBasicPlayers.h"
#include "model/cCategories.h"
#include "model/cClasses.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/rptSpielerliste.h"
#include "rules/Reglement_lib.h"
#include "rules/cForeignerContingents.h"
#include "rules/cPlayercards.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/lineup/LineupSave.h"
#include "ui/lineup/LocalPlayers.h"
#include "ui/lineup/frmPlayerCard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace LineupGrid;

QString CrLf() {
    return QStringLiteral("\r\n");
}

// Prefixes the procedure name with the dialog's name, so each log entry shows where the exception
// was caught.
void Log(const char* procedure, const std::exception& e) {
    LogWrite(QStringLiteral("frmAufstellung: ") + QLatin1String(procedure), e);
}

// A typed value that a column with a list of entries cannot hold.
constexpr int MsgNotForColumnList = 21741;

// Blank or non-numeric cell text gives 0, since toInt returns 0 on failure; surrounding blanks are
// trimmed first.
qint32 Number(const QVariant& value) {
    return gridtext::text(value).trimmed().toInt();
}

// The text of a team-quota code with its placeholders filled; empty for a code that has no quota text.
QString QuotaText(qint16 code, bool mfTeam) {
    const qint32 season = Reglement_lib::GetCurrentSeason();
    const qint32 contingent = ForeignerContingents().GetContingent(CurrentMatch().Klasse(),
                                                                   (mfTeam ? HeimTeam() : GastTeam()).Club());
    // Example: season 2024 gives "<= 2001".
    const QString upTo = QStringLiteral("<= ") + QString::number(season - 23);
    // Replaces {0} and then {1}; leaving out the second argument removes {1} from the text.
    const auto fill = [](int id, const QString& first, const QString& second = QString()) {
        return LoadResString(id).replace(QStringLiteral("{0}"), first).replace(QStringLiteral("{1}"), second);
    };
    const auto n = [](qint32 v) { return QString::number(v); };
    switch (code) {
    case 6030:
        return fill(5135, n(contingent));
    case 6031:
    case 6032:
        return fill(5136, upTo, n(2));
    case 6033:
        return fill(5136, n(season - 21) + QLatin1Char('/') + n(season - 20), n(5));
    case 6034:
        return fill(5137, n(Reglement_lib::GetMaxWomenBLicence()));
    case 6035:
        return fill(5133, n(Reglement_lib::GetMaxOverAge()));
    case 6037:
        return fill(5139, n(5));
    case 6044:
        // The second placeholder gets a text that was filled itself, so two resource strings are
        // nested.
        return fill(5136, upTo, fill(5140, n(3), n(contingent)));
    case 6046:
        return fill(5143, n(2));
    default:
        return QString();
    }
}

// A quota code that has no quota text: its surplus player is asked about like an ineligible one.
bool QuotaWithoutText(qint16 code) {
    return code == 6039 || code == 6040;
}

} // namespace

// Only builds controls and layout. The data arrives in Form_Paint, after the window has first been
// painted.
frmAufstellung::frmAufstellung(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("frmAufstellung"));
    setProperty("Tag", QStringLiteral("2510"));
    setModal(true);

    txtWarning = NewControl<QLabel>(this, "txtWarning", 10556);
    txtWarning->setWordWrap(true);
    Picture2 = NewControl<QWidget>(this, "Picture2");
    grdAufstellung = NewControl<DataGrid>(Picture2, "grdAufstellung");
    grdAufstellung->setColumnCount(colCount);
    const int widths[colCount] = {600, 500, 1800, 1500, 1300, 600, 900, 600, 450, 0, 0, 550, 1500, 0, 0};
    for (int c = 0; c < colCount; ++c)
        grdAufstellung->setColumnWidth(c, widths[c]);
    // The hidden columns carry the licence, rule status, suspension and note. Code reads them, for
    // example RowPlayer finds a row's player by the licence cell, but the scorer never sees them.
    for (const int c : {colLizenz, colStatus, colSperre, colNotiz})
        grdAufstellung->setColumnVisible(c, false);
    // Locked columns show data that comes from the player and cannot be edited here: names, birth
    // year, card type and the foreigner flag.
    for (const int c : {colName, colVorname, colJg, colSK, colAusl})
        grdAufstellung->setColumnLocked(c, true);
    grdAufstellung->setColumnStyle(colSpielt, ColumnStyle::CheckBox);
    grdAufstellung->setColumnStyle(colAusl, ColumnStyle::CheckBox);
    grdAufstellung->setColumnAlignment(colNr, Qt::AlignRight);
    grdAufstellung->setColumnAlignment(colLinie, Qt::AlignRight);
    grdAufstellung->setMinimumSize(760, 380);
    auto* gridBox = new QVBoxLayout(Picture2);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->addWidget(grdAufstellung);

    // Each drop-down holds display name and code pairs; Form_Paint fills them and binds them to
    // their columns.
    const auto dropDown = [this](const char* name) { return MultiColumnDropDown::NamesWithKeys(this, name); };
    cboPositionen = dropDown("cboPositionen");
    cboPositionLinie = dropDown("cboPositionLinie");
    cboMerkmal = dropDown("cboMerkmal");

    // The first four labels get their texts from LoadResStrings through their tags. The fifth has
    // tag 0 and gets its text in InitGrids, chosen by class category.
    const int labelTags[5] = {2607, 2606, 2608, 2520, 0};
    for (int i = 0; i < 5; ++i) {
        lblAufstellung[i] = NewControl<QLabel>(this, "lblAufstellung", labelTags[i]);
        lblAufstellung[i]->setProperty("Index", i);
    }
    lblCoach = NewControl<QLabel>(this, "lblVellacor", 10544);
    lblCoach->setProperty("Index", 10);
    // Each role box accepts free text but never adds it as an item. Filters on the box and on its
    // line edit let eventFilter normalise the text when focus leaves either one.
    const auto combo = [this](const char* name) {
        auto* c = NewControl<QComboBox>(this, name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(220);
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    cboFirstKeeper = combo("cboFirstKeeper");
    cboKeyplayer = combo("cboKeyplayer");
    cboCaptain = combo("cboCaptain");
    cboAssistent1 = combo("cboAssistent1");
    cboAssistent2 = combo("cboAssistent2");
    cboCoach = combo("cboCoach");
    cboCoach->setMinimumWidth(320);
    cmdOK = NewControl<QPushButton>(this, "cmdOK", 2717);
    cmdCancel = NewControl<QPushButton>(this, "cmdCancel", 2718);
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* roles = new QGridLayout;
    // Six label and box pairs, three per grid row, with label and box in adjacent columns.
    // Example: i = 4 goes to row 1, label in column 2, box in column 3. setBuddy lets each label's
    // shortcut move focus into its box.
    const std::pair<QLabel*, QComboBox*> pairs[6] = {{lblAufstellung[3], cboFirstKeeper},
                                                     {lblAufstellung[4], cboKeyplayer},
                                                     {lblCoach, cboCoach},
                                                     {lblAufstellung[1], cboCaptain},
                                                     {lblAufstellung[0], cboAssistent1},
                                                     {lblAufstellung[2], cboAssistent2}};
    for (int i = 0; i < 6; ++i) {
        pairs[i].first->setBuddy(pairs[i].second);
        roles->addWidget(pairs[i].first, i / 3, (i % 3) * 2);
        roles->addWidget(pairs[i].second, i / 3, (i % 3) * 2 + 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* window = new QVBoxLayout(this);
    window->addWidget(txtWarning);
    window->addWidget(Picture2, 1);
    window->addLayout(roles);
    window->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmAufstellung::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAufstellung::cmdCancel_Click);
    connect(grdAufstellung, &DataGrid::beforeColUpdate, this,
            &frmAufstellung::grdAufstellung_BeforeColUpdate);
    connect(grdAufstellung, &DataGrid::afterColUpdate, this, &frmAufstellung::grdAufstellung_AfterColUpdate);
    connect(grdAufstellung, &DataGrid::afterUpdate, this, &frmAufstellung::grdAufstellung_AfterUpdate);
    connect(grdAufstellung, &DataGrid::dblClick, this, &frmAufstellung::grdAufstellung_DblClick);
    connect(grdAufstellung, &DataGrid::lostFocus, this, &frmAufstellung::grdAufstellung_LostFocus);
}

frmAufstellung::~frmAufstellung() {
    // The controls go after this window's own part is gone: none of their signals may reach it then.
    for (QObject* control : findChildren<QObject*>())
        control->disconnect(this);
    // Event filters are removed too, so no focus change during teardown reaches eventFilter.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->removeEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->removeEventFilter(this);
    }
}

// ---- Loading and the first paint ----

void frmAufstellung::Form_Load() {
    // processEvents lets the placed window appear without taking user input. m_firstPaint then
    // lets paintEvent start the set-up exactly once.
    try {
        Vellacor_lib::LoadResStrings(this);
        PlaceOnScreen(this);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_firstPaint = true;
    } catch (const std::exception& e) {
        Log("Form_Load", e);
    }
}

void frmAufstellung::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The set-up lets events run: it follows the paint instead of running inside it.
    if (m_firstPaint) {
        m_firstPaint = false;
        QMetaObject::invokeMethod(this, &frmAufstellung::Form_Paint, Qt::QueuedConnection);
    }
    // Focus moves to the grid only when no widget in the dialog holds it, so a role box the scorer
    // clicked keeps focus.
    if (isEnabled() && grdAufstellung->isEnabled() && !grdAufstellung->hasFocus() && !focusWidget())
        grdAufstellung->setFocus();
}

// m_setUpDone makes the set-up run once. cmdOK_Click also calls this, so pressing OK before the
// queued call has run still finds a filled list and grid.
void frmAufstellung::Form_Paint() {
    if (m_setUpDone)
        return;
    m_firstPaint = false;
    m_setUpDone = true;
    // The dialog stays disabled while the grid fills, so no edit reaches half-loaded data. It is
    // enabled again after the try block, even when an exception occurred.
    setEnabled(false);
    try {
        const Hourglass wait;
        ResetCategoryList();
        ResetClassList();
        CloneTeamPlayers();
        InitGrids();

        // The drop-downs of the coded columns.
        const auto fill = [](MultiColumnDropDown* d, const QStringList& names, const QList<qint16>& codes) {
            d->list()->removeAll();
            for (int i = 0; i < codes.size(); ++i)
                d->list()->addRow({names.value(i), QString::number(codes[i])});
        };
        fill(cboPositionen, Vellacor_lib::PositionList.Items(), Vellacor_lib::PositionList.Keys());
        fill(cboPositionLinie, Vellacor_lib::LinePositionList.Items(), Vellacor_lib::LinePositionList.Keys());
        cboMerkmal->list()->removeAll();
        for (const auto& mark : PlayerMarkList().NewEnum())
            cboMerkmal->list()->addRow({mark->Bezeichnung(), QString::number(mark->Nr())});
        grdAufstellung->setColumnDropDown(colFunktion, cboPositionen);
        grdAufstellung->setColumnDropDown(colAbwesend, cboMerkmal);
        grdAufstellung->setColumnDropDown(colLP, cboPositionLinie);

        grdAufstellung->addStyleSet(
            {QStringLiteral("Blue"), vbColor(0xC00000), vbColor(0xC0FFFF), std::nullopt});
        // The row under the cursor is drawn with the style set registered just above.
        grdAufstellung->setCurrentRowStyleSet(QStringLiteral("Blue"));
        AddGridItems();
        setWindowTitle(LoadResString(2605) + QLatin1Char(' ') +
                       Displayed::TeamName(CurrentMatch(), SideOf(mfTeam)));

        // Editing is possible only when the match may be saved; Cancel stays usable either way.
        SetEditingEnabled(Vellacor_lib::CanSaveMatch(0));
        // The absence column is editable only in absence mode. Otherwise it is locked and greyed,
        // and its drop-down is disabled.
        const bool absence = OpenGame.AbsenceMode != 0;
        grdAufstellung->setColumnLocked(colAbwesend, !absence);
        grdAufstellung->setColumnBackColor(colAbwesend, vbColor(absence ? 0xFFFFFF : 0xC0C0C0));
        grdAufstellung->setColumnForeColor(colAbwesend, vbColor(absence ? 0x0 : 0x828282));
        cboMerkmal->setEnabled(absence);

        // Rule-check modes 0 and 2 each get their own warning in red; every other mode shows the
        // normal hint with no style.
        switch (Reglement_lib::GetRuleCheckMode()) {
        case 0:
        case 2:
            txtWarning->setText(LoadResString(Reglement_lib::GetRuleCheckMode() == 0 ? 10634 : 10635));
            txtWarning->setStyleSheet(QStringLiteral("color: #FF0000;"));
            break;
        default:
            txtWarning->setText(LoadResString(10556));
            txtWarning->setStyleSheet(QString());
            break;
        }
        // The role boxes are filled after AddGridItems, because they list only players the counter
        // holds by then.
        InitCombos();
        if (grdAufstellung->rows() > 0)
            grdAufstellung->setCurrentRow(grdAufstellung->firstVisibleRow());
    } catch (const std::exception& e) {
        Log("Form_Paint", e);
    }
    setEnabled(true);
}

void frmAufstellung::SetEditingEnabled(bool enabled) {
    grdAufstellung->setEnabled(enabled);
    for (QComboBox* c : PlayerCombos())
        c->setEnabled(enabled);
    cboCoach->setEnabled(enabled);
    cmdOK->setEnabled(enabled);
    cmdCancel->setEnabled(true);
}

// The list is 1-based and a null list contains nothing. The comparison uses Nr(), not LizenzNr().
bool frmAufstellung::ContainsLicenceNr(qint32 nr, const cPlayers* players) {
    for (qint32 i = 1; players && i <= players->Count(); ++i)
        if (players->Item(i)->Nr() == nr)
            return true;
    return false;
}

void frmAufstellung::PrintPlayerList() {
    // Prints on a high-resolution printer object with its default settings; the overload takes one
    // the caller has set up.
    QPrinter printer(QPrinter::HighResolution);
    PrintPlayerList(printer);
}

void frmAufstellung::PrintPlayerList(QPrinter& printer) {
    try {
        const WaitCursor busy;
        // The list prints every player unticked and without role marks; the team sheet's merge keeps the
        // rules' player list and counter that this dialog handed them.
        MergeTeamSheet(mfTeam, false)->PrintReport(printer);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmAufstellung: PrintPlayerList"), e);
    }
}

void frmAufstellung::CloneTeamPlayers() {
    // The dialog edits a copy of the team's list and a counter that starts empty, so grid edits do
    // not touch the team's own list. A team with no roster gets an empty list.
    const auto roster = (mfTeam ? HeimTeam() : GastTeam()).Spieler();
    m_players = roster ? roster->Clone() : std::make_shared<cPlayers>();
    m_counter = std::make_shared<cPlayerCounter>();
}

void frmAufstellung::InitGrids() {
    try {
        qint32 category = 0;
        // GetClassCategory fills category through its reference; category 1 selects another
        // caption for the fifth role label.
        Vellacor_lib::GetClassCategory(category);
        lblAufstellung[4]->setText(LoadResString(category == 1 ? 2617 : 2621));
        UpdateGridCaption();
        // Captions of colSpielt through colSK come from consecutive resource ids: 2550 plus the
        // column index.
        for (int c = colSpielt; c <= colSK; ++c)
            grdAufstellung->setColumnCaption(c, LoadResString(2550 + c));
        grdAufstellung->setColumnCaption(colAusl, LoadResString(2561));
        grdAufstellung->setColumnCaption(colAbwesend, LoadResString(2563));
    } catch (const std::exception& e) {
        Log("InitGrids", e);
    }
}

// ---- The grid ----

QStringList frmAufstellung::RowCells(const cPlayer& p, const QString& marker) const {
    const auto cards = p.Playercard();
    const QString card = cards ? cards->GetActualPlayercardTyp(false, p.SkRef()) : QStringLiteral("-");
    const bool note = p.ShowNote();
    const QString suffix = note ? QStringLiteral("??") : QString();
    QString noteText;
    if (note && p.Notes() && p.Notes()->Count() > 0)
        noteText = p.Notes()->Item(1)->Notiz();
    const auto n = [](qint64 v) { return QString::number(v); };
    return {p.Spielt() ? QStringLiteral("1") : QStringLiteral("0"),
            n(p.SpielerNr()),
            marker + p.Name() + suffix,
            marker + p.Vorname() + suffix,
            n(p.Position()),
            n(p.Linie()),
            n(p.PositionLinie()),
            p.Jahrgang() == 0 ? QString() : n(p.Jahrgang()),
            card,
            n(p.LizenzNr()),
            n(p.SkStatus()),
            Vellacor_lib::IsForeignPlayer(p) ? QStringLiteral("-1") : QStringLiteral("0"),
            n(p.MerkmalNr()),
            n(p.SperreNr()),
            noteText};
}

void frmAufstellung::AddGridItems(bool bInPlace) {
    try {
        const Hourglass wait;
        grdAufstellung->setRedraw(false);
        // Rows that still hold the list's players in its order are rewritten where they are: the grid's rows
        // stay, and so does a move to another cell that is under way (a click that left the edited row).
        bInPlace = bInPlace && grdAufstellung->rows() == m_players->Count();
        // Example: after a sort, row 0 holds a licence other than the list's first player.
        // bInPlace turns false and the grid is rebuilt from empty.
        for (int row = 0; bInPlace && row < grdAufstellung->rows(); ++row)
            bInPlace = Number(grdAufstellung->value(row, colLizenz)) == m_players->Item(row + 1)->LizenzNr();
        if (!bInPlace)
            grdAufstellung->removeAll();
        // The rules receive the clone and the fresh counter before any check runs, since the
        // checks below count against them.
        Transfer_lib::SetPlayers(m_players);
        Reglement_lib::ResetPlayerCounter(m_counter);
        const bool ruleTeam = Vellacor_lib::IsRuleCheckTeam(mfTeam);
        const bool ruleMode = Reglement_lib::GetRuleCheckMode() != 0;
        int row = 0;
        // The whole side first, its result rows in one transaction; then the rows of the grid.
        if (ruleTeam)
            Lineup::ReportSideCheck(Reglement_lib::CheckSide(*m_players), mfTeam);
        for (const auto& p : m_players->NewEnum()) {
            QString marker;
            if (ruleTeam)
                marker = Reglement_lib::GetCheckMarker(p->IsLocked(), qint16(p->SkStatus()));
            // Without rules that count, the playing players are counted here.
            if ((!ruleTeam || !ruleMode) && p->Spielt())
                m_counter->CountPlayer(*p->ToBasicPlayer());
            if (!bInPlace) {
                grdAufstellung->addRow(RowCells(*p, marker));
                continue;
            }
            const QStringList fields = RowCells(*p, marker);
            // Only the grid's own columns are written; extra fields are dropped.
            for (int c = 0; c < fields.size() && c < colCount; ++c)
                grdAufstellung->setCellValue(row, c, fields.at(c));
            ++row;
        }
    } catch (const std::exception& e) {
        Log("AddGridItems", e);
    }
    // Redraw is switched back on and the caption refreshed even after an exception, since both
    // come after the try block.
    grdAufstellung->setRedraw(true);
    UpdateGridCaption();
}

void frmAufstellung::UpdateGridCaption() {
    try {
        // Shows the counted players against the list size; a missing counter or list counts as 0.
        grdAufstellung->setCaption(LoadResString(2605) + QLatin1Char(' ') +
                                   Displayed::TeamName(CurrentMatch(), SideOf(mfTeam)) +
                                   QStringLiteral(" (") + LoadResString(2539) + QLatin1Char(' ') +
                                   QString::number(m_counter ? m_counter->NofPlayers() : 0) +
                                   QLatin1Char(' ') + LoadResString(2540) + QLatin1Char(' ') +
                                   QString::number(m_players ? m_players->Count() : 0) + QLatin1Char(')'));
    } catch (const std::exception& e) {
        Log("UpdateGridCaption", e);
    }
}

std::shared_ptr<cPlayer> frmAufstellung::RowPlayer(int row) const {
    // Finds the player through the hidden licence cell, not by row position, so the match still
    // holds after the grid is re-sorted.
    if (!m_players || row < 0 || row >= grdAufstellung->rows())
        return nullptr;
    const qint16 index = m_players->GetIndex(Number(grdAufstellung->value(row, colLizenz)));
    // GetIndex is 1-based; any index below 1 means the licence is not in the list, and null is
    // returned.
    return index > 0 ? m_players->Item(index) : nullptr;
}

void frmAufstellung::UpdatePlayerRow(int row) {
    try {
        const auto p = RowPlayer(row);
        // A row whose licence matches no player is logged and left unwritten.
        if (!p) {
            LogWrite(QStringLiteral("frmAufstellung: UpdatePlayerRow (") +
                     gridtext::text(grdAufstellung->value(row, colLizenz)) + QStringLiteral(")"));
            return;
        }
        const auto v = [&](int c) { return grdAufstellung->value(row, c); };
        p->setSpielt(gridtext::isTrue(v(colSpielt)));
        p->setSpielerNr(qint16(Number(v(colNr))));
        p->setLinie(quint8(Number(v(colLinie))));
        p->setPositionLinie(qint16(Number(v(colLP))));
        p->setPosition(quint8(Number(v(colFunktion))));
        // The absence cell holds a mark number; GetByNr turns it into the mark object the player
        // keeps.
        p->setMerkmal(PlayerMarkList().GetByNr(qint16(Number(v(colAbwesend)))));
        p->setSkStatus(Number(v(colStatus)));
    } catch (const std::exception& e) {
        Log("UpdatePlayerRow", e);
    }
}

void frmAufstellung::grdAufstellung_AfterUpdate() {
    // The current row goes back into its player first; the grid is rebuilt only when an edit asked
    // for it.
    UpdatePlayerRow(grdAufstellung->currentRow());
    RefreshLineupGrid();
}

void frmAufstellung::RefreshLineupGrid() {
    // m_refresh comes from BeforeColUpdate when the edited player was quota-relevant. It is
    // cleared before the rebuild, so nothing inside the rebuild triggers another one.
    if (!m_refresh)
        return;
    m_refresh = false;
    try {
        grdAufstellung->setRedraw(false);
        const int first = grdAufstellung->firstVisibleRow();
        const int row = grdAufstellung->currentRow();
        // m_lastCol is the column AfterColUpdate last saw edited.
        const int col = m_lastCol;
        AddGridItems(true);
        if (first >= 0 && first < grdAufstellung->rows())
            grdAufstellung->setFirstVisibleRow(first);
        if (row >= 0 && row < grdAufstellung->rows())
            grdAufstellung->setCurrentRow(row);
        // The cursor goes on to the next column that can be edited.
        for (int c = col + 1; col >= 0 && c < colCount; ++c)
            if (grdAufstellung->columnVisible(c) && !grdAufstellung->columnLocked(c)) {
                grdAufstellung->setCurrentColumn(c);
                break;
            }
    } catch (const std::exception& e) {
        Log("RefreshLineupGrid", e);
    }
    grdAufstellung->setRedraw(true);
}

void frmAufstellung::grdAufstellung_LostFocus() {
    // Leaving the grid commits the pending edit of the current row.
    grdAufstellung->updateRow();
}

void frmAufstellung::grdAufstellung_DblClick() {
    try {
        const int row = grdAufstellung->currentRow();
        if (row < 0 || row >= grdAufstellung->rows())
            return;
        const QString licence = gridtext::text(grdAufstellung->value(row, colLizenz));
        // Licences beginning with 999 or 888 get a message instead of the player card window.
        if (licence.startsWith(QStringLiteral("999")) || licence.startsWith(QStringLiteral("888"))) {
            MsgBox(LoadResString(10502), vbOKOnly);
            return;
        }
        // The card window receives this dialog's list and counter, not the team's own ones.
        frmPlayerCard card(this);
        {
            const Hourglass wait;
            card.mbTeam = mfTeam;
            card.mnClubNr = (mfTeam ? HeimTeam() : GastTeam()).Club();
            card.mnSpielerNr = m_players->GetPlayerNrByLizenzNr(licence.toInt()).toInt();
            card.nPicbox = 0;
            card.PlayerCounter = m_counter;
            card.TeamPlayers = m_players;
            // If Form_Load fails the card window is never shown. The hourglass ends with the
            // block, so the cursor is normal while the card is open.
            if (!card.Form_Load())
                return;
        }
        card.exec();
    } catch (const std::exception& e) {
        Log("grdAufstellung_DblClick", e);
    }
}

// ---- Edits under the eligibility rules ----

QVariant frmAufstellung::NewValue(int col) const {
    // When code drives the update (m_updateFromCode), the new value already sits in the row. When
    // the scorer types, it is still in the grid's active editor.
    return m_updateFromCode ? grdAufstellung->value(col) : grdAufstellung->activeValue();
}

void frmAufstellung::SetNewValue(int col, const QVariant& value) {
    // Writes to the same place NewValue reads from, so a value set by code or by a refusal reaches
    // the cell that will be committed.
    if (m_updateFromCode)
        grdAufstellung->setValue(col, value);
    else
        grdAufstellung->setActiveValue(value);
}

bool frmAufstellung::AcceptTypedCell(int col) {
    // Checks the scorer's text before the grid stores it and returns false after showing why it
    // was refused.
    const QString typed = grdAufstellung->activeText().trimmed();
    const QString caption = grdAufstellung->columnCaption(col);
    if (col == colNr || col == colLinie) {
        // The jersey number as the player editor takes it; the line is stored in one byte.
        const qint64 highest =
            col == colNr ? LocalPlayers::HighestJersey : std::numeric_limits<quint8>::max();
        // An empty cell counts as 0. Example: "1000" in the jersey column is over 999 and refused;
        // "300" in the line column is over 255, the most one byte holds.
        const std::optional<qint64> n = typed.isEmpty() ? 0 : LocalPlayers::WholeNumber(typed);
        if (n && *n >= 0 && *n <= highest) {
            SetNewValue(col, QString::number(*n));
            return true;
        }
        MsgNotInRange(typed, caption, 0, highest);
        return false;
    }
    const MultiColumnDropDown* dropDown = grdAufstellung->columnDropDown(col);
    // Only the position, line-position and absence columns are checked against their lists; any
    // other column passes.
    if (!dropDown || (col != colFunktion && col != colLP && col != colAbwesend))
        return true;
    // A text that is no entry of the list has no code: it would be stored as none.
    const MultiColumnList* list = dropDown->list();
    // An empty text clears the cell and passes. rowOfValue returns -1 when the value matches no
    // entry of the list.
    if (typed.isEmpty() || list->rowOfValue(grdAufstellung->activeValue()) >= 0)
        return true;
    QStringList entries;
    for (int r = 0; r < list->rows(); ++r)
        entries << list->displayText(r);
    // The message names the typed text, the column caption and every entry the column can take.
    MsgBox(LoadResString(MsgNotForColumnList)
               .replace(QStringLiteral("{0}"), typed)
               .replace(QStringLiteral("{1}"), caption)
               .replace(QStringLiteral("{2}"), entries.join(QStringLiteral(", "))),
           vbExclamation);
    return false;
}

void frmAufstellung::grdAufstellung_BeforeColUpdate(int col, const QVariant& oldValue, bool& cancel) {
    try {
        // m_refresh is cleared at the start and set again at the end only for a quota-relevant
        // player, so AfterUpdate rebuilds the grid only then. Setting cancel makes the grid drop
        // the edit.
        m_refresh = false;
        if (!m_updateFromCode && !AcceptTypedCell(col)) {
            cancel = true;
            return;
        }
        const auto player = RowPlayer(grdAufstellung->currentRow());
        if (!player)
            return;
        const QList<qint16> codes = Reglement_lib::GetTooManyErrorCheckForPlayer(*player);
        // The player is quota-relevant when the rules return a non-empty list whose first code is
        // positive.
        const bool quotaRelevant = !codes.isEmpty() && codes.first() > 0;
        switch (col) {
        case colFunktion:
            // A new position can change eligibility and which role boxes list the player, because
            // only position 1 is offered as first keeper.
            player->setPosition(quint8(Number(NewValue(col))));
            if (Vellacor_lib::IsRuleCheckTeam(mfTeam))
                Reglement_lib::CheckPlayer(*player);
            CheckPlayerCounterAndSetResult(*player);
            ShowPlayerCheckResultForCurrentPlayer(*player);
            FillPlayerCombos();
            break;
        case colSpielt:
            SpieltChanged(*player, quotaRelevant, cancel);
            break;
        case colNr: {
            // Role boxes show "number - name first-name", so a new jersey number renames the
            // player's entries there. Example: 7 to 17 turns "7 - Name Vorname" into "17 - Name
            // Vorname".
            const QString names =
                QStringLiteral(" - ") + player->Name() + QLatin1Char(' ') + player->Vorname();
            const QString sOld = gridtext::text(oldValue).trimmed() + names;
            const QString sNew = gridtext::text(NewValue(col)).trimmed() + names;
            player->setBezeichnung(sNew);
            UpdateCombos(sOld, sNew);
            break;
        }
        default:
            break;
        }
        // A cancelled edit leaves the counter as it was. Otherwise the counter's entry for the
        // player gets his current jersey number and description.
        if (!cancel)
            m_counter->UpdatePlayer(cBasicPlayer(player->Nr(), player->SpielerNr(), player->Bezeichnung(),
                                                 player->GetPlayerNrSortValue(false)));
        m_refresh = quotaRelevant;
    } catch (const std::exception& e) {
        Log("grdAufstellung_BeforeColUpdate", e);
    }
}

void frmAufstellung::SpieltChanged(cPlayer& player, bool quotaRelevant, bool& cancel) {
    // Handles ticking or unticking the play box. The player is checked by the rules, the scorer
    // may be asked, and a refused player is restored and left unticked.
    bool p = gridtext::isTrue(NewValue(colSpielt));
    const QString note = gridtext::text(grdAufstellung->value(colNotiz));
    // Unticking takes the player out of the counter before the check, so the quotas are judged
    // without him.
    if (!p)
        m_counter->RemovePlayer(*player.ToBasicPlayer());
    player.setSpielt(p);
    // Status and lock are saved first, because CheckPlayer may change both and a refusal restores
    // them.
    const qint32 previousStatus = player.SkStatus();
    const bool previousLocked = player.IsLocked();
    Reglement_lib::CheckPlayer(player);
    // A quota-relevant player who is to play goes through the quota check. A textless quota code
    // that became his own status is asked about like an ineligible player; any other code lists
    // the surplus players.
    if (quotaRelevant && p) {
        const qint16 code = CheckPlayerCounterAndSetResult(player);
        const bool letIn = QuotaWithoutText(code) && player.SkStatus() == code
                               ? AskEligibility(player, code, note)
                               : AddPlayerWithCounterError(code);
        if (!letIn) {
            player.setIsLocked(previousLocked);
            player.setSkStatus(previousStatus);
            player.setSkDesc(previousStatus > 0 ? LoadResString(previousStatus) : QString());
            p = false;
            cancel = true;
        }
    } else if (player.SkStatus() > 0 && p && !AskEligibility(player, player.SkStatus(), note)) {
        p = false;
        cancel = true;
    }
    SetNewValue(colSpielt, gridtext::truthText(p));
    // A refused player does not play, also when only this cell changed and the row is never committed.
    player.setSpielt(p);
    // The counter follows the final tick. A player who plays loses any absence mark; one who does
    // not has his line cleared.
    if (p) {
        grdAufstellung->setValue(colAbwesend, 0);
        m_counter->CountPlayer(*player.ToBasicPlayer());
    } else {
        grdAufstellung->setValue(colLinie, 0);
        m_counter->RemovePlayer(*player.ToBasicPlayer());
    }
    ShowPlayerCheckResultForCurrentPlayer(player);
    UpdateGridCaption();
    FillPlayerCombos();
}

bool frmAufstellung::AskEligibility(const cPlayer& player, qint32 code, const QString& note) {
    // The question gives the code's text as the reason. It adds the text of 6000 when the player
    // has a suspension number and the code is not 6000 itself, then appends the note. No is the
    // default button, so Enter refuses.
    const QString reason = LoadResString(10524) + QStringLiteral(": ");
    QString text = LoadResString(5132) + CrLf() + reason + LoadResString(code) + CrLf();
    if (code != 6000 && player.SperreNr() != 0)
        text += reason + LoadResString(6000);
    if (!note.isEmpty())
        text += note;
    text += CrLf() + CrLf() + LoadResString(5134);
    return MsgBox(text, vbYesNo | vbExclamation | vbDefaultButton2) == vbYes;
}

qint16 frmAufstellung::CheckPlayerCounterAndSetResult(cPlayer& player) {
    // When surplus is set, this player is the one over the quota, and his status and description
    // take the code. A positive code without surplus only asks for a grid rebuild. The code is
    // returned in both cases.
    bool surplus = false;
    const qint16 code =
        Reglement_lib::CheckTeamQuotas(mfTeam ? HeimTeam() : GastTeam(), player, *m_counter, surplus);
    if (surplus) {
        player.setSkStatus(code);
        player.setSkDesc(code > 0 ? LoadResString(code) : QString());
    } else if (code > 0) {
        m_refresh = true;
    }
    return code;
}

void frmAufstellung::ShowPlayerCheckResultForCurrentPlayer(const cPlayer& player) {
    // Rewrites the current row's name cells and hidden status after a check, since the rest of the
    // row is not rebuilt until a refresh.
    const QString marker = Reglement_lib::GetCheckMarker(player.IsLocked(), qint16(player.SkStatus()));
    const QString suffix = player.ShowNote() ? QStringLiteral("??") : QString();
    grdAufstellung->setValue(colName, marker + player.Name() + suffix);
    grdAufstellung->setValue(colVorname, marker + player.Vorname() + suffix);
    grdAufstellung->setValue(colStatus, player.SkStatus());
}

bool frmAufstellung::AddPlayerWithCounterError(qint16 code) {
    try {
        // A code of 0 passes without a question.
        if (code == 0)
            return true;
        QString text = QuotaText(code, mfTeam);
        // -1 selects the home side and 0 the guest side in this call.
        const auto surplus = Reglement_lib::GetSurplusPlayers(code, mfTeam ? -1 : 0);
        const auto counted = Reglement_lib::GetCountedPlayers(code);
        const qint32 c = counted ? counted->Count() : 0;
        const qint32 s = surplus ? surplus->Count() : 0;
        // No surplus player means nothing to ask, so the player is let in.
        if (s == 0)
            return true;
        text += CrLf() + CrLf() + LoadResString(5144) + QLatin1Char(':') + CrLf();
        // Lists every counted player, with a "---" line before each surplus one. Example: 5
        // counted and 2 surplus lists 1 to 3 plainly, and puts "---" before 4 and before 5.
        for (qint32 b = 1; b <= c; ++b) {
            if (b > c - s)
                text += CrLf() + QStringLiteral("---");
            text += CrLf() + QString::number(b) + QStringLiteral(") ") +
                    m_players->GetDescription(counted->Item(b)->Nr);
        }
        text += CrLf() + CrLf() + LoadResString(5134);
        const int answer = MsgBox(text, vbYesNo | vbExclamation | vbDefaultButton2);
        return answer == vbYes;
    } catch (const std::exception& e) {
        Log("AddPlayerWithCounterError", e);
        // Any exception counts as a refusal.
        return false;
    }
}

void frmAufstellung::grdAufstellung_AfterColUpdate(int col) {
    try {
        // Keeps the play box consistent with two other columns. A line above 0 ticks it; a mark
        // that means not playing unticks it and clears the line. Any other column, or a box
        // already in that state, returns here.
        m_lastCol = col;
        if (col == colLinie) {
            if (Number(grdAufstellung->value(colLinie)) <= 0 ||
                gridtext::isTrue(grdAufstellung->value(colSpielt)))
                return;
            grdAufstellung->setValue(colSpielt, gridtext::truthText(true));
        } else if (col == colAbwesend) {
            const qint32 mark = Number(grdAufstellung->value(colAbwesend));
            if (mark <= 0 || !PlayerMarkList().IsNotPlaying(qint16(mark)) ||
                !gridtext::isTrue(grdAufstellung->value(colSpielt)))
                return;
            grdAufstellung->setValue(colSpielt, gridtext::truthText(false));
            grdAufstellung->setValue(colLinie, 0);
        } else {
            return;
        }
        bool cancel = false;
        // m_updateFromCode makes NewValue and SetNewValue work on the row, not the editor. The
        // Reset guard clears it however the call ends, also on an exception.
        m_updateFromCode = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{m_updateFromCode};
        // The tick set by code goes through the same checks as a typed one and may still be
        // refused. The oldValue passed is not read on the play-box path.
        grdAufstellung_BeforeColUpdate(colSpielt, gridtext::truthText(false), cancel);
    } catch (const std::exception& e) {
        Log("grdAufstellung_AfterColUpdate", e);
    }
}

// ---- The role boxes ----

QList<QComboBox*> frmAufstellung::PlayerCombos() const {
    // The five player role boxes; the coach box stays apart because it lists coaches, not players.
    return {cboFirstKeeper, cboKeyplayer, cboCaptain, cboAssistent1, cboAssistent2};
}

void frmAufstellung::InitCombos() {
    try {
        FillPlayerCombos();
        cboCoach->clear();
        for (const auto& coach : CoachList().NewEnum()) {
            // Each coach item carries the coach number as its data, which SaveData reads back.
            cboCoach->addItem(coach->Bezeichnung, coach->Nr);
        }
        cboCoach->setEditText(QString());
        const cMatch& m = CurrentMatch();
        const std::pair<qint32, QComboBox*> roles[4] = {
            {mfTeam ? m.HeimCaptain() : m.GastCaptain(), cboCaptain},
            {mfTeam ? m.HeimAssistent1() : m.GastAssistent1(), cboAssistent1},
            {mfTeam ? m.HeimAssistent2() : m.GastAssistent2(), cboAssistent2},
            {mfTeam ? m.HeimKeyplayer() : m.GastKeyplayer(), cboKeyplayer}};
        for (const auto& [nr, combo] : roles) {
            // A role number of 0, or one for a player no longer in the list, leaves the box empty.
            const qint16 index = nr > 0 ? m_players->GetIndex(nr) : qint16(-1);
            combo->setEditText(index > 0 ? m_players->Item(index)->Bezeichnung() : QString());
        }
        // The coach: the match's, else the team's own; shown with his whole description on both sides.
        qint32 coach = mfTeam ? m.HeimCoach() : m.GastCoach();
        if (coach < 1)
            coach = (mfTeam ? HeimTeam() : GastTeam()).Coach();
        // findData returns -1 when the coach is not in the list, and the box then keeps the empty
        // text set above.
        const int coachRow = coach > 0 ? cboCoach->findData(coach) : -1;
        if (coachRow >= 0)
            cboCoach->setCurrentIndex(coachRow);
        // The first keeper comes from the match's goalie list and is shown with his description.
        const qint32 first = Lineup::FirstGoalie(mfTeam);
        cboFirstKeeper->setEditText(first > 0 ? m_players->GetDescription(first) : QString());
    } catch (const std::exception& e) {
        Log("InitCombos", e);
    }
}

void frmAufstellung::FillPlayerCombos() {
    try {
        const QList<QComboBox*> combos = PlayerCombos();
        QStringList texts;
        // The current texts are saved before clear, because clearing an editable box also clears
        // its edit text.
        for (QComboBox* c : combos) {
            texts << c->currentText();
            c->clear();
        }
        for (const auto& p : m_players->NewEnum()) {
            const QString description = p->Bezeichnung();
            // Only counted players are offered. A saved text that names a player who is not
            // counted is cleared, so a role cannot keep a player who does not play.
            if (m_counter->IsCounted(p->LizenzNr())) {
                for (QComboBox* c : {cboCaptain, cboAssistent1, cboAssistent2, cboKeyplayer})
                    c->addItem(description);
                // Only players with position 1 are offered as first keeper.
                if (p->Position() == 1)
                    cboFirstKeeper->addItem(description);
            } else {
                for (QString& t : texts)
                    if (t == description)
                        t.clear();
            }
        }
        // texts and combos share the same order, so each box gets back its own text.
        for (int i = 0; i < combos.size(); ++i)
            combos[i]->setEditText(texts[i]);
    } catch (const std::exception& e) {
        Log("FillPlayerCombos", e);
    }
}

void frmAufstellung::UpdateCombos(const QString& sOld, const QString& sNew) {
    // Renames both a list entry and a shown text equal to the old description, so a chosen role
    // stays chosen after a jersey change.
    for (QComboBox* c : {cboCaptain, cboAssistent1, cboAssistent2, cboKeyplayer, cboFirstKeeper}) {
        const QString text = c->currentText();
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i) == sOld)
                c->setItemText(i, sNew);
        c->setEditText(text == sOld ? sNew : text);
    }
}

void frmAufstellung::NormaliseCombo(QComboBox* combo) {
    const QString text = combo->currentText();
    // GetPlayerFromCombo maps the typed text to a description; the box is rewritten only when that
    // differs from what is shown.
    const QString found = Vellacor_lib::GetPlayerFromCombo(combo, text);
    if (found != text)
        combo->setEditText(found);
}

bool frmAufstellung::RefuseKeyplayerWithoutCategory() {
    qint32 category = 0;
    // Returns true after clearing the box and warning when a key player is named but
    // GetClassCategory reports false. A key player already stored for the match under this text is
    // kept.
    const QString text = cboKeyplayer->currentText().trimmed();
    if (text.isEmpty() || Vellacor_lib::GetClassCategory(category))
        return false;
    const cMatch& m = CurrentMatch();
    const qint32 stored = mfTeam ? m.HeimKeyplayer() : m.GastKeyplayer();
    if (stored > 0 && m_players->GetNr(text) == stored)
        return false;
    cboKeyplayer->setEditText(QString());
    MsgBox(LoadResString(21642).replace(QStringLiteral("{0}"), text), vbExclamation);
    return true;
}

bool frmAufstellung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // The filter sits on both the box and its line edit, so a focus loss in the line edit
        // finds the box through its parent. Only the dialog's own boxes are handled.
        QComboBox* combo = qobject_cast<QComboBox*>(watched);
        if (!combo && watched->parent())
            combo = qobject_cast<QComboBox*>(watched->parent());
        // A move into the box's own list is no leaving.
        if (combo && combo->isEditable() && combo->parent() == this && !combo->view()->isVisible()) {
            try {
                NormaliseCombo(combo);
                if (combo == cboKeyplayer)
                    RefuseKeyplayerWithoutCategory();
            } catch (const std::exception& e) {
                Log((combo->objectName() + QStringLiteral("_LostFocus")).toLatin1().constData(), e);
            }
        }
    }
    // Every event also goes on to the base class filter.
    return QDialog::eventFilter(watched, event);
}

// ---- OK, Cancel and saving ----

void frmAufstellung::cmdOK_Click() {
    // Makes sure the list, counter and grid exist before saving.
    Form_Paint();
    grdAufstellung->setRedraw(false);
    if (SaveData()) {
        // Runs only after a successful save: rule entries are reported, then the list is sorted by
        // jersey number.
        Lineup::AlertRuleEntries(m_players.get(), mfTeam);
        {
            const Hourglass wait;
            m_players->SortBySpielerNr(false);
        }
        hide();
        // mbIsOk is set before accept, so it is true when exec returns.
        mbIsOk = true;
        accept();
    }
    grdAufstellung->setRedraw(true);
}

void frmAufstellung::cmdCancel_Click() {
    hide();
    reject();
}

// Puts the edited clone on the team in place of its current roster.
void frmAufstellung::StoreTeamPlayers() {
    (mfTeam ? HeimTeam() : GastTeam()).setSpieler(m_players);
}

bool frmAufstellung::SaveData() {
    try {
        const Hourglass wait;
        // Returns false and keeps the dialog open when the roster is incomplete, the pending row
        // edit fails, the player limit forbids saving, the match cannot be written, or an
        // exception occurs. Missing roles or goalies only bring a warning.
        bool complete = true;
        if (!Lineup::RosterComplete(mfTeam))
            return false;
        if (!grdAufstellung->updateRow())
            return false;
        if (!Lineup::PlayerLimitAllowsSave(*m_counter, mfTeam))
            return false;
        // Every row back into its player, the cursor kept where it was.
        grdAufstellung->setRedraw(false);
        const int first = grdAufstellung->firstVisibleRow();
        const int current = grdAufstellung->currentRow();
        for (int row = 0; row < grdAufstellung->rows(); ++row)
            UpdatePlayerRow(row);
        if (first >= 0)
            grdAufstellung->setFirstVisibleRow(first);
        if (current >= 0 && current < grdAufstellung->rows())
            grdAufstellung->setCurrentRow(current);
        grdAufstellung->setRedraw(true);

        // complete starts from the line-up store's result and is then and-ed with each role that
        // names a known player.
        complete = Lineup::StoreLineup(m_players, mfTeam) > 0;
        cMatch& m = CurrentMatch();
        // A role text that names no player gives a number the nr > 0 test rejects. That number is
        // still stored, and the line-up is marked incomplete.
        const auto role = [&](QComboBox* combo) {
            const qint32 nr = m_players->GetNr(combo->currentText());
            complete = complete && nr > 0;
            return nr;
        };
        if (mfTeam) {
            m.setHeimCaptain(role(cboCaptain));
            m.setHeimAssistent1(role(cboAssistent1));
            m.setHeimAssistent2(role(cboAssistent2));
        } else {
            m.setGastCaptain(role(cboCaptain));
            m.setGastAssistent1(role(cboAssistent1));
            m.setGastAssistent2(role(cboAssistent2));
        }
        // OK straight from the box (Enter) did not leave it: the refusal comes here.
        RefuseKeyplayerWithoutCategory();
        qint32 category = 0;
        // The key player is written only where the class category allows one; otherwise the match
        // keeps its stored value.
        if (Vellacor_lib::GetClassCategory(category)) {
            const qint32 key = role(cboKeyplayer);
            if (mfTeam)
                m.setHeimKeyplayer(key);
            else
                m.setGastKeyplayer(key);
        }
        // The coach by the number stored with the chosen entry.
        const QString coachText = cboCoach->currentText();
        // The current index can point at an entry whose text the scorer then edited, so a
        // case-insensitive exact match on the text is tried instead.
        int coachRow = cboCoach->currentIndex();
        if (coachRow < 0 || cboCoach->itemText(coachRow) != coachText)
            coachRow = cboCoach->findText(coachText, Qt::MatchFixedString);
        // Empty text stores 0, a listed coach stores his number, and any other text stores -1.
        const qint32 coach = coachText.trimmed().isEmpty() ? 0
                             : coachRow >= 0               ? cboCoach->itemData(coachRow).toInt()
                                                           : -1;
        if (mfTeam)
            m.setHeimCoach(coach);
        else
            m.setGastCoach(coach);
        // Changes the first goalie only when the box differs from the stored one.
        UpdateFirstGoalie();

        const bool withSog = GetGameSheetHost() && GetGameSheetHost()->WithPlusMinusAndSog();
        const auto sog = mfTeam ? m.HeimSoG() : m.GastSoG();
        const auto side = mfTeam ? m.HeimSpieler() : m.GastSpieler();
        // Only with plus-minus and SoG on and match status 0: each player of the side with no row
        // for goalie 0 gets one filled with zeros.
        if (withSog && m.Status() == 0 && sog && side)
            for (const auto& p : side->NewEnum())
                if (sog->GetIndexForPlayerAndGoalie(p->Nr(), 0) <= 0)
                    sog->Add(m.Nr(), mfTeam, p->Nr(), 0, 0, 0, 0, 0, 0, 0);
        // A match that was not written keeps the dialog open with the scorer's edits (its message is shown).
        if (!m.Update())
            return false;
        const auto goalies = mfTeam ? m.HeimTorhueter() : m.GastTorhueter();
        // The goalies are read after the match update; a side with none counts as incomplete.
        complete = complete && goalies && goalies->Count() > 0;
        if (!complete)
            MsgBox(LoadResString(5008), vbExclamation | vbOKOnly);
        // An incomplete line-up still returns true, so the warning does not block OK.
        return true;
    } catch (const std::exception& e) {
        Log("SaveData", e);
        // Redraw was switched off before the row loop, so it is switched back on here too.
        grdAufstellung->setRedraw(true);
        return false;
    }
}

void frmAufstellung::UpdateFirstGoalie() {
    const qint32 current = Lineup::FirstGoalie(mfTeam);
    const QString text = cboFirstKeeper->currentText();
    // An unchanged box writes nothing; otherwise the number GetNr finds for the text replaces the
    // stored first goalie.
    if (text == m_players->GetDescription(current))
        return;
    Lineup::ReplaceFirstGoalie(mfTeam, m_players->GetNr(text));
}
