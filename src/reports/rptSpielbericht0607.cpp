/*
 * Builds and fills the game report in the 2007 layout and, through the protected constructor, its
 * sponsor variant. m_layout decides the captions, the sample texts, the rule names, the separate
 * box for the game number, and whether the club parts get a team number. Detail_Format empties the
 * fields, stops on a match numbered below 1, then fills the home club part, the guest club part
 * and the game data. The goalie table is filled per goalie by licence number, from the lists that
 * GoalieDrittel and GoalieZeit return, read through at. Officials, result, status, remarks,
 * penalty totals, coach and protests print only on the last page.
 */
#include "reports/rptSpielbericht0607.h"

#include "events/cGoalies.h"
#include "events/cPenaltys.h"
#include "events/cProtest.h"
#include "model/Vellacor_lib_gametime.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cStates.h"
#include "model/cTeam.h"
#include "reports/PrintedNames.h"
#include "reports/ReportState.h"

using namespace GameReport;

namespace {

// The element of a result list; VbError 9 when the list is shorter.
QString at(const QStringList& list, int index) {
    if (index < 0 || index >= list.size())
        throw VbError(VbErr::SubscriptOutOfRange);
    return list.at(index);
}

} // namespace

rptSpielbericht0607::rptSpielbericht0607()
    : rptSpielbericht0607(QStringLiteral("rptSpielbericht0607"), GameReportLayout::From2007) {}

rptSpielberichtQuenz::rptSpielberichtQuenz()
    : rptSpielbericht0607(QStringLiteral("rptSpielberichtQuenz"), GameReportLayout::Sponsor) {}

// The two public constructors differ only in designer name and layout, and buildLayout reads
// m_layout to choose between them.
rptSpielbericht0607::rptSpielbericht0607(const QString& designerName, GameReportLayout layout)
    : GameReportForm(designerName, layout, 1660) {
    buildLayout();
}

// The destructor is defined in this file, where cStates is a complete type, which the unique_ptr
// moStates needs in order to delete it.
rptSpielbericht0607::~rptSpielbericht0607() = default;

