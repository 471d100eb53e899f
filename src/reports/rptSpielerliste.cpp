/*
 * Builds one page of a team sheet and joins a team's pages into one report. The constructor places
 * every control: a page header with the game's data, and a detail holding the column heads, the
 * player-list subreport, the diagram subreport beside a framed legend, the coach and officials, a
 * disclaimer and the print time. ReportStart fills the header labels and passes the page flags to
 * the lazily created list and diagram before attaching them. PageHeader_Format and Detail_Format
 * set the captions that come from resources and the absence mode. MergeTeamSheet runs one instance
 * per page, in order, under a guard that restores the rules' state.
 */
#include "reports/rptSpielerliste.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "events/cPlayerMarks.h"
#include "exchange/Transfer_lib.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cCoaches.h"
#include "model/cMatch.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/GameReportCommon.h"
#include "reports/PrintedNames.h"
#include "reports/SheetSupport.h"
#include "reports/TeamSheetLayout.h"
#include "reports/rptSpielerAufstellung.h"
#include "reports/rptSpielerLineup.h"
#include "rules/Reglement_lib.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

using namespace TeamSheetLayout;

// Detail: the column heads, the list, then the diagram beside the framed legend, the disclaimer and the time
// of printing.
constexpr qreal kListTop = 300;
// The lower block starts 150 below the list's 40 rows, so the diagram and legend stay clear of a
// full list.
constexpr qreal kLowerTop = kListTop + rptSpielerLineup::RowsPerPage * RowHeight + 150;
// The diagram spans 0 to 5400 and the legend frame starts at 5600, leaving 200 between them.
constexpr qreal kDiagramWidth = 5400;
constexpr qreal kLowerHeight = 3200;
constexpr qreal kLegendLeft = 5600;
constexpr qreal kLegendRow = 210;
// Rows of the legend's upper part: the five marks beside the absence marks.
constexpr int kLegendRows = 6;
// The coach's name has room for two lines.
constexpr qreal kCoachHeight = 2 * kLegendRow;
// The disclaimer sits 100 below the lower block. The detail height (kWarningTop + 800) holds it
// (420 high) and the print time at +480 (220 high), which ends at +700.
constexpr qreal kWarningTop = kLowerTop + kLowerHeight + 100;

// Column heads are 260 high from the top of the detail, just above Line1 at 270 and the list at
// 300.
QRectF head(const Column& c) {
    return QRectF(c.left, 0, c.width, 260);
}

// The name of a coach or official, surname first; empty when the list does not hold the number.
template <class List> QString personName(const List& list, qint32 nr) {
    // GetIndex gives a negative index for a number the list does not hold, so an unknown coach
    // prints as an empty field.
    const qint16 index = list.GetIndex(nr);
    if (index <= -1)
        return QString();
    const auto person = list.Item(index);
    return Printed::PersonName(*person);
}

// Puts the rules' player list and team counter back when the print ends, however it ends.
class RuleStateKeeper {
public:
    // Takes the current list and counter at construction; the held shared pointers keep both
    // objects alive while the print replaces them.
    RuleStateKeeper()
        : m_players(Reglement_lib::RulePlayerList()), m_counter(Reglement_lib::RulePlayerCounter()) {}
    // Runs on a normal return and on an exception alike, so a page run that throws still leaves
    // the rules as they were.
    ~RuleStateKeeper() {
        Reglement_lib::SetRulePlayerList(m_players);
        Reglement_lib::SetRulePlayerCounter(m_counter);
    }
    // Copying is deleted so that exactly one keeper restores the state, once.
    RuleStateKeeper(const RuleStateKeeper&) = delete;
    RuleStateKeeper& operator=(const RuleStateKeeper&) = delete;

private:
    std::shared_ptr<cPlayers> m_players;
    std::shared_ptr<cPlayerCounter> m_counter;
};

} // namespace

QImage TeamSheetLogo() {
    // A shield in the federation's blue with two crossed white sticks over a puck.
    QImage logo(71, 106, QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised, so the white fill is what the corners outside the
    // shield show.
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(4, 6);
    shield.lineTo(67, 6);
    shield.lineTo(67, 62);
    shield.quadTo(66, 88, 35.5, 101);
    shield.quadTo(5, 88, 4, 62);
    shield.closeSubpath();
    p.setPen(QPen(QColor(0, 40, 110), 3));
    p.setBrush(QColor(20, 70, 160));
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(50, 70));
    p.drawLine(QPointF(55, 16), QPointF(21, 70));
    p.drawLine(QPointF(50, 70), QPointF(60, 70));
    p.drawLine(QPointF(21, 70), QPointF(11, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 10));
    p.drawEllipse(QRectF(27, 77, 17, 8));
    // Ending the painter finishes the drawing before the image is returned.
    p.end();
    return logo;
}

