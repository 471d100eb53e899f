#pragma once
// An ordered list of light player references in which no key occurs twice, which can be brought into the
// order of its sort keys. The list stores copies of the players it is given.
#include "model/VbCollection.h"
#include "model/cBasicPlayer.h"

#include <QList>
#include <QVariant>
#include <memory>

class cBasicPlayers {
public:
    // Appends a new entry with these values (no duplicate test); a non-empty collection key becomes its key.
    std::shared_ptr<cBasicPlayer> Add(qint32 Nr, qint16 SpielerNr, const QString& Bezeichnung,
                                      const QString& Sortierung, const QString& sKey = QString());
    // The entry at the 1-based position or under the key; a position or key that is not there throws.
    std::shared_ptr<cBasicPlayer> Item(qint32 index) const;
    std::shared_ptr<cBasicPlayer> Item(const QString& key) const;
    qint32 Count() const;
    // Removes the entry at the position or under the key; one that is not there throws.
    void Remove(qint32 index);
    void Remove(const QString& key);
    void RemoveAll();
    // The entries in list order.
    QList<std::shared_ptr<cBasicPlayer>> NewEnum() const;
    // 1-based position of the first entry with that key Nr, or -1.
    qint16 GetIndex(qint32 Nr) const;
    // 1-based position of the first entry whose display text equals the text regardless of case, or -1.
    // A Null text matches nothing.
    qint16 GetIndexByDescription(const QVariant& text) const;
    // Appends a copy of the player unless an entry with his Nr is there already.
    void AddItem(const cBasicPlayer& player);
    qint16 Exists(qint32 Nr) const;
    qint16 ExistsByDescription(const QVariant& text) const;
    // Reorders the list by Sortierung (entries become new copies; collection keys are dropped).
    void SortBySpielerNr();

private:
    qint16 IndexOf(qint32 Nr) const;
    qint16 IndexOfDescription(const QVariant& text) const;

    VbCollection<cBasicPlayer> m_col;
};
