/*
 * A visual line-up editor for one side of the open match. It shows five lines of five spots (FWL,
 * C, FWR, DL, DR) and two goalie spots as editable boxes, next to a grid where players get an
 * absence mark. Everything works on a clone of the side's roster. Form_Load clones the roster and
 * fills each box from the players' stored line, position and line position. The first paint then
 * queues Form_Paint, which picks the player mode and lists the free players. UpdatePlayerData
 * writes every spot's player back into the clone and collects names used twice; SaveData checks,
 * counts and stores the line-up.
 */
#include "ui/lineup/frmAufstellungVisuell.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"
#include "events/cPlayerMarks.h"
#include "exchange/Transfer_lib.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "rules/Reglement_lib.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/lineup/LineupSave.h"
#include "ui/main/Validation.h"
#include "ui/main/ValidationSupport.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// Absence grid columns: the name, then the hidden player number and hidden mark number; from
// colFirstMark (3) on, InitGrid adds one check column per mark.
enum Col { colSpieler, colNr, colAbwesendNr, colFirstMark };

void Log(const char* procedure, const std::exception& e) {
    LogWrite(QStringLiteral("frmAufstellungVisuell ") + QLatin1String(procedure), e);
}

// A spot's box: free text with a list that is filled just before it drops down.
class SpotCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Run just before the list opens, so it offers the players still free at that moment; the
    // destructor clears it.
    std::function<void()> onDropDown;
    void showPopup() override {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

// The lists built here start with a comma, as in ",12,120". Adding a trailing comma fences every
// entry on both sides: ",12,120," holds ",120," and ",12," but not ",1,". An empty list becomes
// "," and holds nothing.
bool ListHolds(const QString& list, qint32 number) {
    return (list + QLatin1Char(',')).contains(QLatin1Char(',') + QString::number(number) + QLatin1Char(','));
}

} // namespace

