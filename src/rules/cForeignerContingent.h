#pragma once
// A club's own foreigner quota in one class, granted by the federation.
#include <QtGlobal>

class cForeignerContingent {
public:
    qint32 Nr = 0;
    qint32 Club = 0;
    qint16 Klasse = 0;
    // 99 (or 0 and less) sets no limit.
    qint16 Kontingent = 0;
};
