/*
 * Prints one team's shots-on-goal and plus/minus sheet for the open game, one row per player. The
 * constructor lays out three parts: a page header with the game data, the officials and the grey
 * group and column heads; a detail row with name, position, number and ruled cells; and a report
 * footer with four total rows, a signature line and the print time. ReportStart fills the
 * captions, sorts the team's players into 1-based skater and goalie lists and sizes the rows to
 * the fewest pages. Detail_Format then prints the skaters, then the goalies, and repeats until
 * m_rowCount rows are done.
 */
#include "reports/rptSpielstatistik.h"

#include "core/Localisation.h"
#include "core/Seams.h"
#include "core/VbHelpers.h"
#include "exchange/Vellacor_lib_games.h"
#include "model/Vellacor_lib_rules.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"
#include "model/cTeam.h"
#include "reports/GameReportCommon.h"
#include "reports/PrintedNames.h"
#include "reports/SheetSupport.h"

#include <algorithm>

namespace {

constexpr qreal kMargin = 720;
// The width between the margins is 16838 - 1440 = 15398.
constexpr qreal kWidth = 16838 - 2 * kMargin;
constexpr qreal kRowHeight = rptSpielstatistik::kRowHeight;
constexpr qreal kHeaderHeight = 2420;
constexpr qreal kFooterHeight = 1700;
// The page's body between the margins, below the page header.
constexpr qreal kBodyHeight = 11906 - 2 * kMargin - kHeaderHeight;
// Columns: name, position and number, then the shot cells (two per period and overtime, and "00"), then the
// period and the six plus and six minus cells of the goals.
constexpr qreal kNameWidth = 2700;
constexpr qreal kPositionLeft = kNameWidth;
constexpr qreal kNrLeft = kPositionLeft + 550;
// The shots start at 3750, after the name (2700), position (550) and number (500) columns.
constexpr qreal kShotsLeft = kNrLeft + 500;
constexpr qreal kShotWidth = 500;
constexpr int kShotCells = 9;
// The goals start 250 after the nine shot cells: 3750 + 4500 + 250 = 8500.
constexpr qreal kGoalsLeft = kShotsLeft + kShotCells * kShotWidth + 250;
constexpr qreal kTimeWidth = 450;
// The twelve goal cells share what is left after the time cell: (15398 - 8500 - 450) / 12, about
// 537 each.
constexpr qreal kGoalWidth = (kWidth - kGoalsLeft - kTimeWidth) / 12;

// The ruled cells of a row: shots and goals.
void addCells(ReportSection* s, const QString& prefix, qreal top, qreal height, bool withGoals) {
    // The nine shot cells are named <prefix>Shot1 to <prefix>Shot9 and lie side by side from
    // kShotsLeft.
    for (int i = 0; i < kShotCells; ++i)
        s->AddShape(QStringLiteral("%1Shot%2").arg(prefix).arg(i + 1),
                    QRectF(kShotsLeft + i * kShotWidth, top, kShotWidth, height));
    // The total rows pass false, so they get shot cells only, with no time or goal cells.
    if (!withGoals)
        return;
    s->AddShape(prefix + QStringLiteral("Time"), QRectF(kGoalsLeft, top, kTimeWidth, height));
    for (int i = 0; i < 12; ++i)
        s->AddShape(QStringLiteral("%1Goal%2").arg(prefix).arg(i + 1),
                    QRectF(kGoalsLeft + kTimeWidth + i * kGoalWidth, top, kGoalWidth, height));
}

// Every head gets the grey 0xE8E8E8. The constructor later finds the heads by this colour to set
// their wrapping, so a head with another colour would be skipped there.
ReportControl* head(ReportSection* s, const QString& name, const QRectF& r, const QString& text) {
    ReportControl* c = s->AddLabel(name, r, text);
    c->Font.setPointSize(7);
    c->Alignment = Qt::AlignCenter;
    c->BackColor = 0xE8E8E8;
    return c;
}

} // namespace