// All controls are placed here; the handlers below only change their texts.
rptSpielerliste::rptSpielerliste() : ActiveReport(QStringLiteral("rptSpielerliste")) {
    PageSettings.LeftMargin = PageSettings.RightMargin = SideMargin;
    PageSettings.TopMargin = PageSettings.BottomMargin = TopMargin;
    DefaultFont = QFont(QStringLiteral("Arial"), 8);

    // The header is 1400 high: the logo (960) at the left, the club name from 800, the page number
    // at the right, then the fixture, date and venue, and season and league rows down to 1380.
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 1400);
    lblClubname = PageHeader->AddLabel(QStringLiteral("lblClubname"), QRectF(800, 0, 7200, 460), QString());
    lblClubname->Font.setPointSize(16);
    lblClubname->Font.setBold(true);
    lblClubname->WordWrap = false;
    txtSeite = PageHeader->AddField(QStringLiteral("txtSeite"), QRectF(Width - 2200, 40, 2200, 260));
    txtSeite->Alignment = Qt::AlignRight | Qt::AlignTop;
    const auto headerLine = [this](const char* name, const QRectF& r) {
        ReportControl* c = PageHeader->AddLabel(QLatin1String(name), r, QString());
        c->Font.setPointSize(9);
        c->WordWrap = false;
        return c;
    };
    // The fixture has room for a second line: long team names must not cost the game number.
    lblSeason = headerLine("lblSeason", QRectF(800, 1120, 3400, 260));
    lblLeague = headerLine("lblLeague", QRectF(4300, 1120, Width - 4300, 260));
    // Date and venue share the row at 860, and season and league the row at 1120; each pair is
    // split at 4300.
    lblDate = headerLine("lblDate", QRectF(800, 860, 3400, 260));
    lblStadion = headerLine("lblStadion", QRectF(4300, 860, Width - 4300, 260));
    lblFixture = headerLine("lblFixture", QRectF(800, 480, Width - 800, 370));
    lblFixture->Font.setBold(true);
    Image1 = PageHeader->AddImage(QStringLiteral("Image1"), QRectF(0, 0, 640, 960), TeamSheetLogo());
    Image1->SizeMode = PagePrimitive::ImageMode::Zoom;

    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), kWarningTop + 800);
    // Shape37 frames the legend from kLegendLeft to the right edge and is as high as the diagram
    // beside it.
    Shape37 = Detail->AddShape(QStringLiteral("Shape37"),
                               QRectF(kLegendLeft, kLowerTop, Width - kLegendLeft, kLowerHeight));
    Shape37->LineWeight = 0.75;
    Label2 = Detail->AddLabel(QStringLiteral("Label2"), QRectF(), QString());
    Line1 = Detail->AddLine(QStringLiteral("Line1"), QPointF(0, 270), QPointF(Width, 270));
    subLineup = Detail->AddSubReport(QStringLiteral("subLineup"),
                                     QRectF(0, kListTop, Width, rptSpielerLineup::RowsPerPage * RowHeight));
    subAufstellung = Detail->AddSubReport(QStringLiteral("subAufstellung"),
                                          QRectF(0, kLowerTop, kDiagramWidth, kLowerHeight));
    // The legend: a mark and its meaning a row, the absence marks beside them, the coach and the officials
    // below, each with room for long names on several lines.
    const qreal markLeft = kLegendLeft + 100;
    const qreal textLeft = markLeft + 500;
    const qreal absenceLeft = kLegendLeft + 2750;
    // With markLeft at 5700 and textLeft at 6200, the meaning column is 8350 - 6200 - 100 = 2050
    // wide and ends 100 before the absence marks.
    const qreal textWidth = absenceLeft - textLeft - 100;
    int row = 0;
    const auto legend = [&](ReportControl*& mark, ReportControl*& text, const char* markName,
                            const char* textName, const QString& caption) {
        // Each call takes the next row. The five calls below fill rows 0 to 4, with tops at
        // kLowerTop + 60, 270, 480, 690 and 900.
        const qreal top = kLowerTop + 60 + row++ * kLegendRow;
        mark = Detail->AddLabel(QLatin1String(markName), QRectF(markLeft, top, 450, kLegendRow), caption);
        mark->Font.setBold(true);
        text = Detail->AddLabel(QLatin1String(textName), QRectF(textLeft, top, textWidth, kLegendRow),
                                QString());
    };
    // Of the marks, only X gets its caption here; Detail_Format sets the others.
    legend(lblG, txtG, "lblG", "txtG", QString());
    legend(lblA, txtA, "lblA", "txtA", QString());
    legend(lblC, txtC, "lblC", "txtC", QString());
    legend(lblX, txtX, "lblX", "txtX", QStringLiteral("X"));
    legend(lblTS, txtT, "lblTS", "txtT", QString());
    const qreal marksTop = kLowerTop + 60;
    // The people start below six legend rows plus 60, at kLowerTop + 1380, one row lower than the
    // five marks need. lblV and txtV fill the whole 1320-high band beside the marks.
    const qreal peopleTop = marksTop + kLegendRows * kLegendRow + 60;
    lblV = Detail->AddLabel(QStringLiteral("lblV"), QRectF(absenceLeft, marksTop, 450, peopleTop - marksTop),
                            QString());
    lblV->Font.setBold(true);
    txtV = Detail->AddLabel(
        QStringLiteral("txtV"),
        QRectF(absenceLeft + 500, marksTop, Width - absenceLeft - 600, peopleTop - marksTop), QString());
    // The marks' legend: one mark a line.
    for (ReportControl* c : {lblV, txtV}) {
        c->WordWrap = false;
        c->MultiLine = true;
    }
    // Captions are 1750 wide from markLeft, so the name fields start 50 to their right, at 7500.
    const qreal nameLeft = markLeft + 1800;
    qreal personTop = peopleTop;
    // Each call stacks a caption and field pair below the last one by advancing personTop by the
    // field's height. The caption stays one legend row high whatever that height is.
    const auto person = [&](const char* captionName, const char* fieldName, qreal height) {
        ReportControl* caption = Detail->AddLabel(QLatin1String(captionName),
                                                  QRectF(markLeft, personTop, 1750, kLegendRow), QString());
        caption->Font.setBold(true);
        caption->WordWrap = false;
        ReportControl* field = Detail->AddField(QLatin1String(fieldName),
                                                QRectF(nameLeft, personTop, Width - nameLeft - 100, height));
        personTop += height;
        return std::pair{caption, field};
    };
    // The coach takes two rows (420), which leaves personTop at kLowerTop + 1800 for the
    // officials.
    std::tie(lblTrainer, txtCoach) = person("lblTrainer", "txtCoach", kCoachHeight);
    lblWarning =
        Detail->AddLabel(QStringLiteral("lblWarning"), QRectF(0, kWarningTop, Width, 420), QString());
    lblWarning->Font.setPointSizeF(7);
    lblWarning->Font.setItalic(true);
    const struct {
        ReportControl** control;
        const char* name;
        Column column;
    } heads[] = {{&txtHeadNr, "txtHeadNr", Nr},
                 {&txtHeadVorname, "txtHeadVorname", Vorname},
                 {&txtHeadFunktion, "txtHeadFunktion", Funktion},
                 {&txtHeadLizenznummer, "txtHeadLizenznummer", Lizenz},
                 {&txtHeadNachname, "txtHeadNachname", Nachname},
                 {&txtHeadGeb, "txtHeadGeb", Geb},
                 {&txtHeadNat, "txtHeadNat", Nat}};
    for (const auto& h : heads) {
        *h.control = Detail->AddLabel(QLatin1String(h.name), head(h.column), QString());
        (*h.control)->Font.setBold(true);
        (*h.control)->WordWrap = false;
        (*h.control)->Alignment = Qt::AlignLeft | Qt::AlignBottom;
    }
    // The number head is set to right alignment after the loop, replacing the left alignment the
    // loop gave it.
    txtHeadNr->Alignment = Qt::AlignRight | Qt::AlignBottom;
    lblDatetime =
        Detail->AddLabel(QStringLiteral("lblDatetime"), QRectF(0, kWarningTop + 480, 3000, 220), QString());
    lblDatetime->Font.setPointSizeF(7);
    // Both referees and both linesmen: a list that keeps every name when it has to be shortened.
    const qreal officialsHeight = (kLowerTop + kLowerHeight - 60 - personTop) / 2;
    std::tie(lblSR, txtSR) = person("lblSR", "txtSR", officialsHeight);
    std::tie(lblLM, txtLM) = person("lblLM", "txtLM", officialsHeight);
    txtSR->ListSeparator = txtLM->ListSeparator = QStringLiteral(", ");

    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);
}