frmAufstellungVisuell::frmAufstellungVisuell(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("frmAufstellungVisuell"));
    setProperty("Tag", QStringLiteral("2510"));
    setModal(true);

    // Each spot box takes free text, and NoInsert keeps typed text out of its list. The filter
    // goes on both the box and its text field because focus events may reach either; eventFilter
    // only acts on the box's own event.
    const auto spotCombo = [this](QWidget* parent, const char* name, int index) {
        auto* c = new SpotCombo(parent);
        c->setObjectName(QLatin1String(name));
        c->setProperty("Index", index);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(190);
        c->onDropDown = [this, c] { ListFreePlayers(c); };
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        return c;
    };
    const auto label = [](QWidget* parent, const QString& text) {
        auto* l = NewControl<QLabel>(parent, "lblSpieler");
        l->setText(text);
        return l;
    };

    auto* lines = new QVBoxLayout;
    // In each of the five line frames, labels sit in grid columns 0, 2 and 4. FWL, C and FWR fill
    // columns 1, 3 and 5 of the top row. DL and DR take columns 1 and 5 of the second row, leaving
    // the middle free.
    for (int i = 0; i < 5; ++i) {
        frameLine[i] = NewControl<QGroupBox>(this, "frameLine", QStringLiteral("|Tahoma|8|true"));
        frameLine[i]->setProperty("Index", i);
        auto* g = new QGridLayout(frameLine[i]);
        cboLineFWL[i] = spotCombo(frameLine[i], "cboLineFWL", i);
        cboLineC[i] = spotCombo(frameLine[i], "cboLineC", i);
        cboLineFWR[i] = spotCombo(frameLine[i], "cboLineFWR", i);
        cboLineDL[i] = spotCombo(frameLine[i], "cboLineDL", i);
        cboLineDR[i] = spotCombo(frameLine[i], "cboLineDR", i);
        const std::pair<const char*, QComboBox*> upper[3] = {
            {"FWL", cboLineFWL[i]}, {"C", cboLineC[i]}, {"FWR", cboLineFWR[i]}};
        for (int k = 0; k < 3; ++k) {
            g->addWidget(label(frameLine[i], QLatin1String(upper[k].first)), 0, k * 2);
            g->addWidget(upper[k].second, 0, k * 2 + 1);
        }
        g->addWidget(label(frameLine[i], QStringLiteral("DL")), 1, 0);
        g->addWidget(cboLineDL[i], 1, 1);
        g->addWidget(label(frameLine[i], QStringLiteral("DR")), 1, 4);
        g->addWidget(cboLineDR[i], 1, 5);
        lines->addWidget(frameLine[i]);
    }

    auto* side = new QVBoxLayout;
    auto* goalies = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        cboGoalKeeper[i] = spotCombo(this, "cboGoalKeeper", i);
        goalies->addWidget(label(this, QStringLiteral("GK%1").arg(i + 1)), i, 0);
        goalies->addWidget(cboGoalKeeper[i], i, 1);
    }
    side->addLayout(goalies);
    // Index 1 is the all-players mode (AllPlayers reads it) and index 0 is playing players only;
    // index 1 is added to the layout first.
    optOnlyPlaying[1] = NewControl<QRadioButton>(this, "optOnlyPlaying", 2526);
    optOnlyPlaying[0] = NewControl<QRadioButton>(this, "optOnlyPlaying", 2522);
    for (int i : {1, 0}) {
        optOnlyPlaying[i]->setProperty("Index", i);
        side->addWidget(optOnlyPlaying[i]);
        connect(optOnlyPlaying[i], &QRadioButton::clicked, this, [this, i] { optOnlyPlaying_Click(i); });
    }
    Picture1 = NewControl<QWidget>(this, "Picture1");
    grdAbwesend = NewControl<DataGrid>(Picture1, "grdAbwesend");
    // The grid starts with only the three fixed columns; the player and mark numbers stay hidden
    // and the name column is read-only.
    grdAbwesend->setColumnCount(colFirstMark);
    grdAbwesend->setColumnCaption(colNr, LoadResString(2134));
    grdAbwesend->setColumnCaption(colAbwesendNr, QStringLiteral("AbwesendNr"));
    grdAbwesend->setColumnVisible(colNr, false);
    grdAbwesend->setColumnVisible(colAbwesendNr, false);
    grdAbwesend->setColumnLocked(colSpieler, true);
    grdAbwesend->setMinimumSize(330, 300);
    auto* gridBox = new QVBoxLayout(Picture1);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->addWidget(grdAbwesend);
    side->addWidget(Picture1, 1);
    lblAbwCodes = NewControl<QLabel>(this, "lblAbwCodes");
    lblAbwCodes->setAlignment(Qt::AlignHCenter);
    lblAbwCodes->setWordWrap(true);
    side->addWidget(lblAbwCodes);

    cmdOK = NewControl<QPushButton>(this, "cmdOK", 2717);
    cmdCancel = NewControl<QPushButton>(this, "cmdCancel", 2718);
    // With no default button, Enter typed in a spot box never clicks OK or Cancel.
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* body = new QHBoxLayout;
    body->addLayout(lines, 3);
    body->addLayout(side, 1);
    auto* window = new QVBoxLayout(this);
    window->addLayout(body);
    window->addLayout(buttons);

    // The spots in the order in which they are filled and read: goalies, DL, DR, FWL, C, FWR.
    for (int i = 0; i < 2; ++i)
        m_spots.append({cboGoalKeeper[i], 0, i + 1, 1, 0});
    const std::tuple<QComboBox**, int, int, int> rows[5] = {{cboLineDL, 1, 2, 1},
                                                            {cboLineDR, 2, 2, 3},
                                                            {cboLineFWL, 3, 3, 1},
                                                            {cboLineC, 4, 3, 2},
                                                            {cboLineFWR, 5, 3, 3}};
    for (const auto& [combos, code, position, linePosition] : rows)
        for (int i = 0; i < 5; ++i)
            m_spots.append({combos[i], code, i + 1, position, linePosition});

    connect(cmdOK, &QPushButton::clicked, this, &frmAufstellungVisuell::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAufstellungVisuell::cmdCancel_Click);
    connect(grdAbwesend, &DataGrid::click, this, &frmAufstellungVisuell::MarkCurrentCell);
    // A space in the grid toggles the current mark cell just like a click does; setting keyAscii
    // to 0 swallows the key.
    connect(grdAbwesend, &DataGrid::keyPress, this, [this](int& keyAscii) {
        if (keyAscii == 32) {
            MarkCurrentCell();
            keyAscii = 0;
        }
    });
    connect(grdAbwesend, &DataGrid::afterUpdate, this, &frmAufstellungVisuell::grdAbwesend_AfterUpdate);
    // Commits a pending row edit when the grid loses focus, so grdAbwesend_AfterUpdate can write
    // the mark into the player.
    connect(grdAbwesend, &DataGrid::lostFocus, this, [this] { grdAbwesend->updateRow(); });
}

