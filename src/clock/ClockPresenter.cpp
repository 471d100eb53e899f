/*
 * publish() emits changed() only on the first call or a real change of the view; republish() emits
 * it every time.
 */
#include "clock/ClockPresenter.h"

void ClockPresenter::publish() {
    if (m_everPublished && m_view == m_published)
        return;
    m_published = m_view;
    m_everPublished = true;
    emit changed();
}

void ClockPresenter::republish() {
    m_published = m_view;
    m_everPublished = true;
    emit changed();
}