rptSpielerliste::~rptSpielerliste() = default;

// The instance is created once and kept, so the one ReportStart attaches is the same one
// MergeTeamSheet reads the counter from after the run.
std::shared_ptr<rptSpielerLineup> rptSpielerliste::Lineup() {
    if (!m_lineup)
        m_lineup = NewReport<rptSpielerLineup>();
    return m_lineup;
}

std::shared_ptr<rptSpielerAufstellung> rptSpielerliste::Aufstellung() {
    if (!m_aufstellung)
        m_aufstellung = NewReport<rptSpielerAufstellung>();
    return m_aufstellung;
}

QString rptSpielerliste::ZiffernEntfernen(const QString& text) {
    // The expression is built once for all calls. A copy of the argument is edited because replace
    // changes the string in place: "Ref 1|2" loses "1|2", and the trim removes the blank left
    // behind, giving "Ref".
    static const QRegularExpression digits(QStringLiteral("[0-9,|]+"),
                                           QRegularExpression::CaseInsensitiveOption);
    return Vb::Trim(QString(text).replace(digits, QString()));
}

void rptSpielerliste::ActiveReport_ReportStart() {
    // Each header label first gets its resource caption with a colon. The game data below replaces
    // these only when a game is open (Nr() > 0); without one, the labels keep just the captions.
    const QString colon = QStringLiteral(":");
    lblFixture->setCaption(LoadResString(2507) + colon);
    lblDate->setCaption(LoadResString(2506) + colon);
    lblStadion->setCaption(LoadResString(2612) + colon);
    lblSeason->setCaption(LoadResString(10571) + colon);
    lblLeague->setCaption(LoadResString(10533));
    lblTrainer->setCaption(LoadResString(10544) + colon);
    // The referee and linesman words lose their digits, commas and bars, since one caption heads
    // both officials of each kind.
    lblSR->setCaption(ZiffernEntfernen(LoadResString(2562)) + colon);
    lblLM->setCaption(ZiffernEntfernen(LoadResString(2613)) + colon);

    const cMatch& match = CurrentMatch();
    if (match.Nr() > 0) {
        lblFixture->setCaption(SheetSupport::FixtureText());
        lblDate->setCaption(Vb::ShortDateText(match.Anfang().date()));
        lblStadion->setCaption(Printed::Venue(match));
        // The season prints as the number before it and the number itself: a Saison() of 18 gives
        // "17/18".
        lblSeason->setCaption(QStringLiteral("%1/%2").arg(match.Saison() - 1).arg(match.Saison()));
        lblLeague->setCaption(Vellacor_lib::GetGameLeague(match.Nr()));
        txtSR->setText(QString());
        txtLM->setText(QString());
        // mbTeam picks the home or the guest coach; a number missing from CoachList leaves the
        // field empty.
        txtCoach->setText(personName(CoachList(), mbTeam ? match.HeimCoach() : match.GastCoach()));
        using GameReport::Official;
        txtSR->setText(
            GameReport::OfficialNames(match, Official::Referee1, Official::Referee2, QStringLiteral(", ")));
        txtLM->setText(
            GameReport::OfficialNames(match, Official::Linesman1, Official::Linesman2, QStringLiteral(", ")));
    }

    // The flags reach the list and the diagram before setReport attaches them. mbFillX drives both
    // the list's ticks and the diagram's mbFillPlayer.
    const std::shared_ptr<rptSpielerLineup> lineup = Lineup();
    lineup->mbIsFirstone = mbIsFirstone;
    lineup->mbTeam = mbTeam;
    lineup->mnPage = mnPage;
    lineup->mbFillX = mbFillX;
    subLineup->setReport(lineup);
    const std::shared_ptr<rptSpielerAufstellung> diagram = Aufstellung();
    diagram->mbTeam = mbTeam;
    diagram->mbFillPlayer = mbFillX;
    subAufstellung->setReport(diagram);
}

