/*
 * Edits one protest that the caller places in Protest: a masked mm:ss time, a multi-line reason,
 * and two exclusive option buttons for not confirmed (index 0) and confirmed (index 1), whose
 * background colour follows the choice. Form_Load localises the dialog, places it and arms
 * mbFirstPaint. The first showEvent then runs Form_Paint, which copies the protest into the fields
 * and enables them according to CanSaveMatch. After that, a change of the time enables or disables
 * the options, and each change of the reason is cleaned and cut to its allowed length until OK
 * writes everything back.
 */
#include "ui/main/frmProtest.h"

#include "core/BoxText.h"
#include "core/cLogFile.h"
#include "events/cProtest.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/Vellacor_lib_rules.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/SeveralLinesBox.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// These are the background colours the option buttons switch between; ButtonFace is the neutral
// one that an option not chosen returns to.
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 ConfirmedColour = 0x8080FF;
constexpr quint32 NotConfirmedColour = 0xC0FFC0;
} // namespace

frmProtest::frmProtest(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProtest"));
    setProperty("Tag", QStringLiteral("2702"));
    setWindowFlags(FixedDialogFlags);

    lblTime = NewControl<QLabel>(this, "lblTime", 10568);
    mskTime = NewControl<MaskedEdit>(this, "mskTime");
    // The mask takes four digits around a colon and shows blanks as 0, so an empty time reads
    // "00:00".
    mskTime->setMask(QStringLiteral("99:99"));
    mskTime->setPromptChar(u'0');
    lblReason = NewControl<QLabel>(this, "lblReason", 2726);
    txtProtestReason = NewControl<QPlainTextEdit>(this, "txtProtestReason");
    // Tab moves focus to the next control instead of putting a tab into the reason.
    txtProtestReason->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtProtestReason->setTabChangesFocus(true);
    txtProtestReason->setMinimumSize(320, 90);
    frameProtest = NewControl<QGroupBox>(this, "frameProtest", 2728);
    // A QButtonGroup is exclusive by default, so checking one option unchecks the other; each
    // button's id is its index.
    auto* group = new QButtonGroup(this);
    auto* options = new QHBoxLayout(frameProtest);
    const int optionTags[2] = {2729, 2727};
    for (int i = 0; i < 2; ++i) {
        chkConfirmed[i] = NewControl<QPushButton>(frameProtest, "chkConfirmed", optionTags[i]);
        // The Index property is read back at the end of the constructor to give each option its
        // starting colour.
        chkConfirmed[i]->setProperty("Index", i);
        chkConfirmed[i]->setCheckable(true);
        chkConfirmed[i]->setAutoDefault(false);
        chkConfirmed[i]->setAutoFillBackground(true);
        group->addButton(chkConfirmed[i], i);
        options->addWidget(chkConfirmed[i]);
        connect(chkConfirmed[i], &QPushButton::clicked, this, [this, i]() { chkConfirmed_Click(i); });
    }
    cmdOK = NewControl<QPushButton>(this, "cmdOK", 2717);
    cmdOK->setDefault(true);
    cmdDelete = NewControl<QPushButton>(this, "cmdDelete", 1080);
    cmdDelete->setAutoDefault(false);
    cmdCancel = NewControl<QPushButton>(this, "cmdCancel", 2718);
    cmdCancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(lblTime, 0, 0);
    fields->addWidget(mskTime, 0, 1, Qt::AlignLeft);
    fields->addWidget(lblReason, 1, 0, Qt::AlignTop);
    fields->addWidget(txtProtestReason, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(frameProtest);
    layout->addLayout(buttons);

    connect(mskTime, &MaskedEdit::change, this, [this]() { FreigabeBestaetigung(); });
    // Records where the last edit ended. Example: one character typed at position 10 reports
    // position 10 with 1 added, so the end is 11.
    connect(txtProtestReason->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { mnReasonEditEnd = position + added; });
    connect(txtProtestReason, &QPlainTextEdit::textChanged, this, [this]() { txtProtestReason_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this]() { cmdOK_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this]() { cmdDelete_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this]() { cmdCancel_Click(); });
    for (QPushButton* option : chkConfirmed)
        SetOptionColour(option->property("Index").toInt(), ButtonFace);
}

void frmProtest::Form_Load() {
    // An error while loading is logged and swallowed; mbFirstPaint then stays false, so the first
    // show does not fill the fields.
    try {
        Vellacor_lib::LoadResStrings(this);
        PlaceOnScreen(this);
        mbFirstPaint = true;
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("frmProtest: Form_Load"), e);
    }
}

void frmProtest::showEvent(QShowEvent* event) {
    // The base class runs first; the fields are filled only on the first show after Form_Load, so
    // a later show keeps what was typed.
    QDialog::showEvent(event);
    if (mbFirstPaint)
        Form_Paint();
}

void frmProtest::Form_Paint() {
    // Without a protest the fields keep their defaults and nothing is enabled or disabled here.
    if (!Protest)
        return;
    mskTime->setText(Vellacor_lib::FormatGameTime(QString::number(Protest->Zeit())));
    // The allowance is set before setPlainText because filling the box raises textChanged. With an
    // allowance of 0, the 255 limit would cut a stored reason of, say, 300 units down to 255.
    mnReasonAllowed = Protest->Grund().size();
    txtProtestReason->setPlainText(Protest->Grund());
    // The reason is read back from the box, so the comparison in cmdOK_Click matches the text
    // exactly as the box holds it.
    msShownReason = txtProtestReason->toPlainText();
    const int chosen = Protest->Bestaetigt() ? 1 : 0;
    // setChecked does not emit clicked, so chkConfirmed_Click is called directly to colour the
    // preselected option.
    chkConfirmed[chosen]->setChecked(true);
    chkConfirmed_Click(chosen);
    const bool editable = Vellacor_lib::CanSaveMatch(0);
    for (QWidget* w : std::initializer_list<QWidget*>{txtProtestReason, mskTime, cmdDelete, cmdOK})
        w->setEnabled(editable);
    // This has to run after the enabling loop, because it reads whether mskTime is enabled; in a
    // read-only game the options end up disabled too.
    FreigabeBestaetigung();
    mbFirstPaint = false;
    IsCanceled = false;
    if (mskTime->isEnabled())
        mskTime->setFocus();
}

