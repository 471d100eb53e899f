#pragma once
// The protest dialog: the game time at which a side lodged its protest, the reason and whether it was
// confirmed. The caller sets the protest, shows the dialog modally and reads IsCanceled; OK saves the
// protest, Delete removes it, Cancel leaves it as it was, and the close box hides the dialog like OK but
// without saving. A game that may no longer be saved opens it read-only.
#include <QDialog>
#include <array>
#include <memory>

class MaskedEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class cProtest;

class frmProtest : public QDialog {
    Q_OBJECT
public:
    explicit frmProtest(QWidget* parent = nullptr);

    // Localises and places the dialog.
    void Form_Load();

    // The protest to edit; set before the dialog is shown.
    std::shared_ptr<cProtest> Protest;
    // The dialog was left with Cancel.
    bool IsCanceled = false;

    void cmdOK_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    // Colours the chosen option and resets the other.
    void chkConfirmed_Click(int index);

    // The longest reason that the dialog takes for typing; a longer stored reason is shown and kept whole.
    static constexpr int MaxReasonLength = 255;

    QLabel* lblTime = nullptr;
    MaskedEdit* mskTime = nullptr;
    QLabel* lblReason = nullptr;
    QPlainTextEdit* txtProtestReason = nullptr;
    QGroupBox* frameProtest = nullptr;
    std::array<QPushButton*, 2> chkConfirmed{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape is Cancel.
    void reject() override;

private:
    // The confirmation is possible while a time other than 00:00 is shown and the time may be edited.
    void FreigabeBestaetigung();
    // Fills the fields from the protest; once, when the dialog is first shown, so that a repaint keeps what
    // was typed.
    void Form_Paint();
    // Leaves out the control characters that the scorer typed or pasted (a tab becomes a blank), then cuts
    // what an edit adds beyond the limit, from what was just typed or pasted.
    void txtProtestReason_Change();
    void SetOptionColour(int index, quint32 colour);

    bool mbFirstPaint = false;
    // The reason as the dialog showed it: OK keeps the stored reason while the box still shows it.
    QString msShownReason;
    // The length of a longer stored reason, shrinking with the edits that shorten it: the limit until then.
    qsizetype mnReasonAllowed = 0;
    // Where the last edit of the reason ended, in the box's text.
    int mnReasonEditEnd = 0;
};
