/*
 * Prints the foul catalogue as a one-column table. The page header holds the localised title, an
 * empty rich-text box and a rule. Each detail row shows an entry's full description, coloured by
 * whether the entry is a team penalty. The counter is reset in ActiveReport_ReportStart and
 * advanced once per Detail_Format pass.
 */
#include "reports/rptSpielberichtStrafCodes.h"

#include "core/Localisation.h"
#include "events/cFouls.h"

namespace {
constexpr qreal kMargin = 1080;
constexpr qreal kWidth = 11906 - 2 * kMargin;
} // namespace

rptSpielberichtStrafCodes::rptSpielberichtStrafCodes()
    : FoulCatalogueReport(QStringLiteral("rptSpielberichtStrafCodes")) {
    PageSettings.LeftMargin = PageSettings.RightMargin = kMargin;
    // 1080 is the same value as kMargin, so all four margins are equal.
    PageSettings.TopMargin = PageSettings.BottomMargin = 1080;
    DefaultFont = QFont(QStringLiteral("Arial"), 10);
    ReportSection* h = AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 700);
    lblTabellenName = h->AddLabel(QStringLiteral("lblTabellenName"), QRectF(0, 0, kWidth, 420), QString());
    lblTabellenName->Font.setPointSize(14);
    lblTabellenName->Font.setBold(true);
    // Created with no content; it only takes up the space between the title and the rule.
    h->AddRichText(QStringLiteral("rtfText"), QRectF(0, 440, kWidth, 200), QString());
    h->AddLine(QStringLiteral("linHeader"), QPointF(0, 660), QPointF(kWidth, 660));
    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 280);
    txtStrafenCode = d->AddField(QStringLiteral("txtStrafenCode"), QRectF(0, 0, kWidth, 280));
}

void rptSpielberichtStrafCodes::ActiveReport_ReportStart() {
    m_counter = 0;
    lblTabellenName->setCaption(LoadResString(1087));
}

// Passes advance the 1-based counter; past Count() the method returns without FormatAgain, which
// ends the rows.
void rptSpielberichtStrafCodes::Detail_Format() {
    ++m_counter;
    if (m_counter > fouls().Count())
        return;
    const auto foul = fouls().Item(m_counter);
    txtStrafenCode->setText(foul->FullDescription());
    // ForeColor 128 only when TeamPenalty() is exactly 1; any other value prints in 0.
    txtStrafenCode->ForeColor = foul->TeamPenalty() == 1 ? 128 : 0;
    FormatAgain();
}
