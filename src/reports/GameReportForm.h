#pragma once
// The forms of the game report's main layouts: a kit that builds them (A4 portrait with 1 cm margins, the
// layout font, the header band's captioned columns, blocks of controls that move down as a whole) and the
// base of the main reports, which plugs the two club parts one below the other with the bottom block below
// them.
#include "reports/GameReportCommon.h"

#include <QList>
#include <QPair>
#include <initializer_list>
#include <memory>

class LayoutKit {
public:
    // The printable width of the form in twips: the width of the club parts.
    static constexpr qreal Width = 11160;

    explicit LayoutKit(ActiveReport& report);

    ReportControl* frame(const QString& name, const QRectF& twips);
    ReportControl* line(const QString& name, const QPointF& from, const QPointF& to);
    ReportControl* label(const QString& name, const QRectF& twips, const QString& caption, qreal points,
                         bool bold = false);
    ReportControl* field(const QString& name, const QRectF& twips, qreal points, bool bold = false,
                         const QString& sampleText = QString());
    // A column of the header band: the caption (7 pt) above its field (12 pt).
    void headerColumn(const QString& labelName, const QString& caption, const QString& fieldName, qreal left,
                      qreal width, Qt::Alignment alignment, const QString& sampleText = QString());
    // The header band's column of txtTyp above txtWertung (7 pt, centred).
    void typeAndRating(qreal left, qreal width, const QString& sampleType, const QString& sampleRating);

    // The bottom block's result column: short names (in clubPoints) beside "RESULTAT", the two scores and the
    // winner (its field winnerWidth wide).
    void resultColumn(qreal clubPoints, qreal winnerWidth);
    // The bottom block's remarks column (height twips high): the remarks, the absent players and the page
    // line at its foot.
    void remarksColumn(const QString& remarksCaption, qreal height);

    // Controls added between beginBlock and endBlock are listed with their tops (relative to the block).
    void beginBlock(QList<QPair<ReportControl*, qreal>>* block) { m_block = block; }
    void endBlock() { m_block = nullptr; }

private:
    ReportControl* add(ReportControl* control);

    ActiveReport& m_report;
    QList<QPair<ReportControl*, qreal>>* m_block = nullptr;
};

class GameReportForm : public ActiveReport {
public:
    // The club parts of this page (null before the page is formatted).
    std::shared_ptr<ActiveReport> HomeClub() const { return moClub1; }
    std::shared_ptr<ActiveReport> GuestClub() const { return moClub2; }

protected:
    static constexpr qreal ClubTop = 740;

    // bottomHeight: the height of the bottom block.
    GameReportForm(const QString& designerName, GameReportLayout layout, qreal bottomHeight);

    // Adds srptClub1 and srptClub2 below the header band.
    void addClubControls();
    // Sets the club parts (created on first use) as the reports of srptClub1 and srptClub2, the guest's below
    // the home's and the bottom block below both.
    void plugClubs();
    // Adds the continuation of the remarks below the form: a report footer, printed only when the remarks,
    // the absent players or a protest reason do not fit their boxes whole. It names the game (game number,
    // teams, date) and carries its own page line.
    void addRemarksContinuation();
    // Prints the remarks, the absent players and the protest reasons of the club parts whole, after they are
    // filled and their font is set: remarks that do not fit their box take the absent players' box as well
    // when that one is empty, and what still does not fit goes on in the continuation, its box ending in "…".
    void fitRemarks();
    // Empties the texts of these fields of the form.
    void clearFields(std::initializer_list<const char*> names);
    // Empties the texts of these fields of both club parts.
    void clearClubFields(std::initializer_list<const char*> names);
    void ActiveReport_Terminate() override;

    GameReportLayout m_layout;
    const qreal BottomHeight;
    std::shared_ptr<ActiveReport> moClub1;
    std::shared_ptr<ActiveReport> moClub2;
    ReportControl* srptClub1 = nullptr;
    ReportControl* srptClub2 = nullptr;
    // The layout's height of the remarks box.
    qreal m_remarksHeight = 0;
    // The bottom block's controls with their tops within the block.
    QList<QPair<ReportControl*, qreal>> m_bottomBlock;
};
