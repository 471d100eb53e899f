/*
 * Lists the penalties of one player on one side that share one infraction time, so that their
 * serving order and their start and end can be changed. Form_Load sets the texts and arms
 * mbFirstPaint; the first showEvent runs Form_Paint, which sets up the eight grid columns and
 * builds mEntries once from the side's penalty list. Grid events drive every edit. A finished
 * order cell calls ReihenfolgeAendern, which renumbers and re-sorts mEntries and refills the grid.
 * Moving the cell cursor calls CompletePenaltyEntry, which checks and converts the time just typed
 * into the entry. Only OK copies mEntries into the penalties.
 */
#include "ui/main/frmStrafenSort.h"
#include "ui/main/Sides.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/cLogFile.h"
#include "events/cFouls.h"
#include "events/cPenalty.h"
#include "events/cPenaltys.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// These are grid column indices. Column 1 shows the foul description and column 2 the minutes; 3
// to 6 are the countdown start, start, countdown end and end, and 7 is the order value.
constexpr int kKey = 0;
constexpr int kStartC = 3;
constexpr int kStart = 4;
constexpr int kEndC = 5;
constexpr int kEnd = 6;
constexpr int kRf = 7;

QString Format(const QString& time) {
    return Vellacor_lib::FormatGameTime(time);
}

// Turns an mmss number into display text. Example: 1230 becomes the formatted text of "1230".
QString GameTime(qint32 mmss) {
    return Format(QString::number(mmss));
}

// This is the current match's penalty list for the home side (true) or the away side; callers
// check it for null.
std::shared_ptr<cPenaltys> SidePenalties(bool home) {
    const cMatch& m = CurrentMatch();
    return SideOf(m, home).penalties;
}

// Runs a procedure of the dialog: an error ends it with the log line "frmStrafenSort: <name>".
template <typename F> void Trapped(const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmStrafenSort: ") + QLatin1String(name), e);
    }
}
} // namespace

frmStrafenSort::frmStrafenSort(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStrafenSort"));
    setWindowFlags(FixedDialogFlags);
    setModal(true);
    grdStrafenSort = NewControl<DataGrid>(this, "grdStrafenSort");
    cmdOK = NewControl<QPushButton>(this, "cmdOK", 2717);
    cmdCancel = NewControl<QPushButton>(this, "cmdCancel", 2718);
    // Neither button takes Enter, so Enter pressed while editing in the grid does not close the
    // dialog.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(grdStrafenSort);
    all->addLayout(buttons);
    grdStrafenSort->setMinimumSize(640, 160);

    connect(cmdOK, &QPushButton::clicked, this, &frmStrafenSort::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStrafenSort::cmdCancel_Click);
    DataGrid* g = grdStrafenSort;
    // The column event records whether the order cell was the one updated, and the row event that
    // follows acts on that flag.
    connect(g, &DataGrid::afterColUpdate, this, [this](int col) { mbRfChanged = col == kRf; });
    connect(g, &DataGrid::afterUpdate, this, [this]() {
        if (mbRfChanged)
            ReihenfolgeAendern();
    });
    connect(g, &DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant&, bool& cancel) { FormatPenRow(col, cancel); });
    // Rows can never be deleted from the list.
    connect(g, &DataGrid::beforeDelete, this, [](bool& cancel) { cancel = true; });
    // While the grid is filled on the first paint, no check runs; returning true keeps the cursor
    // on the cell.
    connect(g, &DataGrid::beforeCellMove, this, [this](bool& cancel) {
        if (!mbFirstPaint)
            cancel = CompletePenaltyEntry();
    });
}

frmStrafenSort::~frmStrafenSort() = default;

void frmStrafenSort::Form_Load() {
    cmdOK->setText(LoadResString(2717));
    cmdCancel->setText(LoadResString(2718));
    PlaceOnScreen(this);
    mbFirstPaint = true;
}

void frmStrafenSort::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (mbFirstPaint)
        Form_Paint();
    grdStrafenSort->setFocus();
}

void frmStrafenSort::Form_Paint() {
    // The dialog is disabled and shows a wait cursor while the list is built, and it is enabled
    // again even if building fails.
    setEnabled(false);
    {
        const WaitCursor wait;
        Trapped("Form_Paint", [&] {
            InitGrids();
            UpdatePen();
            const cMatch& m = CurrentMatch();
            setWindowTitle(LoadResString(2008) + QStringLiteral(" ") +
                           Displayed::TeamName(m, SideOf(mfTeam)));
        });
    }
    setEnabled(true);
    mbFirstPaint = false;
}

