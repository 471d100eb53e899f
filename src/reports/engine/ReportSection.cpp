/*
 * Builds a section's controls and looks them up. Every Add method goes through add, which creates
 * the control as a QObject child of the section, copies the twip rectangle into Left, Top, Width
 * and Height, and appends it, so collection order is the order of the Add calls. The section is
 * itself a QObject child of its report, which Report gets back.
 */
#include "reports/engine/ReportSection.h"

#include "core/VbError.h"
#include "reports/engine/ActiveReport.h"

ReportControl* ReportSection::ControlCollection::Item(int index) const {
    if (index < 0 || index >= m_items.size())
        throw VbError(VbErr::SubscriptOutOfRange);
    return m_items.at(index);
}

// Names compare without case, and the first match in layout order wins when two controls share a
// name.
ReportControl* ReportSection::ControlCollection::Item(const QString& name) const {
    for (ReportControl* c : m_items)
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw VbError(VbErr::SubscriptOutOfRange);
}

ReportSection::ReportSection(Kind kind, const QString& name, qreal height, ActiveReport* report)
    : QObject(report), Height(height), m_kind(kind) {
    setObjectName(name);
}

// Null when the parent is not an ActiveReport, since qobject_cast returns null then.
ActiveReport* ReportSection::Report() const {
    return qobject_cast<ActiveReport*>(parent());
}

ReportControl* ReportSection::add(ReportControl::Kind kind, const QString& name, const QRectF& twips) {
    auto* c = new ReportControl(kind, name, this);
    c->Left = twips.x();
    c->Top = twips.y();
    c->Width = twips.width();
    c->Height = twips.height();
    m_controls.m_items.append(c);
    return c;
}

ReportControl* ReportSection::AddLabel(const QString& name, const QRectF& twips, const QString& caption) {
    ReportControl* c = add(ReportControl::Kind::Label, name, twips);
    c->setCaption(caption);
    return c;
}

ReportControl* ReportSection::AddField(const QString& name, const QRectF& twips, const QString& sampleText) {
    ReportControl* c = add(ReportControl::Kind::Field, name, twips);
    c->setText(sampleText);
    return c;
}

ReportControl* ReportSection::AddShape(const QString& name, const QRectF& twips) {
    return add(ReportControl::Kind::Shape, name, twips);
}

// QRectF(from, to) is not normalised: (0, 255) to (10466, 255) gives Left 0, Top 255, Width 10466,
// Height 0, and a line drawn right to left gets a negative Width.
ReportControl* ReportSection::AddLine(const QString& name, const QPointF& from, const QPointF& to) {
    return add(ReportControl::Kind::Line, name, QRectF(from, to));
}

ReportControl* ReportSection::AddImage(const QString& name, const QRectF& twips, const QImage& picture) {
    ReportControl* c = add(ReportControl::Kind::Image, name, twips);
    c->setPicture(picture);
    return c;
}

ReportControl* ReportSection::AddRichText(const QString& name, const QRectF& twips, const QString& html) {
    ReportControl* c = add(ReportControl::Kind::RichText, name, twips);
    c->setHtml(html);
    return c;
}

ReportControl* ReportSection::AddSubReport(const QString& name, const QRectF& twips) {
    return add(ReportControl::Kind::SubReport, name, twips);
}
