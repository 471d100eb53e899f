/*
 * Prints the foul catalogue three entries a row, each column holding the entry's bold description
 * above its signal picture. The header comes from AddPictureTableHeader. Each Detail_Format pass
 * consumes three counter steps, one per column, from the counter that ActiveReport_ReportStart
 * resets.
 */
#include "reports/rptSpielbericht0607StrafCodesMitBildern.h"

#include "core/Localisation.h"
#include "events/cFouls.h"

namespace {
constexpr qreal kMargin = 720;
constexpr qreal kWidth = 11906 - 2 * kMargin;
// (11906 - 1440) / 3 ≈ 3488.7 twips a column.
constexpr qreal kColumnWidth = kWidth / rptSpielbericht0607StrafCodesMitBildern::kColumns;
constexpr qreal kPicture = 1700;
constexpr qreal kRowHeight = 2500;
} // namespace

rptSpielbericht0607StrafCodesMitBildern::rptSpielbericht0607StrafCodesMitBildern()
    : FoulCatalogueReport(QStringLiteral("rptSpielbericht0607StrafCodesMitBildern")) {
    PageSettings.LeftMargin = PageSettings.RightMargin = kMargin;
    PageSettings.TopMargin = PageSettings.BottomMargin = kMargin;
    DefaultFont = QFont(QStringLiteral("Arial"), 9);
    lblTabellenName = AddPictureTableHeader(kWidth);

    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), kRowHeight);
    for (int c = 0; c < kColumns; ++c) {
        const qreal x = c * kColumnWidth;
        const QString n = QString::number(c + 1);
        txtStrafenCode[c] =
            d->AddField(QStringLiteral("txtStrafenCode") + n, QRectF(x + 120, 100, kColumnWidth - 240, 480));
        txtStrafenCode[c]->Font.setBold(true);
        // Centres the 1700-twip picture in its column: x + (3488.7 - 1700) / 2 ≈ x + 894.
        imgZeichen[c] = d->AddImage(QStringLiteral("imgZeichen") + n,
                                    QRectF(x + (kColumnWidth - kPicture) / 2, 620, kPicture, kPicture));
        imgZeichen[c]->SizeMode = PagePrimitive::ImageMode::Zoom;
    }
}

void rptSpielbericht0607StrafCodesMitBildern::ActiveReport_ReportStart() {
    m_counter = 0;
    lblTabellenName->setCaption(LoadResString(1087));
}

// Each column is cleared before the counter test, so the columns past the last entry print empty.
// With 7 entries, the third row fills column 1 (counter 7) and leaves columns 2 and 3 (counters 8
// and 9) blank. FormatAgain is called once per filled column.
void rptSpielbericht0607StrafCodesMitBildern::Detail_Format() {
    for (int c = 0; c < kColumns; ++c) {
        txtStrafenCode[c]->setText(QString());
        imgZeichen[c]->setPicture(QImage());
        ++m_counter;
        if (m_counter > fouls().Count())
            continue;
        const auto foul = fouls().Item(m_counter);
        txtStrafenCode[c]->setText(foul->Description());
        imgZeichen[c]->setPicture(SignalPicture(*foul));
        FormatAgain();
    }
}
