/*
 * Builds and fills the game report in the layout before 2007. The constructor lays out the header
 * band, the club parts from addClubControls and a bottom block of officials, result and remarks.
 * Detail_Format empties every field, stops on a match numbered below 1, and otherwise fills the
 * home club part, the guest club part and then the game data. Header and officials print on every
 * page. Short names, goals, winner, remarks and totals print only on the last page. The goalie
 * boxes read the goalie list as a first entry followed by the changes.
 */
#include "reports/rptSpielbericht.h"

#include "core/VbHelpers.h"
#include "events/cGoalies.h"
#include "events/cPenaltys.h"
#include "model/cMatch.h"
#include "model/cTeam.h"
#include "reports/PrintedNames.h"
#include "reports/ReportState.h"

using namespace GameReport;

// The layout is built once here, so every named control that Detail_Format and the fill methods
// look up already exists before any page is formatted.
rptSpielbericht::rptSpielbericht()
    : GameReportForm(QStringLiteral("rptSpielbericht"), GameReportLayout::Before2007, 2000) {
    buildLayout();
}

void rptSpielbericht::buildLayout() {
    LayoutKit kit(*this);
    // Page header and footer get height 0, so the whole form lives in the Detail section, which is
    // as tall as the club parts plus the bottom block.
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), ClubTop + BottomHeight);
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);

    // The header band is 700 high. Each column starts where the one before ends, e.g. 3300 + 1000
    // = 4300 for the end time, and type and rating span 6700 to 8200.
    kit.frame(QStringLiteral("Shape2"), QRectF(0, 0, LayoutKit::Width, 700));
    kit.headerColumn(QStringLiteral("lblOrtDatum"), QStringLiteral("Ort / Lieu,  Datum / Date"),
                     QStringLiteral("txtOrtDatum"), 0, 3300, Qt::AlignLeft, QStringLiteral("Ort, 01.01.01"));
    kit.headerColumn(QStringLiteral("lblBeginn"), QStringLiteral("Beginn / Début"),
                     QStringLiteral("txtBeginn"), 3300, 1000, Qt::AlignHCenter, QStringLiteral("00:00"));
    kit.headerColumn(QStringLiteral("lblEnde"), QStringLiteral("Ende / Fin"), QStringLiteral("txtEnde"), 4300,
                     1000, Qt::AlignHCenter, QStringLiteral("00:00"));
    kit.headerColumn(QStringLiteral("lblVerband"), QStringLiteral("Verband / Ligue"),
                     QStringLiteral("txtVerband"), 5300, 1400, Qt::AlignHCenter, QStringLiteral("SEHV"));
    kit.typeAndRating(6700, 1500, QStringLiteral("Meisterschaft"), QStringLiteral("Freundschaft / Amical"));
    kit.headerColumn(QStringLiteral("lblZuschauer"), QStringLiteral("Zuschauer/Spectateurs"),
                     QStringLiteral("txtZuschauer"), 8200, 1200, Qt::AlignHCenter, QStringLiteral("0"));
    kit.headerColumn(QStringLiteral("lblSpielleitzahl"), QStringLiteral("Spielleitzahl / Index du match"),
                     QStringLiteral("txtSpielleitzahl"), 9400, LayoutKit::Width - 9400, Qt::AlignHCenter,
                     QStringLiteral("0"));
    int n = 5;
    for (const qreal x : {3300.0, 4300.0, 5300.0, 6700.0, 8200.0, 9400.0})
        kit.line(QStringLiteral("Line%1").arg(n++), QPointF(x, 0), QPointF(x, 700));

    addClubControls();

    // Bottom block in three columns: officials, result, remarks.
    kit.beginBlock(&m_bottomBlock);
    // The rules at 4300 and 7600 split the block into officials, result and remarks. The rules at
    // 540 and 1080 cut the officials column into rows of 540 for scorer, timekeeper and referees.
    kit.frame(QStringLiteral("Shape3"), QRectF(0, 0, LayoutKit::Width, BottomHeight));
    kit.line(QStringLiteral("Line28"), QPointF(4300, 0), QPointF(4300, BottomHeight));
    kit.line(QStringLiteral("Line29"), QPointF(7600, 0), QPointF(7600, BottomHeight));
    kit.line(QStringLiteral("Line30"), QPointF(0, 540), QPointF(4300, 540));
    kit.line(QStringLiteral("Line31"), QPointF(0, 1080), QPointF(4300, 1080));
    kit.label(
        QStringLiteral("lblPunktrichter"), QRectF(60, 30, 4180, 170),
        QStringLiteral("Name / Nom   Offizieller Punktrichter / Marqueur officiel   Unterschrift / Sig."), 7,
        true);
    kit.field(QStringLiteral("txtPunktrichter"), QRectF(60, 200, 4180, 300), 10);
    kit.label(QStringLiteral("lblZeitnehmer"), QRectF(60, 570, 4180, 170),
              QStringLiteral("Name / Nom   Offizieller Zeitnehmer / Chronométeur   Unterschrift / Sig."), 7,
              true);
    kit.field(QStringLiteral("txtZeitnehmer"), QRectF(60, 740, 4180, 300), 10);
    kit.label(QStringLiteral("lblSchiedsrichterName"), QRectF(60, 1110, 4180, 170),
              QStringLiteral("Name / Nom   Schiedsrichter / Arbitres"), 7, true);
    // Referee fields sit 1400 apart and are 1340 wide: their left edges are 60, 1460 and 2860, so
    // the last one ends at 4200, inside the rule at 4300.
    for (int i = 0; i < 3; ++i)
        kit.field(QStringLiteral("txtSchiedsrichter%1").arg(i + 1), QRectF(60 + i * 1400, 1280, 1340, 440),
                  9);
    kit.label(QStringLiteral("lblSchiedsrichterUnterschrift"), QRectF(60, 1770, 4180, 170),
              QStringLiteral("Unterschrift / Sig"), 7);

    kit.resultColumn(8.5, 3180);
    kit.label(QStringLiteral("lblCaptain"), QRectF(4360, 1700, 3180, 240),
              QStringLiteral("Coach 1/2: Unterschrift / Signature"), 8.5, true);
    kit.remarksColumn(QStringLiteral("SR-Bemerkungen / Remarques"), BottomHeight);
    kit.endBlock();
    addRemarksContinuation();
    // The date stays whole: a venue too long for its box is shortened before the date is.
    Control(*this, QStringLiteral("txtOrtDatum"))->ListSeparator = QStringLiteral(", ");
}

