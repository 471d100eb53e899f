/*
 * Prints the foul catalogue three entries a row, each in a framed column. A column holds the bold
 * full description, the signal picture, and the rule and remark lines with their italic captions.
 * ActiveReport_ReportStart resets the counter and sets the title. Detail_Format runs formatRow
 * under a catch that logs any std::exception. formatRow consumes three counter steps a pass and
 * fills a missing picture with a blank one.
 */
#include "reports/rptSpielberichtStrafCodesMitBildern.h"

#include "core/Localisation.h"
#include "core/ProgramState.h"
#include "core/VbHelpers.h"
#include "core/cLogFile.h"
#include "events/cFouls.h"
#include "reports/SheetSupport.h"

#include <QFileInfo>

namespace {
constexpr qreal kMargin = 720;
constexpr qreal kWidth = 11906 - 2 * kMargin;
constexpr qreal kColumnWidth = kWidth / rptSpielberichtStrafCodesMitBildern::kColumns;
constexpr qreal kPicture = 1700;
constexpr qreal kRowHeight = 3300;
// Width of the italic caption at the left of the rule and remark lines; their text starts after
// it.
constexpr qreal kCaptionWidth = 1050;

QImage pictureOf(const QString& file) {
    // Returns a null QImage when the path is no regular file, so callers can test isNull() to pick
    // a fallback.
    return QFileInfo(file).isFile() ? QImage(file) : QImage();
}
} // namespace

rptSpielberichtStrafCodesMitBildern::rptSpielberichtStrafCodesMitBildern()
    : FoulCatalogueReport(QStringLiteral("rptSpielberichtStrafCodesMitBildern")) {
    PageSettings.LeftMargin = PageSettings.RightMargin = kMargin;
    PageSettings.TopMargin = PageSettings.BottomMargin = kMargin;
    DefaultFont = QFont(QStringLiteral("Arial"), 8);
    lblTabellenName = AddPictureTableHeader(kWidth);

    ReportSection* d = AddSection(ReportSection::Kind::Detail, QStringLiteral("Detail"), kRowHeight);
    for (int c = 0; c < kColumns; ++c) {
        const qreal x = c * kColumnWidth;
        const QString n = QString::number(c + 1);
        // Frame inset 40 twips on every side of its column cell: width 3488.7 - 80, height 3300 -
        // 80.
        d->AddShape(QStringLiteral("shpFrame") + n, QRectF(x + 40, 40, kColumnWidth - 80, kRowHeight - 80));
        txtStrafenCode[c] =
            d->AddField(QStringLiteral("txtStrafenCode") + n, QRectF(x + 120, 100, kColumnWidth - 240, 480));
        txtStrafenCode[c]->Font.setPointSize(9);
        txtStrafenCode[c]->Font.setBold(true);
        imgZeichen[c] = d->AddImage(QStringLiteral("imgZeichen") + n,
                                    QRectF(x + (kColumnWidth - kPicture) / 2, 620, kPicture, kPicture));
        imgZeichen[c]->SizeMode = PagePrimitive::ImageMode::Zoom;
        // Text starts 120 + 1050 = 1170 twips into the column, and its width shrinks by the same
        // caption width.
        const qreal textLeft = x + 120 + kCaptionWidth;
        const qreal textWidth = kColumnWidth - 240 - kCaptionWidth;
        lblRegel[c] = d->AddField(QStringLiteral("lblRegel") + n, QRectF(x + 120, 2400, kCaptionWidth, 250),
                                  QStringLiteral("Regeln"));
        txtRegel[c] = d->AddField(QStringLiteral("txtRegel") + n, QRectF(textLeft, 2400, textWidth, 250));
        lblBemerkung[c] =
            d->AddField(QStringLiteral("lblBemerkung") + n, QRectF(x + 120, 2680, kCaptionWidth, 250),
                        QStringLiteral("Bemerkungen"));
        // 520 twips high, twice the rule line's 250, so a remark can take two lines before the
        // row's 3300-twip end.
        txtBemerkung[c] =
            d->AddField(QStringLiteral("txtBemerkung") + n, QRectF(textLeft, 2680, textWidth, 520));
        for (ReportControl* caption : {lblRegel[c], lblBemerkung[c]})
            caption->Font.setItalic(true);
    }
    // A hidden 10 x 10 image whose only use is to carry the layout picture that formatRow falls
    // back to.
    imgZeichenLeer = d->AddImage(QStringLiteral("imgZeichenLeer"), QRectF(0, 0, 10, 10),
                                 SheetSupport::LayoutPicture(QStringLiteral("blank-signal.png")));
    imgZeichenLeer->Visible = false;
}

void rptSpielberichtStrafCodesMitBildern::ActiveReport_ReportStart() {
    m_counter = 0;
    // Title resource 1103, not the 1087 of the plain tables.
    lblTabellenName->setCaption(LoadResString(1103));
}

void rptSpielberichtStrafCodesMitBildern::Detail_Format() {
    // An exception ends the row where it stood: the columns filled before it keep their content,
    // and their FormatAgain calls stand.
    try {
        formatRow();
    } catch (const std::exception& e) {
        // The log line as the program has always written it.
        LogWrite(QStringLiteral("rptSpielberichtStrafCocesMitBildern: Detail_Format"), e);
    }
}

void rptSpielberichtStrafCodesMitBildern::formatRow() {
    for (int c = 0; c < kColumns; ++c) {
        txtStrafenCode[c]->setText(QString());
        // The captions are reloaded from resources 10632 and 10633 on every pass, replacing the
        // constructor's fixed texts.
        lblRegel[c]->setText(LoadResString(10632));
        lblBemerkung[c]->setText(LoadResString(10633));
    }
    // Loaded again on every row: "0.jpg" in PenaltyImagesPath when that file exists, else the
    // picture held by imgZeichenLeer.
    QImage blank = pictureOf(PenaltyImagesPath + QStringLiteral("0.jpg"));
    if (blank.isNull())
        blank = imgZeichenLeer->Picture();
    for (int c = 0; c < kColumns; ++c) {
        txtStrafenCode[c]->setText(QString());
        txtRegel[c]->setText(QString());
        txtBemerkung[c]->setText(QString());
        imgZeichen[c]->setPicture(QImage());
        lblRegel[c]->Visible = false;
        lblBemerkung[c]->Visible = false;
        ++m_counter;
        // The column keeps the cleared state set just above, so a short last row prints empty
        // columns.
        if (m_counter > fouls().Count())
            continue;
        const auto foul = fouls().Item(m_counter);
        txtStrafenCode[c]->setText(Vb::Trim(foul->FullDescription()));
        txtStrafenCode[c]->ForeColor = foul->TeamPenalty() == 1 ? 128 : 0;
        const QImage picture = SignalPicture(*foul);
        // An entry without its own signal picture shows the blank picture chosen above.
        imgZeichen[c]->setPicture(picture.isNull() ? blank : picture);
        lblRegel[c]->Visible = !foul->Rule().isEmpty();
        txtRegel[c]->setText(foul->Rule());
        lblBemerkung[c]->Visible = !foul->Remark().isEmpty();
        txtBemerkung[c]->setText(foul->Remark());
        FormatAgain();
    }
}
