#pragma once
// A report for the engine's tests: its layout is built by the test, its handlers are functions the test
// sets, and every event is written into a shared record ("<name>: <event>").
#include "reports/engine/ActiveReport.h"

#include <QStringList>
#include <functional>

class ScriptReport : public ActiveReport {
public:
    explicit ScriptReport(const QString& name, QStringList* record = nullptr)
        : ActiveReport(name), m_record(record) {}

    std::function<void(ScriptReport&)> onStart;
    std::function<void(ScriptReport&, int pass)> onDetail;
    std::function<void(ScriptReport&)> onPageHeader;
    std::function<void()> onTerminate;
    int detailPasses = 0;
    int pageHeaders = 0;

protected:
    void ActiveReport_ReportStart() override {
        note(QStringLiteral("ActiveReport_ReportStart"));
        detailPasses = 0;
        if (onStart)
            onStart(*this);
    }
    void Detail_Format() override {
        note(QStringLiteral("Detail_Format"));
        ++detailPasses;
        if (onDetail)
            onDetail(*this, detailPasses);
    }
    void PageHeader_Format() override {
        note(QStringLiteral("PageHeader_Format"));
        ++pageHeaders;
        if (onPageHeader)
            onPageHeader(*this);
    }
    void ActiveReport_Terminate() override {
        note(QStringLiteral("ActiveReport_Terminate"));
        if (onTerminate)
            onTerminate();
    }

private:
    void note(const QString& event) {
        if (m_record)
            m_record->append(DesignerName() + QStringLiteral(": ") + event);
    }
    QStringList* m_record;
};

// The texts of a page's text primitives, top to bottom.
inline QStringList PageTexts(const ReportPage& page) {
    QStringList texts;
    for (const PagePrimitive& item : page.items)
        if (item.kind == PagePrimitive::Kind::Text)
            texts << item.text;
    return texts;
}

// The first primitive of a control on a page, or null.
inline const PagePrimitive* FindPrimitive(const ReportPage& page, const QString& name, int occurrence = 0) {
    for (const PagePrimitive& item : page.items)
        if (item.name == name && occurrence-- == 0)
            return &item;
    return nullptr;
}