// Every field is emptied first, so a match numbered below 1 prints a blank form and no text from
// an earlier fill remains.
void rptSpielbericht::Detail_Format() {
    Trap(*this, "Detail_Format", [this] {
        plugClubs();
        clearFields({"txtOrtDatum",
                     "txtBeginn",
                     "txtEnde",
                     "txtTyp",
                     "txtWertung",
                     "txtZuschauer",
                     "txtSpielleitzahl",
                     "txtPunktrichter",
                     "txtSchiedsrichter1",
                     "txtSchiedsrichter2",
                     "txtSchiedsrichter3",
                     "txtZeitnehmer",
                     "txtClub1",
                     "txtClub2",
                     "txtTore1",
                     "txtTore2",
                     "txtGewinner",
                     "txtBemerkung",
                     "txtBemerkung2",
                     "txtVerband"});
        clearClubFields({"txtClub", "txtCoach", "txtLiga"});
        if (CurrentMatch().Nr() < 1)
            return;
        Club1Daten();
        Club2Daten();
        SpielDaten();
    });
}

void rptSpielbericht::SpielDaten() {
    Trap(*this, "SpielDaten", [this] {
        cMatch& m = CurrentMatch();
        // txtVerband is emptied after FillHeaderBand, so it stays blank after the band fill and
        // the layout's sample text never prints.
        FillHeaderBand(*this);
        Control(*this, QStringLiteral("txtVerband"))->setText(QString());
        // Type and rating are written only when the match has them; otherwise the text emptied in
        // Detail_Format remains.
        if (!m.Wertung().isEmpty())
            Control(*this, QStringLiteral("txtWertung"))->setText(m.Wertung());
        if (!m.Typ().isEmpty())
            Control(*this, QStringLiteral("txtTyp"))->setText(m.Typ());
        Control(*this, QStringLiteral("txtPunktrichter"))->setText(Printed::ScorerName(m));
        Control(*this, QStringLiteral("txtZeitnehmer"))->setText(Printed::TimekeeperName(m));
        // The first referee and the two linesmen; the form has no field for the second referee.
        Control(*this, QStringLiteral("txtSchiedsrichter1"))
            ->setText(OfficialNameOrDash(m, Official::Referee1));
        Control(*this, QStringLiteral("txtSchiedsrichter2"))
            ->setText(OfficialNameOrDash(m, Official::Linesman1));
        Control(*this, QStringLiteral("txtSchiedsrichter3"))
            ->setText(OfficialNameOrDash(m, Official::Linesman2));

        // The result block is filled only on the last page; earlier pages of the same game keep it
        // empty.
        if (IsLastPage()) {
            Control(*this, QStringLiteral("txtClub1"))->setText(Printed::TeamShortName(m, true));
            Control(*this, QStringLiteral("txtClub2"))->setText(Printed::TeamShortName(m, false));
            ReportControl* txtTore1 = Control(*this, QStringLiteral("txtTore1"));
            ReportControl* txtTore2 = Control(*this, QStringLiteral("txtTore2"));
            txtTore1->setText(GoalsText(true));
            txtTore2->setText(GoalsText(false));
            // The winner is derived from the two goal texts written just above, so those fields
            // must be filled first.
            Control(*this, QStringLiteral("txtGewinner"))
                ->setText(WinnerText(txtTore1->Text(), txtTore2->Text()));
            FillRemarks(Control(*this, QStringLiteral("txtBemerkung")),
                        Control(*this, QStringLiteral("txtBemerkung2")));
        }
        // These run on every page and after the remarks are filled, so the font is fitted to the
        // text actually present.
        BemerkungSchriftAnpassen();
        fitRemarks();
        Control(*this, QStringLiteral("txtSeite"))->setText(PageLine());
    });
}

