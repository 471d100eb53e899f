#pragma once
// A card's entry list as lines of text, "class<sep>category<sep>games<sep>team", in list order.
#include "rules/cPlayercardEntrys.h"

#include <QStringList>

inline QStringList EntryLines(const cPlayercardEntrys& list, QChar separator = QLatin1Char('/')) {
    QStringList out;
    for (const auto& e : list.NewEnum())
        out << QStringList{QString::number(e->KlasseNr), QString::number(e->KategorieNr),
                           QString::number(e->Anzahl), QString::number(e->Team)}
                   .join(separator);
    return out;
}
