// The face that stands in for the windows' "Tahoma": measured among the installed faces against what the
// windows were laid out for (the main window's fixed width and the grids' column widths). The widest face
// with which the main window's widest rows (status lights, tabs) fit that width in German, French and Italian
// and every grid caption fits its column comes closest to the face the layout was made for, and wins. The
// goal and penalty grids fit their page, and a grid page shown again, or a row about to be deleted, shows the
// grid from its first column.
#include "core/LocaleEnv.h"
#include "ui/LoadResStrings.h"
#include "ui/main/IncidentFixture.h"
#include "ui/widgets/GridText.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>

namespace {

const char* const kCandidates[] = {"DejaVu Sans", "DejaVu Sans Condensed", "Liberation Sans",
                                   "Liberation Sans Narrow"};

// The string-table captions of the goal, penalty and goalie-change grids with their stored widths (twips).
constexpr std::pair<int, int> kCaptions[] = {
    {2100, 1244}, {2101, 529},  {2102, 1244}, {2103, 4048}, {2104, 4048}, {2105, 4048}, {2106, 1773},
    {2130, 1244}, {2131, 529},  {2132, 1244}, {2133, 3254}, {2135, 3254}, {2136, 2196}, {2137, 1244},
    {2138, 1244}, {2139, 1244}, {2140, 1244}, {2151, 1244}, {2152, 529},  {2153, 1244}, {2154, 4419}};

} // namespace

class NewcomerRoadFontTest : public IncidentWindowTest {};

TEST_F(NewcomerRoadFontTest, TahomaResolvesToTheStandIn) {
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Tahoma"), 8)).family(),
              QLatin1String(Vellacor_lib::TahomaStandIn));
    openWindow();
    EXPECT_EQ(form->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(form->font()).family(), QLatin1String(Vellacor_lib::TahomaStandIn));
    EXPECT_EQ(QFontInfo(form->grdToreHeim->view()->font()).family(),
              QLatin1String(Vellacor_lib::TahomaStandIn));
}

TEST_F(NewcomerRoadFontTest, TheWidestFaceThatFitsTheWindowWins) {
    const int fixedWidth = twipsToPx(10755, nullptr);
    struct Figures {
        int needed[3] = {0, 0, 0}; // the widest fixed row of the main window, per language
        int captionsOver = 0;      // grid captions wider than their stored column, all languages
        qint64 textWidth = 0;      // the captions' and the status lights' texts, all languages
    };
    QMap<QString, Figures> figures;
    const char* langs[] = {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"};
    for (int l = 0; l < 3; ++l) {
        LocaleEnv env({}, {}, langs[l]);
        for (const char* face : kCandidates) {
            QFont font(QString::fromLatin1(face));
            font.setPointSizeF(8.25);
            const QFontMetrics fm(font);
            Figures& f = figures[QString::fromLatin1(face)];
            // The status strip: five captioned lights (caption and 8 px each side), four round ones and the
            // oval, 4 px apart, within the strip's and the window's margins.
            const int light = fm.height() + 10;
            int strip = 4 * light + light * 3 / 2 + 9 * 4 + 2 * 2 + 2 * 4;
            for (int res : {7001, 7003, 7005, 7007, 7008}) {
                strip += fm.horizontalAdvance(LoadResString(res)) + 16;
                f.textWidth += fm.horizontalAdvance(LoadResString(res));
            }
            // The tab strip: each caption within its tab's frame and padding.
            int tabs = 2 * 4;
            for (int res : {2000, 2001, 2002, 2006, 2005, 10587, 10620})
                tabs += fm.horizontalAdvance(LoadResString(res)) + 2 * 12;
            f.needed[l] = std::max(strip, tabs);
            for (const auto& [res, twips] : kCaptions) {
                const int width = fm.horizontalAdvance(LoadResString(res));
                f.textWidth += width;
                f.captionsOver += width + 8 > twipsToPx(twips, nullptr);
            }
        }
    }
    QString winner;
    qint64 widest = 0;
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        const Figures& f = it.value();
        std::printf(
            "%-24s needs de %d, fr %d, it %d px of %d; captions over their column: %d; texts %lld px\n",
            qPrintable(it.key()), f.needed[0], f.needed[1], f.needed[2], fixedWidth, f.captionsOver,
            static_cast<long long>(f.textWidth));
        // The rows' frames and spacings are left out of the figures (a window in DejaVu Sans, which they
        // put at 688 px, is 801 px wide in French): a tenth of the width stays for them.
        const bool fits =
            *std::max_element(std::begin(f.needed), std::end(f.needed)) <= fixedWidth * 9 / 10 &&
            f.captionsOver == 0;
        if (fits && f.textWidth > widest) {
            widest = f.textWidth;
            winner = it.key();
        }
    }
    EXPECT_EQ(winner, QLatin1String(Vellacor_lib::TahomaStandIn));
}

TEST_F(NewcomerRoadFontTest, GoalAndPenaltyGridsFitTheirPageAndScrollBackToTheFirstColumn) {
    const QString game = prepareGame();
    for (const char* lang : {"de_CH.UTF-8", "fr_CH.UTF-8", "it_CH.UTF-8"}) {
        SCOPED_TRACE(lang);
        LocaleEnv env({}, {}, lang);
        closeWindow();
        loadWith(2, game);
        const struct {
            int tab;
            DataGrid* grid;
        } pages[] = {{2, form->grdToreHeim},
                     {2, form->grdToreGast},
                     {3, form->grdStrafenHeim},
                     {3, form->grdStrafenGast}};
        for (const auto& p : pages) {
            form->SelectTab(p.tab);
            QCoreApplication::processEvents();
            QTableView* view = p.grid->view();
            // Every shown column is in sight: no horizontal scrolling.
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << p.grid->objectName().toStdString();
            int used = 0;
            for (int c = 0; c < p.grid->columnCount(); ++c)
                if (p.grid->columnVisible(c)) {
                    used += view->columnWidth(c);
                    // Each caption keeps its room.
                    EXPECT_GE(view->columnWidth(c),
                              std::min(twipsToPx(p.grid->columnWidth(c), p.grid),
                                       view->horizontalHeader()->fontMetrics().horizontalAdvance(
                                           p.grid->columnCaption(c))))
                        << p.grid->objectName().toStdString() << " " << c;
                }
            EXPECT_LE(used, view->viewport()->width()) << p.grid->objectName().toStdString();
        }
    }
    // A grid that must scroll (its page narrowed) goes back to its first column when its page is shown
    // again and when a row is selected for deletion.
    DataGrid* grid = form->grdStrafenHeim;
    form->SelectTab(3);
    grid->setFitColumnsToWidth(false);
    QCoreApplication::processEvents();
    QScrollBar* bar = grid->view()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    form->SelectTab(1);
    form->SelectTab(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);
    ASSERT_GT(grid->rows(), 0);
    bar->setValue(bar->maximum());
    grid->setAllowDelete(true);
    // The window's question comes first; it is answered No and the row stays.
    MsgBoxService::queueAnswer(vbNo);
    int shownAt = -1;
    QObject::connect(grid, &DataGrid::beforeDelete, grid, [&](bool& cancel) {
        shownAt = bar->value();
        cancel = true;
    });
    grid->selectRow(0);
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_Delete);
    EXPECT_EQ(shownAt, 0) << "the question names a row whose first columns are in sight";
}