void frmStrafenSort::InitGrids() {
    Trapped("InitGrids", [&] {
        DataGrid* g = grdStrafenSort;
        g->setAllowAddNew(false);
        g->setAllowDelete(false);
        g->setColumnCount(8);
        static constexpr int widths[] = {500, 3000, 600, 1000, 1000, 1000, 1000, 600};
        for (int c = 0; c < 8; ++c) {
            // Column c takes caption 2134 + c, so the eight columns use strings 2134 to 2141.
            g->setColumnCaption(c, LoadResString(2134 + c));
            g->setColumnWidth(c, widths[c]);
            // Every column except the order value starts locked; ZeitSpaltenSetzen then unlocks
            // the time columns of the current mode.
            g->setColumnLocked(c, c != kRf);
        }
        ZeitSpaltenSetzen();
    });
}

// The start and end columns of the time-entry mode are unlocked; the other two stay locked and grey.
void frmStrafenSort::ZeitSpaltenSetzen() {
    DataGrid* g = grdStrafenSort;
    const bool absolute = OpenGame.TimeEntryMode == 1;
    for (const int c : {kStartC, kStart, kEndC, kEnd}) {
        // Example: in mode 1, start (4) and end (6) are unlocked and the countdown columns 3 and 5
        // are greyed; in any other mode it is the reverse.
        const bool typed = (c == kStart || c == kEnd) == absolute;
        if (typed) {
            g->setColumnLocked(c, false);
        } else {
            g->setColumnBackColor(c, vbColor(0xC0C0C0));
            g->setColumnForeColor(c, vbColor(0x828282));
        }
    }
}

void frmStrafenSort::UpdatePen(qint32 key) {
    Trapped("UpdatePen", [&] {
        DataGrid* g = grdStrafenSort;
        const std::shared_ptr<cPenaltys> pens = SidePenalties(mfTeam);
        // The entries are built only once, so later refills show the edited order and times
        // instead of reloading them.
        if (!mbBuilt) {
            mbBuilt = true;
            g->setCaption((OpenGame.TimeEntryMode == 1
                               ? LoadResString(2132) + QStringLiteral(": ") + msTime
                               : LoadResString(2130) + QStringLiteral(": ") + msTimeCd) +
                          QStringLiteral(", ") + msPlayerDescription);
            const qint16 t = Vellacor_lib::TimeToMmss(msTime);
            for (qint32 i = 1; pens && i <= pens->Count(); ++i) {
                const std::shared_ptr<cPenalty> p = pens->Item(i);
                // Only penalties whose infraction time equals msTime as mmss and whose player is
                // mlPlayer are listed.
                if (p->Zeit().toInt() != t || p->Spieler() != mlPlayer)
                    continue;
                if (mEntries.empty())
                    mnBaseIndex = p->Index();
                mEntries.push_back({p->Index(), qint32(mEntries.size()) + 1, p->Anfang(), p->Ende(), p});
            }
        }
        g->setRedraw(false);
        g->removeAll();
        for (const Entry& e : mEntries)
            PenRowText(e);
        g->setRedraw(true);
        // The last row whose key matches is selected; when no row matches, or key is 0, the first
        // row is selected.
        int row = 0;
        for (int r = 0; r < int(mEntries.size()); ++r)
            if (mEntries[r].key == key)
                row = r;
        if (g->rows() > 0)
            g->setCurrentRow(row);
    });
}

void frmStrafenSort::PenRowText(const Entry& e) {
    // The foul descriptions object is created on first use and kept for later rows.
    if (!moFouls)
        moFouls = std::make_shared<cFouls>();
    const QString start = GameTime(e.anfang);
    const QString end = GameTime(e.ende);
    grdStrafenSort->addRow({QString::number(e.key), moFouls->GetDescription(e.penalty->Foul()),
                            QString::number(e.penalty->Minuten()),
                            Vellacor_lib::AbsoluteToCountdownTime(start), start,
                            Vellacor_lib::AbsoluteToCountdownTime(end), end, QString::number(e.rf)});
}

