#include "reports/FoulCatalogueReport.h"

#include "events/cFouls.h"

FoulCatalogueReport::FoulCatalogueReport(const QString& designerName) : ActiveReport(designerName) {}

FoulCatalogueReport::~FoulCatalogueReport() = default;

cFouls& FoulCatalogueReport::fouls() {
    if (!m_fouls)
        m_fouls = std::make_unique<cFouls>();
    return *m_fouls;
}

void FoulCatalogueReport::ActiveReport_Terminate() {
    m_fouls.reset();
}
