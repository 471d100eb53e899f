/*
 * Builds the line-up diagram as a single detail band: a title, two goalie boxes, then five rows of
 * five spot boxes, each headed by a caption. Each box is a frame, a tiny fixed spot caption and a
 * bold centred label that receives numbers through FillText. ActiveReport_ReportStart localises
 * the title and row captions. Detail_Format, only when mbFillPlayer is set, sorts the playing
 * players of the side chosen by mbTeam into the boxes by position, line and place. It then splits
 * the goalies between the two goalie boxes according to the side's goalie changes.
 */
#include "reports/rptSpielerAufstellung.h"

#include "core/Localisation.h"
#include "events/cGoalies.h"
#include "model/cMatch.h"
#include "model/cPlayer.h"
#include "model/cPlayers.h"

#include <algorithm>

namespace {

// The diagram's geometry (twips): a caption column, then five boxes a line.
constexpr qreal kCaptionWidth = 950;
// A line's five boxes span 5 * 880 = 4400 twips, so the diagram is 950 + 4400 = 5350 twips wide.
constexpr qreal kBoxWidth = 880;
constexpr qreal kBoxHeight = 420;
constexpr qreal kGoalieTop = 330;
constexpr qreal kFirstLineTop = 830;
constexpr qreal kLinePitch = 470;
constexpr qreal kSpotCaptionHeight = 150;

const char* const kSpotNames[] = {"DL", "DR", "FWL", "FWC", "FWR"};
const char* const kSpotCaptions[] = {"DL", "DR", "FWL", "C", "FWR"};

} // namespace

rptSpielerAufstellung::rptSpielerAufstellung() : ActiveReport(QStringLiteral("rptSpielerAufstellung")) {
    DefaultFont = QFont(QStringLiteral("Arial"), 8);
    AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 0);
    // Room for five lines and a bottom margin: 830 + 4 * 470 + 420 + 40 = 3170 twips.
    AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"),
               kFirstLineTop + 4 * kLinePitch + kBoxHeight + 40);
    int shape = 0;
    // A box with its fixed spot caption in the corner and the label that receives the numbers.
    const auto box = [&](const QRectF& r, const QString& caption, const QString& label) {
        ReportControl* frame = Detail->AddShape(QStringLiteral("Shape%1").arg(++shape), r);
        frame->LineWeight = 0.75;
        ReportControl* spot = Detail->AddLabel(
            QStringLiteral("lblSpot%1").arg(shape),
            QRectF(r.left() + 40, r.top() + 10, r.width() - 80, kSpotCaptionHeight), caption);
        spot->Font.setPointSizeF(5.5);
        spot->WordWrap = false;
        // Fills the box below the 150-twip spot caption, inset 30 twips left and right.
        ReportControl* numbers = Detail->AddLabel(label,
                                                  QRectF(r.left() + 30, r.top() + kSpotCaptionHeight,
                                                         r.width() - 60, r.height() - kSpotCaptionHeight),
                                                  QString());
        numbers->Font.setBold(true);
        numbers->Alignment = Qt::AlignCenter;
        return numbers;
    };
    lblAufstellung = Detail->AddLabel(QStringLiteral("lblAufstellung"), QRectF(0, 0, 5000, 280), QString());
    lblAufstellung->Font.setPointSize(10);
    lblAufstellung->Font.setBold(true);
    // A goalie box is two boxes wide: GK1 spans 950 to 2710, GK2 starts at 950 + 2640 = 3590, so
    // one box width stays empty between them.
    txtSpielerGK1 = box(QRectF(kCaptionWidth, kGoalieTop, 2 * kBoxWidth, kBoxHeight), QStringLiteral("GK1"),
                        QStringLiteral("txtSpielerGK1"));
    txtSpielerGK2 = box(QRectF(kCaptionWidth + 3 * kBoxWidth, kGoalieTop, 2 * kBoxWidth, kBoxHeight),
                        QStringLiteral("GK2"), QStringLiteral("txtSpielerGK2"));
    for (int line = 0; line < 5; ++line) {
        const qreal top = kFirstLineTop + line * kLinePitch;
        lblBlock[line] = Detail->AddLabel(QStringLiteral("lblBlock%1").arg(line + 1),
                                          QRectF(0, top, kCaptionWidth - 60, kBoxHeight), QString());
        lblBlock[line]->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
        lblBlock[line]->WordWrap = false;
        for (int spot = 0; spot < 5; ++spot)
            txtPlayerLine[line][spot] =
                box(QRectF(kCaptionWidth + spot * kBoxWidth, top, kBoxWidth, kBoxHeight),
                    QLatin1String(kSpotCaptions[spot]),
                    QStringLiteral("txtPlayerLine%1%2").arg(line + 1).arg(QLatin1String(kSpotNames[spot])));
    }
    // An empty label with an empty rectangle; it is created but never given a size or text here.
    Label2 = Detail->AddLabel(QStringLiteral("Label2"), QRectF(), QString());
    AddSection(ReportSection::Kind::PageFooter, QStringLiteral("PageFooter"), 60);
    // The footer rule runs under the full diagram width, 0 to 5350 twips.
    Line8 = PageFooter->AddLine(QStringLiteral("Line8"), QPointF(0, 30),
                                QPointF(kCaptionWidth + 5 * kBoxWidth, 30));
}

