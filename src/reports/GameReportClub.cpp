/*
 * Lays out one club's part of the game report in code. At the top is a head with club and league.
 * Below it are three boxed blocks (players, goals, penalties), each with column heads and a
 * sub-report. The foot holds totals, the goalie table, coach and signature, and outside the base
 * layout also the protest lines. The Layout chosen in the constructor fixes the block positions,
 * the column sets and the number of foot rows. Detail_Format then, on its first call only, plugs
 * the three list reports into the sub-reports, gives them the Home side and fills the shots total.
 */
#include "reports/GameReportClub.h"

#include "core/cLogFile.h"
#include "events/cSoGX.h"
#include "model/cMatch.h"
#include "reports/GameReportList.h"
#include "reports/ReportState.h"

#include <span>
#include <tuple>

namespace {

const QString kFont = QStringLiteral("Abadi MT Condensed Light");

// Rows of the part, in twips from its top.
constexpr qreal kHeadHeight = 280;
// The title line of the three blocks starts 320 twips down, leaving 40 twips below the 280-twip
// head.
constexpr qreal kTitleTop = 320;
constexpr qreal kLine = 180; // one line of the column heads
// A title line, then two lines of column heads, then a 20-twip gap: 320 + 3 × 180 + 20 = 880.
constexpr qreal kListTop = kTitleTop + 3 * kLine + 20;
// Room for 22 list rows of 227 twips each, which is 4994 twips.
constexpr qreal kListHeight = 22 * 227;
// The list ends at 880 + 4994 = 5874, and the foot starts 30 twips lower, at 5904.
constexpr qreal kFootTop = kListTop + kListHeight + 30;
constexpr qreal kFootLine = 220;

// The left edge and width of the player, goal and penalty blocks across the part, in twips.
struct Blocks {
    qreal players, playersWidth, goals, goalsWidth, penalties, penaltiesWidth;
};

// Base: players 0–4800, goals 4860–8360, penalties 8420–11120, with 60-twip gaps between the
// blocks.
constexpr Blocks kBase{0, 4800, 4860, 3500, 8420, 2700};
// 2007: players 0–5240, goals 5300–7620, penalties 7680–11100.
constexpr Blocks k2007{0, 5240, 5300, 2320, 7680, 3420};
// Sponsor: players 0–3900, goals 3940–8580, penalties 8600–11160.
constexpr Blocks kSponsor{0, 3900, 3940, 4640, 8600, 2560};

// The column heads of a block: name, left edge and width within the block, caption.
struct Column {
    const char* name;
    qreal left;
    qreal width;
    const char* caption;
};

} // namespace

GameReportClub::GameReportClub(const QString& designerName, Layout layout, QObject* parent)
    : ActiveReport(designerName), m_layout(layout) {
    setParent(parent);
    DefaultFont = QFont(kFont);
    DefaultFont.setPointSizeF(8);
    // The page header and footer have zero height; everything is placed in Detail.
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    // The foot has one shared totals and goalie row plus the coach row in Base (5904 + 2 × 220 +
    // 20 = 6364). The other layouts have two goalie rows, the coach row and the protest row (5904
    // + 4 × 220 + 20 = 6804).
    const qreal height = kFootTop + (layout == Layout::Base ? 2 : 4) * kFootLine + 20;
    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), height);
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 0);

    // Any layout other than Base or From2007 takes the sponsor blocks.
    const Blocks& b = layout == Layout::Base ? kBase : layout == Layout::From2007 ? k2007 : kSponsor;
    BuildHead();
    BuildPlayerHeads(b.players);
    BuildGoalHeads(b.goals);
    BuildPenaltyHeads(b.penalties);
    // Each box runs from the title line to the end of the list, so it is 880 + 4994 − 320 = 5554
    // twips high.
    Box(QStringLiteral("shpSpieler"),
        QRectF(b.players, kTitleTop, b.playersWidth, kListTop + kListHeight - kTitleTop));
    Box(QStringLiteral("shpTore"),
        QRectF(b.goals, kTitleTop, b.goalsWidth, kListTop + kListHeight - kTitleTop));
    Box(QStringLiteral("shpStrafen"),
        QRectF(b.penalties, kTitleTop, b.penaltiesWidth, kListTop + kListHeight - kTitleTop));
    // A thin rule 10 twips above the list top separates each block's heads from its rows.
    for (const auto& [name, left, width] :
         {std::tuple{"linSpieler", b.players, b.playersWidth}, std::tuple{"linTore", b.goals, b.goalsWidth},
          std::tuple{"linStrafen", b.penalties, b.penaltiesWidth}})
        Detail
            ->AddLine(QLatin1String(name), QPointF(left, kListTop - 10), QPointF(left + width, kListTop - 10))
            ->LineWeight = 0.5;
    // The sub-report heights differ: players 22 × 225 = 4950, goals 20 × 227 = 4540, penalties the
    // full 4994.
    srptSpieler = Detail->AddSubReport(QStringLiteral("srptSpieler"),
                                       QRectF(b.players, kListTop, b.playersWidth, 22 * 225));
    srptTore =
        Detail->AddSubReport(QStringLiteral("srptTore"), QRectF(b.goals, kListTop, b.goalsWidth, 20 * 227));
    srptStrafen = Detail->AddSubReport(QStringLiteral("srptStrafen"),
                                       QRectF(b.penalties, kListTop, b.penaltiesWidth, kListHeight));
    BuildFoot();
}

