#pragma once
// What the reference lists share: a private ordered collection of their records, 1-based, in the order of the
// loading query (entries may carry a text key), its access operations, and the linear look-ups by number and
// by the beginning of a display text.
#include "model/VbCollection.h"

#include <QList>
#include <QString>
#include <memory>

template <class T> class ListOf {
public:
    // The record at the 1-based position or under the key; one that is not there throws.
    std::shared_ptr<T> Item(qint32 vntIndexKey) const { return mCol.Item(vntIndexKey); }
    std::shared_ptr<T> Item(const QString& vntIndexKey) const { return mCol.Item(vntIndexKey); }
    qint32 Count() const { return mCol.Count(); }
    void Remove(qint32 vntIndexKey) { mCol.Remove(vntIndexKey); }
    void Remove(const QString& vntIndexKey) { mCol.Remove(vntIndexKey); }
    // The records in list order.
    QList<std::shared_ptr<T>> NewEnum() const { return mCol.NewEnum(); }

protected:
    // Appends the record, under the key when it is not empty, and returns it.
    std::shared_ptr<T> Append(std::shared_ptr<T> record, const QString& sKey) {
        mCol.Add(record, sKey);
        return record;
    }

    // 1-based position of the first record whose Nr equals the number, or -1.
    qint16 IndexOfNr(qint32 lNr) const {
        for (qint32 i = 1; i <= mCol.Count(); ++i)
            if (mCol.Item(i)->Nr == lNr)
                return static_cast<qint16>(i);
        return -1;
    }

    // 0 for an empty text; else the Nr of the first record whose display text begins with the text, compared
    // in upper case; -1 when none does (a text longer than a display text never matches it).
    template <class Describe> qint32 NrByPrefix(const QString& sText, Describe describe) const {
        if (sText.isEmpty())
            return 0;
        const QString wanted = sText.toUpper();
        for (const auto& record : mCol.NewEnum())
            if (describe(*record).left(sText.size()).toUpper() == wanted)
                return record->Nr;
        return -1;
    }

    VbCollection<T> mCol;
};
