/*
 * Wraps a 1-based VbCollection of light player references. Lookups scan it linearly, by Nr or by
 * upper-cased display text, and the Get variants also log thrown exceptions. AddItem copies a
 * player in unless his Nr is already there. SortBySpielerNr rebuilds the list in sort-key order
 * through a temporary list.
 */
#include "model/cBasicPlayers.h"

#include "core/Vellacor_lib_general.h"
#include "core/cLogFile.h"

std::shared_ptr<cBasicPlayer> cBasicPlayers::Add(qint32 Nr, qint16 SpielerNr, const QString& Bezeichnung,
                                                 const QString& Sortierung, const QString& sKey) {
    auto p = std::make_shared<cBasicPlayer>(Nr, SpielerNr, Bezeichnung, Sortierung);
    m_col.Add(p, sKey);
    return p;
}

std::shared_ptr<cBasicPlayer> cBasicPlayers::Item(qint32 index) const {
    return m_col.Item(index);
}

std::shared_ptr<cBasicPlayer> cBasicPlayers::Item(const QString& key) const {
    return m_col.Item(key);
}

qint32 cBasicPlayers::Count() const {
    return m_col.Count();
}

void cBasicPlayers::Remove(qint32 index) {
    m_col.Remove(index);
}

void cBasicPlayers::Remove(const QString& key) {
    m_col.Remove(key);
}

void cBasicPlayers::RemoveAll() {
    m_col.RemoveAll();
}

QList<std::shared_ptr<cBasicPlayer>> cBasicPlayers::NewEnum() const {
    return m_col.NewEnum();
}

// The scan starts at position 1, so with duplicate Nr values only the earliest entry is found.
qint16 cBasicPlayers::IndexOf(qint32 Nr) const {
    for (qint32 i = 1; i <= m_col.Count(); ++i)
        if (m_col.Item(i)->Nr == Nr)
            return static_cast<qint16>(i);
    return -1;
}

qint16 cBasicPlayers::IndexOfDescription(const QVariant& text) const {
    // An invalid or Null QVariant gives -1 before any conversion to text.
    if (!text.isValid() || text.isNull())
        return -1;
    const QString wanted = text.toString().toUpper();
    for (qint32 i = 1; i <= m_col.Count(); ++i)
        if (m_col.Item(i)->Bezeichnung.toUpper() == wanted)
            return static_cast<qint16>(i);
    return -1;
}

qint16 cBasicPlayers::GetIndex(qint32 Nr) const {
    try {
        return IndexOf(Nr);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cBasicPlayers: GetIndex"), e);
        return -1;
    }
}

qint16 cBasicPlayers::GetIndexByDescription(const QVariant& text) const {
    try {
        return IndexOfDescription(text);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cBasicPlayers: GetIndexByDescription"), e);
        return -1;
    }
}

void cBasicPlayers::AddItem(const cBasicPlayer& player) {
    try {
        // Exists gives a positive position when found and -1 otherwise, so only a missing Nr is
        // added.
        if (Exists(player.Nr) > 0)
            return;
        Add(player.Nr, player.SpielerNr, player.Bezeichnung, player.Sortierung);
    } catch (const std::exception& e) {
        LogWrite(QStringLiteral("cBasicPlayers: AddItem"), e);
    }
}

qint16 cBasicPlayers::Exists(qint32 Nr) const {
    return IndexOf(Nr);
}

qint16 cBasicPlayers::ExistsByDescription(const QVariant& text) const {
    return IndexOfDescription(text);
}

void cBasicPlayers::SortBySpielerNr() {
    if (m_col.Count() == 0)
        return;
    // Sort key and former position as one text, so equal keys follow the text of their positions.
    QVariantList keys;
    for (qint32 i = 1; i <= m_col.Count(); ++i)
        keys.append(m_col.Item(i)->Sortierung + QLatin1Char(';') + QString::number(i));
    Vellacor_lib::SortArray(keys);
    // The sorted copies are collected apart first, so the positions in m_col that the keys refer
    // to stay valid until every entry is read.
    cBasicPlayers sorted;
    for (const QVariant& k : keys) {
        sorted.AddItem(*m_col.Item(Vellacor_lib::KeyTextPosition(k.toString())));
    }
    RemoveAll();
    for (const auto& p : sorted.NewEnum())
        AddItem(*p);
}