// Detaches the children's signals, the spot filters and the drop-down callbacks. Focus events and
// signals raised while the children are destroyed then no longer reach this dialog's handlers.
frmAufstellungVisuell::~frmAufstellungVisuell() {
    for (QObject* control : findChildren<QObject*>())
        control->disconnect(this);
    for (const Spot& s : std::as_const(m_spots)) {
        s.combo->removeEventFilter(this);
        s.combo->lineEdit()->removeEventFilter(this);
        static_cast<SpotCombo*>(s.combo)->onDropDown = nullptr;
    }
}

// ---- Loading and the first paint ----

void frmAufstellungVisuell::Form_Load() {
    try {
        Vellacor_lib::LoadResStrings(this);
        PlaceOnScreen(this);
        // Lets the window appear before the lists are built; user input is held back until the
        // set-up finishes.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // While this flag is set, FreePlayers returns nothing and optOnlyPlaying_Click does not
        // read the spots, so opening the dialog only fills the boxes.
        m_firstPaint = true;
        const auto roster = (mfTeam ? HeimTeam() : GastTeam()).Spieler();
        // The dialog only edits this copy; a side without a roster gets an empty list, and Cancel
        // leaves the team untouched.
        m_players = roster ? roster->Clone() : std::make_shared<cPlayers>();
        m_counter = std::make_shared<cPlayerCounter>();
        InitCombos();
        InitGrid();
    } catch (const std::exception& e) {
        Log("Form_Load", e);
    }
}

// Each paint before the set-up queues one call; the m_setUpDone check in Form_Paint makes any
// extra call return at once.
void frmAufstellungVisuell::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The set-up lets events run: it follows the paint instead of running inside it.
    if (m_firstPaint && !m_setUpDone)
        QMetaObject::invokeMethod(this, &frmAufstellungVisuell::Form_Paint, Qt::QueuedConnection);
}

void frmAufstellungVisuell::Form_Paint() {
    // Returns when Form_Load has not created the working list.
    if (m_setUpDone || !m_players)
        return;
    // Set before any work, so a call that arrives while events run during the set-up returns at
    // once.
    m_setUpDone = true;
    setEnabled(false);
    try {
        const Hourglass wait;
        setWindowTitle(LoadResString(2605) + QLatin1Char(' ') +
                       Displayed::TeamName(CurrentMatch(), SideOf(mfTeam)) + QStringLiteral(" (") +
                       LoadResString(2521) + QLatin1Char(')'));
        for (int i = 0; i < 5; ++i)
            frameLine[i]->setTitle(LoadResString(10555) + QLatin1Char(' ') + QString::number(i + 1));
        // When the match cannot be saved, every editing control and OK are disabled; Cancel stays
        // usable either way.
        const bool editable = Vellacor_lib::CanSaveMatch(0);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 frameLine[0], frameLine[1], frameLine[2], frameLine[3], frameLine[4], cboGoalKeeper[0],
                 cboGoalKeeper[1], optOnlyPlaying[0], optOnlyPlaying[1], grdAbwesend, cmdOK})
            w->setEnabled(editable);
        cmdCancel->setEnabled(true);
        lblAbwCodes->setText(PlayerMarkList().GetAcronymNameList());
        // The player mode of the settings; choosing it on opening only fills the boxes.
        const int mode = Vellacor_lib::PlayerSelection == 1 ? 1 : 0;
        // PlayerSelection 1 opens in all-players mode; any other value opens in
        // playing-players-only mode.
        optOnlyPlaying[mode]->setChecked(true);
        // The flag is still set here, so this call only fills the grid and the boxes; it does not
        // take the spots in.
        optOnlyPlaying_Click(mode);
        // Cleared before the free players are listed, because FreePlayers returns an empty list
        // while the flag is set. The grid is rebuilt afterwards for the same reason.
        m_firstPaint = false;
        ListFreePlayers(cboLineFWL[0]);
        FillAbsenceGrid();
    } catch (const std::exception& e) {
        Log("Form_Paint", e);
    }
    // Cleared again in case the set-up stopped on an exception, so the dialog is never left stuck
    // in opening mode.
    m_firstPaint = false;
    setEnabled(true);
}