void rptSpielbericht::BemerkungSchriftAnpassen() {
    ShrinkLongRemarks(Control(*this, QStringLiteral("txtBemerkung")));
    ShrinkLongRemarks(Control(*this, QStringLiteral("txtBemerkung2")));
}

void rptSpielbericht::Club1Daten() {
    Trap(*this, "Club1Daten", [this] { clubDaten(true); });
}

void rptSpielbericht::Club2Daten() {
    Trap(*this, "Club2Daten", [this] { clubDaten(false); });
}

// The caption "Club 1" or "Club 2" set here is read back at the end to build "Total Club 1" or
// "Total Club 2", so it must be set before that line.
void rptSpielbericht::clubDaten(bool bHome) {
    cMatch& m = CurrentMatch();
    const QString league = LeagueName((bHome ? HeimTeam() : GastTeam()).Liga());
    ActiveReport& club = Obj(bHome ? moClub1 : moClub2);
    ReportControl* lblClub = Control(club, QStringLiteral("lblClub"));
    lblClub->setCaption(bHome ? QStringLiteral("Club 1") : QStringLiteral("Club 2"));
    Control(club, QStringLiteral("txtClub"))->setText(Printed::TeamName(m, bHome));
    Control(club, QStringLiteral("txtLiga"))->setText(league);
    const cGoalies& goalies = Obj(bHome ? m.HeimTorhueter() : m.GastTorhueter());
    for (quint8 i = 1; i <= 3; ++i) {
        Control(club, QStringLiteral("txtGoalieDrittel%1").arg(i))->setText(GoalieDrittel(goalies, i));
        Control(club, QStringLiteral("txtGoalieZeit%1").arg(i))->setText(GoalieZeit(goalies, i));
    }
    Control(club, QStringLiteral("txtCoach"))->setText(CoachName(bHome ? m.HeimCoach() : m.GastCoach()));
    if (!IsLastPage())
        return;
    // A match whose Status is 0 shows "-" for penalty minutes instead of a count.
    const bool started = m.Status() != 0;
    Control(club, QStringLiteral("txtTorTotal"))->setText(GoalsText(bHome));
    Control(club, QStringLiteral("txtStrafenTotal"))
        ->setText(started ? QString::number(StrafenTotal(Obj(bHome ? m.HeimStrafen() : m.GastStrafen())))
                          : QStringLiteral("-"));
    Control(club, QStringLiteral("lblTorTotalClub"))
        ->setCaption(QStringLiteral("Total ") + lblClub->Caption());
}

// Entry 1 is skipped. Each later entry k runs from its own time to entry k+1, and the last one
// runs to 3 × L. With L = 20 and period 2 the window is 20 to 40. A change at 1530 (15.30)
// followed by one at 2510 (25.10) overlaps that window, so the period gets "X" when that change
// brought in the player of entry 2.
QString rptSpielbericht::GoalieDrittel(const cGoalies& goalies, quint8 period) {
    QString result;
    Trap(*this, "GoalieDrittel", [&] {
        // Whole minutes, as the form has always counted them: mm:ss read as the decimal number mm.ss.
        const double L = Vb::CInt(QVariant(CurrentMatch().DauerDrittel() / 100.0));
        // With fewer than two entries there is no change, so every period stays "".
        if (goalies.Count() < 2)
            return;
        const qint32 second = Obj(goalies.Item(2)).Spieler();
        for (qint32 k = 2; k <= goalies.Count(); ++k) {
            const cGoalie& entry = Obj(goalies.Item(k));
            const double s = entry.Zeit() / 100.0;
            const double e = k < goalies.Count() ? Obj(goalies.Item(k + 1)).Zeit() / 100.0 : 3 * L;
            // The comparisons are strict: a stint starting exactly at 40.00 or ending exactly at
            // 20.00 does not mark period 2.
            if (s < period * L && e > (period - 1) * L && entry.Spieler() == second) {
                result = QStringLiteral("X");
                return;
            }
        }
    });
    return result;
}

// The n-th change is entry n + 1 because entry 1 is the start. So n = 1 needs at least two
// entries; otherwise the result stays "".
QString rptSpielbericht::GoalieZeit(const cGoalies& goalies, quint8 n) {
    QString result;
    Trap(*this, "GoalieZeit", [&] {
        if (goalies.Count() >= n + 1)
            result = MmssText(Obj(goalies.Item(n + 1)).Zeit());
    });
    return result;
}

// PenaltyMinutes adds into total, which starts at 0; if the call sets nothing, 0 is returned.
qint16 rptSpielbericht::StrafenTotal(const cPenaltys& penalties) {
    qint16 total = 0;
    Trap(*this, "StrafenTotal", [&] { PenaltyMinutes(penalties, total); });
    return total;
}
