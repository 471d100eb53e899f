#pragma once
// A report that lists the foul catalogue in force: it reads the catalogue at its first use, counts the
// entries taken so far and releases the catalogue when it ends. The picture tables find the referee's signal
// of an entry as "<PenaltyImagesPath><code>.jpg", by the former code while the new catalogue is in force.
#include "reports/engine/ActiveReport.h"

#include <QImage>
#include <memory>

class cFoul;
class cFouls;

class FoulCatalogueReport : public ActiveReport {
public:
    explicit FoulCatalogueReport(const QString& designerName);
    ~FoulCatalogueReport() override;

    // The picture file of a code in the signal folder; empty for a code that could leave the folder.
    static QString PictureFile(const QString& code);
    // The signal picture of the entry; a null image when its file is missing or unreadable.
    static QImage SignalPicture(const cFoul& foul);

protected:
    // The page header of a picture table over `width` twips: the table's name (returned, empty), "page /
    // pages" at the right and a rule below.
    ReportControl* AddPictureTableHeader(qreal width);

    cFouls& fouls();
    void ActiveReport_Terminate() override;

    // The number of catalogue entries taken so far.
    qint16 m_counter = 0;

private:
    std::unique_ptr<cFouls> m_fouls;
};
