#pragma once
// An ordered collection of shared objects, addressed by 1-based position or by an optional text key, with the
// behaviour that the list classes rely on: keys are unique and compared without regard to case, a position or
// key that is not there is an error for the caller, and removing an entry closes the gap.
#include "core/VbError.h"

#include <QList>
#include <QString>
#include <memory>

template <class T> class VbCollection {
public:
    using Ptr = std::shared_ptr<T>;

    // Appends the object, under the key when the key is not empty. A key in use throws VbError(457).
    void Add(Ptr item, const QString& key = QString()) {
        if (!key.isEmpty() && KeyIndex(key) > 0)
            throw VbError(
                457, QStringLiteral("This key is already associated with an element of this collection"));
        m_entries.append(Entry{std::move(item), key});
    }

    qint32 Count() const { return static_cast<qint32>(m_entries.size()); }

    // The object at the 1-based position; throws VbError(9) when there is none.
    const Ptr& Item(qint32 index) const {
        if (index < 1 || index > Count())
            throw VbError(VbErr::SubscriptOutOfRange);
        return m_entries.at(index - 1).item;
    }
    // The object under the key; throws VbError(5) when no entry has that key.
    const Ptr& Item(const QString& key) const {
        const qint32 i = KeyIndex(key);
        if (i < 1)
            throw VbError(VbErr::InvalidProcedureCall, VbErrorText(VbErr::InvalidProcedureCall));
        return m_entries.at(i - 1).item;
    }
    // The object at the position or under the key; null when there is none.
    Ptr Find(qint32 index) const {
        return index >= 1 && index <= Count() ? m_entries.at(index - 1).item : Ptr();
    }
    Ptr Find(const QString& key) const {
        const qint32 i = KeyIndex(key);
        return i > 0 ? m_entries.at(i - 1).item : Ptr();
    }

    void Remove(qint32 index) {
        if (index < 1 || index > Count())
            throw VbError(VbErr::SubscriptOutOfRange);
        m_entries.removeAt(index - 1);
    }
    void Remove(const QString& key) {
        const qint32 i = KeyIndex(key);
        if (i < 1)
            throw VbError(VbErr::InvalidProcedureCall, VbErrorText(VbErr::InvalidProcedureCall));
        m_entries.removeAt(i - 1);
    }
    // Removes every entry, from the last to the first.
    void RemoveAll() {
        while (!m_entries.isEmpty())
            m_entries.removeLast();
    }

    // The objects in list order, as a snapshot: changing the collection during a walk does not disturb it.
    QList<Ptr> NewEnum() const {
        QList<Ptr> out;
        out.reserve(m_entries.size());
        for (const Entry& e : m_entries)
            out.append(e.item);
        return out;
    }

    // 1-based position of the entry under the key, 0 when none has it.
    qint32 KeyIndex(const QString& key) const {
        if (key.isEmpty())
            return 0;
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (m_entries.at(i).key.compare(key, Qt::CaseInsensitive) == 0)
                return static_cast<qint32>(i + 1);
        return 0;
    }

private:
    struct Entry {
        Ptr item;
        QString key;
    };
    QList<Entry> m_entries;
};