bool frmAufstellungVisuell::AllPlayers() const {
    return optOnlyPlaying[1]->isChecked();
}

// ---- The spots ----

QList<std::shared_ptr<cPlayer>> frmAufstellungVisuell::FreePlayers() const {
    QList<std::shared_ptr<cPlayer>> free;
    if (m_firstPaint || !m_players)
        return free;
    // Names already typed in any box are taken. The comparison trims spaces and ignores case, so a
    // name in one spot is not offered to any other.
    QStringList taken;
    for (const Spot& s : m_spots)
        if (!s.combo->currentText().trimmed().isEmpty())
            taken << s.combo->currentText().trimmed();
    for (const auto& p : m_players->NewEnum()) {
        // In all-players mode, a player is offered when he has a player number above 0 and no
        // mark; otherwise only players ticked as playing are offered.
        const bool offered = AllPlayers() ? p->SpielerNr() > 0 && p->MerkmalNr() == 0 : p->Spielt();
        if (offered && !taken.contains(p->Bezeichnung().trimmed(), Qt::CaseInsensitive))
            free << p;
    }
    return free;
}

void frmAufstellungVisuell::InitCombos() {
    try {
        for (const Spot& s : std::as_const(m_spots))
            FillLineCombo(s.combo, s.line, s.position, s.linePosition);
    } catch (const std::exception& e) {
        Log("InitCombos", e);
    }
}

// Fills one box with every counted player whose line, position and line position match this spot.
// The box then shows the last match in list order, or nothing when no player matches.
void frmAufstellungVisuell::FillLineCombo(QComboBox* combo, int line, int position, int linePosition) {
    combo->clear();
    QString last;
    for (const auto& p : m_players->NewEnum()) {
        const bool counts = AllPlayers() ? p->SpielerNr() > 0 && p->MerkmalNr() == 0 : p->Spielt();
        if (counts && p->Linie() == line && p->Position() == position && p->PositionLinie() == linePosition) {
            combo->addItem(p->Bezeichnung());
            last = p->Bezeichnung();
        }
    }
    combo->setEditText(last);
}

void frmAufstellungVisuell::ListFreePlayers(QComboBox* combo) {
    // The current text is kept as the first entry, followed by the free players except one with
    // that same name. Selecting all lets typing replace the text.
    const QString text = combo->currentText().trimmed();
    combo->clear();
    if (!text.isEmpty())
        combo->addItem(text);
    for (const auto& p : FreePlayers())
        if (p->Bezeichnung().trimmed().compare(text, Qt::CaseInsensitive) != 0)
            combo->addItem(p->Bezeichnung());
    combo->setEditText(text);
    combo->lineEdit()->selectAll();
}

// Matches either the box or its text field; returns null for any widget that is not a spot.
const frmAufstellungVisuell::Spot* frmAufstellungVisuell::SpotOf(const QObject* watched) const {
    for (const Spot& s : m_spots)
        if (s.combo == watched || s.combo->lineEdit() == watched)
            return &s;
    return nullptr;
}

