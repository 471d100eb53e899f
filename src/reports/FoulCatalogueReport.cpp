/*
 * Builds the page header of the picture tables and holds the foul catalogue for the life of one
 * report run. The catalogue is created on the first fouls() call and freed in
 * ActiveReport_Terminate. A foul's signal picture is found by trimming its code, choosing the
 * former or current code by the catalogue in force, checking the code and loading the file only
 * when it exists.
 */
#include "reports/FoulCatalogueReport.h"

#include "core/ProgramState.h"
#include "core/VbHelpers.h"
#include "events/cFouls.h"
#include "model/Vellacor_lib_rules.h"

#include <QFileInfo>

FoulCatalogueReport::FoulCatalogueReport(const QString& designerName) : ActiveReport(designerName) {}

FoulCatalogueReport::~FoulCatalogueReport() = default;

// The header is 700 twips high. Worked for a width of 10000: name 0–8500, page number 8500–9150,
// "/" 9150–9350, page count 9350–10000, and a rule at 560 across the whole width.
ReportControl* FoulCatalogueReport::AddPictureTableHeader(qreal width) {
    ReportSection* h = AddSection(ReportSection::Kind::PageHeader, QStringLiteral("PageHeader"), 700);
    ReportControl* name =
        h->AddLabel(QStringLiteral("lblTabellenName"), QRectF(0, 0, width - 1500, 420), QString());
    name->Font.setPointSize(14);
    name->Font.setBold(true);
    ReportControl* page = h->AddField(QStringLiteral("txtPageNumber"), QRectF(width - 1500, 100, 650, 300));
    page->SummaryType = PagePrimitive::Summary::PageNumber;
    page->Alignment = Qt::AlignRight | Qt::AlignTop;
    h->AddLabel(QStringLiteral("lblOf"), QRectF(width - 850, 100, 200, 300), QStringLiteral("/"))->Alignment =
        Qt::AlignHCenter | Qt::AlignTop;
    h->AddField(QStringLiteral("txtPageCount"), QRectF(width - 650, 100, 650, 300))->SummaryType =
        PagePrimitive::Summary::PageCount;
    h->AddLine(QStringLiteral("linHeader"), QPointF(0, 560), QPointF(width, 560));
    return name;
}

cFouls& FoulCatalogueReport::fouls() {
    // Created on demand, so a report that never reads the catalogue never loads it. After
    // ActiveReport_Terminate, the next call loads it again.
    if (!m_fouls)
        m_fouls = std::make_unique<cFouls>();
    return *m_fouls;
}

void FoulCatalogueReport::ActiveReport_Terminate() {
    m_fouls.reset();
}

// Any slash, backslash or "..", anywhere in the code, gives an empty result; "A..B" is refused as
// well.
QString FoulCatalogueReport::PictureFile(const QString& code) {
    // A code is a file name: one that names another folder never becomes a path.
    if (code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')) ||
        code.contains(QStringLiteral("..")))
        return QString();
    // The code is appended directly to PenaltyImagesPath, with no separator added between them.
    return PenaltyImagesPath + code + QStringLiteral(".jpg");
}

QImage FoulCatalogueReport::SignalPicture(const cFoul& foul) {
    // While the new catalogue is in force, the picture is looked up by the entry's former code
    // (ShortOld).
    const QString file =
        PictureFile(Vb::Trim(Vellacor_lib::UseNewFoulCodes() ? foul.ShortOld() : foul.Short()));
    // An empty path or a path that is not a file gives a null image without trying to load it.
    return !file.isEmpty() && QFileInfo(file).isFile() ? QImage(file) : QImage();
}
