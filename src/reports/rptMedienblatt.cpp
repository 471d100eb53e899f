/*
 * Builds and fills the one-page landscape media sheet for the open match. The constructor lays out
 * three sections: a page header with the fixture captions and a logo, a detail with two team
 * sub-reports side by side and the officials' rows below them, and a footer.
 * ActiveReport_ReportStart first sets each caption from a resource text. Only when a game is
 * loaded does it replace them with the match's data and pick the league logo from a table read
 * once from a resource. It then creates the two team parts, which ActiveReport_Terminate releases.
 */
#include "reports/rptMedienblatt.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/cMatch.h"
#include "reports/GameReportCommon.h"
#include "reports/PrintedNames.h"
#include "reports/ReportState.h"
#include "reports/SheetSupport.h"
#include "reports/rptMedienblattClub.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Page measures in twips: the usable width is the page width less both margins, 16838 - 2 × 720 =
// 15398.
constexpr qreal kMargin = 720;
constexpr qreal kWidth = 16838 - 2 * kMargin;
// The guest part spans 0 to 7480. The home part starts at 7620, leaving a gap of 140, and takes
// the rest: 15398 - 7620 = 7778.
constexpr qreal kPartWidth = 7480;
constexpr qreal kRightPart = 7620;
// Below the team parts, which never grow beyond their height.
constexpr qreal kOfficialsTop = rptMedienblattClub::kHeight + 60;

// Adds a label that keeps to one line (WordWrap off). Its caption is set later, in
// ActiveReport_ReportStart.
ReportControl* headerLabel(ReportSection* s, const char* name, const QRectF& r) {
    ReportControl* c = s->AddLabel(QLatin1String(name), r, QString());
    c->WordWrap = false;
    return c;
}

// One row of the logo table: the league ("*" any), the first season it holds for, the picture.
struct LogoRow {
    QString league;
    // Compared with the match's season; a column that is not a number reads as 0.
    int fromSeason;
    int picture;
};

// Reads the table once, on first use, and keeps it from then on. Each line holds league, first
// season and picture number, separated by tabs. If the file cannot be opened, the table stays
// empty and every lookup falls back to picture 1.
const QList<LogoRow>& logoTable() {
    static const QList<LogoRow> rows = [] {
        QList<LogoRow> out;
        SheetSupport::InitResources();
        QFile file(QStringLiteral(":/reports/league-logos.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.trimmed().split(QLatin1Char('\t'));
            // A line with other than three tab-separated fields is dropped.
            if (f.size() == 3)
                out.append({f.at(0), f.at(1).toInt(), f.at(2).toInt()});
        }
        return out;
    }();
    return rows;
}

} // namespace