bool frmAufstellungVisuell::eventFilter(QObject* watched, QEvent* event) {
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (in || out) {
        const Spot* spot = SpotOf(watched);
        // The box and its text field both see the focus move; the box's own event is the one taken, and a
        // move into the box's own list is no leaving.
        if (spot && watched == spot->combo && !(out && spot->combo->view()->isVisible())) {
            if (in)
                ListFreePlayers(spot->combo);
            else
                ValidateSpot(*spot);
        }
    }
    // The event always goes on to the base filter, so the boxes still get their focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmAufstellungVisuell::ValidateSpot(const Spot& spot) {
    QComboBox* combo = spot.combo;
    // Replaces the typed text with what GetPlayerFromCombo returns for it when the two differ. The
    // player is then assigned, and the grid is refilled because the set of free players has
    // changed.
    const QString found = Vellacor_lib::GetPlayerFromCombo(combo, combo->currentText());
    if (found != combo->currentText())
        combo->setEditText(found);
    AssignPlayerToSpot(combo, spot.line, spot.position, spot.linePosition);
    FillAbsenceGrid();
}

// Returns the assigned player's licence, or 0 when the box is empty or no player matches its text.
// In all-players mode, placing a player also ticks him as playing and clears his mark.
qint32 frmAufstellungVisuell::AssignPlayerToSpot(QComboBox* combo, int line, int position, int linePosition) {
    const QString text = combo->currentText().trimmed();
    if (text.isEmpty())
        return 0;
    const auto p = m_players->GetPlayingByDesciption(text, false);
    if (!p)
        return 0;
    p->setLinie(quint8(line));
    p->setPosition(quint8(position));
    p->setPositionLinie(qint16(linePosition));
    if (AllPlayers()) {
        p->setSpielt(true);
        p->setMerkmal(PlayerMarkList().GetByNr(0));
    }
    return p->LizenzNr();
}

// ---- The absence grid ----

void frmAufstellungVisuell::InitGrid() {
    try {
        grdAbwesend->setCaption(LoadResString(2620));
        grdAbwesend->setColumnCaption(colSpieler, LoadResString(2133));
        grdAbwesend->setColumnWidth(colSpieler, 3000);
        m_markColumns.clear();
        // Only marks numbered above 0 get a column. m_markColumns holds the mark numbers in column
        // order, so column colFirstMark+k stands for m_markColumns[k].
        for (const auto& mark : PlayerMarkList().NewEnum()) {
            if (mark->Nr() <= 0)
                continue;
            const int c = grdAbwesend->addColumn(mark->Kuerzel());
            grdAbwesend->setColumnStyle(c, ColumnStyle::CheckBox);
            grdAbwesend->setColumnWidth(c, 400);
            // The marks behave as option buttons: the window sets them, not the check box itself.
            grdAbwesend->setColumnLocked(c, true);
            m_markColumns << mark->Nr();
        }
        // The width is counted in twips, for example 3000 + 400*4 + 600 = 5200 twips with four
        // marks, then turned into pixels.
        grdAbwesend->setMinimumWidth(twipsToPx(3000 + 400 * int(m_markColumns.size()) + 600, grdAbwesend));
    } catch (const std::exception& e) {
        Log("InitGrid", e);
    }
}

void frmAufstellungVisuell::FillAbsenceGrid() {
    grdAbwesend->setRedraw(false);
    grdAbwesend->removeAll();
    const auto free = FreePlayers();
    for (const auto& p : m_players->NewEnum()) {
        const bool isFree = free.contains(p);
        // All-players mode lists free players and players who are not playing. Playing-only mode
        // lists marked players and free players who are playing. Players placed in a spot drop out
        // of the list.
        const bool listed =
            AllPlayers() ? isFree || !p->Spielt() : p->MerkmalNr() > 0 || (isFree && p->Spielt());
        if (!listed)
            continue;
        QStringList fields{p->Bezeichnung(), QString::number(p->Nr()), QString::number(p->MerkmalNr())};
        for (const qint16 mark : std::as_const(m_markColumns))
            fields << gridtext::truthText(p->MerkmalNr() == mark);
        grdAbwesend->addRow(fields);
    }
    grdAbwesend->setRedraw(true);
}