void rptSpielbericht0607::buildLayout() {
    const bool sponsor = m_layout == GameReportLayout::Sponsor;
    LayoutKit kit(*this);
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), ClubTop + BottomHeight);
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);

    // Header band: captions (7 pt) above their fields (12 pt).
    const qreal numberLeft = sponsor ? 9760 : 9400;
    // In the sponsor layout the header frame ends at 9700, and the game number gets its own box
    // from 9760 to the full width, with a gap of 60 between them.
    kit.frame(QStringLiteral("Shape3"), QRectF(0, 0, sponsor ? 9700 : LayoutKit::Width, 700));
    if (sponsor)
        kit.frame(QStringLiteral("Shape2"), QRectF(9760, 0, LayoutKit::Width - 9760, 700));
    // Sample texts are set only in the sponsor layout; in the 2007 layout these fields start
    // empty.
    kit.headerColumn(QStringLiteral("lblOrtDatum"), QStringLiteral("Ort / Lieu,  Datum / Date"),
                     QStringLiteral("txtOrtDatum"), 0, 3500, Qt::AlignLeft,
                     sponsor ? QStringLiteral("Ort, 01.01.01") : QString());
    kit.headerColumn(QStringLiteral("lblBeginn"),
                     sponsor ? QStringLiteral("Beginn / Début") : QStringLiteral("Beginn/Début"),
                     QStringLiteral("txtBeginn"), 3500, 1000, Qt::AlignHCenter,
                     sponsor ? QStringLiteral("00:00") : QString());
    kit.headerColumn(QStringLiteral("lblEnde"),
                     sponsor ? QStringLiteral("Ende / Fin") : QStringLiteral("Ende/Fin"),
                     QStringLiteral("txtEnde"), 4500, 1000, Qt::AlignHCenter,
                     sponsor ? QStringLiteral("00:00") : QString());
    kit.headerColumn(QStringLiteral("lblMeisterschaft"), QStringLiteral("Meisterschaft Championat"),
                     QStringLiteral("txtMeisterschaft"), 5500, 1200, Qt::AlignHCenter);
    kit.typeAndRating(6700, 1500, QStringLiteral("Meisterschaft /Championat"),
                      QStringLiteral("Freundschaft / Amical"));
    // The spectators column ends where the game number begins. It is 9400 − 8200 = 1200 wide in
    // the 2007 layout and 9760 − 8200 − 60 = 1500 in the sponsor layout, which ends it at 9700
    // with its frame.
    kit.headerColumn(QStringLiteral("lblZuschauer"),
                     sponsor ? QStringLiteral("Zuschauer/Spectateurs")
                             : QStringLiteral("Zuschauer Spectateurs"),
                     QStringLiteral("txtZuschauer"), 8200, numberLeft - 8200 - (sponsor ? 60 : 0),
                     Qt::AlignHCenter, sponsor ? QStringLiteral("0") : QString());
    kit.headerColumn(QStringLiteral("lblSpielleitzahl"), QStringLiteral("Spielleitzahl / Index du match"),
                     QStringLiteral("txtSpielleitzahl"), numberLeft, LayoutKit::Width - numberLeft,
                     Qt::AlignHCenter, sponsor ? QStringLiteral("0") : QString());
    // The column rules of the header band; the game number column of the sponsor layout has its own box.
    const struct {
        const char* name;
        qreal x;
    } headerRules[] = {{"Line6", 3500}, {"Line7", 4500}, {"Line9", 5500}, {"Line10", 6700}, {"Line11", 8200}};
    for (const auto& r : headerRules)
        kit.line(QLatin1String(r.name), QPointF(r.x, 0), QPointF(r.x, 700));
    // Only the 2007 layout needs a rule at 9400; in the sponsor layout the separate box from 9760
    // marks off the game number.
    if (!sponsor)
        kit.line(QStringLiteral("Line28"), QPointF(9400, 0), QPointF(9400, 700));

    addClubControls();

    // Bottom block in four columns: officials, signatures, result, remarks.
    kit.beginBlock(&m_bottomBlock);
    kit.frame(QStringLiteral("Shape4"), QRectF(0, 0, LayoutKit::Width, BottomHeight));
    // The column rules of the bottom block, and the rules between the three officials.
    const qreal columns[] = {3000, 4300, 7600};
    const char* const columnNames[] = {"Line41", "Line42", "Line43"};
    const char* const sponsorColumnNames[] = {"Line38", "Line39", "Line40"};
    for (int i = 0; i < 3; ++i)
        kit.line(QLatin1String(sponsor ? sponsorColumnNames[i] : columnNames[i]), QPointF(columns[i], 0),
                 QPointF(columns[i], BottomHeight));
    // These horizontal rules cross both the name and the signature columns, making three rows of
    // 540.
    kit.line(QStringLiteral("Line34"), QPointF(0, 540), QPointF(4300, 540));
    kit.line(QStringLiteral("Line37"), QPointF(0, 1080), QPointF(4300, 1080));
    const struct {
        const char* label;
        const char* caption;
        const char* signature;
        const char* field;
        qreal top;
    } officials[] = {
        {"lblPunktrichter", "Punktrichter/Marqueur officiel", "Label1", "txtPunktrichter", 0},
        {"lblSchiedsrichter", "Schiedsrichter/Arbitre", "Label2", "txtSchiedsrichter1", 540},
        {"lblSchiedsrichterName", "2. Schiedsrichter / 2éme arbitre", "Label6", "txtSchiedsrichter2", 1080},
    };
    // Each row puts its caption at top + 30, its name field at top + 200 and its signature caption
    // at x 3060. For the row at 540 that gives 570, 740 and 570.
    for (const auto& o : officials) {
        kit.label(QString::fromLatin1(o.label), QRectF(60, o.top + 30, 2880, 170),
                  QString::fromUtf8(o.caption), 7);
        kit.field(QString::fromLatin1(o.field), QRectF(60, o.top + 200, 2880, 300), 10);
        kit.label(QString::fromLatin1(o.signature), QRectF(3060, o.top + 30, 1200, 170),
                  QStringLiteral("Unterschrift/Signature"), 7);
    }
    kit.field(QStringLiteral("txtSchiedsrichter3"), QRectF(3060, 1280, 1200, 300), 10);

    kit.resultColumn(7, 1560);
    kit.label(QStringLiteral("lblLM"), QRectF(5990, 760, 1560, 170),
              QStringLiteral("Linienrichter / Juge de ligne"), 7);
    // Both linesmen are printed, however long the first one's name.
    kit.label(QStringLiteral("txtLM1"), QRectF(5990, 930, 1560, 600), QString(), 9)->ListSeparator =
        QStringLiteral(", \r\n");
    kit.remarksColumn(QStringLiteral("Bemerkungen / Remarques"), BottomHeight);
    kit.endBlock();
    addRemarksContinuation();
    // The date stays whole: a venue too long for its box is shortened before the date is.
    Control(*this, QStringLiteral("txtOrtDatum"))->ListSeparator = QStringLiteral(", ");
}