// Column heads are 7-point labels in the default font that do not wrap. A caller that needs
// wrapping turns it back on, as the overtime head does.
ReportControl* GameReportClub::Head(const QString& name, const QRectF& twips, const QString& caption,
                                    Qt::Alignment alignment) {
    ReportControl* label = Detail->AddLabel(name, twips, caption);
    label->Font = DefaultFont;
    label->Font.setPointSizeF(7);
    label->Alignment = alignment;
    label->WordWrap = false;
    return label;
}

// Outline of a block at 0.75 weight; the heads, rule and sub-report sit inside it.
ReportControl* GameReportClub::Box(const QString& name, const QRectF& twips) {
    ReportControl* box = Detail->AddShape(name, twips);
    box->LineWeight = 0.75;
    return box;
}

// The 280-twip head row holds the "Club" label at 0–700, the bold 10-point club field at 700–5700,
// the league label at 6100–7200 and the league field from 7200 to LayoutWidth.
void GameReportClub::BuildHead() {
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    ReportControl* lblClub =
        Detail->AddLabel(QStringLiteral("lblClub"), QRectF(0, 0, 700, kHeadHeight), QStringLiteral("Club"));
    lblClub->Font = DefaultFont;
    lblClub->Font.setBold(true);
    lblClub->Alignment = left;
    ReportControl* txtClub = Detail->AddField(QStringLiteral("txtClub"), QRectF(700, 0, 5000, kHeadHeight),
                                              QStringLiteral("Club1"));
    txtClub->Font = DefaultFont;
    txtClub->Font.setPointSizeF(10);
    txtClub->Font.setBold(true);
    txtClub->Alignment = left;
    txtClub->WordWrap = false;
    // Only the 2007 layout adds txtTeam, at 5700–6000. It takes the same "Club1" argument as
    // txtClub and is hidden.
    if (m_layout == Layout::From2007) {
        ReportControl* txtTeam = Detail->AddField(QStringLiteral("txtTeam"),
                                                  QRectF(5700, 0, 300, kHeadHeight), QStringLiteral("Club1"));
        txtTeam->Visible = false;
    }
    ReportControl* lblLiga = Detail->AddLabel(QStringLiteral("lblLiga"), QRectF(6100, 0, 1100, kHeadHeight),
                                              QStringLiteral("Liga / Ligue"));
    lblLiga->Font = DefaultFont;
    lblLiga->Alignment = left;
    ReportControl* txtLiga = Detail->AddField(
        QStringLiteral("txtLiga"), QRectF(7200, 0, LayoutWidth - 7200, kHeadHeight), QStringLiteral("Liga"));
    txtLiga->Font = DefaultFont;
    txtLiga->Font.setPointSizeF(9);
    txtLiga->Alignment = left;
    txtLiga->WordWrap = false;
}

