#pragma once
// The leagues (tbLiga, in their sort order) with their names in the user's language.
#include "model/ListOf.h"
#include "model/cLigue.h"

#include <QList>
#include <memory>

class cLigues : public ListOf<cLigue> {
public:
    // Loads the leagues.
    cLigues();

    // The name of the first league with that number, or "".
    QString GetName(qint16 nNr) const;
    std::shared_ptr<cLigue> Add(qint16 Nr, const QString& Name, const QString& sKey = QString());
};
