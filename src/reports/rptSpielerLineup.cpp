/*
 * Fills one row of the team sheet's roster per detail pass for the side chosen by mbTeam, showing
 * a page of RowsPerPage players starting at mnPage. ActiveReport_ReportStart loads the localised
 * position names, the match's role holders, the first goalie and the absence list. The first
 * instance (mbIsFirstone) also sets up a new player counter and hands the roster to Transfer_lib.
 * Detail_Format decides whether a row is shown. fillRow then writes the player's columns, marks
 * players locked by the rule check and, when mbFillX is set, builds the comma list of role and
 * absence marks in txtLabel.
 */
#include "reports/rptSpielerLineup.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "db/cDB.h"
#include "events/cGoalies.h"
#include "events/cPlayerMark.h"
#include "exchange/Transfer_lib.h"
#include "model/CodeTables.h"
#include "model/Vellacor_lib_absent.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayerCounter.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/PrintedNames.h"
#include "reports/TeamSheetLayout.h"
#include "rules/Reglement_lib.h"

namespace {

using namespace TeamSheetLayout;

// A full-height row cell for one TeamSheetLayout column.
QRectF cell(const Column& c) {
    return QRectF(c.left, 0, c.width, RowHeight);
}

} // namespace

rptSpielerLineup::rptSpielerLineup() : ActiveReport(QStringLiteral("rptSpielerLineup")) {
    DefaultFont = QFont(QStringLiteral("Arial"), 8);
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), RowHeight);
    // The text sits inside the framed Marks cell, inset 60 twips left and 40 right; shapeLabel is
    // the frame around it.
    txtLabel = Detail->AddField(QStringLiteral("txtLabel"), cell(Marks).adjusted(60, 0, -40, 0));
    txtLabel->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    txtLabel->WordWrap = false;
    shapeLabel = Detail->AddShape(QStringLiteral("shapeLabel"), cell(Marks));
    shapeLabel->LineWeight = 0.5;
    txtPlayerX = Detail->AddLabel(QStringLiteral("txtPlayerX"), cell(X), QString());
    txtPlayerX->Alignment = Qt::AlignCenter;
    txtPlayerX->Font.setBold(true);
    Label2 = Detail->AddLabel(QStringLiteral("Label2"), QRectF(), QString());
    txtPlayerNr = Detail->AddLabel(QStringLiteral("txtPlayerNr"), cell(Nr), QString());
    txtPlayerNr->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    txtPlayerVorname = Detail->AddLabel(QStringLiteral("txtPlayerVorname"), cell(Vorname), QString());
    txtPlayerFunktion = Detail->AddLabel(QStringLiteral("txtPlayerFunktion"), cell(Funktion), QString());
    txtPlayerNachname = Detail->AddLabel(QStringLiteral("txtPlayerNachname"), cell(Nachname), QString());
    txtPlayerLizenz = Detail->AddLabel(QStringLiteral("txtPlayerLizenz"), cell(Lizenz), QString());
    txtPlayerGeb = Detail->AddLabel(QStringLiteral("txtPlayerGeb"), cell(Geb), QString());
    txtPlayerNat = Detail->AddLabel(QStringLiteral("txtPlayerNat"), cell(Nat), QString());
    for (ReportControl* c : {txtPlayerVorname, txtPlayerFunktion, txtPlayerNachname, txtPlayerLizenz,
                             txtPlayerGeb, txtPlayerNat}) {
        c->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
        c->WordWrap = false;
    }
    // The tick box is 180 twips high, 30 twips below the row top, inside the Box column.
    chkSpieler = Detail->AddShape(QStringLiteral("chkSpieler"), QRectF(Box.left, 30, Box.width, 180));
    chkSpieler->LineWeight = 0.75;
    // Runs across the row up to 60 twips before the tick box; created hidden and not shown again
    // here.
    lneStrikethrough = Detail->AddLine(QStringLiteral("lneStrikethrough"), QPointF(0, RowHeight / 2),
                                       QPointF(Box.left - 60, RowHeight / 2));
    lneStrikethrough->Visible = false;
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 60);
    Line8 = PageFooter->AddLine(QStringLiteral("Line8"), QPointF(0, 30), QPointF(Width, 30));
}