void frmProtest::FreigabeBestaetigung() {
    // Example: the untouched mask "00:00" disables both options, and "12:30" in an enabled field
    // enables them.
    const bool possible = mskTime->text() != QStringLiteral("00:00") && mskTime->isEnabled();
    frameProtest->setEnabled(possible);
    for (QPushButton* option : chkConfirmed)
        option->setEnabled(possible);
}

void frmProtest::txtProtestReason_Change() {
    // What the scorer types or pastes keeps its line breaks, a tab becomes a blank, other control characters
    // are left out. A reason that the dialog shows (undo is off while it is put in) stays as stored.
    if (txtProtestReason->document()->isUndoRedoEnabled()) {
        const QString typed = txtProtestReason->toPlainText();
        // The edit end is mapped into the cleaned text as the cleaned length of the prefix before
        // it. Example: a paste ending at 10 that holds one left-out control character moves the
        // end to 9. The mapped end is adopted only when CleanScorerLines returns true.
        const int editEnd = int(SeveralLinesText(typed.left(mnReasonEditEnd)).size());
        if (CleanScorerLines(txtProtestReason, SeveralLinesText))
            mnReasonEditEnd = editEnd;
    }
    const QString text = txtProtestReason->toPlainText();
    // The limit is the larger of 255 and the remaining allowance. Example: with a stored reason of
    // 300 units, a 10-unit paste at position 50 makes the text 310, so the excess is 10.
    const qsizetype excess = text.size() - qMax<qsizetype>(MaxReasonLength, mnReasonAllowed);
    if (excess <= 0) {
        // A shorter text lowers the allowance. Example: 300 cut down to 280 leaves 280; cutting it
        // below 255 brings the limit back to 255 for good.
        mnReasonAllowed = qMin(mnReasonAllowed, text.size());
        return;
    }
    // The units just inserted end where the edit ended: the excess is taken from them, from their end.
    qsizetype end = std::clamp<qsizetype>(mnReasonEditEnd, 0, text.size());
    qsizetype begin = qMax<qsizetype>(0, end - excess);
    // If the edit ended too close to the start, the cut is taken from the end of the text instead.
    // Example: excess 10 with the end at 4 removes the last 10 units.
    if (end - begin < excess) {
        end = text.size();
        begin = end - excess;
    }
    // Never between the halves of a surrogate pair, at either edge.
    if (begin > 0 && text.at(begin).isLowSurrogate())
        --begin;
    if (end < text.size() && text.at(end).isLowSurrogate())
        ++end;
    // Part of the scorer's edit: an undo takes back both.
    QTextCursor cursor(txtProtestReason->document());
    cursor.joinPreviousEditBlock();
    cursor.setPosition(int(begin));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    // Putting the cursor back leaves the caret at the point where the excess was removed.
    txtProtestReason->setTextCursor(cursor);
}

void frmProtest::SetOptionColour(int index, quint32 colour) {
    // The colour is also stored as the BackColor property, next to the palette's Button role.
    QPushButton* option = chkConfirmed[index];
    option->setProperty("BackColor", colour);
    QPalette palette = option->palette();
    palette.setColor(QPalette::Button, vbColor(colour));
    option->setPalette(palette);
}

void frmProtest::chkConfirmed_Click(int index) {
    if (index == 1) {
        // Confirmed shows ConfirmedColour only while checked; otherwise it falls back to
        // ButtonFace.
        SetOptionColour(1, chkConfirmed[1]->isChecked() ? ConfirmedColour : ButtonFace);
    } else {
        SetOptionColour(0, chkConfirmed[0]->isChecked() ? NotConfirmedColour : ButtonFace);
        SetOptionColour(1, ButtonFace);
    }
    SetOptionColour(1 - index, ButtonFace);
}

void frmProtest::cmdOK_Click() {
    // The masked text is converted to the protest's numeric mmss time.
    Protest->setZeit(Vellacor_lib::TimeToMmss(mskTime->text()));
    // A reason left as shown stays as stored, with its own line breaks.
    const QString reason = txtProtestReason->toPlainText();
    if (reason != msShownReason)
        Protest->setGrund(reason);
    Protest->setBestaetigt(chkConfirmed[1]->isChecked());
    // Time, reason and confirmation are all set before Save, so a single save writes all three.
    Protest->Save();
    hide();
}

void frmProtest::cmdDelete_Click() {
    // IsCanceled is left as Form_Paint set it, so after a deletion the caller does not see a
    // cancel.
    Protest->Delete();
    hide();
}

void frmProtest::cmdCancel_Click() {
    // Only Cancel and Esc set the flag; OK, Delete and the close box leave it false.
    IsCanceled = true;
    hide();
}

void frmProtest::reject() {
    cmdCancel_Click();
}

void frmProtest::closeEvent(QCloseEvent* event) {
    // The close box hides the dialog without saving; the caller takes it as OK.
    event->ignore();
    hide();
}