// Positions are twips within their section. The header labels start at 1700, to the right of the
// 1500-wide logo.
rptMedienblatt::rptMedienblatt() : ActiveReport(QStringLiteral("rptMedienblatt")) {
    DocumentName = QStringLiteral("ZOLB Media Report");
    PageSettings.Orientation = 2;
    PageSettings.LeftMargin = PageSettings.RightMargin = kMargin;
    PageSettings.TopMargin = PageSettings.BottomMargin = kMargin;
    DefaultFont = QFont(QStringLiteral("Arial"), 9);

    ReportSection* h = AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 1500);
    lblFixture = headerLabel(h, "lblFixture", QRectF(1700, 420, kWidth - 1700, 360));
    lblFixture->Font.setPointSize(12);
    lblFixture->Font.setBold(true);
    imgLogo = h->AddImage(QStringLiteral("imgLogo"), QRectF(0, 0, 1500, 1250),
                          SheetSupport::LayoutPicture(QStringLiteral("federation.png")));
    imgLogo->SizeMode = PagePrimitive::ImageMode::Zoom;
    lblLineUp = headerLabel(h, "lblLineUp", QRectF(1700, 0, kWidth - 1700, 420));
    lblLineUp->Font.setPointSize(15);
    lblLineUp->Font.setBold(true);
    lblDate = headerLabel(h, "lblDate", QRectF(1700, 820, 2600, 280));
    lblTime = headerLabel(h, "lblTime", QRectF(4400, 820, 2000, 280));
    lblStadion = headerLabel(h, "lblStadion", QRectF(6500, 820, kWidth - 6500, 280));
    lblSeason = headerLabel(h, "lblSeason", QRectF(1700, 1100, 2600, 280));
    lblLeague = headerLabel(h, "lblLeague", QRectF(4400, 1100, 4500, 280));
    lblTyp = headerLabel(h, "lblTyp", QRectF(9000, 1100, kWidth - 9000, 280));
    h->AddLine(QStringLiteral("Line1"), QPointF(0, 1440), QPointF(kWidth, 1440));

    // The detail's height covers the team parts down to kOfficialsTop, plus 700 for the officials.
    // Lines at kOfficialsTop, +360 and +660 frame a referee row (label at +80, 280 high) and a
    // linesman row (label at +380).
    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), kOfficialsTop + 700);
    srptMedienblattClub1 =
        d->AddSubReport(QStringLiteral("srptMedienblattClub1"), QRectF(0, 0, kPartWidth, 6000));
    srptMedienblattClub2 = d->AddSubReport(QStringLiteral("srptMedienblattClub2"),
                                           QRectF(kRightPart, 0, kWidth - kRightPart, 6000));
    lblReferee = headerLabel(d, "lblReferee", QRectF(0, kOfficialsTop + 80, 2000, 280));
    lblLinesman = headerLabel(d, "lblLinesman", QRectF(0, kOfficialsTop + 380, 2000, 280));
    for (ReportControl* c : {lblReferee, lblLinesman})
        c->Font.setBold(true);
    txtReferees = d->AddLabel(QStringLiteral("txtReferees"),
                              QRectF(2000, kOfficialsTop + 80, kWidth - 2000, 280), QString());
    txtLinesmen = d->AddLabel(QStringLiteral("txtLinesmen"),
                              QRectF(2000, kOfficialsTop + 380, kWidth - 2000, 280), QString());
    // The separator lets the fit rule treat the names as a list, shortening them one by one rather
    // than cutting the last name away. It matches the text that OfficialNames joins with below.
    for (ReportControl* c : {txtReferees, txtLinesmen})
        c->ListSeparator = QStringLiteral(", ");
    d->AddLine(QStringLiteral("Line19"), QPointF(0, kOfficialsTop), QPointF(kWidth, kOfficialsTop));
    d->AddLine(QStringLiteral("Line21"), QPointF(0, kOfficialsTop + 360),
               QPointF(kWidth, kOfficialsTop + 360));
    d->AddLine(QStringLiteral("Line22"), QPointF(0, kOfficialsTop + 660),
               QPointF(kWidth, kOfficialsTop + 660));

    ReportSection* f = AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 300);
    lblDatetime = f->AddLabel(QStringLiteral("lblDatetime"), QRectF(0, 0, 4000, 260), QString());
    // Right-aligned in a 5000-wide box whose right edge is kWidth.
    lblZOLB = f->AddLabel(QStringLiteral("lblZOLB"), QRectF(kWidth - 5000, 0, 5000, 260),
                          QStringLiteral("TARVENNA FEDERATION"));
    lblZOLB->Alignment = Qt::AlignRight | Qt::AlignTop;
    for (ReportControl* c : {lblDatetime, lblZOLB})
        c->Font.setPointSize(7);
}

rptMedienblatt::~rptMedienblatt() = default;

// Removes every digit, comma and pipe anywhere in the text, not only at its end, then trims:
// "Linesman 1, 2" becomes "Linesman".
QString rptMedienblatt::ZiffernEntfernen(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("[\\d,|]*"),
                                           QRegularExpression::CaseInsensitiveOption);
    return Vb::Trim(QString(text).remove(digits));
}