void frmStrafenSort::ReihenfolgeAendern() {
    mbRfChanged = false;
    DataGrid* g = grdStrafenSort;
    const qint32 k = g->text(kKey).toInt();
    // A key cell that is empty or not a positive number means there is no penalty row to reorder.
    if (k <= 0)
        return;
    qint32 v = g->text(kRf).toInt();
    // This relies on mEntries being in ascending order of rf. Example: rf A1 B2 C3 with C set to 1
    // gives A2 B3 C1, and the sort then lists C, A, B.
    DictEintragSetzen(mEntries, k, 0, v);
    // The run of values from v upward moves one step, so every value stays distinct.
    for (const Entry& e : mEntries) {
        if (e.key == k || e.rf != v)
            continue;
        DictEintragSetzen(mEntries, e.key, 0, ++v);
    }
    std::vector<qint32> aValues;
    std::vector<qint32> aKeys;
    for (const Entry& e : mEntries) {
        aValues.push_back(e.rf);
        aKeys.push_back(e.key);
    }
    // Parallel arrays of values and keys give the new order to SortDictByValues.
    SortDictByValues(mEntries, aValues, aKeys);
    // Refills the grid and keeps the cursor on the moved penalty.
    UpdatePen(k);
}

std::vector<qint32> frmStrafenSort::GetSortedArray(const std::vector<qint32>& arrSortieren) {
    std::vector<qint32> sorted = arrSortieren;
    for (size_t i = 0; i < sorted.size(); ++i)
        for (size_t j = i + 1; j < sorted.size(); ++j)
            if (sorted[i] > sorted[j])
                std::swap(sorted[i], sorted[j]);
    return sorted;
}

int frmStrafenSort::IndexOf(const std::vector<qint32>& array, qint32 value) {
    QStringList texts;
    for (const qint32 v : array)
        texts << QString::number(v);
    // Example: {5,3,7} with value 3 joins to "|5|3|7|" and finds "|3|" at 2; the text before it,
    // "|5|", splits into 3 parts, and 3 - 2 = 1.
    const QString joined = QLatin1Char('|') + texts.join(QLatin1Char('|')) + QLatin1Char('|');
    const qsizetype at =
        joined.indexOf(QLatin1Char('|') + QString::number(value) + QLatin1Char('|'), 0, Qt::CaseInsensitive);
    if (at < 0)
        return -1;
    return int(joined.left(at + 1).split(QLatin1Char('|')).size()) - 2;
}

void frmStrafenSort::SortDictByValues(std::vector<Entry>& dPenRfToUpdate, const std::vector<qint32>& aValues,
                                      const std::vector<qint32>& aKeys) {
    std::vector<Entry> sorted;
    // Each value in ascending order is matched to its key by position. Example: values {2,3,1} for
    // keys {A,B,C} rebuild the list as C, A, B.
    for (const qint32 v : GetSortedArray(aValues)) {
        const int at = IndexOf(aValues, v);
        if (at < 0 || at >= int(aKeys.size()))
            continue;
        const auto it = std::find_if(dPenRfToUpdate.begin(), dPenRfToUpdate.end(),
                                     [&](const Entry& e) { return e.key == aKeys[size_t(at)]; });
        if (it != dPenRfToUpdate.end())
            sorted.push_back(*it);
    }
    dPenRfToUpdate = std::move(sorted);
}

void frmStrafenSort::DictEintragSetzen(std::vector<Entry>& dict, qint32 key, int element, qint32 value) {
    // An element other than 0, 1 or 2 leaves the entry unchanged, and so does a key that is not
    // found.
    for (Entry& e : dict) {
        if (e.key != key)
            continue;
        if (element == 0)
            e.rf = value;
        else if (element == 1)
            e.anfang = qint16(value);
        else if (element == 2)
            e.ende = qint16(value);
    }
}

void frmStrafenSort::FormatPenRow(int col, bool& cancel) {
    Trapped("FormatPenRow", [&] {
        DataGrid* g = grdStrafenSort;
        if (col == kRf) {
            bool whole = false;
            // The order text must parse as a whole number after trimming. Example: "2a" and an
            // empty cell are refused, and " 3 " is accepted.
            g->activeText().trimmed().toInt(&whole);
            cancel = !whole;
        } else if (col >= kStartC && col <= kEnd && !g->activeText().isEmpty()) {
            g->setActiveText(Format(g->activeText()));
        }
    });
}

frmStrafenSort::Entry* frmStrafenSort::EntryOfCurrentRow() {
    // The key column identifies the entry; a key of 0 or less, or a key not listed, gives nullptr.
    const qint32 k = grdStrafenSort->text(kKey).toInt();
    for (Entry& e : mEntries)
        if (k > 0 && e.key == k)
            return &e;
    return nullptr;
}

