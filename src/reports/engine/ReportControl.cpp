/*
 * Holds one control of a report section. The kind is fixed at construction and decides which
 * content accessors the control answers: labels and fields keep their text, rich text keeps its
 * HTML (all three in one string), an image keeps its picture and a sub-report keeps its report.
 * Each content accessor first checks the kind through require, which throws VbError 438 carrying
 * the control's name for any other kind. The section is the QObject parent and owner, and
 * Section() reads it back from that parent.
 */
#include "reports/engine/ReportControl.h"

#include "core/BoxText.h"
#include "core/VbError.h"
#include "reports/engine/ActiveReport.h"
#include "reports/engine/ReportSection.h"

ReportControl::ReportControl(Kind kind, const QString& name, ReportSection* section)
    : QObject(section), m_kind(kind) {
    setObjectName(name);
    // The font starts as the report's default only when a section is given and it belongs to a
    // report; otherwise it stays a default-constructed QFont.
    if (section && section->Report())
        Font = section->Report()->DefaultFont;
}

ReportControl::~ReportControl() = default;

ReportSection* ReportControl::Section() const {
    // Null when the control has no parent or its parent is not a ReportSection.
    return qobject_cast<ReportSection*>(parent());
}

QString ReportControl::TypeName() const {
    switch (m_kind) {
    case Kind::Label:
        return QStringLiteral("Label");
    case Kind::Field:
        return QStringLiteral("Field");
    case Kind::Shape:
        return QStringLiteral("Shape");
    case Kind::Line:
        return QStringLiteral("Line");
    case Kind::Image:
        return QStringLiteral("Image");
    case Kind::RichText:
        return QStringLiteral("RichEdit");
    case Kind::SubReport:
        return QStringLiteral("SubReport");
    }
    // Reached only by a value outside the listed kinds, which gives an empty name.
    return QString();
}

void ReportControl::require(Kind kind) const {
    // Shared guard of every kind-specific accessor; the control's objectName goes into the error
    // as its third argument.
    if (m_kind != kind)
        throw VbError(438, QStringLiteral("Object doesn't support this property or method"), objectName());
}

QString ReportControl::Caption() const {
    require(Kind::Label);
    return m_text;
}

void ReportControl::setCaption(const QString& caption) {
    require(Kind::Label);
    m_text = caption;
}

QString ReportControl::Text() const {
    require(Kind::Field);
    return m_text;
}

void ReportControl::setText(const QString& text) {
    require(Kind::Field);
    m_text = text;
}

QString ReportControl::PrintedText() const {
    // Labels and fields both print text, so the single-kind require cannot serve here and the same
    // error is raised directly.
    if (m_kind != Kind::Label && m_kind != Kind::Field)
        throw VbError(438, QStringLiteral("Object doesn't support this property or method"), objectName());
    if (MultiLine)
        return SeveralLinesText(m_text);
    if (ListSeparator.isEmpty())
        return OneLineText(m_text);
    // Only the items pass through OneLineText and the separator is joined back unchanged, so with
    // separator ", " the text "a\tb, c" prints as "a b, c", and a separator holding a line break
    // keeps that break.
    QStringList items = m_text.split(ListSeparator);
    for (QString& item : items)
        item = OneLineText(item);
    return items.join(ListSeparator);
}

QString ReportControl::Html() const {
    require(Kind::RichText);
    return m_text;
}

void ReportControl::setHtml(const QString& html) {
    require(Kind::RichText);
    m_text = html;
}

QImage ReportControl::Picture() const {
    require(Kind::Image);
    return m_picture;
}

void ReportControl::setPicture(const QImage& picture) {
    require(Kind::Image);
    m_picture = picture;
}

std::shared_ptr<ActiveReport> ReportControl::Report() const {
    require(Kind::SubReport);
    return m_report;
}

void ReportControl::setReport(std::shared_ptr<ActiveReport> report) {
    require(Kind::SubReport);
    m_report = std::move(report);
}