rptSpielstatistik::rptSpielstatistik() : ActiveReport(QStringLiteral("rptSpielstatistik")) {
    PageSettings.Orientation = 2;
    PageSettings.LeftMargin = PageSettings.RightMargin = kMargin;
    PageSettings.TopMargin = PageSettings.BottomMargin = kMargin;
    DefaultFont = QFont(QStringLiteral("Arial"), 9);

    AddSection(ReportSection::Kind::ReportHeader, QStringLiteral("ReportHeader"), 0);
    ReportSection* h =
        AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), kHeaderHeight);
    // The title leaves 900 at the right for the 800-wide picture.
    lblTitle = h->AddLabel(QStringLiteral("lblTitle"), QRectF(0, 0, kWidth - 900, 420), QString());
    lblTitle->Font.setPointSize(14);
    lblTitle->Font.setBold(true);
    h->AddImage(QStringLiteral("Image1"), QRectF(kWidth - 800, 0, 800, 800),
                SheetSupport::LayoutPicture(QStringLiteral("federation.png")))
        ->SizeMode = PagePrimitive::ImageMode::Zoom;
    // The fixture has room for a second line: long team names must not cost the game number.
    lblFixture = h->AddLabel(QStringLiteral("lblFixture"), QRectF(0, 460, 8800, 380), QString());
    lblDate = h->AddLabel(QStringLiteral("lblDate"), QRectF(0, 880, 3600, 250), QString());
    lblStadion = h->AddLabel(QStringLiteral("lblStadion"), QRectF(3700, 880, 5100, 250), QString());
    lblSeason = h->AddLabel(QStringLiteral("lblSeason"), QRectF(0, 1120, 3600, 250), QString());
    lblLeague = h->AddLabel(QStringLiteral("lblLeague"), QRectF(3700, 1120, 5100, 250), QString());
    for (ReportControl* c : {lblFixture, lblDate, lblStadion, lblSeason, lblLeague})
        c->WordWrap = false;
    // A value made smaller keeps the line of its neighbours.
    for (ReportControl* c : {lblDate, lblStadion, lblSeason, lblLeague})
        c->Alignment = Qt::AlignLeft | Qt::AlignBottom;
    // The officials at the right, each name in a box of two lines (three, smaller, for the longest names),
    // so that a long name is wrapped between its words rather than shortened; a gap keeps a referee's name
    // off the linesmen's captions.
    const struct {
        const char* label;
        const char* text;
        ReportControl** field;
        qreal left;
        qreal width;
        qreal top;
    } officials[] = {{"lblSR1", "SR 1:", &txtSR1, 8900, 2100, 430},
                     {"lblSR2", "SR 2:", &txtSR2, 8900, 2100, 905},
                     {"lblLM1", "LM 1:", &txtLM1, 11750, 2150, 430},
                     {"lblLM2", "LM 2:", &txtLM2, 11750, 2150, 905}};
    // Each name box is 465 high beside a 250-high caption; the SR 2 row at 905 starts 10 below the
    // end of the SR 1 box (430 + 465 = 895). Each field is named "txt" plus the label's name after
    // "lbl", for example txtSR1.
    for (const auto& o : officials) {
        h->AddLabel(QLatin1String(o.label), QRectF(o.left, o.top, 600, 250), QLatin1String(o.text));
        *o.field = h->AddLabel(QStringLiteral("txt") + QLatin1String(o.label).mid(3),
                               QRectF(o.left + 600, o.top, o.width, 465), QString());
    }
    // "Shots on Goal" spans the name and shot columns, ending 250 before the goals at 8250; the
    // plus/minus title covers the goals up to the right edge.
    ReportControl* sog = h->AddLabel(QStringLiteral("lblTitleSoG"), QRectF(0, 1380, kGoalsLeft - 250, 300),
                                     QStringLiteral("Shots on Goal"));
    lblTitlePlusMinus = h->AddLabel(QStringLiteral("lblTitlePlusMinus"),
                                    QRectF(kGoalsLeft, 1380, kWidth - kGoalsLeft, 300), QString());
    for (ReportControl* c : {sog, lblTitlePlusMinus}) {
        c->Font.setPointSize(11);
        c->Font.setBold(true);
    }
    // Group heads over two goalie columns each, and over the goal columns.
    const qreal groupTop = 1720;
    const qreal groupHeight = 420;
    // Group g covers shot cells 2g and 2g+1: the first period starts at 3750 and is 1000 wide, and
    // overtime starts at 6750. The ninth cell (00) has no group head.
    ReportControl** groups[] = {&lblThird1, &lblThird2, &lblThird3, &lblOvertime};
    const char* groupNames[] = {"lblThird1", "lblThird2", "lblThird3", "lblOvertime"};
    for (int g = 0; g < 4; ++g)
        *groups[g] =
            head(h, QLatin1String(groupNames[g]),
                 QRectF(kShotsLeft + g * 2 * kShotWidth, groupTop, 2 * kShotWidth, groupHeight), QString());
    // The own team's goals take the first six goal cells after the time cell, and the other team's
    // goals take the last six.
    lblGoalCurrentTeam =
        head(h, QStringLiteral("lblGoalCurrentTeam"),
             QRectF(kGoalsLeft + kTimeWidth, groupTop, 6 * kGoalWidth, groupHeight), QString());
    lblGoalOtherTeam = head(
        h, QStringLiteral("lblGoalOtherTeam"),
        QRectF(kGoalsLeft + kTimeWidth + 6 * kGoalWidth, groupTop, 6 * kGoalWidth, groupHeight), QString());
    // Column heads.
    const qreal colTop = groupTop + groupHeight;
    const qreal colHeight = 260;
    lblName = head(h, QStringLiteral("lblName"), QRectF(0, colTop, kNameWidth, colHeight), QString());
    head(h, QStringLiteral("lblPosition"), QRectF(kPositionLeft, colTop, kNrLeft - kPositionLeft, colHeight),
         QStringLiteral("Pos"));
    lblNr =
        head(h, QStringLiteral("lblNr"), QRectF(kNrLeft, colTop, kShotsLeft - kNrLeft, colHeight), QString());
    const char* periodNames[] = {"lblThird1", "lblThird2", "lblThird3", "lblOvertime"};
    for (int g = 0; g < 4; ++g) {
        // Each group gets two goalie heads named after it; for example, lblThird2Goalie1 starts at
        // 3750 + 2 * 500 = 4750.
        lblGoalie1[g] =
            head(h, QLatin1String(periodNames[g]) + QStringLiteral("Goalie1"),
                 QRectF(kShotsLeft + 2 * g * kShotWidth, colTop, kShotWidth, colHeight), QString());
        lblGoalie2[g] =
            head(h, QLatin1String(periodNames[g]) + QStringLiteral("Goalie2"),
                 QRectF(kShotsLeft + (2 * g + 1) * kShotWidth, colTop, kShotWidth, colHeight), QString());
    }
    head(h, QStringLiteral("lblNoGoalie"), QRectF(kShotsLeft + 8 * kShotWidth, colTop, kShotWidth, colHeight),
         QStringLiteral("00"));
    lblTime =
        head(h, QStringLiteral("lblTime"), QRectF(kGoalsLeft, colTop, kTimeWidth, colHeight), QString());
    // The goal heads read P1 to P6 over the first six cells and M1 to M6 over the rest; for
    // example, i = 7 gives M2.
    for (int i = 0; i < 12; ++i)
        head(h, QStringLiteral("lbl%1%2").arg(i < 6 ? QLatin1Char('P') : QLatin1Char('M')).arg(i % 6 + 1),
             QRectF(kGoalsLeft + kTimeWidth + i * kGoalWidth, colTop, kGoalWidth, colHeight),
             QStringLiteral("%1%2").arg(i < 6 ? QLatin1Char('P') : QLatin1Char('M')).arg(i % 6 + 1));
    // Only the grey heads are touched. Those taller than a column head (the 420-high group heads)
    // wrap, while the 260-high column heads stay on one line.
    for (ReportControl* c : h->Controls())
        if (c->kind() == ReportControl::Kind::Label && c->BackColor == 0xE8E8E8)
            c->WordWrap = c->Rect().height() > colHeight;

    // The detail is one row. sizeRows later sets its height, and the height of every control in
    // it, to the computed row height.
    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), kRowHeight);
    // One frame spans the name, position and number columns, from 0 to kShotsLeft.
    d->AddShape(QStringLiteral("shpName"), QRectF(0, 0, kShotsLeft, kRowHeight));
    txtName = d->AddField(QStringLiteral("txtName"), QRectF(40, 0, kNameWidth - 60, kRowHeight));
    txtPosition = d->AddField(QStringLiteral("txtPosition"),
                              QRectF(kPositionLeft, 0, kNrLeft - kPositionLeft, kRowHeight));
    txtNo = d->AddField(QStringLiteral("txtNo"), QRectF(kNrLeft, 0, kShotsLeft - kNrLeft - 60, kRowHeight));
    for (ReportControl* c : {txtName, txtPosition, txtNo}) {
        c->Font.setPointSize(8);
        c->WordWrap = false;
        c->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // After the shared left alignment, position is centred and the number is right-aligned.
    txtPosition->Alignment = Qt::AlignCenter;
    txtNo->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    addCells(d, QStringLiteral("shp"), 0, kRowHeight, true);

    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);
    ReportSection* f =
        AddSection(ReportSection::Kind::ReportFooter, QStringLiteral("ReportFooter"), kFooterHeight);
    ReportControl** totals[] = {&txtTotalShotsThirdGoalie, &txtTotalShotsThird, &txtTotalShotsGoalieGame,
                                &txtTotalShotsTeamGame};
    const char* totalNames[] = {"txtTotalShotsThirdGoalie", "txtTotalShotsThird", "txtTotalShotsGoalieGame",
                                "txtTotalShotsTeamGame"};
    // Four total rows are stacked from 80, each with a bold right-aligned caption to the left of
    // nine shot cells.
    for (int t = 0; t < 4; ++t) {
        const qreal top = 80 + t * kRowHeight;
        *totals[t] = f->AddField(QLatin1String(totalNames[t]), QRectF(0, top, kShotsLeft - 60, kRowHeight));
        (*totals[t])->Font.setPointSize(8);
        (*totals[t])->Font.setBold(true);
        (*totals[t])->Alignment = Qt::AlignRight | Qt::AlignVCenter;
        addCells(f, QStringLiteral("shpTotal%1").arg(t + 1), top, kRowHeight, false);
    }
    // The responsible person's caption and the signature line sit under the goal columns, and the
    // print time sits at the bottom right; everything ends within the 1700-high footer (1400 + 260
    // = 1660).
    lblResponable =
        f->AddLabel(QStringLiteral("lblResponable"), QRectF(kGoalsLeft, 400, 4000, 260), QString());
    f->AddLine(QStringLiteral("linResponable"), QPointF(kGoalsLeft, 1050), QPointF(kWidth, 1050));
    lblPrintDate =
        f->AddLabel(QStringLiteral("lblPrintDate"), QRectF(kWidth - 3000, 1400, 3000, 260), QString());
    lblPrintDate->Alignment = Qt::AlignRight | Qt::AlignTop;
    lblPrintDate->Font.setPointSize(7);
}