bool frmStrafenSort::CompletePenaltyEntry() {
    bool refused = false;
    Trapped("CompletePenaltyEntry", [&] {
        DataGrid* g = grdStrafenSort;
        const int col = g->currentColumn();
        Entry* e = EntryOfCurrentRow();
        // Nothing happens unless the cell being left is a changed time cell of a listed penalty.
        if (!e || col < kStartC || col > kEnd || !g->columnChanged(col))
            return;
        qint16 regular = 0;
        qint16 gameEnd = 0;
        // Both end times are filled, but only the end of the game bounds the times typed here.
        Vellacor_lib::GetGameEndTimes(regular, gameEnd);
        const qint16 z = qint16(e->penalty->Zeit().toInt());
        const QString Z = GameTime(z);
        // The period of the infraction time is used to convert countdown times into absolute
        // times.
        const QString P = QString::number(Vellacor_lib::GetPeriodOfTime(Z, 1));
        // An absolute time typed must lie from the infraction to the end of the game.
        auto absolute = [&](int c, int element) {
            const QString s = Format(g->text(c));
            const qint16 mmss = Vellacor_lib::TimeToMmss(s);
            // Example: with the infraction at 1230 and the game end at 6000, a typed 11:00 gives
            // 1100 and is refused, so the cursor stays on the cell.
            if (mmss < z || mmss > gameEnd)
                return false;
            g->setText(c, s);
            DictEintragSetzen(mEntries, e->key, element, mmss);
            return true;
        };
        switch (col) {
        case kStartC:
            g->setText(kStartC, Format(g->text(kStartC)));
            // In mode 2 the countdown start is typed, and the absolute start is derived from it,
            // the infraction time and its period.
            if (OpenGame.TimeEntryMode == 2) {
                const QString start = Vellacor_lib::CountdownToAbsoluteTime(g->text(kStartC), Z, P);
                g->setText(kStart, start);
                DictEintragSetzen(mEntries, e->key, 1, Vellacor_lib::TimeToMmss(start));
            }
            break;
        case kStart:
            if (!absolute(kStart, 1)) {
                refused = true;
                return;
            }
            if (OpenGame.TimeEntryMode == 1)
                g->setText(kStartC, Vellacor_lib::AbsoluteToCountdownTime(g->text(kStart)));
            break;
        case kEndC:
            // A countdown end equal to the one the dialog wrote last is skipped, so a value the
            // dialog set itself is not converted again.
            if (g->text(kEndC) == msLastEndC)
                return;
            msLastEndC = Format(g->text(kEndC));
            g->setText(kEndC, msLastEndC);
            if (OpenGame.TimeEntryMode == 2) {
                // The countdown end is converted relative to the start in the absolute column, not
                // relative to the infraction time.
                const QString end =
                    Vellacor_lib::CountdownToAbsoluteTime(msLastEndC, Format(g->text(kStart)), P);
                g->setText(kEnd, end);
                DictEintragSetzen(mEntries, e->key, 2, Vellacor_lib::TimeToMmss(end));
            }
            break;
        case kEnd:
            if (!absolute(kEnd, 2)) {
                refused = true;
                return;
            }
            if (OpenGame.TimeEntryMode == 1) {
                msLastEndC = Vellacor_lib::AbsoluteToCountdownTime(g->text(kEnd));
                g->setText(kEndC, msLastEndC);
            }
            break;
        default:
            break;
        }
    });
    return refused;
}

void frmStrafenSort::cmdOK_Click() {
    // An order value typed and followed at once by OK counts; a start or end refused stays unwritten.
    if (!grdStrafenSort->updateRow())
        grdStrafenSort->cancelUpdate();
    const WaitCursor wait;
    const std::shared_ptr<cPenaltys> pens = SidePenalties(mfTeam);
    if (pens) {
        for (size_t i = 0; i < mEntries.size(); ++i) {
            const Entry& e = mEntries[i];
            // Example: with a base of 4 and three entries, the penalties get Index 4, 5 and 6 in
            // the order shown.
            e.penalty->setIndex(qint16(mnBaseIndex + qint32(i)));
            e.penalty->setAnfang(e.anfang);
            e.penalty->setEnde(e.ende);
        }
        pens->Sort(0);
    }
    // The match is saved even when the side has no penalty list.
    CurrentMatch().Update();
    // The caller reads mbIsOk to know whether the penalties were written back.
    mbIsOk = true;
    hide();
    done(Accepted);
}

void frmStrafenSort::cmdCancel_Click() {
    // Cancel ends with Rejected and writes nothing back, so edits live only in mEntries and are
    // discarded.
    hide();
    done(Rejected);
}