// txtLM1 is a label, so it is cleared through its caption. txtTeam is handled only for the 2007
// layout, here and in ClubDaten.
void rptSpielbericht0607::Detail_Format() {
    Trap(*this, "Detail_Format", [this] {
        plugClubs();
        clearFields({"txtOrtDatum", "txtBeginn", "txtEnde", "txtMeisterschaft", "txtTyp", "txtWertung",
                     "txtZuschauer", "txtSpielleitzahl", "txtPunktrichter", "txtSchiedsrichter1",
                     "txtSchiedsrichter2", "txtClub1", "txtClub2", "txtTore1", "txtTore2", "txtGewinner",
                     "txtBemerkung", "txtBemerkung2"});
        Control(*this, QStringLiteral("txtLM1"))->setCaption(QString());
        clearClubFields({"txtClub", "txtCoach", "txtLiga"});
        if (m_layout == GameReportLayout::From2007)
            clearClubFields({"txtTeam"});
        if (CurrentMatch().Nr() < 1)
            return;
        ClubDaten(true);
        ClubDaten(false);
        SpielDaten();
    });
}

// moClub is a non-owning pointer taken from moClub1 or moClub2 in ClubDaten. It is cleared before
// the base termination runs, so no pointer to a club part is left behind.
void rptSpielbericht0607::ActiveReport_Terminate() {
    moClub = nullptr;
    GameReportForm::ActiveReport_Terminate();
}

void rptSpielbericht0607::SpielDaten() {
    Trap(*this, "SpielDaten", [this] {
        cMatch& m = CurrentMatch();
        // This repeats the guard in Detail_Format, so a direct call on a match numbered below 1
        // also writes nothing.
        if (m.Nr() < 1)
            return;
        FillHeaderBand(*this);
        ReportControl* txtMeisterschaft = Control(*this, QStringLiteral("txtMeisterschaft"));
        ReportControl* txtTyp = Control(*this, QStringLiteral("txtTyp"));
        ReportControl* txtWertung = Control(*this, QStringLiteral("txtWertung"));
        // The championship box shows "X" for TypNr 1 and "-" otherwise. The type text is written
        // only for other types, so the two never both show a value.
        txtMeisterschaft->setText(QStringLiteral("-"));
        txtTyp->setText(QString());
        txtWertung->setText(QString());
        if (m.TypNr() == 1)
            txtMeisterschaft->setText(QStringLiteral("X"));
        else if (!m.Typ().isEmpty())
            txtTyp->setText(m.Typ());
        if (!m.Wertung().isEmpty())
            txtWertung->setText(m.Wertung());

        // Unlike the layout before 2007, the officials print only on the last page.
        if (IsLastPage()) {
            Control(*this, QStringLiteral("txtPunktrichter"))->setText(Printed::ScorerName(m));
            Control(*this, QStringLiteral("txtSchiedsrichter1"))
                ->setText(OfficialNameOrDash(m, Official::Referee1));
            Control(*this, QStringLiteral("txtSchiedsrichter2"))
                ->setText(OfficialNameOrDash(m, Official::Referee2));
            // The two linesmen are joined with the same ", \r\n" that txtLM1 uses as its
            // ListSeparator.
            Control(*this, QStringLiteral("txtLM1"))
                ->setCaption(
                    OfficialNames(m, Official::Linesman1, Official::Linesman2, QStringLiteral(", \r\n")));
            Control(*this, QStringLiteral("txtClub1"))->setText(Printed::TeamShortName(m, true));
            Control(*this, QStringLiteral("txtClub2"))->setText(Printed::TeamShortName(m, false));
            ReportControl* txtTore1 = Control(*this, QStringLiteral("txtTore1"));
            ReportControl* txtTore2 = Control(*this, QStringLiteral("txtTore2"));
            txtTore1->setText(GoalsText(true));
            txtTore2->setText(GoalsText(false));
            ReportControl* txtGewinner = Control(*this, QStringLiteral("txtGewinner"));
            txtGewinner->setText(WinnerText(txtTore1->Text(), txtTore2->Text()));
            // For statuses 13, 14, 15, 16 and 18 the winner text gets the status name from
            // moStates appended in brackets, e.g. "W" becomes "W (name)". moStates is created at
            // the first such call and kept for later ones.
            switch (m.Status()) {
            case 13:
            case 14:
            case 15:
            case 16:
            case 18:
                if (!moStates)
                    moStates = std::make_unique<cStates>();
                txtGewinner->setText(txtGewinner->Text() + QStringLiteral(" (") +
                                     moStates->GetName(m.Status()) + QStringLiteral(")"));
                break;
            default:
                break;
            }
            FillRemarks(Control(*this, QStringLiteral("txtBemerkung")),
                        Control(*this, QStringLiteral("txtBemerkung2")));
        }
        BemerkungSchriftAnpassen();
        fitRemarks();
        Control(*this, QStringLiteral("txtSeite"))->setText(PageLine());
    });
}

