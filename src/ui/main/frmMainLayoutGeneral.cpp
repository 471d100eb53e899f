// The general page, the first behind the tab strip: the game header, the officials, the status and overtimes
// beside the team, line-up and protest buttons, the remarks; and the drop-down lists that the grid columns
// show. Captions hold string-table numbers until the window is localised.
#include "core/Localisation.h"
#include "ui/main/ClickLabel.h"
#include "ui/main/MainIcons.h"
#include "ui/main/MainLayoutHelpers.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/MaskedEdit.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"
#include "ui/widgets/TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <array>

using namespace MainLayout;

namespace {

// An editable combo box that never adds what is typed to its list.
QComboBox* comboBox(QWidget* parent, const char* name) {
    auto* combo = NewControl<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumContentsLength(14);
    return combo;
}

// The "?" beside an official who is given as free text.
QLabel* unknownMark(QWidget* parent, const char* name) {
    auto* mark = NewControl<QLabel>(parent, name);
    mark->setText(QStringLiteral("?"));
    QFont f = mark->font();
    f.setBold(true);
    mark->setFont(f);
    mark->hide();
    return mark;
}

// Gives a masked box a width that fits the given number of digits: the minimum is the width of
// that many '0' characters plus 14 pixels, and the maximum is 20 pixels more. For example, if a
// '0' is 7 pixels wide, 10 characters give a minimum of 84 and a maximum of 104.
MaskedEdit* maskedBox(QWidget* parent, const char* name, const QString& mask, int chars) {
    auto* box = NewControl<MaskedEdit>(parent, name);
    // An empty mask leaves the box unmasked; the game number and the spectator count are built
    // this way.
    if (!mask.isEmpty())
        box->setMask(mask);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14);
    box->setMaximumWidth(box->minimumWidth() + 20);
    return box;
}

// The drop-down's parent is a QObject, not a widget, so it sits in no layout and is owned by the
// object passed in.
MultiColumnDropDown* dropDown(QObject* parent, const char* name) {
    auto* dd = new MultiColumnDropDown(parent);
    dd->setObjectName(QLatin1String(name));
    return dd;
}

} // namespace

// picOptions[0] is the first page behind the tab strip. The order of the add calls sets the order
// of the sections from top to bottom, and the final stretch takes any spare height below the
// remarks. The list drop-downs are built last and placed in no layout.
void frmMain::BuildGeneralPage() {
    QWidget* page = picOptions[0];
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addWidget(BuildGameHeader(page));
    layout->addWidget(BuildOfficials(page));
    layout->addLayout(BuildStatusAndTeams(page));
    layout->addLayout(BuildRemarks(page));
    layout->addStretch(1);
    BuildListDropDowns();
}