int rptMedienblatt::LigaLogoIndex(qint16 league, qint16 season) {
    // The row of the league (else of "*") with the latest first season that the season reaches.
    const LogoRow* best = nullptr;
    for (const QString& key : {QString::number(league), QStringLiteral("*")}) {
        for (const LogoRow& row : logoTable())
            if (row.league == key && row.fromSeason <= season && (!best || row.fromSeason > best->fromSeason))
                best = &row;
        if (best)
            return best->picture;
    }
    return 1;
}

// The season is always the current match's. Index 4, for example, gives "league-4.png".
QImage rptMedienblatt::LigaLogo(qint16 league) {
    return SheetSupport::LayoutPicture(
        QStringLiteral("league-%1.png").arg(LigaLogoIndex(league, CurrentMatch().Saison())));
}

// Each caption first gets its resource text and the officials' texts are emptied, so a sheet with
// no game loaded shows only the label texts.
void rptMedienblatt::ActiveReport_ReportStart() {
    lblFixture->setCaption(SheetSupport::WithColon(2507));
    lblTyp->setCaption(SheetSupport::WithColon(10521));
    lblDate->setCaption(SheetSupport::WithColon(2506));
    lblTime->setCaption(SheetSupport::WithColon(10522));
    lblStadion->setCaption(SheetSupport::WithColon(2612));
    lblSeason->setCaption(SheetSupport::WithColon(10571));
    // These two labels take their resource text without the colon that WithColon adds to the
    // others.
    lblLeague->setCaption(LoadResString(10533));
    lblLineUp->setCaption(LoadResString(2510));
    lblReferee->setCaption(ZiffernEntfernen(LoadResString(2562)) + QLatin1Char(':'));
    lblLinesman->setCaption(ZiffernEntfernen(LoadResString(2613)) + QLatin1Char(':'));
    // The print time is the time the sheet starts.
    lblDatetime->setCaption(SheetSupport::ShortDateTimeText(Now()));
    txtReferees->setCaption(QString());
    txtLinesmen->setCaption(QString());
    if (SheetSupport::GameLoaded()) {
        const cMatch& m = CurrentMatch();
        // From here on, the captions set above are replaced by the match's values. The referee and
        // linesman labels keep their text.
        lblFixture->setCaption(SheetSupport::FixtureText());
        lblDate->setCaption(Vb::ShortDateText(m.Anfang().date()));
        lblTime->setCaption(QLocale().toString(m.Anfang().time(), Vb::TimeFormat(QLocale::ShortFormat)));
        lblStadion->setCaption(Printed::Venue(m));
        lblSeason->setCaption(SheetSupport::SeasonText(m.Saison()));
        lblLeague->setCaption(Vellacor_lib::GetGameLeague(m.Nr()));
        lblTyp->setCaption(m.Typ());
        imgLogo->setPicture(LigaLogo(m.Liga()));
        using GameReport::Official;
        // Both officials of a kind are joined with ", ", the same text as the boxes'
        // ListSeparator.
        txtReferees->setCaption(
            GameReport::OfficialNames(m, Official::Referee1, Official::Referee2, QStringLiteral(", ")));
        txtLinesmen->setCaption(
            GameReport::OfficialNames(m, Official::Linesman1, Official::Linesman2, QStringLiteral(", ")));
    }
    // Set true before the parts are created; Detail_Format sets it false.
    ReportIsHomeClub = true;
    // Each team part is told its side here: the guest on the left, the home team on the right. The parts do
    // not take it from ReportIsHomeClub, whose value depends on when the engine starts them.
    m_club1 = NewReport<rptMedienblattClub>();
    m_club1->IsHeim = false;
    srptMedienblattClub1->setReport(m_club1);
    m_club2 = NewReport<rptMedienblattClub>();
    m_club2->IsHeim = true;
    srptMedienblattClub2->setReport(m_club2);
}

// Clears ReportIsHomeClub, which ReportStart set true. The team parts take their side from IsHeim
// instead.
void rptMedienblatt::Detail_Format() {
    ReportIsHomeClub = false;
}

// Drops this report's references to both team parts; the next ReportStart makes new ones.
void rptMedienblatt::ActiveReport_Terminate() {
    m_club1.reset();
    m_club2.reset();
}
