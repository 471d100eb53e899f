#pragma once
// The catalogue of player marks. Stand-in until the catalogue is read from tbSpielerMerkmal: it starts empty
// and holds what Add puts into it.
#include "events/cPlayerMark.h"

#include <QList>
#include <memory>

class cPlayerMarks {
public:
    // The first mark with that number; a new mark (Nr 0, Name "-", SpieltNicht true) when there is none.
    std::shared_ptr<cPlayerMark> GetByNr(qint16 nNr) const;
    bool IsNotPlaying(qint16 nNr) const;
    std::shared_ptr<cPlayerMark> Add(qint16 nNr, const QString& sName, const QString& sKuerzel,
                                     bool bSpieltNicht);
    qint32 Count() const { return static_cast<qint32>(mCol.size()); }

private:
    QList<std::shared_ptr<cPlayerMark>> mCol;
};

// The one catalogue, created on first use.
cPlayerMarks& PlayerMarkList();
// Drops the catalogue; the next use creates a new one.
void ResetPlayerMarkList();