// Game number with search and reload, date and times, stadium, league, type, spectators and rating.
QGroupBox* frmMain::BuildGameHeader(QWidget* page) {
    frmBegegnung = NewControl<QGroupBox>(page, "frmBegegnung");
    // The header is a six-column grid of label and field pairs: columns 0/1 hold number, date and
    // times, and stadium; columns 2 to 5 hold league, type, spectators and rating.
    auto* header = new QGridLayout(frmBegegnung);
    header->setContentsMargins(6, 4, 6, 4);
    header->setVerticalSpacing(3);
    mskSpielnummer = maskedBox(frmBegegnung, "mskSpielnummer", QString(), 9);
    // The number passed to NewControl and the tooltip text are string-table numbers that stay in
    // place until the window is localised.
    cmdSuchen = NewControl<QPushButton>(frmBegegnung, "cmdSuchen", 2721);
    cmdSuchen->setToolTip(QStringLiteral("2700"));
    cmdReload = iconButton(frmBegegnung, "cmdReload", ButtonIcon(ButtonPicture::Reload));
    cmdReload->setToolTip(QStringLiteral("19209"));
    auto* number = new QHBoxLayout;
    number->addWidget(mskSpielnummer);
    number->addWidget(cmdSuchen);
    number->addWidget(cmdReload);
    number->addStretch();
    header->addWidget(fieldLabel(frmBegegnung, "lblSpielnummer", 2509), 0, 0);
    header->addLayout(number, 0, 1);
    mskDatum = maskedBox(frmBegegnung, "mskDatum", QStringLiteral("99.99.9999"), 10);
    header->addWidget(fieldLabel(frmBegegnung, "lblDatum", 2506), 1, 0);
    auto* when = new QHBoxLayout;
    when->setSpacing(4);
    when->addWidget(mskDatum);
    when->addSpacing(8);
    when->addWidget(fieldLabel(frmBegegnung, "lblZeit", 2102));
    // Builds two time boxes that share the object name "mskZeit" and differ only by their "Index"
    // property of 0 or 1. A dash label is added before the second box, so the row reads date, time
    // label, start, dash, end.
    for (int i = 0; i < 2; ++i) {
        mskZeit[i] = maskedBox(frmBegegnung, "mskZeit", QStringLiteral("99:99"), 5);
        mskZeit[i]->setProperty("Index", i);
        // A prompt character of '0' shows unfilled positions of the time as zeros.
        mskZeit[i]->setPromptChar(QLatin1Char('0'));
        if (i == 1)
            when->addWidget(new QLabel(QStringLiteral("-"), frmBegegnung));
        when->addWidget(mskZeit[i]);
    }
    when->addStretch();
    header->addLayout(when, 1, 1);
    txtStadion = textBox(frmBegegnung, "txtStadion");
    SetTextLimit(txtStadion, 50);
    header->addWidget(fieldLabel(frmBegegnung, "lblStadion", 2612), 2, 0);
    header->addWidget(txtStadion, 2, 1);
    txtLeague = textBox(frmBegegnung, "txtLeague", true);
    txtTyp = textBox(frmBegegnung, "txtTyp", true);
    txtWertung = textBox(frmBegegnung, "txtWertung", true);
    header->addWidget(fieldLabel(frmBegegnung, "lblLeague", 2707), 0, 2);
    // League and type each span columns 3 to 5. Row 2 splits those same columns into spectators
    // (3), the rating label (4) and the rating (5).
    header->addWidget(txtLeague, 0, 3, 1, 3);
    header->addWidget(fieldLabel(frmBegegnung, "lblTyp", 19201), 1, 2);
    header->addWidget(txtTyp, 1, 3, 1, 3);
    mskZuschauerzahl = maskedBox(frmBegegnung, "mskZuschauerzahl", QString(), 6);
    header->addWidget(fieldLabel(frmBegegnung, "lblZuschauerzahl", 19203), 2, 2);
    header->addWidget(mskZuschauerzahl, 2, 3);
    header->addWidget(fieldLabel(frmBegegnung, "lblWertung", 19202), 2, 4);
    header->addWidget(txtWertung, 2, 5);
    // Extra width is shared 3:1:2 among the three field columns.
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 2);
    return frmBegegnung;
}

// Officials: referees and linesmen from the list (or as free text), the others as text.
QGroupBox* frmMain::BuildOfficials(QWidget* page) {
    auto* officials = NewControl<QGroupBox>(page, "fraOfficials");
    auto* og = new QGridLayout(officials);
    og->setContentsMargins(6, 4, 6, 4);
    og->setVerticalSpacing(3);
    // Each row names the members it fills through pointers to them, so that one loop can create
    // and place all four officials.
    struct Official {
        const char* label;
        int res;
        QComboBox** combo;
        const char* comboName;
        QLabel** mark;
        const char* markName;
        const char* textLabel;
        int textRes;
        QLineEdit** text;
        const char* textName;
    };
    const Official rows[4] = {
        {"lblSR", 2511, &cboSR, "cboSR", &lblSrUnknown, "lblSrUnknown", "lblPunktrichter", 2513,
         &txtPunktrichter, "txtPunktrichter"},
        {"lblSR2", 2562, &cboSR2, "cboSR2", &lblSR2Unknown, "lblSR2Unknown", "lblZeitnehmer", 19205,
         &txtZeitnehmer, "txtZeitnehmer"},
        {"lblLR1", 2613, &cboLR1, "cboLR1", &lblLr1Unknown, "lblLr1Unknown", "lblTorrichter1", 19206,
         &txtTorrichter1, "txtTorrichter1"},
        // The field of the second goal judge holds the official scorer's telephone: the closing check asks
        // for it under that name.
        {"lblLR2", 19204, &cboLR2, "cboLR2", &lblLr2Unknown, "lblLr2Unknown", "lblTorrichter2", 2616,
         &txtTorrichter2, "txtTorrichter2"},
    };
    // Each row r lays out as: label (column 0), list (1), "?" mark (2), second label (3), text
    // field (4).
    for (int r = 0; r < 4; ++r) {
        const Official& o = rows[r];
        *o.combo = comboBox(officials, o.comboName);
        *o.mark = unknownMark(officials, o.markName);
        *o.text = textBox(officials, o.textName);
        SetTextLimit(*o.text, 50);
        og->addWidget(fieldLabel(officials, o.label, o.res), r, 0);
        og->addWidget(*o.combo, r, 1);
        og->addWidget(*o.mark, r, 2);
        og->addWidget(fieldLabel(officials, o.textLabel, o.textRes), r, 3);
        og->addWidget(*o.text, r, 4);
    }
    og->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("??")));
    og->setColumnStretch(1, 1);
    og->setColumnStretch(4, 1);
    return officials;
}

