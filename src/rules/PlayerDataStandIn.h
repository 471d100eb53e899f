#pragma once
// What a player's list of licence data offers until that data is built: Load finds nothing, Count is 0.
#include <QtGlobal>

class PlayerDataStandIn {
public:
    void Load(qint32 vlSpielerNr) { Q_UNUSED(vlSpielerNr); }
    qint32 Count() const { return 0; }
};