void rptSpielerliste::PageHeader_Format() {
    txtHeadNr->setCaption(LoadResString(2710));
    txtHeadVorname->setCaption(LoadResString(2712));
    txtHeadNachname->setCaption(LoadResString(2713));
    txtHeadFunktion->setCaption(LoadResString(2714));
    txtHeadLizenznummer->setCaption(LoadResString(10547));
    txtHeadGeb->setCaption(LoadResString(10536));
    txtHeadNat->setCaption(LoadResString(10537));
    // The print time is taken anew for each page and cut to its first five characters, so for
    // example "14:05:33" prints as "14:05".
    const QDateTime now = Now();
    lblDatetime->setCaption(Vb::ShortDateText(now.date()) + QStringLiteral("  ") +
                            now.time().toString(Vb::TimeFormat(QLocale::LongFormat)).left(5));
    lblClubname->setCaption(Printed::TeamName(mbTeam ? HeimTeam() : GastTeam()));
    // Page 2 of 3 prints as the resource word followed by " 2 / 3". mnNofPages comes from the
    // caller, as MergeTeamSheet sets it.
    txtSeite->setText(LoadResString(10525) + QStringLiteral(" %1 / %2").arg(mnPage).arg(mnNofPages));
}

void rptSpielerliste::Detail_Format() {
    txtA->setCaption(LoadResString(10541));
    txtC->setCaption(LoadResString(10542));
    txtG->setCaption(LoadResString(10540));
    qint32 category = 0;
    // GetClassCategory fills category. Text 10584 is used only when the call succeeds and gives 1;
    // every other case prints 2621.
    txtT->setCaption(LoadResString(Vellacor_lib::GetClassCategory(category) && category == 1 ? 10584 : 2621));
    lblTS->setCaption(QStringLiteral("TS"));
    lblA->setCaption(QStringLiteral("A"));
    lblC->setCaption(QStringLiteral("C"));
    lblG->setCaption(QStringLiteral("1st"));
    // A non-zero absence mode lists the configured marks, one per line, in lblV and txtV;
    // otherwise a single AB mark is shown with its fixed meaning.
    if (OpenGame.AbsenceMode != 0) {
        lblV->setCaption(PlayerMarkList().GetAcronymList());
        txtV->setCaption(PlayerMarkList().GetNameList());
    } else {
        lblV->setCaption(QStringLiteral("AB"));
        txtV->setCaption(LoadResString(2620));
    }
    txtX->setCaption(LoadResString(10543));
    lblWarning->setCaption(LoadResString(10556));
}