void rptSpielbericht0607::BemerkungSchriftAnpassen() {
    ShrinkLongRemarks(Control(*this, QStringLiteral("txtBemerkung")));
    ShrinkLongRemarks(Control(*this, QStringLiteral("txtBemerkung2")));
}

void rptSpielbericht0607::ClubDaten(bool bHome) {
    Trap(*this, "ClubDaten", [this, bHome] {
        cMatch& m = CurrentMatch();
        if (m.Nr() < 1)
            return;
        const QString league = LeagueName((bHome ? HeimTeam() : GastTeam()).Liga());
        // These are the side's playing players, sorted by player number, and goalies holds
        // positions in that sorted list. A null sorted list gives no goalies, so the loop below
        // never reaches sorted.
        const auto sorted = Obj(Obj(bHome ? m.HeimSpieler() : m.GastSpieler()).GetPlayingOnly())
                                .GetPlayersSortBySpielerNr(false);
        const QVariantList goalies = sorted ? sorted->GetIndizesOfOnlyOrNoneGoalie(true) : QVariantList();

        moClub = bHome ? moClub1.get() : moClub2.get();
        ActiveReport& club = Obj(bHome ? moClub1 : moClub2);
        if (m_layout == GameReportLayout::From2007)
            Control(club, QStringLiteral("txtTeam"))->setText(QString::number(bHome ? m.Heim() : m.Gast()));
        Control(club, QStringLiteral("lblClub"))
            ->setCaption(bHome ? QStringLiteral("Club 1") : QStringLiteral("Club 2"));
        Control(club, QStringLiteral("txtClub"))->setText(Printed::TeamName(m, bHome));
        Control(club, QStringLiteral("txtLiga"))->setText(league);

        // Goalie table: line 1 the first goalie of the page's range, line 2 the last one after it.
        for (int line = 1; line <= 2; ++line) {
            for (int i = 1; i <= 3; ++i)
                SetShown(Control(club, QStringLiteral("txtGoalie%1Drittel%2").arg(line).arg(i)), QString());
            for (int i = 1; i <= 4; ++i)
                SetShown(Control(club, QStringLiteral("txtGoalie%1Zeit%2").arg(line).arg(i)), QString());
        }
        const cGoalies& changes = Obj(bHome ? m.HeimTorhueter() : m.GastTorhueter());
        // Page 1 shows the side's first two goalies (the paged player list holds two a page); later pages
        // start at the third.
        const int first = ReportCurrentPage > 1 ? 2 : 0;
        const int last =
            ReportCurrentPage > 1 ? int(goalies.size()) - 1 : std::min(1, int(goalies.size()) - 1);
        for (int k = first; k <= last; ++k) {
            const qint32 licence = Obj(sorted->Item(goalies.at(k).toInt())).LizenzNr();
            // Marks are read at positions 0 to 2. Times carry an empty first entry and are read at
            // 1 to 4, so a fifth time of the same goalie never prints.
            const QStringList marks = GoalieDrittel(changes, licence);
            const QStringList times = GoalieZeit(changes, licence);
            const int line = k == first ? 1 : 2;
            for (int i = 1; i <= 3; ++i)
                SetShown(Control(club, QStringLiteral("txtGoalie%1Drittel%2").arg(line).arg(i)),
                         at(marks, i - 1));
            for (int i = 1; i <= 4; ++i)
                SetShown(Control(club, QStringLiteral("txtGoalie%1Zeit%2").arg(line).arg(i)), at(times, i));
        }

        if (!IsLastPage())
            return;
        Control(club, QStringLiteral("txtStrafenTotal"))
            ->setText(m.Status() != 0
                          ? QString::number(StrafenTotal(Obj(bHome ? m.HeimStrafen() : m.GastStrafen())))
                          : QStringLiteral("-"));
        Control(club, QStringLiteral("txtCoach"))->setText(CoachName(bHome ? m.HeimCoach() : m.GastCoach()));
        const cProtest& protest = Obj(bHome ? m.HeimProtest() : m.GastProtest());
        // A protest with Nr above 0 shows its label, with the formatted game time appended in
        // brackets, and the confirmation sentence.
        if (protest.Nr() > 0) {
            ReportControl* lblSpielProtest = Control(club, QStringLiteral("lblSpielProtest"));
            lblSpielProtest->Visible = true;
            lblSpielProtest->setCaption(lblSpielProtest->Caption() + QStringLiteral(" (") +
                                        Vellacor_lib::FormatGameTime(QString::number(protest.Zeit())) +
                                        QStringLiteral(")"));
            ReportControl* confirmed = Control(club, QStringLiteral("txtSpielprotestBestaetigt"));
            QString sentence = confirmed->Text();
            // The confirmation text is a template. When the protest is confirmed, "{0} " and "{1}
            // " are removed together with their blank; otherwise they become NICHT and PAS. For
            // example "A {0} B" turns into "A B" or "A NICHT B".
            if (protest.Bestaetigt())
                sentence.remove(QStringLiteral("{0} ")).remove(QStringLiteral("{1} "));
            else
                sentence.replace(QStringLiteral("{0}"), QStringLiteral("NICHT"))
                    .replace(QStringLiteral("{1}"), QStringLiteral("PAS"));
            confirmed->setText(sentence);
            confirmed->Visible = true;
            // The reason on one line: every line break (CR LF, CR or LF) becomes a blank.
            QString reason = protest.Grund();
            // CR LF is replaced first, so the pair turns into one blank rather than two.
            reason.replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                .replace(QLatin1Char('\r'), QLatin1Char(' '))
                .replace(QLatin1Char('\n'), QLatin1Char(' '));
            Control(club, QStringLiteral("txtSpielProtest"))->setText(reason);
        }
    });
}

