/*
 * Prints the foul catalogue as a one-column table: a page header with the localised title over a
 * rule, then one detail row per catalogue entry showing its description. ActiveReport_ReportStart
 * resets the entry counter and sets the title, and every Detail_Format pass then takes the next
 * entry.
 */
#include "reports/rptSpielbericht0607StrafCodes.h"

#include "core/Localisation.h"
#include "events/cFouls.h"

namespace {
constexpr qreal kMargin = 1080;
// Printable width: 11906 - 2 * 1080 = 9746 twips, used by the title, the rule and the row field.
constexpr qreal kWidth = 11906 - 2 * kMargin;
} // namespace

rptSpielbericht0607StrafCodes::rptSpielbericht0607StrafCodes()
    : FoulCatalogueReport(QStringLiteral("rptSpielbericht0607StrafCodes")) {
    PageSettings.LeftMargin = PageSettings.RightMargin = kMargin;
    PageSettings.TopMargin = PageSettings.BottomMargin = kMargin;
    DefaultFont = QFont(QStringLiteral("Arial"), 10);
    ReportSection* h = AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 560);
    lblTabellenName = h->AddLabel(QStringLiteral("lblTabellenName"), QRectF(0, 0, kWidth, 420), QString());
    lblTabellenName->Font.setPointSize(14);
    lblTabellenName->Font.setBold(true);
    h->AddLine(QStringLiteral("linHeader"), QPointF(0, 480), QPointF(kWidth, 480));
    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), 280);
    txtStrafenCode = d->AddField(QStringLiteral("txtStrafenCode"), QRectF(0, 0, kWidth, 280));
}

void rptSpielbericht0607StrafCodes::ActiveReport_ReportStart() {
    m_counter = 0;
    lblTabellenName->setCaption(LoadResString(1087));
}

// m_counter is 1-based and moves on by one each pass. Only a filled row calls FormatAgain; with 3
// entries, passes 1 to 3 fill rows and pass 4 returns at once.
void rptSpielbericht0607StrafCodes::Detail_Format() {
    ++m_counter;
    if (m_counter > fouls().Count())
        return;
    txtStrafenCode->setText(fouls().Item(m_counter)->Description());
    FormatAgain();
}