void rptSpielstatistik::sizeRows() {
    // The fewest pages the rows and the totals can take, with the highest rows that keep to them.
    const auto pages = [this](qreal height) {
        // perPage is the number of rows of that height that fit in the body: with a height of 300
        // it is 8045 / 300 = 26.
        const int perPage = int((kBodyHeight - 1) / height);
        int rows = m_rowCount;
        int count = 1;
        // Pages are counted by taking off full pages: 30 rows at 26 a page give two pages, with 4
        // rows on the last.
        for (; rows > perPage; rows -= perPage)
            ++count;
        // The report footer's totals must fit under the last page's rows, or one more page is
        // counted: 4 * 300 + 1700 = 2900 fits into 8045.
        return rows * height + kFooterHeight > kBodyHeight - 1 ? count + 1 : count;
    };
    // The smallest row height gives the fewest pages possible. The loop lowers the height from
    // kRowHeight in steps of 5 and stops at the first, and so the highest, height that reaches
    // that count, never going below kMinRowHeight.
    const int fewest = pages(kMinRowHeight);
    qreal height = kRowHeight;
    while (height > kMinRowHeight && pages(height) > fewest)
        height = std::max(kMinRowHeight, height - 5);
    // The detail and all its controls take the new height, so the ruled cells shrink with the row.
    Detail->Height = height;
    for (ReportControl* c : Detail->Controls())
        c->Height = height;
}