void rptSpielerLineup::AnKommaListeHaengen(const QString& text) {
    const QString held = txtLabel->Text();
    // Joins with "," and no blank, e.g. "C,1st", unlike FillText of the line-up diagram.
    txtLabel->setText(held + (held.isEmpty() ? QString() : QStringLiteral(",")) + text);
}

void rptSpielerLineup::ActiveReport_ReportStart() {
    // The position names in the user's language, by position number.
    m_positions.clear();
    {
        // The name column is picked by LanguageSuffix; the map then gives position number to name
        // for the Funktion column and the playing-out note.
        const QString column = QStringLiteral("Name") + LanguageSuffix;
        ScopedRecordset rs(QStringLiteral("SELECT Nr, ") + column +
                           QStringLiteral(" FROM tbPosition ORDER BY Nr"));
        while (!rs.Eof()) {
            m_positions.insert(rs.GetField(QStringLiteral("Nr")).toInt(), rs.GetField(column).toString());
            rs.MoveNext();
        }
    }
    // The row index starts before the page's first player; e.g. with RowsPerPage 25, page 2 begins
    // at 25, so its first pass shows player 26.
    m_row = (mnPage - 1) * RowsPerPage;
    m_formatted = 0;
    const cMatch& match = CurrentMatch();
    m_players = (mbTeam ? HeimTeam() : GastTeam()).Spieler();
    m_keyplayer = mbTeam ? match.HeimKeyplayer() : match.GastKeyplayer();
    m_captain = mbTeam ? match.HeimCaptain() : match.GastCaptain();
    m_assistant1 = mbTeam ? match.HeimAssistent1() : match.GastAssistent1();
    m_assistant2 = mbTeam ? match.HeimAssistent2() : match.GastAssistent2();
    const std::shared_ptr<cGoalies> goalies = mbTeam ? match.HeimTorhueter() : match.GastTorhueter();
    // Takes the Spieler() of the first goalie entry, or 0 without entries; fillRow compares it
    // with licence numbers, and 0 marks no one.
    m_firstGoalie = goalies && goalies->Count() > 0 ? goalies->NewEnum().first()->Spieler() : 0;
    m_absent.clear();
    // Only absence mode 0 uses the list; other modes read each player's own mark in fillRow.
    if (OpenGame.AbsenceMode == 0)
        m_absent = Vellacor_lib::GetAbsentList(mbTeam, true);
    // Only the instance flagged mbIsFirstone creates and resets the counter and passes the roster
    // on, so pages after the first reuse what the first one set up.
    if (mbIsFirstone) {
        m_counter = std::make_shared<cPlayerCounter>();
        Reglement_lib::ResetPlayerCounter(m_counter);
        Transfer_lib::SetPlayers(m_players);
    }
}

void rptSpielerLineup::Detail_Format() {
    ++m_row;
    ++m_formatted;
    // A row beyond the page or beyond the roster shows nothing and ends the list; the page's limit is tested
    // before the row is filled, so that the first player of the next page is checked once, on his page.
    const int count = m_players ? m_players->Count() : 0;
    // E.g. with 30 players and page 2 of 25 rows, passes 1 to 5 show players 26 to 30; pass 6
    // hides the row and ends the list.
    const bool shown = m_formatted <= RowsPerPage && m_row <= count;
    for (ReportControl* c :
         {chkSpieler, txtPlayerX, txtPlayerNr, txtPlayerVorname, txtPlayerNachname, txtPlayerFunktion,
          txtPlayerLizenz, txtPlayerNat, txtPlayerGeb, txtLabel, shapeLabel})
        c->Visible = shown;
    if (!shown)
        return;
    // Item is read with the 1-based running row number; with no player there, the row keeps its
    // controls as they stand and the list still goes on.
    const std::shared_ptr<cPlayer> p = m_players->Item(m_row);
    if (p)
        fillRow(*p);
    FormatAgain();
}

