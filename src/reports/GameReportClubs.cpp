#include "reports/GameReportClubs.h"

#include "reports/engine/ActiveReport.h"

namespace {

// The controls of a club part that the main layouts write, in a frame of the club part's size.
class rptGameReportClubFrame : public ActiveReport {
public:
    explicit rptGameReportClubFrame(GameReportLayout layout) : ActiveReport(QStringLiteral("rptClubFrame")) {
        DefaultFont = GameReport::LayoutFont(8);
        AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 6000);
        Detail->AddShape(QStringLiteral("shpFrame"), QRectF(0, 0, 10772, 5940));
        Detail->AddLabel(QStringLiteral("lblClub"), QRectF(60, 40, 800, 240), QStringLiteral("Club"));
        Detail->AddField(QStringLiteral("txtClub"), QRectF(900, 40, 4000, 240), QStringLiteral("Club1"));
        Detail->AddField(QStringLiteral("txtLiga"), QRectF(5000, 40, 2500, 240), QStringLiteral("Liga"));
        Detail->AddField(QStringLiteral("txtCoach"), QRectF(60, 5600, 4000, 240));
        Detail->AddField(QStringLiteral("txtStrafenTotal"), QRectF(9800, 5600, 900, 240));
        if (layout == GameReportLayout::Before2007) {
            for (int i = 1; i <= 3; ++i) {
                Detail->AddField(QStringLiteral("txtGoalieDrittel%1").arg(i),
                                 QRectF(6000 + i * 300, 5300, 280, 240));
                Detail->AddField(QStringLiteral("txtGoalieZeit%1").arg(i),
                                 QRectF(7200 + i * 600, 5300, 580, 240));
            }
            Detail->AddField(QStringLiteral("txtTorTotal"), QRectF(4900, 5600, 600, 240));
            Detail->AddLabel(QStringLiteral("lblTorTotalClub"), QRectF(4000, 5600, 900, 240),
                             QStringLiteral("Total Club"));
            return;
        }
        if (layout == GameReportLayout::From2007)
            Detail->AddField(QStringLiteral("txtTeam"), QRectF(0, 0, 10, 10), QStringLiteral("Club1"))
                ->Visible = false;
        for (int line = 1; line <= 2; ++line) {
            for (int i = 1; i <= 3; ++i)
                Detail->AddField(QStringLiteral("txtGoalie%1Drittel%2").arg(line).arg(i),
                                 QRectF(6000 + i * 300, 4900 + line * 240, 280, 240));
            for (int i = 1; i <= 4; ++i) {
                const QString name = QStringLiteral("txtGoalie%1Zeit%2").arg(line).arg(i);
                const QRectF rect(7200 + i * 600, 4900 + line * 240, 580, 240);
                if (layout == GameReportLayout::Sponsor && (line == 2 || i == 4))
                    Detail->AddLabel(name, rect, QString());
                else
                    Detail->AddField(name, rect);
            }
        }
        Detail
            ->AddLabel(QStringLiteral("lblSpielProtest"), QRectF(60, 5350, 4000, 240),
                       QStringLiteral("Spielfeldprotest hinterlegt / Protêt déposé"))
            ->Visible = false;
        Detail->AddField(QStringLiteral("txtSpielProtest"), QRectF(4100, 5350, 2000, 240));
        Detail
            ->AddField(QStringLiteral("txtSpielprotestBestaetigt"), QRectF(4100, 5600, 4000, 240),
                       QStringLiteral("Spielfeldprotest {0} bestätigt / Protêt {1} confirmé"))
            ->Visible = false;
    }
};

} // namespace

std::shared_ptr<ActiveReport> NewGameReportClub(GameReportLayout layout, bool) {
    return NewReport<rptGameReportClubFrame>(layout);
}
