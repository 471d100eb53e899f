#include "events/cGoals.h"

#include "app/VbError.h"

qint16 cGoals::Count(bool bWithRevoke) const {
    qint16 n = 0;
    for (const auto& goal : mCol)
        if (bWithRevoke || goal->Aberkannt() == 0)
            ++n;
    return n;
}

cGoal& cGoals::Item(int nIndex) const {
    if (nIndex < 1 || nIndex > mCol.size())
        throw VbError(9, QStringLiteral("Subscript out of range"), QStringLiteral("cGoals"));
    return *mCol.at(nIndex - 1);
}

bool cGoals::HasTime(qint32 nTime) const {
    for (const auto& goal : mCol)
        if (goal->Zeit() == nTime)
            return true;
    return false;
}