bool rptSpielstatistik::homeForm() const {
    // mbHomeTeam is text: only "True", in any letter case, selects the home team; anything else,
    // including an empty string, selects the guest team.
    return mbHomeTeam.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void rptSpielstatistik::ActiveReport_ReportStart() {
    const bool home = homeForm();
    const QString ownWord = LoadResString(home ? 2702 : 2703);
    const QString otherWord = LoadResString(home ? 2703 : 2702);
    // The title goes through the Tag property, first with the home or guest word; when a game is
    // loaded it is set again with the team's name.
    setProperty("Tag", LoadResString(10570) + QStringLiteral(" '") + ownWord + QLatin1Char('\''));
    lblTitle->setCaption(property("Tag").toString());
    lblFixture->setCaption(SheetSupport::WithColon(2507));
    lblDate->setCaption(SheetSupport::WithColon(2506));
    lblStadion->setCaption(SheetSupport::WithColon(2612));
    lblSeason->setCaption(SheetSupport::WithColon(10571));
    lblLeague->setCaption(LoadResString(10533));
    lblTitlePlusMinus->setCaption(LoadResString(1085));
    lblName->setCaption(LoadResString(2713));
    lblNr->setCaption(LoadResString(2710));
    lblGoalCurrentTeam->setCaption(ownWord);
    lblGoalOtherTeam->setCaption(otherWord);
    for (ReportControl* c : {txtSR1, txtSR2, txtLM1, txtLM2})
        c->setCaption(QString());
    lblThird1->setCaption(LoadResString(7001));
    lblThird2->setCaption(LoadResString(7003));
    lblThird3->setCaption(LoadResString(7005));
    lblOvertime->setCaption(LoadResString(7007));
    for (int g = 0; g < 4; ++g) {
        lblGoalie1[g]->setCaption(LoadResString(10572) + QLatin1Char('1'));
        lblGoalie2[g]->setCaption(LoadResString(10572) + QLatin1Char('2'));
    }
    lblTime->setCaption(LoadResString(2101));
    txtTotalShotsThirdGoalie->setText(LoadResString(10573));
    txtTotalShotsThird->setText(LoadResString(10574));
    txtTotalShotsGoalieGame->setText(LoadResString(10575));
    txtTotalShotsTeamGame->setText(LoadResString(10576));
    lblResponable->setCaption(LoadResString(10577));
    lblPrintDate->setCaption(SheetSupport::ShortDateTimeText(Now()));
    // Each list starts with a 0 placeholder, so the entries are 1-based. Detail_Format raises the
    // taken count before reading, so its first read is index 1.
    m_skaters = {0};
    m_goalies = {0};
    m_opposingGoalies = {0};
    m_rows = m_skatersTaken = m_goaliesTaken = 0;
    // Without a game, the sheet still prints kRows empty rows.
    m_rowCount = kRows;
    sizeRows();

    if (!SheetSupport::GameLoaded())
        return;
    const cMatch& m = CurrentMatch();
    const QString ownName = Printed::TeamName(m, home);
    const QString otherName = Printed::TeamName(m, !home);
    m_roster = (home ? HeimTeam() : GastTeam()).Spieler();
    setProperty("Tag", LoadResString(10570) + QStringLiteral(" '") + ownName + QLatin1Char('\''));
    lblTitle->setCaption(property("Tag").toString());
    lblFixture->setCaption(SheetSupport::FixtureText());
    lblDate->setCaption(Vb::ShortDateText(m.Anfang().date()));
    lblStadion->setCaption(Printed::Venue(m));
    lblSeason->setCaption(SheetSupport::SeasonText(m.Saison()));
    lblGoalCurrentTeam->setCaption(LoadResString(1083) + QStringLiteral(" '") + ownName + QLatin1Char('\''));
    lblGoalOtherTeam->setCaption(LoadResString(1083) + QStringLiteral(" '") + otherName + QLatin1Char('\''));
    lblLeague->setCaption(Vellacor_lib::GetGameLeague(m.Nr()));
    using GameReport::Official;
    const std::pair<ReportControl*, Official> officials[] = {{txtSR1, Official::Referee1},
                                                             {txtSR2, Official::Referee2},
                                                             {txtLM1, Official::Linesman1},
                                                             {txtLM2, Official::Linesman2}};
    for (const auto& [field, official] : officials)
        field->setCaption(GameReport::OfficialNameOrDash(m, official));
    m_players = home ? m.HeimSpieler() : m.GastSpieler();
    const std::shared_ptr<cPlayers> opposing = home ? m.GastSpieler() : m.HeimSpieler();
    if (m_players) {
        qint16 index = 0;
        // index is the player's 1-based place in the game's player list, the value Item() takes in
        // Detail_Format. Position 1 goes to the goalies and every other position to the skaters.
        for (const auto& p : m_players->NewEnum()) {
            ++index;
            (p->Position() == 1 ? m_goalies : m_skaters).append(index);
        }
    }
    // Every player gets a row.
    m_rowCount = qint16(std::max<qsizetype>(kRows, m_skaters.size() + m_goalies.size() - 2));
    // The rows are sized again for the new count.
    sizeRows();
    // Opposing goalies are kept by jersey number, after the same 0 placeholder.
    if (opposing)
        for (const auto& p : opposing->NewEnum())
            if (p->Position() == 1)
                m_opposingGoalies.append(p->SpielerNr());
    // All goalie heads start as "- -". Only the first two opposing goalies are written in, the
    // first over every Goalie1 column and the second over every Goalie2 column, and a number of 0
    // or less keeps the dash.
    for (int g = 0; g < 4; ++g) {
        lblGoalie1[g]->setCaption(QStringLiteral("- -"));
        lblGoalie2[g]->setCaption(QStringLiteral("- -"));
    }
    for (int k = 1; k <= 2 && k < m_opposingGoalies.size(); ++k) {
        if (m_opposingGoalies[k] <= 0)
            continue;
        const QString text = LoadResString(2710) + QLatin1Char(' ') + QString::number(m_opposingGoalies[k]);
        for (int g = 0; g < 4; ++g)
            (k == 1 ? lblGoalie1 : lblGoalie2)[g]->setCaption(text);
    }
}

void rptSpielstatistik::Detail_Format() {
    // m_rows counts the formatted rows. Each row clears its three fields first, so a row without a
    // player prints blank.
    ++m_rows;
    txtName->setText(QString());
    txtNo->setText(QString());
    txtPosition->setText(QString());
    // Skaters are taken first. Once the count passes the last skater, each further row takes the
    // next goalie, and after the last goalie index stays 0. With skaters {0, a, b}, rows 1 and 2
    // print a and b, and row 3 prints the first goalie.
    ++m_skatersTaken;
    qint16 index = 0;
    if (m_skatersTaken >= m_skaters.size()) {
        ++m_goaliesTaken;
        if (m_goaliesTaken < m_goalies.size())
            index = m_goalies[m_goaliesTaken];
    } else {
        index = m_skaters[m_skatersTaken];
    }
    if (index > 0 && m_players) {
        const auto player = m_players->Item(index);
        if (player) {
            QString name = Printed::PlayerName(*player, QStringLiteral(" "));
            // A player missing from the roster prints without the mark (the list goes on).
            const qint16 at = m_roster ? m_roster->GetIndex(player->Nr()) : qint16(-1);
            const auto entry = at > 0 ? m_roster->Item(at) : nullptr;
            // A roster entry for which IsThSpieler is true adds " (T/B)" after the name.
            if (entry && entry->IsThSpieler())
                name += QStringLiteral(" (T/B)");
            txtName->setText(name);
            txtNo->setText(QString::number(player->SpielerNr()));
            txtPosition->setText(Vellacor_lib::GetPositionAbbreviation(*player));
        }
    }
    // FormatAgain is requested while m_rows has not passed m_rowCount, so the row count and not
    // the player count ends the list.
    if (m_rows <= m_rowCount)
        FormatAgain();
}