// Each entry of the time-sorted list opens a stint that runs to the next entry's time; the last
// stint runs to E. Stints of the given licence number mark the periods from ps to pe, limited to 1
// to 3.
QStringList rptSpielbericht0607::GoalieDrittel(const cGoalies& oGoalies, qint32 nLizenzNr) {
    QStringList result;
    Trap(*this, "GoalieDrittel", [&] {
        QStringList marks(3);
        qint16 R = 0;
        qint16 E = 0;
        Vellacor_lib::GetGameEndTimes(R, E);
        const qint32 L = CurrentMatch().DauerDrittel();
        // Sorting is done on what Clone returns, not on oGoalies itself.
        const auto sorted = oGoalies.Clone();
        sorted->SortByTime();
        for (qint32 k = 1; k <= sorted->Count(); ++k) {
            const cGoalie& entry = Obj(sorted->Item(k));
            const qint32 s = entry.Zeit();
            const qint32 e = k < sorted->Count() ? Obj(sorted->Item(k + 1)).Zeit() : qint32(E);
            qint16 ps = Vellacor_lib::GetPeriodOfTime(QString::number(s), 2);
            qint16 pe = Vellacor_lib::GetPeriodOfTime(QString::number(e), 2);
            // An end that falls exactly on a multiple of L, and not past R, lowers pe by one. With
            // L = 2000, a stint ending at 4000 is counted one period lower than GetPeriodOfTime
            // gives for 4000. If L is 0 the test is skipped, which also avoids a division by zero.
            if (L != 0 && e % L == 0 && e <= R)
                --pe;
            // A stint that starts exactly at R, when E is later than R, is counted from one period
            // earlier.
            if (s == R && E > R)
                --ps;
            // Periods outside 1 to 3 are not marked; e.g. ps 2 and pe 4 mark only periods 2 and 3.
            if (entry.Spieler() == nLizenzNr)
                for (int i = 1; i <= 3; ++i)
                    if (ps <= i && i <= pe)
                        marks[i - 1] = QStringLiteral("X");
        }
        result = marks;
    });
    return result;
}

// Entry 0 stays empty, so index 1 is the goalie's first time. The list is padded to at least five
// entries, so at(times, 1) to at(times, 4) never throw. The times keep oGoalies' own order.
QStringList rptSpielbericht0607::GoalieZeit(const cGoalies& oGoalies, qint32 nLizenzNr) {
    QStringList result;
    Trap(*this, "GoalieZeit", [&] {
        QStringList times{QString()};
        for (qint32 k = 1; k <= oGoalies.Count(); ++k) {
            const cGoalie& entry = Obj(oGoalies.Item(k));
            if (entry.Spieler() == nLizenzNr)
                times << MmssText(entry.Zeit());
        }
        while (times.size() < 5)
            times << QString();
        result = times;
    });
    return result;
}

// PenaltyMinutes adds into total, which starts at 0.
qint16 rptSpielbericht0607::StrafenTotal(const cPenaltys& oPenaltys) {
    qint16 total = 0;
    Trap(*this, "StrafenTotal", [&] { PenaltyMinutes(oPenaltys, total); });
    return total;
}
