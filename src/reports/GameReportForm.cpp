#include "reports/GameReportForm.h"

#include "reports/GameReportClubs.h"

LayoutKit::LayoutKit(ActiveReport& report) : m_report(report) {
    report.PageSettings.LeftMargin = report.PageSettings.RightMargin = 567;
    report.PageSettings.TopMargin = report.PageSettings.BottomMargin = 567;
    report.DefaultFont = GameReport::LayoutFont(8);
}

ReportControl* LayoutKit::add(ReportControl* control) {
    if (m_block)
        m_block->append({control, control->Top});
    return control;
}

ReportControl* LayoutKit::frame(const QString& name, const QRectF& twips) {
    return add(m_report.Detail->AddShape(name, twips));
}

ReportControl* LayoutKit::line(const QString& name, const QPointF& from, const QPointF& to) {
    return add(m_report.Detail->AddLine(name, from, to));
}

ReportControl* LayoutKit::label(const QString& name, const QRectF& twips, const QString& caption,
                                qreal points, bool bold) {
    ReportControl* c = m_report.Detail->AddLabel(name, twips, caption);
    c->Font = GameReport::LayoutFont(points, bold);
    return add(c);
}

ReportControl* LayoutKit::field(const QString& name, const QRectF& twips, qreal points, bool bold,
                                const QString& sampleText) {
    ReportControl* c = m_report.Detail->AddField(name, twips, sampleText);
    c->Font = GameReport::LayoutFont(points, bold);
    return add(c);
}

void LayoutKit::headerColumn(const QString& labelName, const QString& caption, const QString& fieldName,
                             qreal left, qreal width, Qt::Alignment alignment, const QString& sampleText) {
    label(labelName, QRectF(left + 40, 30, width - 80, 220), caption, 7)->Alignment =
        alignment | Qt::AlignTop;
    field(fieldName, QRectF(left + 40, 280, width - 80, 380), 12, false, sampleText)->Alignment =
        alignment | Qt::AlignVCenter;
}

void LayoutKit::typeAndRating(qreal left, qreal width, const QString& sampleType,
                              const QString& sampleRating) {
    field(QStringLiteral("txtTyp"), QRectF(left + 40, 60, width - 80, 280), 7, false, sampleType)->Alignment =
        Qt::AlignHCenter | Qt::AlignVCenter;
    field(QStringLiteral("txtWertung"), QRectF(left + 40, 360, width - 80, 280), 7, false, sampleRating)
        ->Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
}

GameReportForm::GameReportForm(const QString& designerName, GameReportLayout layout)
    : ActiveReport(designerName), m_layout(layout) {}

void GameReportForm::addClubControls() {
    srptClub1 = Detail->AddSubReport(QStringLiteral("srptClub1"), QRectF(0, ClubTop, LayoutKit::Width, 100));
    srptClub2 =
        Detail->AddSubReport(QStringLiteral("srptClub2"), QRectF(0, ClubTop + 160, LayoutKit::Width, 100));
}

void GameReportForm::plugClubs() {
    if (!moClub1)
        moClub1 = NewGameReportClub(m_layout, true);
    if (!moClub2)
        moClub2 = NewGameReportClub(m_layout, false);
    srptClub1->setReport(moClub1);
    srptClub2->setReport(moClub2);
    // The club parts' forms have their own heights; what follows them moves down.
    const auto height = [](const std::shared_ptr<ActiveReport>& club) {
        return club->Detail ? club->Detail->Height : 0.0;
    };
    constexpr qreal gap = 60;
    srptClub2->Top = ClubTop + std::max(srptClub1->Height, height(moClub1)) + gap;
    const qreal bottom = srptClub2->Top + std::max(srptClub2->Height, height(moClub2)) + gap;
    for (const auto& [control, top] : m_bottomBlock)
        control->Top = bottom + top;
    Detail->Height = bottom + BottomHeight;
}

void GameReportForm::clearFields(std::initializer_list<const char*> names) {
    for (const char* name : names)
        GameReport::Control(*this, QLatin1String(name))->setText(QString());
}

void GameReportForm::clearClubFields(std::initializer_list<const char*> names) {
    for (ActiveReport* club : {moClub1.get(), moClub2.get()})
        for (const char* name : names)
            GameReport::Control(*club, QLatin1String(name))->setText(QString());
}

void GameReportForm::ActiveReport_Terminate() {
    moClub1.reset();
    moClub2.reset();
}
