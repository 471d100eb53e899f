#pragma once
// A list of writable addresses of officials.
#include "model/ListOf.h"
#include "model/cAdress.h"

#include <QList>
#include <memory>

class cAdresses : public ListOf<cAdress> {
public:
    // Creates and appends an address; null (logged) when the key is in use.
    std::shared_ptr<cAdress> Add(qint32 Nr, const QString& Vorname, const QString& Nachname,
                                 bool Schiedsrichter, bool Punktrichter, bool Zeitnehmer,
                                 const QString& sKey = QString());
};