void GameReportClub::BuildPlayerHeads(qreal left) {
    // The heads stand over the fields of the player list (two lines high, below the title line).
    static const Column base[] = {
        {"lblSpielerNo", 0, 480, "No."},
        {"lblSpielerV", 480, 240, "V"},
        {"lblSpielerName", 720, 2840, "Name / Nom , Vorname / Prénom"},
        {"lblJahrgang", 3560, 320, "Jg/An"},
        {"lblSpielerP", 3880, 220, "P"},
        {"lblSpielerCA", 4100, 240, "CA"},
        {"lblSpielerPos", 4340, 460, "Pos."},
    };
    static const Column from2007[] = {
        {"lblSpielerNo", 0, 400, "No."},
        {"lblSpielerV", 400, 240, "V"},
        {"lblSpielerName", 640, 3300, "Name / Nom , Vorname / Prénom"},
        {"lblJahrgang", 3940, 320, "J/A"},
        {"lblSpielerT", 4260, 300, "TS"},
        {"lblSpielerCA", 4560, 240, "CA"},
        {"lblSpielerPos", 4800, 420, "Pos"},
    };
    // The sponsor set adds the SOG column at 3560, 330 wide. The foot's txtTotSoG uses the same
    // place, so the shot total sits under it.
    static const Column sponsor[] = {
        {"lblSpielerNo", 0, 360, "No."},
        {"lblSpielerV", 360, 220, "V"},
        {"lblSpielerName", 580, 1800, "Name / Nom , Vorname / Prénom"},
        {"lblJahrgang", 2380, 300, "J/A"},
        {"lblSpielerT", 2680, 280, "TS"},
        {"lblSpielerCA", 2960, 220, "CA"},
        {"lblSpielerPos", 3180, 380, "Pos."},
        {"lblSoG", 3560, 330, "SOG"},
    };
    const auto columns = m_layout == Layout::Base       ? std::span<const Column>(base)
                         : m_layout == Layout::From2007 ? std::span<const Column>(from2007)
                                                        : std::span<const Column>(sponsor);
    // The heads start one line below the title (320 + 180 = 500) and are two lines high, so they
    // end at 860, just above the 880 list top.
    for (const Column& c : columns)
        Head(QLatin1String(c.name), QRectF(left + c.left, kTitleTop + kLine, c.width, 2 * kLine),
             QString::fromUtf8(c.caption));
}

void GameReportClub::BuildGoalHeads(qreal left) {
    const qreal top = kTitleTop;
    // The goal title is 1600 twips wide in the sponsor layout and 2000 in the others.
    ReportControl* title = Head(QStringLiteral("lblTorschuetzen"),
                                QRectF(left + 40, top, m_layout == Layout::Sponsor ? 1600 : 2000, kLine),
                                QStringLiteral("Torschützen / Buts"), Qt::AlignLeft | Qt::AlignVCenter);
    title->Font.setBold(true);
    // Time: "Zeit/Temps" over "min." and "sec.".
    const qreal timeWidth = m_layout == Layout::From2007 ? 710 : 675;
    Head(QStringLiteral("lblTorZeit"), QRectF(left + 60, top + kLine, timeWidth, kLine),
         QStringLiteral("Zeit/Temps"));
    Head(QStringLiteral("lblTorMin"), QRectF(left + 60, top + 2 * kLine, timeWidth / 2, kLine),
         QStringLiteral("min."));
    Head(QStringLiteral("lblTorSec"),
         QRectF(left + 60 + timeWidth / 2, top + 2 * kLine, timeWidth / 2, kLine), QStringLiteral("sec."));
    switch (m_layout) {
    // Base: three scorer numbers 315 wide at 765, 1155 and 1560, a "Drittel" head over period
    // columns at 1965, 2370 and 2745, and a wrapping overtime head at 3100 that ends at 3460,
    // inside the 3500 block.
    case Layout::Base: {
        const qreal scorer[] = {765, 1155, 1560};
        for (int i = 0; i < 3; ++i)
            Head(QStringLiteral("lblTorNo%1").arg(i + 1),
                 QRectF(left + scorer[i], top + kLine, 315, 2 * kLine), QStringLiteral("No."));
        Head(QStringLiteral("lblTorDrittel"), QRectF(left + 1965, top + kLine, 1095, kLine),
             QStringLiteral("Drittel / Tiers"));
        const qreal period[] = {1965, 2370, 2745};
        for (int i = 0; i < 3; ++i)
            Head(QStringLiteral("lblTorDrittel%1").arg(i + 1),
                 QRectF(left + period[i], top + 2 * kLine, 315, kLine), QStringLiteral("%1.").arg(i + 1));
        ReportControl* verl =
            Head(QStringLiteral("lblTorVerl"), QRectF(left + 3100, top + kLine, 360, 2 * kLine),
                 QStringLiteral("Verl. Prol."));
        verl->WordWrap = true;
        break;
    }
    case Layout::From2007: {
        // 2007: scorer, first assist and second assist columns headed TB, A1 and A2, then an R
        // column at 1930.
        const qreal scorer[] = {825, 1220, 1595};
        const char* captions[] = {"TB", "A1", "A2"};
        for (int i = 0; i < 3; ++i)
            Head(QStringLiteral("lblTorNo%1").arg(i + 1),
                 QRectF(left + scorer[i], top + kLine, 315, 2 * kLine), QLatin1String(captions[i]));
        Head(QStringLiteral("lblTorR"), QRectF(left + 1930, top + kLine, 350, 2 * kLine),
             QStringLiteral("R"));
        break;
    }
    case Layout::Sponsor: {
        const qreal scorer[] = {780, 1050, 1320};
        const char* captions[] = {"G", "A1", "A2"};
        for (int i = 0; i < 3; ++i)
            Head(QStringLiteral("lblTorNo%1").arg(i + 1),
                 QRectF(left + scorer[i], top + kLine, 250, 2 * kLine), QLatin1String(captions[i]));
        // Six P heads every 250 twips from 1620 (last at 2870) and six N heads from 3140. The last
        // N head ends at 4390 + 213 = 4603, inside the 4640-wide block.
        for (int i = 0; i < 6; ++i) {
            Head(QStringLiteral("lblP%1").arg(i + 1),
                 QRectF(left + 1620 + 250 * i, top + kLine, 213, 2 * kLine),
                 QStringLiteral("P%1").arg(i + 1));
            Head(QStringLiteral("lblN%1").arg(i + 1),
                 QRectF(left + 3140 + 250 * i, top + kLine, 213, 2 * kLine),
                 QStringLiteral("N%1").arg(i + 1));
        }
        break;
    }
    }
}

