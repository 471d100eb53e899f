#pragma once
// A club part of the game report: one side's head (club, league), its player, goal and penalty lists side by
// side under their column heads, the totals, the goalie table, the coach and, from 2007, the protest lines.
// The main report writes the side into Home and fills the head, goalie, coach, total and protest fields
// before the part is formatted; the part plugs its three lists on the first pass of its detail section,
// tells them the side and prints exactly once per page.
#include "reports/engine/ActiveReport.h"

#include <memory>

class GameReportClub : public ActiveReport {
public:
    // The width of a club part in twips: it fits an A4 page with side margins of 370 twips or more.
    static constexpr qreal LayoutWidth = 11160;

    // The side the part shows: the home side when true. Set by the main report before the part runs.
    bool Home = true;

protected:
    enum class Layout { Base, From2007, Sponsor };
    GameReportClub(const QString& designerName, Layout layout, QObject* parent);

    void Detail_Format() override;
    // New instances of the part's three lists.
    virtual std::shared_ptr<ActiveReport> NewPlayerList() const = 0;
    virtual std::shared_ptr<ActiveReport> NewGoalList() const = 0;
    virtual std::shared_ptr<ActiveReport> NewPenaltyList() const = 0;

private:
    void BuildHead();
    void BuildPlayerHeads(qreal left);
    void BuildGoalHeads(qreal left);
    void BuildPenaltyHeads(qreal left);
    void BuildFoot();
    // A label in the heads' font.
    ReportControl* Head(const QString& name, const QRectF& twips, const QString& caption,
                        Qt::Alignment alignment = Qt::AlignCenter);
    ReportControl* Box(const QString& name, const QRectF& twips);

    Layout m_layout;
    // The lists have been plugged.
    bool m_plugged = false;
    ReportControl* srptSpieler = nullptr;
    ReportControl* srptTore = nullptr;
    ReportControl* srptStrafen = nullptr;
    ReportControl* txtTotSoG = nullptr;
};