void rptSpielerLineup::fillRow(const cPlayer& p) {
    // The "X" needs both that the player plays and that mbFillX is set.
    txtPlayerX->setCaption(p.Spielt() && mbFillX ? QStringLiteral("X") : QString());
    txtPlayerNr->setCaption(QString::number(p.SpielerNr()));
    chkSpieler->Visible = true;

    bool locked = false;
    qint32 sperreNr = 0;
    qint16 code = 0;
    bool playingOut = false;
    if (Vellacor_lib::IsRuleCheckTeam(mbTeam))
        locked = Reglement_lib::CheckPlayerToPlay(p.Nr(), mbTeam, sperreNr, code, playingOut);
    QString mark;
    if (locked) {
        chkSpieler->Visible = false;
        // A locked player loses his tick box and gets a prefix on both names: "::" for code 6020,
        // "++" for a quota code, "**" for any other lock; both names also turn italic.
        mark = code == 6020                       ? QStringLiteral("::")
               : Reglement_lib::IsQuotaCode(code) ? QStringLiteral("++")
                                                  : QStringLiteral("**");
    }
    const QString note = p.ShowNote() ? QStringLiteral("??") : QString();
    txtPlayerVorname->Font.setItalic(locked);
    txtPlayerNachname->Font.setItalic(locked);
    txtPlayerVorname->setCaption(mark + Printed::FirstName(p) + note);
    txtPlayerNachname->setCaption(mark + Printed::Surname(p) + note);
    // A player playing out of position gets his original position added, as "Surname (Name)".
    if (playingOut)
        txtPlayerNachname->setCaption(txtPlayerNachname->Caption() + QStringLiteral(" (") +
                                      m_positions.value(p.OriginalPosition()) + QLatin1Char(')'));
    txtPlayerFunktion->setCaption(m_positions.value(p.Position()));
    txtPlayerLizenz->setCaption(QString::number(p.LizenzNr()));
    txtPlayerGeb->setCaption(QString::number(p.Jahrgang()));
    // Foreign players show the first three characters of entry 1 followed by "."; all others show
    // entry 0 in full.
    txtPlayerNat->setCaption(Vellacor_lib::IsForeignPlayer(p)
                                 ? Vellacor_lib::ForeignerStates.value(1).left(3) + QLatin1Char('.')
                                 : Vellacor_lib::ForeignerStates.value(0));
    // Cleared on every row, so no mark carries over from the player above; with mbFillX off it
    // stays empty.
    txtLabel->setText(QString());
    if (!mbFillX)
        return;
    // Roles name players by key; goalie changes by licence number.
    if (p.Nr() == m_keyplayer)
        AnKommaListeHaengen(QStringLiteral("TS"));
    if (p.Nr() == m_captain)
        AnKommaListeHaengen(QStringLiteral("C"));
    if (p.Nr() == m_assistant1 || p.Nr() == m_assistant2)
        AnKommaListeHaengen(QStringLiteral("A"));
    if (m_firstGoalie != 0 && p.LizenzNr() == m_firstGoalie)
        AnKommaListeHaengen(QStringLiteral("1st"));
    // Absence marks are only for players who do not play.
    if (p.Spielt())
        return;
    if (OpenGame.AbsenceMode != 0) {
        const std::shared_ptr<cPlayerMark> merkmal = p.Merkmal();
        // Only a mark with Nr() above 0 that flags not playing adds its Kuerzel.
        if (merkmal && merkmal->Nr() > 0 && merkmal->SpieltNicht())
            AnKommaListeHaengen(merkmal->Kuerzel());
    } else if (m_absent.contains(QString::number(p.SpielerNr()), Qt::CaseInsensitive)) {
        AnKommaListeHaengen(QStringLiteral("AB"));
    }
}
