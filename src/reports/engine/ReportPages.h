#pragma once
// The finished pages of a report: Count, Item (0-based), Insert of a page taken from another report, and
// Commit, which makes inserted pages final.
#include "reports/engine/ReportPage.h"

#include <QList>

class ReportPages {
public:
    int Count() const { return int(m_pages.size()); }
    // Throws VbError 9 for an index outside 0 to Count - 1.
    const ReportPage& Item(int index) const;
    // Puts the page at index (0 to Count); throws VbError 9 outside that range.
    void Insert(int index, const ReportPage& page);
    void Commit() { m_committed = true; }
    bool Committed() const { return m_committed; }

    // The engine's side: a run starts with no pages and adds them in order.
    void Clear();
    void Add(const ReportPage& page) { m_pages.append(page); }
    ReportPage& last() { return m_pages.last(); }
    const QList<ReportPage>& list() const { return m_pages; }
    QList<ReportPage>& list() { return m_pages; }

private:
    QList<ReportPage> m_pages;
    bool m_committed = false;
};
