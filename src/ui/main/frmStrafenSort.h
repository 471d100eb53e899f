#pragma once
// The order of a player's penalties at one time: every penalty of that player of one side with that
// infraction time, listed in serving order with an order value "Rf" and its start and end. A new order value
// moves the penalty, and the run of values from it upward one step; the start and end are corrected in the
// form of the time-entry mode. OK writes the order (as the penalties' Index, from the first one's Index up)
// and the times back to the side's list and saves the match; Cancel changes nothing.
#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class DataGrid;
class QPushButton;
class cFouls;
class cPenalty;

class frmStrafenSort : public QDialog {
    Q_OBJECT
public:
    // One listed penalty: its Index when the dialog opened (the key), the order value, start and end (mmss).
    struct Entry {
        qint32 key = 0;
        qint32 rf = 0;
        qint16 anfang = 0;
        qint16 ende = 0;
        std::shared_ptr<cPenalty> penalty;
    };

    explicit frmStrafenSort(QWidget* parent = nullptr);
    ~frmStrafenSort() override;

    // Texts from the string table, centred on the screen; the list is built at the first paint.
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    // An ascending copy of the values (an exchange sort).
    static std::vector<qint32> GetSortedArray(const std::vector<qint32>& arrSortieren);
    // The entries rebuilt in ascending order of the values, aValues[i] being the order value of key aKeys[i].
    // The values must be distinct.
    static void SortDictByValues(std::vector<Entry>& dPenRfToUpdate, const std::vector<qint32>& aValues,
                                 const std::vector<qint32>& aKeys);
    // The 0-based position of the first element equal to value, -1 when there is none.
    static int IndexOf(const std::vector<qint32>& array, qint32 value);

    // The listed penalties in display (serving) order.
    const std::vector<Entry>& Entries() const { return mEntries; }
    qint32 BaseIndex() const { return mnBaseIndex; }

    // Set by the caller before loading: the side (True home), the infraction time absolute and as countdown,
    // the player's key and the text his cell shows.
    bool mfTeam = true;
    QString msTime;
    QString msTimeCd;
    qint32 mlPlayer = 0;
    QString msPlayerDescription;
    // Set when OK wrote the penalties back.
    bool mbIsOk = false;

    DataGrid* grdStrafenSort = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Paint();
    void InitGrids();
    void ZeitSpaltenSetzen();
    // Builds the entries (first call only) and refills the grid, standing on the row of key (0: the first).
    void UpdatePen(qint32 key = 0);
    void PenRowText(const Entry& e);
    void ReihenfolgeAendern();
    // Before a column update: a time cell formatted; an order value that is no whole number refused.
    void FormatPenRow(int col, bool& cancel);
    // Before the cell cursor moves: the edited start or end into the entry; True refuses the cell.
    bool CompletePenaltyEntry();
    Entry* EntryOfCurrentRow();
    // Replaces one element of the key's entry: 0 the order value, 1 the start, 2 the end.
    static void DictEintragSetzen(std::vector<Entry>& dict, qint32 key, int element, qint32 value);

    std::vector<Entry> mEntries;
    qint32 mnBaseIndex = 0;
    bool mbFirstPaint = false;
    bool mbBuilt = false;
    bool mbRfChanged = false;
    // The countdown end the dialog wrote last.
    QString msLastEndC;
    std::shared_ptr<cFouls> moFouls;
};