// Numbers are separated by a comma and a blank: "1, 100" cannot be read as the number 1,100, and the box can
// wrap between the numbers.
void rptSpielerAufstellung::FillText(ReportControl* control, const QString& text) {
    // Works on the current caption, so repeated calls build up: "7", then "7, 12".
    const QString held = control->Caption();
    control->setCaption(held + (held.isEmpty() ? QString() : QStringLiteral(", ")) + text);
}

void rptSpielerAufstellung::ActiveReport_ReportStart() {
    lblAufstellung->setCaption(LoadResString(10538));
    // Row captions read "1. " to "5. " followed by the localised resource 10555.
    for (int line = 0; line < 5; ++line)
        lblBlock[line]->setCaption(QStringLiteral("%1. ").arg(line + 1) + LoadResString(10555));
}

void rptSpielerAufstellung::Detail_Format() {
    // Without mbFillPlayer every box keeps its empty caption and the page prints as a blank form.
    if (!mbFillPlayer)
        return;
    const cMatch& match = CurrentMatch();
    const std::shared_ptr<cPlayers> side = mbTeam ? match.HeimSpieler() : match.GastSpieler();
    if (!side)
        return;
    const std::shared_ptr<cPlayers> playing = side->GetPlayingOnly();
    QList<std::shared_ptr<cPlayer>> goalies;
    for (const auto& p : playing->NewEnum()) {
        const int line = p->Linie();
        const int place = p->PositionLinie();
        const QString number = QString::number(p->SpielerNr());
        const bool inLine = line >= 1 && line <= 5;
        if (p->Position() == 3 && inLine && place >= 1 && place <= 3)
            FillText(txtPlayerLine[line - 1][FWL + place - 1], number);
        else if (p->Position() == 2 && inLine && (place == 1 || place == 3))
            FillText(txtPlayerLine[line - 1][place == 1 ? DL : DR], number);
        else if (p->Position() == 1)
            goalies << p;
    }
    if (goalies.isEmpty())
        return;
    // By line, lowest first; the exchange sort never swaps goalies of one line with each other directly.
    for (qsizetype i = 0; i < goalies.size(); ++i)
        for (qsizetype j = i + 1; j < goalies.size(); ++j)
            if (goalies[i]->Linie() > goalies[j]->Linie())
                std::swap(goalies[i], goalies[j]);
    // Goalie changes name the goalie by his licence number.
    const std::shared_ptr<cGoalies> changes = mbTeam ? match.HeimTorhueter() : match.GastTorhueter();
    // -1 stands for "no changes list", which lets the lowest-line goalie take GK1 below.
    const qint32 starter = changes ? changes->GetFirstGoalie() : -1;
    // Without a change at 00:00 the goalie of the lowest line starts.
    const std::shared_ptr<cPlayer> lowest = starter < 0 ? goalies.first() : nullptr;
    // A goalie goes to GK1 when he is the lowest-line fallback or his licence number equals a
    // positive starter. All others go to GK2. With starter 0, or a licence found on no goalie,
    // every goalie lands in GK2.
    for (const auto& g : goalies)
        FillText(g == lowest || (starter > 0 && g->LizenzNr() == starter) ? txtSpielerGK1 : txtSpielerGK2,
                 QString::number(g->SpielerNr()));
}