void GameReportClub::BuildPenaltyHeads(qreal left) {
    const qreal top = kTitleTop;
    // The title's French word depends on the layout; the other heads do not.
    ReportControl* title = Head(QStringLiteral("lblStrafen"), QRectF(left + 40, top, 1960, kLine),
                                m_layout == Layout::From2007 ? QStringLiteral("Strafen / Pénalités")
                                                             : QStringLiteral("Strafen / Punitions"),
                                Qt::AlignLeft | Qt::AlignVCenter);
    title->Font.setBold(true);
    // A time column: its caption over "min." and "sec.".
    const auto time = [&](const QString& name, const QString& caption, qreal x, qreal width) {
        Head(name, QRectF(left + x, top + kLine, width, kLine), caption);
        Head(name + QStringLiteral("Min"), QRectF(left + x, top + 2 * kLine, width / 2, kLine),
             QStringLiteral("min."));
        Head(name + QStringLiteral("Sec"), QRectF(left + x + width / 2, top + 2 * kLine, width / 2, kLine),
             QStringLiteral("sec."));
    };
    // A single head 315 wide, two lines high.
    const auto column = [&](const QString& name, const QString& caption, qreal x) {
        Head(name, QRectF(left + x, top + kLine, 315, 2 * kLine), caption);
    };
    if (m_layout == Layout::From2007) {
        // 2007 order: time, start, end, then No, M and C. For example, the end time at 1530 ends
        // at 2240, and No starts at 2300.
        time(QStringLiteral("lblStrafenTemps"), QStringLiteral("Zeit/Temps"), 30, 710);
        time(QStringLiteral("lblStrafenZeit"), QStringLiteral("Beginn/Début"), 780, 710);
        time(QStringLiteral("lblStrafenEnde"), QStringLiteral("Ende/Fin"), 1530, 710);
        column(QStringLiteral("lblStrafenNo"), QStringLiteral("No"), 2300);
        column(QStringLiteral("lblStrafenMin"), QStringLiteral("M"), 2675);
        column(QStringLiteral("lblStrafenCode"), QStringLiteral("C"), 3065);
    } else {
        // Other layouts: time, No, end time, minutes and code. The code column ends at 2235 + 315
        // = 2550, inside the 2700 block.
        time(QStringLiteral("lblStrafenZeit"), QStringLiteral("Zeit/Temps"), 30, 675);
        column(QStringLiteral("lblStrafenNo"), QStringLiteral("No."), 765);
        time(QStringLiteral("lblStrafenEnde"), QStringLiteral("Ende/Fin"), 1110, 675);
        column(QStringLiteral("lblStrafenMin"), QStringLiteral("Min."), 1845);
        column(QStringLiteral("lblStrafenCode"), QStringLiteral("Code"), 2235);
    }
}