qint16 TeamSheetPageCount(qint32 nPlayers) {
    // This is ceiling division, with negative counts taken as 0 and at least one page: 0 or 40
    // players give 1 page, 41 give 2 and 81 give 3.
    const qint32 pages =
        (std::max(nPlayers, 0) + rptSpielerLineup::RowsPerPage - 1) / rptSpielerLineup::RowsPerPage;
    return qint16(std::max(pages, 1));
}

std::shared_ptr<rptSpielerliste> MergeTeamSheet(bool bHome, bool bFillX,
                                                std::shared_ptr<cPlayerCounter>* printCounter) {
    // The keeper is constructed first so it is destroyed last. It restores the rules' list and
    // counter after every page run, also when a run throws.
    const RuleStateKeeper keeper;
    const std::shared_ptr<cPlayers> roster = (bHome ? HeimTeam() : GastTeam()).Spieler();
    // A team without a roster prints one empty page.
    const qint16 pages = TeamSheetPageCount(roster ? roster->Count() : 0);
    auto merged = NewReport<rptSpielerliste>();
    // Pages run in order because the page 1 list sets up the eligibility check the later pages
    // use.
    for (qint16 i = 1; i <= pages; ++i) {
        auto page = NewReport<rptSpielerliste>();
        page->mbIsFirstone = i == 1;
        page->mbTeam = bHome;
        page->mnPage = i;
        page->mnNofPages = pages;
        page->mbFillX = bFillX;
        // Each page is a separate instance run on its own, and only its first formatted page is
        // kept.
        page->Run();
        // The counter is read after page 1 has run, from the same lineup instance the run used.
        if (i == 1 && printCounter)
            *printCounter = page->Lineup()->PlayerCounter();
        // Inserting at i - 1 keeps the pages in sheet order in the merged report.
        merged->Pages().Insert(i - 1, page->Pages().Item(0));
    }
    // The pages are committed once, after all of them are in.
    merged->Pages().Commit();
    return merged;
}
