#pragma once
// The match status codes with their names (tbStatus, by code). The status drop-downs show the display texts
// and turn the chosen text back into a code. Each user holds its own list.
#include "model/ListOf.h"
#include "model/cState.h"

#include <QList>
#include <memory>

class cStates : private ListOf<cState> {
public:
    // Loads the status names in the user's language.
    cStates();

    using ListOf<cState>::Item;
    using ListOf<cState>::Count;
    using ListOf<cState>::NewEnum;

    // The name of the first status with that code, or "".
    QString GetName(quint8 nNr) const;
    // The display text (two trailing blanks included) of the first status with that code, or "".
    QString GetDescription(qint16 nNr) const;
    // 0 for an empty text; else the code of the first status whose display text equals the text regardless
    // of case (trailing blanks count); -1 when none does.
    qint32 GetNrByDescription(const QString& sText) const;
    // The code of a status as a list or grid shows it: its display text, or that text without its trailing
    // blanks, regardless of case; 0 for an empty text, -1 when no status has it.
    qint32 GetNrByShownText(const QString& sText) const;

protected:
    // Remove the status at the position or under the key (one that is not there throws), or every status
    // from the last to the first. Nothing in the program changes the list after loading it.
    using ListOf<cState>::Remove;
    void RemoveAll() { mCol.RemoveAll(); }

private:
    std::shared_ptr<cState> Add(qint32 Nr, const QString& Name, const QString& sKey = QString());
    std::shared_ptr<cState> Find(qint32 nNr) const;
};