void GameReportClub::BuildFoot() {
    const Blocks& b = m_layout == Layout::Base ? kBase : m_layout == Layout::From2007 ? k2007 : kSponsor;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    // Centered, non-wrapping fields. With isLabel set, an empty label is added in place of a
    // field.
    const auto field = [&](const QString& name, const QRectF& twips, bool isLabel = false) {
        ReportControl* c = isLabel ? Detail->AddLabel(name, twips, QString()) : Detail->AddField(name, twips);
        c->Font = DefaultFont;
        c->Alignment = Qt::AlignCenter;
        c->WordWrap = false;
        return c;
    };
    const auto label = [&](const QString& name, const QRectF& twips, const QString& caption) {
        ReportControl* c = Detail->AddLabel(name, twips, caption);
        c->Font = DefaultFont;
        c->Alignment = left;
        c->WordWrap = false;
        return c;
    };

    // Totals under the goal and penalty lists; the sponsor part's shot total under the shots column.
    qreal y = kFootTop;
    // Base puts "Total Club" and the goal total under the period columns. 2007 adds only an empty
    // label. The sponsor layout has no goal total; it keeps txtTotSoG for Detail_Format.
    if (m_layout == Layout::Base) {
        label(QStringLiteral("lblTorTotalClub"), QRectF(b.goals + 1965, y, 800, kFootLine),
              QStringLiteral("Total Club"));
        field(QStringLiteral("txtTorTotal"), QRectF(b.goals + 2745, y, 700, kFootLine));
    } else if (m_layout == Layout::From2007) {
        label(QStringLiteral("lblTorTotalClub"), QRectF(b.goals + 1595, y, 600, kFootLine), QString());
    } else {
        txtTotSoG = field(QStringLiteral("txtTotSoG"), QRectF(b.players + 3560, y, 330, kFootLine));
    }
    // Both controls are placed from the block's right edge. In Base the edge is 8420 + 2700 =
    // 11120, so the label sits at 9620–10220 and the field at 10220–11100.
    label(QStringLiteral("lblStrafenTotal"), QRectF(b.penalties + b.penaltiesWidth - 1500, y, 600, kFootLine),
          QStringLiteral("Total"));
    field(QStringLiteral("txtStrafenTotal"), QRectF(b.penalties + b.penaltiesWidth - 900, y, 880, kFootLine));

    // Goalie table: per period its number, the period mark and the time; from 2007 two goalies.
    const int goalies = m_layout == Layout::Base ? 1 : 2;
    for (int g = 1; g <= goalies; ++g) {
        const qreal row = y + (g - 1) * kFootLine;
        for (int p = 1; p <= 3; ++p) {
            // Period p starts at (p − 1) × 1000, that is 0, 1000 or 2000. The mark is 150 wide,
            // the period field 280 wide at +150 and, in Base, the time 520 wide at +450.
            const qreal x = (p - 1) * 1000;
            const QString number = QString::number(p);
            if (m_layout == Layout::Base) {
                label(QStringLiteral("lblClub1_%1").arg(p), QRectF(x, row, 150, kFootLine), number);
                field(QStringLiteral("txtGoalieDrittel%1").arg(p), QRectF(x + 150, row, 280, kFootLine));
                field(QStringLiteral("txtGoalieZeit%1").arg(p), QRectF(x + 450, row, 520, kFootLine));
            } else {
                // Outside Base the names carry the goalie's number, for example
                // txtGoalie2Drittel3.
                label(QStringLiteral("lblGoalie%1Drittel%2").arg(g).arg(p), QRectF(x, row, 150, kFootLine),
                      number);
                field(QStringLiteral("txtGoalie%1Drittel%2").arg(g).arg(p),
                      QRectF(x + 150, row, 280, kFootLine));
            }
        }
        if (m_layout == Layout::Base)
            continue;
        // Times 1 to 4; in the sponsor part the second goalie's times and both fourth times are labels.
        for (int t = 1; t <= 4; ++t) {
            // In the sponsor layout these become empty labels. For example, txtGoalie2Zeit1 and
            // txtGoalie1Zeit4 are labels, while txtGoalie1Zeit1 stays a field.
            const bool isLabel = m_layout == Layout::Sponsor && (g == 2 || t == 4);
            const QRectF where = t <= 3 ? QRectF((t - 1) * 1000 + 450, row, 520, kFootLine)
                                        : QRectF(3000, row, 520, kFootLine);
            field(QStringLiteral("txtGoalie%1Zeit%2").arg(g).arg(t), where, isLabel);
        }
    }

    // Coach and signature.
    y += goalies * kFootLine;
    // The coach row comes after the goalie rows: 5904 + 220 = 6124 in Base, 6344 otherwise.
    label(QStringLiteral("lblClub1Coach"), QRectF(0, y, 1950, kFootLine),
          QStringLiteral("Name Coach / Nom du coach"));
    ReportControl* coach = field(QStringLiteral("txtCoach"), QRectF(1950, y, 3650, kFootLine));
    coach->Alignment = left;
    label(QStringLiteral("lblClubUnterschrift"), QRectF(5700, y, 1600, kFootLine),
          QStringLiteral("Unterschrift / Signature"));
    // The signature rule lies 20 twips above the row's bottom and runs from 7300 to LayoutWidth.
    Detail
        ->AddLine(QStringLiteral("linUnterschrift"), QPointF(7300, y + kFootLine - 20),
                  QPointF(LayoutWidth, y + kFootLine - 20))
        ->LineWeight = 0.5;
    // Base stops here, which matches the two foot rows counted in the constructor's height.
    if (m_layout == Layout::Base)
        return;

    // Protest lines, shown by the main report when the side has a protest.
    y += kFootLine;
    ReportControl* protest = label(QStringLiteral("lblSpielProtest"), QRectF(0, y, 2900, kFootLine),
                                   QStringLiteral("Spielfeldprotest hinterlegt / Protêt déposé"));
    protest->Visible = false;
    ReportControl* reason = field(QStringLiteral("txtSpielProtest"), QRectF(2900, y, 2800, kFootLine));
    reason->Alignment = left;
    ReportControl* confirmed =
        field(QStringLiteral("txtSpielprotestBestaetigt"), QRectF(5700, y, 5460, kFootLine));
    // The confirmation text carries the placeholders {0} and {1}.
    confirmed->setText(QStringLiteral("Spielfeldprotest {0} bestätigt / Protêt {1} confirmé"));
    confirmed->Alignment = left;
    confirmed->Visible = false;
}

