/*
 * Checks indexes into the page list before use and throws VbError SubscriptOutOfRange outside
 * range; Clear also resets the committed flag, so a new run starts uncommitted.
 */
#include "reports/engine/ReportPages.h"

#include "core/VbError.h"

const ReportPage& ReportPages::Item(int index) const {
    if (index < 0 || index >= m_pages.size())
        throw VbError(VbErr::SubscriptOutOfRange);
    return m_pages.at(index);
}

void ReportPages::Insert(int index, const ReportPage& page) {
    if (index < 0 || index > m_pages.size())
        throw VbError(VbErr::SubscriptOutOfRange);
    m_pages.insert(index, page);
}

void ReportPages::Clear() {
    m_pages.clear();
    m_committed = false;
}
