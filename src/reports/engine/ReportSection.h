#pragma once
// A section of a report layout (report header and footer, page header and footer, detail) with its controls
// in layout order. Heights are in twips; a section grows with its sub-reports.
#include "reports/engine/ReportControl.h"

#include <QList>
#include <QObject>
#include <QString>

class ActiveReport;

class ReportSection : public QObject {
    Q_OBJECT
public:
    enum class Kind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

    // The controls of a section: Count and Item (0-based, or by name).
    class ControlCollection {
    public:
        int Count() const { return int(m_items.size()); }
        // Throws VbError 9 for an index or a name that the section does not hold.
        ReportControl* Item(int index) const;
        ReportControl* Item(const QString& name) const;
        QList<ReportControl*>::const_iterator begin() const { return m_items.begin(); }
        QList<ReportControl*>::const_iterator end() const { return m_items.end(); }

    private:
        friend class ReportSection;
        QList<ReportControl*> m_items;
    };

    ReportSection(Kind kind, const QString& name, qreal height, ActiveReport* report);

    Kind kind() const { return m_kind; }
    ActiveReport* Report() const;

    qreal Height = 0;
    // False: the section prints nothing (its Format event still runs).
    bool Visible = true;

    const ControlCollection& Controls() const { return m_controls; }

    // Inside the section's Format event: prints this pass and asks for another one.
    void FormatAgain() { m_formatAgain = true; }

    // Building the layout: each control is added after the ones before it (layout order).
    ReportControl* AddLabel(const QString& name, const QRectF& twips, const QString& caption);
    ReportControl* AddField(const QString& name, const QRectF& twips, const QString& sampleText = QString());
    ReportControl* AddShape(const QString& name, const QRectF& twips);
    ReportControl* AddLine(const QString& name, const QPointF& from, const QPointF& to);
    ReportControl* AddImage(const QString& name, const QRectF& twips, const QImage& picture = QImage());
    ReportControl* AddRichText(const QString& name, const QRectF& twips, const QString& html);
    ReportControl* AddSubReport(const QString& name, const QRectF& twips);

    // The engine's side of a pass.
    void beginPass() { m_formatAgain = false; }
    bool formatAgainCalled() const { return m_formatAgain; }

private:
    ReportControl* add(ReportControl::Kind kind, const QString& name, const QRectF& twips);

    Kind m_kind;
    ControlCollection m_controls;
    bool m_formatAgain = false;
};
