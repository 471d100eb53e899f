// Column fitting never ends the program, whatever the layout: widths of 0, below 0 or missing, no shown
// column, a room of 0 or narrower than the columns' floors. The fitting itself over a table of layouts, then
// a real grid shrunk and widened with such columns.
#include "ui/widgets/ColumnFit.h"
#include "ui/widgets/GridHarness.h"

#include <QHeaderView>
#include <climits>

namespace {

QString Describe(const QList<columnfit::Column>& columns, int room) {
    QStringList parts;
    for (const columnfit::Column& c : columns)
        parts << QStringLiteral("%1/%2%3").arg(c.width).arg(c.floor).arg(c.shown ? "" : " hidden");
    return QStringLiteral("[%1] in %2").arg(parts.join(QStringLiteral(", "))).arg(room);
}

} // namespace

TEST(NothingLostGridLayoutTest, FittedWidthsOfEveryLayout) {
    using columnfit::Column;
    const struct {
        const char* what;
        QList<Column> columns;
        int room;
        QList<int> expected;
    } cases[] = {
        {"room enough", {{100, 50}, {100, 50}}, 300, {100, 100}},
        {"shared in proportion", {{300, 40}, {100, 40}}, 200, {150, 50}},
        {"a column at its floor leaves the rest", {{360, 40}, {40, 40}}, 200, {160, 40}},
        {"a floor above the width holds at the width", {{30, 80}, {300, 80}}, 200, {30, 170}},
        {"the floors do not fit: every column at its floor", {{100, 60}, {100, 60}}, 50, {60, 60}},
        {"shown columns of width 0 after the others reached their floors",
         {{0, 50}, {100, 80}, {100, 80}},
         100,
         {0, 80, 80}},
        {"only columns of width 0", {{0, 50}, {0, 50}}, 10, {0, 0}},
        {"a width below 0 counts as 0", {{-500, 40}, {100, 40}}, 50, {0, 50}},
        {"every width below 0", {{-500, 40}, {-1, 40}}, 10, {0, 0}},
        {"a floor below 0", {{100, -10}, {100, -10}}, 50, {25, 25}},
        {"no shown column", {{100, 40, false}, {100, 40, false}}, 10, {100, 100}},
        {"a hidden column keeps its width, never below 0", {{-20, 0, false}, {100, 40}}, 50, {0, 50}},
        {"hidden columns take no room", {{500, 40, false}, {100, 40}, {100, 40}}, 100, {500, 50, 50}},
        {"no room", {{100, 40}, {100, 40}}, 0, {100, 100}},
        {"a room below 0", {{100, 40}, {100, 40}}, -30, {100, 100}},
        {"no column", {}, 100, {}},
        {"widths too large to add up in an int", {{INT_MAX, 40}, {INT_MAX, 40}}, 1000, {500, 500}},
    };
    for (const auto& c : cases) {
        const QList<int> widths = columnfit::Fit(c.columns, c.room);
        EXPECT_EQ(widths, c.expected) << c.what << ": " << Describe(c.columns, c.room).toStdString();
    }
}

TEST(NothingLostGridLayoutTest, ShrunkColumnsFillTheRoomAndNeverGoBelowZero) {
    // Every mix of widths and floors around a room: the widths never go below 0, shown columns that had to
    // shrink fill the room exactly unless their floors (or zero widths) say otherwise.
    const QList<int> values{-50, 0, 1, 39, 40, 41, 333, 1000};
    const QList<int> rooms{-1, 0, 1, 79, 80, 200, 5000};
    for (const int a : values)
        for (const int b : values)
            for (const int floor : {-5, 0, 40})
                for (const int room : rooms) {
                    const QList<columnfit::Column> columns{
                        {a, floor}, {b, floor}, {0, floor}, {a, floor, false}};
                    const QList<int> widths = columnfit::Fit(columns, room);
                    const std::string label = Describe(columns, room).toStdString();
                    ASSERT_EQ(widths.size(), columns.size()) << label;
                    int shown = 0;
                    for (qsizetype i = 0; i < widths.size(); ++i) {
                        EXPECT_GE(widths[i], 0) << label;
                        EXPECT_LE(widths[i], std::max(0, columns[i].width)) << label;
                        if (columns[i].shown)
                            shown += widths[i];
                    }
                    const int total = std::max(0, a) + std::max(0, b);
                    const int floors = std::min(std::max(0, a), std::max(0, floor)) +
                                       std::min(std::max(0, b), std::max(0, floor));
                    if (room > 0 && total > room)
                        EXPECT_EQ(shown, std::max(room, floors)) << label;
                    else
                        EXPECT_EQ(shown, total) << label;
                }
}

using NothingLostGridLayoutTestGrid = GridHarness;

TEST_F(NothingLostGridLayoutTestGrid, AGridWithEmptyColumnsShrinksAndGrowsWithItsWindow) {
    // Column 0 has no width, column 1 a width below 0, column 3 is hidden; the page is then made narrower
    // than the columns' floors and wide again.
    grid->setColumnWidth(0, 0);
    grid->setColumnWidth(1, -2000);
    grid->setColumnWidth(2, 3000);
    grid->setColumnVisible(3, false);
    grid->setFitColumnsToWidth(true);
    show();
    QHeaderView* header = view()->horizontalHeader();
    for (const int width : {720, 300, 120, 60, 1, 0, 720}) {
        window->resize(width, 360);
        grid->resize(width, grid->height());
        QApplication::processEvents();
        for (int c = 0; c < 4; ++c)
            EXPECT_GE(header->sectionSize(c), 0) << "column " << c << " at " << width;
        EXPECT_EQ(header->sectionSize(0), 0) << width;
        EXPECT_EQ(header->sectionSize(1), 0) << width;
        EXPECT_TRUE(view()->isColumnHidden(3));
    }
    // Without any shown column, and with every shown column of width 0.
    for (int c = 0; c < 4; ++c)
        grid->setColumnVisible(c, false);
    grid->resize(40, grid->height());
    QApplication::processEvents();
    grid->setColumnVisible(0, true);
    grid->setColumnVisible(1, true);
    grid->resize(30, grid->height());
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(0), 0);
    EXPECT_EQ(header->sectionSize(1), 0);
    // Hidden, a column gave up its width: it gets one again.
    grid->setColumnVisible(2, true);
    grid->setColumnWidth(2, 3000);
    grid->resize(700, grid->height());
    QApplication::processEvents();
    EXPECT_GT(header->sectionSize(2), 0);
}