// Everything below runs on the first call only; later formats return at once.
void GameReportClub::Detail_Format() {
    if (m_plugged)
        return;
    try {
        // Only a list that is a GameReportList receives the Home side before it is attached to its
        // sub-report control.
        const auto plug = [this](ReportControl* control, std::shared_ptr<ActiveReport> list) {
            if (auto* side = dynamic_cast<GameReportList*>(list.get()))
                side->Home = Home;
            control->setReport(std::move(list));
        };
        plug(srptSpieler, NewPlayerList());
        plug(srptTore, NewGoalList());
        plug(srptStrafen, NewPenaltyList());
        ReportIsHomeClub = Home;
        // txtTotSoG is assigned only in the sponsor layout's foot.
        if (txtTotSoG) {
            txtTotSoG->setText(QString());
            const cMatch& match = CurrentMatch();
            // The total is written only when a match is loaded (Nr > 0) and the current page is
            // the last one; otherwise the field stays empty. A side without a shots object shows
            // 0.
            if (match.Nr() > 0 && ReportCurrentPage == ReportPageCount) {
                const std::shared_ptr<cSoGX> shots = Home ? match.HeimSoG() : match.GastSoG();
                txtTotSoG->setText(QString::number(shots ? shots->GetTotal() : 0));
            }
        }
    } catch (const std::exception& e) {
        LogWrite(DesignerName() + QStringLiteral(": Detail_Format"), e);
    }
    // Runs after the plugging whether or not it threw, and m_plugged is set in either case, so a
    // failed plugging is not tried again.
    FormatAgain();
    m_plugged = true;
}
