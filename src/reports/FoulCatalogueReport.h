#pragma once
// A report that lists the foul catalogue in force: it reads the catalogue at its first use, counts the
// entries taken so far and releases the catalogue when it ends.
#include "reports/engine/ActiveReport.h"

#include <memory>

class cFouls;

class FoulCatalogueReport : public ActiveReport {
public:
    explicit FoulCatalogueReport(const QString& designerName);
    ~FoulCatalogueReport() override;

protected:
    cFouls& fouls();
    void ActiveReport_Terminate() override;

    // The number of catalogue entries taken so far.
    qint16 m_counter = 0;

private:
    std::unique_ptr<cFouls> m_fouls;
};