void frmAufstellungVisuell::MarkCurrentCell() {
    const int col = grdAbwesend->currentColumn();
    const int row = grdAbwesend->currentRow();
    // Clicks on the name or hidden columns, on an empty row or on a disabled grid do nothing.
    if (col < colFirstMark || row < 0 || row >= grdAbwesend->rows() || !grdAbwesend->isEnabled())
        return;
    // Works like option buttons. With marks [1,2,3], a click on unset column 4 sets it, clears
    // columns 3 and 5, and stores mark 2. A second click clears all three columns and stores 0.
    const bool set = !gridtext::isTrue(grdAbwesend->value(col));
    qint16 chosen = 0;
    for (int c = colFirstMark; c < colFirstMark + m_markColumns.size(); ++c) {
        const bool on = c == col && set;
        grdAbwesend->setValue(c, gridtext::truthText(on));
        if (on)
            chosen = m_markColumns[c - colFirstMark];
    }
    grdAbwesend->setValue(colAbwesendNr, chosen);
}

void frmAufstellungVisuell::grdAbwesend_AfterUpdate() {
    const int row = grdAbwesend->currentRow();
    if (row < 0 || row >= grdAbwesend->rows())
        return;
    // The hidden player number finds the player; an index of 0 or below means he is not in the
    // list, and the row is skipped.
    const qint16 index = m_players->GetIndex(grdAbwesend->value(row, colNr).toInt());
    if (index <= 0)
        return;
    const auto p = m_players->Item(index);
    const qint16 mark = qint16(grdAbwesend->value(row, colAbwesendNr).toInt());
    p->setMerkmal(PlayerMarkList().GetByNr(mark));
    p->setLinie(0);
    // A marked player leaves his line and stops playing. An unmarked player plays again only in
    // playing-only mode.
    p->setSpielt(mark == 0 && optOnlyPlaying[0]->isChecked());
}

void frmAufstellungVisuell::optOnlyPlaying_Click(int) {
    // The dialog is disabled while the spots are read and the grid and boxes rebuilt, so no click
    // reaches half-built lists.
    setEnabled(false);
    {
        const Hourglass wait;
        // Opening the dialog only fills the boxes; a mode chosen by the scorer also takes the spots in.
        if (!m_firstPaint) {
            QString duplicates;
            bool changed = false;
            UpdatePlayerData(duplicates, changed);
        }
        FillAbsenceGrid();
        InitCombos();
    }
    setEnabled(true);
}

// ---- Saving ----

bool frmAufstellungVisuell::UpdatePlayerData(QString& sDuplicates, bool& bChanged) {
    QString chosen;
    sDuplicates.clear();
    try {
        // Spots are read in m_spots order, and a player placed twice keeps the line of the last
        // spot. Example: licence 77 placed at DL and at C gives chosen ",77" and duplicates ",77",
        // the duplicate entered only once.
        for (const Spot& s : std::as_const(m_spots)) {
            const qint32 licence = AssignPlayerToSpot(s.combo, s.line, s.position, s.linePosition);
            if (licence <= 0)
                continue;
            if (!ListHolds(chosen, licence))
                chosen += QLatin1Char(',') + QString::number(licence);
            else if (!ListHolds(sDuplicates, licence))
                sDuplicates += QLatin1Char(',') + QString::number(licence);
        }
        // Playing players not placed in any spot leave their line and lose their mark, and
        // bChanged is set. Players who are not playing only leave their line.
        for (const auto& p : m_players->NewEnum()) {
            if (p->Spielt() && !ListHolds(chosen, p->Nr())) {
                p->setLinie(0);
                p->setMerkmal(PlayerMarkList().GetByNr(0));
                bChanged = true;
            } else if (!p->Spielt()) {
                p->setLinie(0);
            }
        }
    } catch (const std::exception& e) {
        Log("UpdatePlayerData", e);
    }
    // True when no player was placed twice; after an exception, only the duplicates found so far
    // count.
    return sDuplicates.isEmpty();
}

