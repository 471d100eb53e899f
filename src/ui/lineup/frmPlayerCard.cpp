/*
 * Shows one player of the team list in a modal, read-only window: personal data in boxes, an
 * eligibility text in bold red, and three tab panels for card A, card B and the suspensions.
 * Form_Load reads the team's players, the player counter, the player number and the first panel,
 * so these must be set before it is called. It finds the player, fills the boxes, builds the card
 * grids' columns from the database's categories and classes, and then fills the grids. exec shows
 * the window only after a successful load. The grid sizes drive the window: wider card grids widen
 * the suspension panel and the window, and LayOutBottom moves the eligibility text and the close
 * button to follow.
 */
#include "ui/lineup/frmPlayerCard.h"

#include "core/BrowserCommand.h"
#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/cLogFile.h"
#include "db/cDB.h"
#include "events/cNote.h"
#include "events/cNotes.h"
#include "exchange/Transfer_lib.h"
#include "model/CodeTables.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "rules/Reglement_lib.h"
#include "rules/cPlayercard.h"
#include "rules/cPlayercards.h"
#include "rules/cSperre.h"
#include "rules/cSperren.h"
#include "ui/DisplayedNames.h"
#include "ui/FormHelpers.h"
#include "ui/LoadResStrings.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridText.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

namespace {

// The designed window and its panels, in twips.
constexpr int kFormWidth = 9615;
constexpr int kFormHeight = 5595;
constexpr int kPanelLeft = 250;
constexpr int kPanelTop = 2600;
constexpr int kPanelWidth = 9135;
// The panels are taller than designed so that a grid shows its caption, the group band, the column
// captions and five rows without scrolling.
constexpr int kPanelHeight = 2760;
// The designed panel height; LayOutBottom moves the lower controls down by the difference, 2760 −
// 1980 = 780 twips.
constexpr int kDesignedPanelHeight = 1980;
// Hidden panels are moved this far to the left, as well as being hidden and disabled.
constexpr int kOutOfSight = -20000;
// Width of each class column in the card grids, before FitGroupsToCaptions widens it.
constexpr int kClassColumnWidth = 285;
// Each card grid has five rows, so a column marks at most five games.
constexpr int kCardGridRows = 5;
// Serves both as the suspension grid's column count and as its least row count; LoadSperrungen
// pads with blank rows up to it.
constexpr int kSuspensionRows = 6;
// The suspension grid's column widths.
constexpr int kSuspensionWidths[kSuspensionRows] = {1300, 2250, 1100, 1100, 1250, 1700};

// String table number of the message shown when the browser does not start.
constexpr int MsgBrowserFailed = 19290;

// One blank card row in the grid-text cell format; LoadSpielerkarte repeats it so that a row has
// enough cells.
const char* const CardRowText = "! !,!!,!!,!!,!!,!!,!!,!!,!!,! !,";
// The padding row of the suspension grid.
const char* const BlankSuspensionRow = "! !,! !,! !,! !,! !,! !";

// Prefixes the window's name so that a log line shows where the error came from.
void Log(const char* procedure, const std::exception& e) {
    LogWrite(QStringLiteral("frmPlayercard: ") + QLatin1String(procedure), e);
}

// A category whose caption is wider than its class columns (a long short name over one or two classes)
// widens those columns evenly, so that the band shows the caption whole.
void FitGroupsToCaptions(DataGrid* grid) {
    const QFontMetrics metrics(grid->view()->horizontalHeader()->font());
    for (int g = 0; g < grid->groupCount(); ++g) {
        QList<int> columns;
        int room = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->columnGroup(c) == g) {
                columns << c;
                room += grid->columnWidth(c);
            }
        // The caption's width plus 10 pixels of margin, converted to twips so it compares with the
        // column widths.
        const int need = pxToTwips(metrics.horizontalAdvance(grid->groupCaption(g)) + 10, grid);
        if (columns.isEmpty() || need <= room)
            continue;
        // Rounds up so the widened columns together reach need; e.g. 700 twips over two 285-twip
        // columns gives 350 each, 700 in all.
        const int each = (need + int(columns.size()) - 1) / int(columns.size());
        for (int c : columns)
            grid->setColumnWidth(c, std::max(grid->columnWidth(c), each));
    }
}