// Status and overtimes beside the team, line-up and protest buttons.
QLayout* frmMain::BuildStatusAndTeams(QWidget* page) {
    // The returned layout has no parent; it becomes owned once the caller adds it to the page
    // layout.
    auto* middle = new QHBoxLayout;
    auto* state = NewControl<QGroupBox>(page, "fraStatus");
    auto* sg = new QGridLayout(state);
    sg->setContentsMargins(6, 4, 6, 4);
    sg->setVerticalSpacing(3);
    cboStatus = comboBox(state, "cboStatus");
    // Overrides the helper's 14-character width: the status list gets 18 characters and the
    // overtime list only 3.
    cboStatus->setMinimumContentsLength(18);
    cboOvertime = comboBox(state, "cboOvertime");
    cboOvertime->setMinimumContentsLength(3);
    txtMaxSpielzeit = NewControl<ClickLabel>(state, "txtMaxSpielzeit");
    // The caption from string 2525 is followed by ": -", so the label shows a dash as its value.
    txtMaxSpielzeit->setText(LoadResString(2525) + QStringLiteral(": -"));
    sg->addWidget(fieldLabel(state, "lblStatusCombo", 5016), 0, 0);
    sg->addWidget(cboStatus, 0, 1, 1, 3);
    sg->addWidget(fieldLabel(state, "lblOvertime", 2524), 1, 0);
    sg->addWidget(cboOvertime, 1, 1);
    sg->addWidget(txtMaxSpielzeit, 1, 2);
    sg->setColumnStretch(3, 1);
    // The status group and the teams group both have a stretch of 1, so they share the row's width
    // equally.
    middle->addWidget(state, 1);

    auto* teams = NewControl<QGroupBox>(page, "fraTeams", 2510);
    auto* tg = new QGridLayout(teams);
    tg->setContentsMargins(6, 4, 6, 4);
    tg->setVerticalSpacing(3);
    cmdHeimteam = NewControl<QPushButton>(teams, "cmdHeimteam", 2702);
    cmdGastteam = NewControl<QPushButton>(teams, "cmdGastteam", 2703);
    cmdHeimTeamVisuell = iconButton(teams, "cmdHeimTeamVisuell", ButtonIcon(ButtonPicture::Lines));
    cmdGastTeamVisuell = iconButton(teams, "cmdGastTeamVisuell", ButtonIcon(ButtonPicture::Lines));
    cmdHeimProtest = iconButton(teams, "cmdHeimProtest", imlIcons(14));
    cmdGastProtest = iconButton(teams, "cmdGastProtest", imlIcons(14));
    // Column c holds the same kind of button for both sides: 0 the team button, 1 the line-up
    // button, 2 the protest button. The home side is in row 0 and the guest side in row 1.
    const std::array<QPushButton*, 3> home = {cmdHeimteam, cmdHeimTeamVisuell, cmdHeimProtest};
    const std::array<QPushButton*, 3> guest = {cmdGastteam, cmdGastTeamVisuell, cmdGastProtest};
    for (int c = 0; c < 3; ++c) {
        tg->addWidget(home[c], 0, c);
        tg->addWidget(guest[c], 1, c);
    }
    // Only column 0, which holds the team buttons, stretches. The team buttons are also kept at
    // least 140 pixels wide.
    cmdHeimteam->setMinimumWidth(140);
    cmdGastteam->setMinimumWidth(140);
    tg->setColumnStretch(0, 1);
    middle->addWidget(teams, 1);
    return middle;
}