void frmAufstellungVisuell::ShowLineupErrors(const QString& sDuplicates) {
    if (sDuplicates.isEmpty())
        return;
    // All box colours are reset first, so only the current duplicates stay coloured.
    for (const Spot& s : std::as_const(m_spots))
        s.combo->setPalette(QPalette());
    QString lines;
    for (const QString& part : sDuplicates.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString description = m_players->GetDescription(part.toInt());
        for (const Spot& s : std::as_const(m_spots))
            if (s.combo->currentText() == description) {
                QPalette palette = s.combo->palette();
                palette.setColor(QPalette::Base, vbColor(0xC0E0FF));
                s.combo->setPalette(palette);
            }
        lines += Validation::GetPlayerErrorMsgEntry(CurrentMatch(), mfTeam ? -1 : 0, part, QString(), false,
                                                    QString());
    }
    const QString body = LoadResString(10589) + QStringLiteral(":\r\n") + lines;
    Validation::Present(Validation::Detail::ErrorMessage(LoadResString(2510), body, Validation::NoTab),
                        nullptr);
}

void frmAufstellungVisuell::UpdateFirstGoalie(qint32 nLicence) {
    // The stored first goalie is replaced only when the licence differs.
    if (Lineup::FirstGoalie(mfTeam) == nLicence)
        return;
    Lineup::ReplaceFirstGoalie(mfTeam, nLicence);
}

bool frmAufstellungVisuell::SaveData() {
    try {
        const Hourglass wait;
        // Commits a pending mark edit before the spots are read, so the mark reaches the player.
        grdAbwesend->updateRow();
        QString duplicates;
        bool changed = false;
        // On duplicates the dialog stays open: the grid is refilled when players were taken off
        // their lines, and the duplicate boxes are coloured.
        if (!UpdatePlayerData(duplicates, changed)) {
            if (changed)
                FillAbsenceGrid();
            ShowLineupErrors(duplicates);
            return false;
        }
        if (!Lineup::RosterComplete(mfTeam))
            return false;
        Reglement_lib::ResetPlayerCounter(m_counter);
        Transfer_lib::SetPlayers(m_players);
        const bool ruleTeam = Vellacor_lib::IsRuleCheckTeam(mfTeam);
        const bool ruleMode = Reglement_lib::GetRuleCheckMode() != 0;
        qint32 firstGoalie = 0;
        // The playing players of the side, their result rows in one transaction.
        if (ruleTeam)
            Lineup::ReportSideCheck(
                Reglement_lib::CheckSide(*m_players, [](const cPlayer& p) { return p.Spielt(); }), mfTeam);
        for (const auto& p : m_players->NewEnum()) {
            // Without rules that count, the playing players are counted here.
            if (p->Spielt() && (!ruleTeam || !ruleMode))
                m_counter->CountPlayer(*p->ToBasicPlayer());
            if (p->Position() == 1 && p->Linie() == 1)
                firstGoalie = p->LizenzNr();
        }
        if (!Lineup::PlayerLimitAllowsSave(*m_counter, mfTeam))
            return false;
        // The line-up is stored only after the roster, duplicate and limit checks have all passed.
        Lineup::StoreLineup(m_players, mfTeam);
        UpdateFirstGoalie(firstGoalie);
        // A match that was not written keeps the dialog open with the scorer's edits (its message is shown).
        if (!CurrentMatch().Update())
            return false;
        // Reached only when the match was written; any failure above returns false and keeps the
        // dialog open.
        hide();
        mbIsOk = true;
        return true;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmAufstellungVisuell: SaveData"), e);
        return false;
    }
}

void frmAufstellungVisuell::cmdOK_Click() {
    // Runs a set-up that is still queued; once the set-up is done it returns at once.
    Form_Paint();
    if (!SaveData())
        return;
    Lineup::AlertRuleEntries(m_players.get(), mfTeam);
    {
        const Hourglass wait;
        // Sorting happens only after the save has succeeded.
        m_players->SortBySpielerNr();
    }
    hide();
    mbIsOk = true;
    accept();
}

void frmAufstellungVisuell::cmdCancel_Click() {
    // Nothing is stored: all edits live only in the cloned list.
    hide();
    reject();
}