// Joins the parts with a CRLF break, but an empty first part gives only the second, so the text
// never starts with a break.
QString WithBreak(const QString& text, const QString& more) {
    return text.isEmpty() ? more : text + QStringLiteral("\r\n") + more;
}

} // namespace

// Builds every control at its designed place in twips, converted to pixels; no player data is read
// until Form_Load.
frmPlayerCard::frmPlayerCard(QWidget* parent) : QDialog(parent, FixedDialogFlags) {
    setObjectName(QStringLiteral("frmPlayerCard"));
    setProperty("Tag", QStringLiteral("10519"));
    setModal(true);

    // Places a widget from twip coordinates converted for this window.
    const auto at = [this](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(twipsToPx(x, this), twipsToPx(y, this), twipsToPx(width, this),
                       twipsToPx(height, this));
    };
    // A caption label and a read-only box; the label sits 30 twips lower to line up with the
    // taller box, and the box starts 1920 twips to its right.
    const auto field = [&](const char* labelName, int tag, const char* boxName, int x, int y, int boxWidth,
                           QLabel*& label, QLineEdit*& box) {
        label = NewControl<QLabel>(this, labelName, tag);
        box = NewControl<QLineEdit>(this, boxName);
        box->setReadOnly(true);
        label->setBuddy(box);
        at(label, x, y + 30, 1900, 285);
        at(box, x + 1920, y, boxWidth, 315);
    };
    field("lblNachname", 2713, "txtNachname", 360, 240, 2415, lblNachname, txtNachname);
    field("lblVorname", 2712, "txtVorname", 5040, 240, 2415, lblVorname, txtVorname);
    field("lblLizenznummer", 2723, "txtLizenznummer", 360, 600, 2415, lblLizenznummer, txtLizenznummer);
    field("lblJahrgang", 10565, "txtJahrgang", 5040, 600, 1335, lblJahrgang, txtJahrgang);
    // LoadTextFields fills and shows this label only for a late-born or over-age player.
    lblLateBorn = NewControl<QLabel>(this, "lblLateBorn");
    lblLateBorn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    at(lblLateBorn, 8310, 630, 1065, 285);
    lblLateBorn->hide();
    field("lblGeschlecht", 10503, "txtGeschlecht", 360, 960, 2415, lblGeschlecht, txtGeschlecht);
    // Tag 0: LoadTextFields sets this caption, which depends on whether the player has a country.
    field("lblAuslandstatus", 0, "txtAuslandstatus", 5040, 960, 2415, lblAuslandstatus, txtAuslandstatus);
    field("lblClubA", 10509, "txtClubA", 360, 1320, 2415, lblClubA, txtClubA);
    field("lblClubB", 10510, "txtClubB", 360, 1680, 2415, lblClubB, txtClubB);
    // LoadSpielerkarte shows these labels when card A or B is RQ for some class.
    lblRQA = NewControl<QLabel>(this, "lblRQA");
    lblRQB = NewControl<QLabel>(this, "lblRQB");
    at(lblRQA, 5040, 1350, 2200, 285);
    at(lblRQB, 5040, 1710, 2200, 285);
    lblRQA->hide();
    lblRQB->hide();
    cmdOnline = NewControl<QPushButton>(this, "cmdOnline", 10526);
    at(cmdOnline, 7320, 1680, 2055, 375);

    tbsPlayercards = NewControl<QTabBar>(this, "tbsPlayercards");
    // Each tab keeps a string-table number as its data and starts with an empty text.
    for (const int tag : {10511, 10512, 10513})
        tbsPlayercards->setTabData(tbsPlayercards->addTab(QString()), QString::number(tag));
    tbsPlayercards->setExpanding(false);
    at(tbsPlayercards, 240, 2280, 9160, 330);

    // Three panels at the same place, one grid each; ShowPanel keeps only one of them in sight.
    const char* panelNames[3] = {"picBox_0", "picBox_1", "picBox_2"};
    DataGrid** grids[3] = {&grdPlayercardA, &grdPlayercardB, &grdSperrungen};
    const char* gridNames[3] = {"grdPlayercardA", "grdPlayercardB", "grdSperrungen"};
    for (int i = 0; i < 3; ++i) {
        picBox[i] = NewControl<QWidget>(this, panelNames[i]);
        picBox[i]->setProperty("Index", i);
        at(picBox[i], kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
        *grids[i] = NewControl<DataGrid>(picBox[i], gridNames[i]);
        (*grids[i])->setReadOnly(true);
        (*grids[i])->setAllowAddNew(false);
        (*grids[i])->setAllowDelete(false);
        (*grids[i])->setGeometry(picBox[i]->rect());
    }
    // A class column is narrower than the header's usual least width.
    for (DataGrid* grid : {grdPlayercardA, grdPlayercardB})
        grid->view()->horizontalHeader()->setMinimumSectionSize(1);
    grdPlayercardA->setCaption(LoadResString(10511));
    grdPlayercardB->setCaption(LoadResString(10512));
    // The suspension columns are fixed here; GenerateGrids builds the card grids' columns later.
    grdSperrungen->setColumnCount(kSuspensionRows);
    for (int c = 0; c < kSuspensionRows; ++c)
        grdSperrungen->setColumnWidth(c, kSuspensionWidths[c]);

    txtQualifikation = NewControl<QLabel>(this, "txtQualifikation");
    txtQualifikation->setWordWrap(true);
    QPalette red = txtQualifikation->palette();
    red.setColor(QPalette::WindowText, vbColor(0x000000C0));
    txtQualifikation->setPalette(red);
    cmdClose = NewControl<QPushButton>(this, "cmdClose", 1003);
    cmdClose->setDefault(true);
    // The designed size; LayOutBottom and GenerateGrids change it later.
    setFixedSize(twipsToPx(kFormWidth, this), twipsToPx(kFormHeight, this));
    LayOutBottom();

    connect(cmdOnline, &QPushButton::clicked, this, &frmPlayerCard::cmdOnline_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPlayerCard::cmdClose_Click);
    // Adding the first tab already emits currentChanged; the m_loaded guard ignores tab changes
    // until Form_Load has finished.
    connect(tbsPlayercards, &QTabBar::currentChanged, this, [this] {
        if (m_loaded)
            tbsPlayercards_Click();
    });
}

void frmPlayerCard::LayOutBottom() {
    // 2760 − 1980 = 780 twips, the amount by which everything under the panels moves down.
    const int shift = kPanelHeight - kDesignedPanelHeight;
    const int right = pxToTwips(width(), this);
    // The text starts 4755 + 780 = 5535 twips from the top, under the taller panels.
    txtQualifikation->move(twipsToPx(360, this), twipsToPx(4755 + shift, this));
    txtQualifikation->setFixedWidth(twipsToPx(7320, this));
    txtQualifikation->adjustSize();
    // The button's right edge stays 1815 twips (9615 − 7800) from the window's right edge, so it
    // follows when GenerateGrids widens the window.
    cmdClose->setGeometry(twipsToPx(right - (kFormWidth - 7800), this), twipsToPx(5040 + shift, this),
                          twipsToPx(1455, this), twipsToPx(375, this));
    // The eligibility text grows downwards; the window grows with it.
    const int textBottom = txtQualifikation->geometry().bottom() + twipsToPx(120, this);
    // The height is the largest of three values: the designed height plus the shift (6375 twips),
    // the text's bottom plus 120 twips, and the button's bottom plus 180 twips.
    const int height = std::max({twipsToPx(kFormHeight + shift, this), textBottom,
                                 cmdClose->geometry().bottom() + twipsToPx(180, this)});
    setFixedSize(width(), height);
}

std::shared_ptr<cPlayer> frmPlayerCard::PlayerAt(int index) const {
    // Without a player list every index gives null; otherwise the list's Item decides.
    return TeamPlayers ? TeamPlayers->Item(index) : nullptr;
}

// Returns false, with m_index set to -1, when the player number is not in the list; exec then
// refuses to show the window.
bool frmPlayerCard::Form_Load() {
    Vellacor_lib::LoadResStrings(this);
    // The card grids' captions in the user's language (the tabs' texts).
    grdPlayercardA->setCaption(LoadResString(10511));
    grdPlayercardB->setCaption(LoadResString(10512));
    QFont bold = font();
    bold.setBold(true);
    txtQualifikation->setFont(bold);
    // Plain and struck-through copies of the window font for the late-born label.
    m_plainFont = font();
    m_plainFont.setStrikeOut(false);
    m_struckFont = m_plainFont;
    m_struckFont.setStrikeOut(true);
    Transfer_lib::SetPlayers(TeamPlayers);
    Transfer_lib::SetPlayerCounter(PlayerCounter);

    m_index = TeamPlayers ? TeamPlayers->GetIndex(mnSpielerNr) : -1;
    const auto player = PlayerAt(m_index);
    if (!player) {
        LogWrite(
            QStringLiteral("frmPlayercard: Form_Load: player %1 is not in the line-up").arg(mnSpielerNr));
        m_index = -1;
        return false;
    }
    try {
        txtQualifikation->setText(EligibilityText(*player));
    } catch (const std::exception& e) {
        // A code without a text in the string table leaves the text empty; the rest of the window loads.
        Log("Form_Load", e);
    }
    LoadTextFields(m_index);
    // Shows the panel that was chosen before the load.
    ShowPanel(nPicbox);
    // Order matters: GenerateGrids builds the columns and m_columnClasses that LoadSpielerkarte
    // then fills.
    GenerateGrids();
    LoadSpielerkarte(m_index, QStringLiteral("A"));
    LoadSpielerkarte(m_index, QStringLiteral("B"));
    LoadSperrungen(m_index);
    // A longer caption widens the button, leftwards where the window's edge is near.
    cmdOnline->resize(std::max(cmdOnline->width(), cmdOnline->sizeHint().width()), cmdOnline->height());
    cmdOnline->move(std::min(cmdOnline->x(), width() - cmdOnline->width() - twipsToPx(240, this)),
                    cmdOnline->y());
    // Runs again because GenerateGrids may have widened the window and the eligibility text is now
    // set.
    LayOutBottom();
    PlaceOnScreen(this);
    // From here on, tab changes show panels.
    m_loaded = true;
    return true;
}

int frmPlayerCard::exec() {
    // After a failed load m_index is -1, so the window is never shown empty; an index of 0 is
    // refused as well.
    if (m_index < 1)
        return QDialog::Rejected;
    return QDialog::exec();
}

QString frmPlayerCard::EligibilityText(const cPlayer& player) const {
    QString text;
    // A positive status is itself a string-table number.
    if (player.SkStatus() > 0)
        text = LoadResString(player.SkStatus());
    // A suspended player gets text 6000 added, unless his status is already 6000 and the text
    // already holds it.
    if (player.SperreNr() > 0 && player.SkStatus() != 6000)
        text = WithBreak(text, LoadResString(6000));
    // Only the first note is shown; the collection counts from 1.
    if (player.ShowNote()) {
        const auto notes = player.Notes();
        if (notes && notes->Count() > 0)
            text = WithBreak(text, notes->Item(1)->NotizName());
    }
    return text;
}

void frmPlayerCard::LoadTextFields(int index) {
    const auto player = PlayerAt(index);
    if (!player)
        return;
    try {
        // Appends the player's first and last name to the designed title.
        setWindowTitle(windowTitle() + QStringLiteral(": ") + Displayed::Name(player->Vorname()) +
                       QLatin1Char(' ') + Displayed::Name(player->Name()));
        txtNachname->setText(player->Name());
        txtVorname->setText(player->Vorname());
        txtLizenznummer->setText(QString::number(player->LizenzNr()));
        txtJahrgang->setText(player->Geburtsdatum().toString(QStringLiteral("dd.MM.yyyy")));

        // The rules' results are compared with the player's stored flags.
        const bool lateBorn = Reglement_lib::IsLateBorn(*player);
        const bool overAge = Reglement_lib::IsOverAge(*player);
        lblLateBorn->hide();
        lblLateBorn->setFont(m_plainFont);
        if (player->Lateborn() || lateBorn || player->Overage() || overAge) {
            const QString word =
                player->Lateborn() || lateBorn ? QStringLiteral("Lateborn") : QStringLiteral("Overage");
            // A word that the rules find but the stored flag lacks is struck through; e.g. a
            // late-born result without the flag shows "(Lateborn!)" struck out. Late-born wins
            // over over-age.
            if ((lateBorn && !player->Lateborn()) || (overAge && !player->Overage()))
                lblLateBorn->setFont(m_struckFont);
            lblLateBorn->setText(QStringLiteral("(") + word + QStringLiteral("!)"));
            lblLateBorn->show();
        }

        // A failing step of the foreigner status (a code outside its table) only empties its box.
        try {
            using namespace Vellacor_lib;
            // A table lookup that throws for an index outside the table, so a bad code reaches the
            // inner catch rather than showing an empty part.
            const auto name = [](const QStringList& table, int i) {
                if (i < 0 || i >= table.size())
                    throw VbError(VbErr::SubscriptOutOfRange);
                return table.at(i);
            };
            // Two captions in one string split at '|': the first for players without a country,
            // the second for all others.
            const QStringList parts = LoadResString(10504).split(QLatin1Char('|'));
            if (player->Land() == 0) {
                lblAuslandstatus->setText(parts.value(0));
                txtAuslandstatus->setText(name(ForeignerStates, player->Ausland()));
            } else {
                lblAuslandstatus->setText(parts.value(1));
                txtAuslandstatus->setText(name(Countries, player->Land()) + QStringLiteral(" / ") +
                                          name(ForeignerTypes, player->AuslandTyp()));
            }
        } catch (const std::exception&) {
            txtAuslandstatus->clear();
        }

        const int sex = player->Geschlecht();
        // -1 and 1 share the first text, 0 has its own, and every other value gets the third.
        txtGeschlecht->setText(LoadResString(sex == -1 || sex == 1 ? 10506 : sex == 0 ? 10507 : 10508));

        // Adds a colon to the captions loaded in Form_Load; a second call would add another one.
        for (QLabel* label : {lblNachname, lblVorname, lblLizenznummer, lblJahrgang, lblAuslandstatus,
                              lblGeschlecht, lblClubA, lblClubB})
            label->setText(label->text() + QLatin1Char(':'));

        // The '-' stays when the player has no card of that type; a card of any other letter is
        // skipped.
        txtClubA->setText(QStringLiteral("-"));
        txtClubB->setText(QStringLiteral("-"));
        if (const auto cards = player->Playercard()) {
            for (const auto& card : cards->NewEnum()) {
                const QString letter = card->GetTypAsLetter();
                QLineEdit* box = letter == QLatin1String("A")   ? txtClubA
                                 : letter == QLatin1String("B") ? txtClubB
                                                                : nullptr;
                if (box)
                    box->setText(card->GetClubname() + QStringLiteral(" (") +
                                 QString::number(card->ClubNr()) + QLatin1Char(')'));
            }
        }
    } catch (const std::exception& e) {
        Log("LoadTextFields", e);
    }
}

// A chosen index outside 0..2 hides all three panels and leaves the tab bar as it is.
void frmPlayerCard::ShowPanel(int chosen) {
    for (int i = 0; i < 3; ++i) {
        const bool shown = i == chosen;
        picBox[i]->move(shown ? twipsToPx(kPanelLeft, this) : kOutOfSight, picBox[i]->y());
        picBox[i]->setEnabled(shown);
        picBox[i]->setVisible(shown);
    }
    if (chosen >= 0 && chosen < 3 && tbsPlayercards->currentIndex() != chosen) {
        // The signals are blocked so that syncing the tab does not re-enter tbsPlayercards_Click.
        const QSignalBlocker quiet(tbsPlayercards);
        tbsPlayercards->setCurrentIndex(chosen);
    }
}

void frmPlayerCard::tbsPlayercards_Click() {
    try {
        ShowPanel(tbsPlayercards->currentIndex());
    } catch (const std::exception& e) {
        Log("tbsPlayercards_Click", e);
    }
}

// Rebuilds both card grids: one group per category and one column per rule-relevant class, in
// category then class order. Both grids get the same columns in step, so the single list
// m_columnClasses serves both. A failing query leaves the grids as far as they were built, and
// they are still sized afterwards.
void frmPlayerCard::GenerateGrids() {
    m_columnClasses.clear();
    try {
        for (DataGrid* grid : {grdPlayercardA, grdPlayercardB}) {
            grid->removeAll();
            grid->removeAllColumns();
            grid->removeAllGroups();
        }
        const ScopedRecordset rs(
            QStringLiteral("SELECT tbKategorie.Nr AS KategorieNr,tbKategorie.Kuerzel") + LanguageSuffix +
            QStringLiteral(
                " AS Kategorie, tbKlasse.Kuerzel AS Kuerzel, tbKlasse.Nr AS KlasseNr FROM tbKategorie "
                "INNER JOIN tbKlasse ON tbKategorie.Nr = tbKlasse.KategorieNr WHERE SkRelevant "
                "ORDER BY tbKategorie.Nr, tbKlasse.Nr"));
        // Rows arrive ordered by category, so a new group starts whenever the category name
        // changes.
        int group = -1;
        QString previous;
        bool first = true;
        while (!rs.Eof()) {
            const QString category = gridtext::text(rs.GetField(QStringLiteral("Kategorie")));
            if (first || category != previous) {
                first = false;
                for (DataGrid* grid : {grdPlayercardA, grdPlayercardB})
                    group = grid->addGroup(category, 0);
                previous = category;
            }
            const QString shortName = gridtext::text(rs.GetField(QStringLiteral("Kuerzel")));
            for (DataGrid* grid : {grdPlayercardA, grdPlayercardB}) {
                // A class column is headed by the first letter of its short name.
                const int c = grid->addColumn(shortName.left(1));
                grid->setColumnWidth(c, kClassColumnWidth);
                grid->setColumnAlignment(c, Qt::AlignHCenter);
                grid->setColumnGroup(c, group);
            }
            // A column shows the class that heads it.
            m_columnClasses.append(rs.GetField(QStringLiteral("KlasseNr")).toInt());
            // Keeps the window painting during a long result set without taking user input.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            rs.MoveNext();
        }
        for (DataGrid* grid : {grdPlayercardA, grdPlayercardB})
            FitGroupsToCaptions(grid);
    } catch (const std::exception& e) {
        Log("GenerateGrids", e);
    }
    try {
        int total = 0;
        for (int c = 0; c < grdPlayercardA->columnCount(); ++c)
            total += grdPlayercardA->columnWidth(c);
        // Width of all class columns plus 550 twips; e.g. 20 classes at 285 twips give 5700 + 550
        // = 6250 twips.
        total += 550;
        const int panelHeight = twipsToPx(kPanelHeight, this);
        for (DataGrid* grid : {grdPlayercardA, grdPlayercardB})
            grid->resize(twipsToPx(total, this), panelHeight);
        for (QWidget* panel : picBox)
            panel->resize(twipsToPx(total, this), panelHeight);
        tbsPlayercards->resize(twipsToPx(total + 25, this), tbsPlayercards->height());
        // The suspension grid and the window grow with the card grids, but keep their designed widths: the
        // suspensions and the personal data need them.
        const int d = total - pxToTwips(grdSperrungen->width(), this);
        if (d > 0) {
            grdSperrungen->resize(twipsToPx(total, this), panelHeight);
            picBox[2]->resize(grdSperrungen->size());
            const int last = kSuspensionRows - 1;
            grdSperrungen->setColumnWidth(last, grdSperrungen->columnWidth(last) + d);
            setFixedWidth(width() + twipsToPx(d, this));
        } else {
            // With narrower card grids the suspension panel keeps its designed width.
            picBox[2]->resize(twipsToPx(kPanelWidth, this), panelHeight);
        }
    } catch (const std::exception& e) {
        Log("GenerateGrids", e);
    }
}

// Fills card grid A or B. It adds five blank rows, then marks each class column from the top with
// as many letters as the card counts games in that class, at most five. It needs GenerateGrids to
// have run first.
void frmPlayerCard::LoadSpielerkarte(int index, const QString& letter) {
    const bool isA = letter == QLatin1String("A");
    DataGrid* grid = isA ? grdPlayercardA : grdPlayercardB;
    QLabel* rqLabel = isA ? lblRQA : lblRQB;
    try {
        // Three blank row texts joined, with the trailing separator dropped, give enough cells;
        // each row takes as many cells as the grid has columns.
        const QString rowText = QString::fromLatin1(CardRowText).repeated(3).chopped(1);
        const QStringList cells = gridtext::split(rowText);
        for (int r = 0; r < kCardGridRows; ++r)
            grid->addRow(cells.mid(0, grid->columnCount()));
        const auto player = PlayerAt(index);
        const auto cards = player ? player->Playercard() : nullptr;
        const qint16 k = cards ? cards->GetSKIndexFromTyp(cPlayercards::GetTypNrFromLetter(letter)) : -1;
        // When the player has no card of this type, the caption says so with the letter and the
        // grid stays blank.
        if (k == -1) {
            grid->setCaption(LoadResString(10518) + QLatin1Char(' ') + letter);
            return;
        }
        const auto card = cards->Item(k);
        // Column c shows the class m_columnClasses[c]; a column without a class stays blank.
        for (int c = 0; c < grid->columnCount() && c < m_columnClasses.size(); ++c) {
            const qint32 klasse = m_columnClasses.at(c);
            int n = card->GetSpieleByKlasseNr(static_cast<qint16>(klasse));
            // A class for which the card is RQ tints its column and shows that card's RQ label.
            if (card->isRQForClass(klasse)) {
                grid->setColumnBackColor(c, vbColor(0x8000000B));
                rqLabel->setText(QStringLiteral("(") + LoadResString(10527) + QStringLiteral("!)"));
                rqLabel->show();
            }
            // Marks the top n rows; e.g. 3 games mark rows 0 to 2, and 7 games mark all five.
            for (int r = 0; r < grid->rows() && n > 0; ++r, --n) {
                grid->setCellValue(r, c, letter);
                grid->setColumnAlignment(c, Qt::AlignHCenter);
            }
        }
        if (grid->rows() > 0)
            grid->setCurrentRow(0);
    } catch (const std::exception& e) {
        Log("LoadSpielerkarte", e);
    }
}

void frmPlayerCard::LoadSperrungen(int index) {
    try {
        const int captions[kSuspensionRows] = {10520, 10521, 10522, 7009, 10523, 10524};
        for (int c = 0; c < kSuspensionRows; ++c)
            grdSperrungen->setColumnCaption(c, LoadResString(captions[c]));
        const auto player = PlayerAt(index);
        const auto suspensions = player ? player->Sperre() : nullptr;
        grdSperrungen->removeAll();
        // With no list or no entries, the grid gets caption 10517 and blank rows only.
        if (!suspensions || suspensions->Count() == 0) {
            grdSperrungen->setCaption(LoadResString(10517));
        } else {
            grdSperrungen->setCaption(LoadResString(10513));
            for (const auto& s : suspensions->NewEnum())
                grdSperrungen->addRow({s->KlasseName(), s->GetTypAsString(),
                                       QLocale::c().toString(s->Beginn(), QStringLiteral("dd.MM.yyyy")),
                                       s->GetEndeAsString(), s->GetAnzAbgAsString(), s->Grund()});
        }
        // Pads the grid so that it always shows at least six rows; more suspensions simply add
        // more rows.
        while (grdSperrungen->rows() < kSuspensionRows)
            grdSperrungen->addItem(QString::fromLatin1(BlankSuspensionRow));
    } catch (const std::exception& e) {
        Log("LoadSperrungen", e);
    }
}

// Opens the player's public card online for mnSpielerNr through the configured browser command.
void frmPlayerCard::cmdOnline_Click() {
    QString address = Vellacor_lib::VellacorDomain +
                      QStringLiteral("platform/apps/vellacor/publicplayercard.asp?reiter=hi&nr=") +
                      QString::number(mnSpielerNr);
    const QString command = Vellacor_lib::GetBrowserCommand(address);
    // On failure it logs the command, and the message also shows the address so the scorer can
    // open it by hand.
    if (!Vellacor_lib::StartCommandLine(command)) {
        LogWrite(QStringLiteral("frmPlayercard: cmdOnline_Click: the browser did not start: ") + command);
        MsgBox(LoadResString(MsgBrowserFailed) + QStringLiteral("\r\n") + address, vbExclamation);
    }
}

void frmPlayerCard::cmdClose_Click() {
    // Hides the window first, then ends the dialog with Accepted.
    hide();
    done(QDialog::Accepted);
}