// Remarks: the remark box, and the further remarks of home and guest (absences or free text).
QLayout* frmMain::BuildRemarks(QWidget* page) {
    // The grid has no parent, but its widgets are parented to the page, so they exist before the
    // caller adds the grid.
    auto* remarks = new QGridLayout;
    remarks->setVerticalSpacing(2);
    txtBemerkungen = NewControl<QPlainTextEdit>(page, "txtBemerkungen");
    cmdBemerkung = iconButton(page, "cmdBemerkung", imlIcons(11));
    // The remark button is built hidden and still takes its place at the end of the heading line.
    cmdBemerkung->hide();
    lblBemerkungen2 = fieldLabel(page, "lblBemerkungen2", 2620);
    txtBemerkungen2Heim = NewControl<QPlainTextEdit>(page, "txtBemerkungen2Heim");
    txtBemerkungen2Gast = NewControl<QPlainTextEdit>(page, "txtBemerkungen2Gast");
    // Each remark box is two text lines high plus 10 pixels; for example, a line spacing of 16
    // gives 42 pixels.
    const int lines = fontMetrics().lineSpacing() * 2 + 10;
    for (QPlainTextEdit* box : {txtBemerkungen, txtBemerkungen2Heim, txtBemerkungen2Gast}) {
        // With this setting, Tab moves to the next control instead of typing a tab into the
        // remark.
        box->setTabChangesFocus(true);
        box->setFixedHeight(lines);
    }
    auto* remarkLine = new QHBoxLayout;
    remarkLine->addWidget(fieldLabel(page, "lblBemerkungen", 19208));
    remarkLine->addStretch();
    remarkLine->addWidget(cmdBemerkung);
    // The heading line and the remark box span both columns; below them, the home remarks sit on
    // the left and the guest remarks on the right.
    remarks->addLayout(remarkLine, 0, 0, 1, 2);
    remarks->addWidget(txtBemerkungen, 1, 0, 1, 2);
    remarks->addWidget(lblBemerkungen2, 2, 0, 1, 2);
    remarks->addWidget(txtBemerkungen2Heim, 3, 0);
    remarks->addWidget(txtBemerkungen2Gast, 3, 1);
    return remarks;
}

// The player and goalie lists and the lists of fouls, minutes and revocations that grid columns show.
void frmMain::BuildListDropDowns() {
    // The drop-downs are parented to the window, not to the page, because grid columns show them.
    cboSpielerHeim = dropDown(this, "cboSpielerHeim");
    cboSpielerGast = dropDown(this, "cboSpielerGast");
    cboHeimGoalie = dropDown(this, "cboHeimGoalie");
    cboGastGoalie = dropDown(this, "cboGastGoalie");
    for (MultiColumnDropDown* dd : {cboSpielerHeim, cboSpielerGast, cboHeimGoalie, cboGastGoalie}) {
        // Each player and goalie list has two columns: column 0 is the text shown and column 1 is
        // the value taken. The lists for fouls, minutes and revocations get no columns here;
        // LoadFoundGame sets up the foul list through cboStrafen_InitColumnProps and binds the
        // minutes list.
        dd->list()->setColumns({LoadResString(2713), LoadResString(2134)});
        dd->list()->setDisplayColumn(0);
        dd->list()->setValueColumn(1);
    }
    cboStrafen = dropDown(this, "cboStrafen");
    cboMinuten = dropDown(this, "cboMinuten");
    cboRevoke = dropDown(this, "cboRevoke");
}
