// The look of the cells: style sets with their fallbacks, the row styler, refresh, and the active row.
#include "ui/widgets/GridHarness.h"

#include <QBrush>
#include <QFont>

// Fixture that reads the model's display roles, which is what the painted cells use.
class DataGridStyles : public GridHarness {
protected:
    QVariant role(int row, int col, int r) const { return view()->model()->index(row, col).data(r); }
    // A colour of its own, or none (the grid's default).
    QColor colour(int row, int col, int r) const {
        // An invalid variant means the cell sets no brush; the invalid QColor returned then
        // compares unequal to every real colour.
        const QVariant brush = role(row, col, r);
        return brush.isValid() ? brush.value<QBrush>().color() : QColor();
    }
    QColor back(int row, int col) const { return colour(row, col, Qt::BackgroundRole); }
    QColor fore(int row, int col) const { return colour(row, col, Qt::ForegroundRole); }
};

TEST_F(DataGridStyles, CellsShowTheirStyleSetWithFallbacks) {
    // Each style set is given as name, fore colour, back colour and font; an empty entry leaves
    // that part unset.
    grid->addStyleSet({QStringLiteral("Locked"), vbColor(0x828282), vbColor(0xC0C0C0), {}});
    grid->addStyleSet({QStringLiteral("StrikeTrough"), vbColor(0x000000), vbColor(0xFFFFFF),
                       styleFont(QStringLiteral("DejaVu Sans"), true, false)});
    grid->addStyleSet(
        {QStringLiteral("W1Changed"), {}, {}, styleFont(QStringLiteral("DejaVu Sans"), false, true)});
    grid->addStyleSet({QStringLiteral("INCIDENT"), {}, vbColor(0xC0E0FF), {}});
    // Column 3 has its own colours. The cases below show that vbColor reverses the byte order:
    // vbColor(0xC0C0FF) reads back as QColor(0xFF,0xC0,0xC0), and vbColor(0x0000FF) as red.
    grid->setColumnForeColor(3, vbColor(0x0000FF));
    grid->setColumnBackColor(3, vbColor(0xC0C0FF));

    const struct {
        const char* style;
        int col;
        QColor fore, back;
        bool strike, italic, ownFont;
    } cases[] = {
        {"Locked", 0, QColor(0x82, 0x82, 0x82), QColor(0xC0, 0xC0, 0xC0), false, false, false},
        {"StrikeTrough", 0, QColor(Qt::black), QColor(Qt::white), true, false, true},
        {"w1changed", 0, QColor(), QColor(), false, true, true},
        {"W1Changed", 3, QColor(Qt::red), QColor(0xFF, 0xC0, 0xC0), false, true, true},
        {"INCIDENT", 3, QColor(Qt::red), QColor(0xFF, 0xE0, 0xC0), false, false, false},
        {"NoSuchStyle", 3, QColor(Qt::red), QColor(0xFF, 0xC0, 0xC0), false, false, false},
        {"", 1, QColor(), QColor(), false, false, false},
    };
    // Every case restyles the same cell, row 0. Style names match in any letter case
    // ("w1changed"); parts a set leaves empty fall back to the column's colours, an unknown name
    // uses only the column colours, and an empty name sets nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " in column " + std::to_string(c.col));
        grid->setCellStyleSet(0, c.col, QString::fromUtf8(c.style));
        EXPECT_EQ(fore(0, c.col), c.fore);
        EXPECT_EQ(back(0, c.col), c.back);
        const QVariant font = role(0, c.col, Qt::FontRole);
        EXPECT_EQ(font.isValid(), c.ownFont);
        if (font.isValid()) {
            EXPECT_EQ(font.value<QFont>().strikeOut(), c.strike);
            EXPECT_EQ(font.value<QFont>().italic(), c.italic);
            // A style set's font changes the face and effects but keeps the grid's point size.
            EXPECT_EQ(font.value<QFont>().pointSizeF(), view()->font().pointSizeF()) << "the grid's size";
        }
    }
}

TEST_F(DataGridStyles, RowStylerRunsBeforePaintingAndRefreshRestyles) {
    grid->addStyleSet({QStringLiteral("Normal"), QColor(Qt::black), QColor(Qt::white), {}});
    grid->addStyleSet({QStringLiteral("Locked"), vbColor(0x828282), vbColor(0xC0C0C0), {}});
    QList<int> styled;
    // The styler sets a style set on every cell of the row, choosing by whether the column is
    // locked.
    grid->setRowStyler([&](int row) {
        styled << row;
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setCellStyleSet(
                row, c, grid->columnLocked(c) ? QStringLiteral("Locked") : QStringLiteral("Normal"));
    });
    show();
    QApplication::processEvents();
    // Painting may call the styler for a row more than once, so duplicates are removed before
    // comparing.
    std::sort(styled.begin(), styled.end());
    styled.erase(std::unique(styled.begin(), styled.end()), styled.end());
    EXPECT_EQ(styled, QList<int>({0, 1, 2}));
    EXPECT_EQ(back(1, 2), QColor(Qt::white));

    grid->setColumnLocked(2, true);
    EXPECT_EQ(back(1, 2), QColor(Qt::white)) << "the lock alone restyles nothing";
    // refresh runs the styler again over the existing rows, so cell (1,2) now takes the Locked
    // back colour.
    grid->refresh();
    EXPECT_EQ(back(1, 2), vbColor(0xC0C0C0));
    EXPECT_EQ(grid->rows(), 3) << "no refill";

    // The painted cell shows it.
    const QImage image = view()->viewport()->grab().toImage();
    const QRect cell = view()->visualRect(view()->model()->index(1, 2));
    EXPECT_EQ(QColor(image.pixel(cell.center())), vbColor(0xC0C0C0));
}

TEST_F(DataGridStyles, ActiveRowStyleUnlessTheCellHasItsOwn) {
    grid->addStyleSet({QStringLiteral("Blue"), vbColor(0xC00000), vbColor(0xC0FFFF), {}});
    grid->addStyleSet({QStringLiteral("Locked"), vbColor(0x828282), vbColor(0xC0C0C0), {}});
    grid->setCurrentRowStyleSet(QStringLiteral("Blue"));
    grid->setCellStyleSet(1, 3, QStringLiteral("Locked"));
    show();
    grid->setCurrentRow(1);
    // Blue's vbColor(0xC0FFFF) back reads as (0xFF,0xFF,0xC0) and its fore vbColor(0xC00000) as
    // (0,0,0xC0); cell (1,3) keeps its own Locked set.
    EXPECT_EQ(back(1, 0), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(fore(1, 0), QColor(0x00, 0x00, 0xC0));
    EXPECT_EQ(back(1, 3), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(role(0, 0, Qt::BackgroundRole).isValid());
    grid->setCurrentRow(2);
    // Moving the current row takes the active style away from row 1 and gives it to row 2.
    EXPECT_FALSE(role(1, 0, Qt::BackgroundRole).isValid());
    EXPECT_EQ(back(2, 0), QColor(0xFF, 0xFF, 0xC0));
}

TEST_F(DataGridStyles, ColumnSettingsReadBack) {
    grid->setColumnWidth(0, 1244);
    grid->setColumnAlignment(1, Qt::AlignRight);
    grid->setColumnLocked(2, true);
    grid->setColumnVisible(3, false);
    grid->setCaption(QStringLiteral("Tore - Heimteam"));
    show();
    EXPECT_EQ(grid->columnWidth(0), 1244);
    // The grid keeps the width in twips (1244); the view's pixel width is the value converted by
    // twipsToPx.
    EXPECT_EQ(view()->columnWidth(0), twipsToPx(1244, grid));
    EXPECT_EQ(grid->columnAlignment(1), Qt::AlignRight);
    // Only the horizontal bits are compared, since the role may also carry a vertical alignment.
    EXPECT_EQ(role(0, 1, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(grid->columnLocked(2));
    // A locked column's cells lose ItemIsEditable, while an unlocked column keeps it.
    EXPECT_FALSE(view()->model()->index(0, 2).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(view()->model()->index(0, 1).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(view()->isColumnHidden(3));
    EXPECT_EQ(grid->caption(), QStringLiteral("Tore - Heimteam"));
    // The header of column 1 still reads "C1"; setting the caption did not change the column
    // headers.
    EXPECT_EQ(view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("C1"));
}

TEST_F(DataGridStyles, ColumnGroups) {
    grid->setColumnCount(0);
    const int a = grid->addGroup(QStringLiteral("Elite"));
    const int b = grid->addGroup(QStringLiteral("Junioren"));
    for (int c = 0; c < 5; ++c) {
        grid->addColumn(QStringLiteral("K%1").arg(c));
        grid->setColumnWidth(c, 0);
        grid->setColumnGroup(c, c < 2 ? a : b);
        // The loop adds 285 to the group's width for each of its columns. A width under 100 counts
        // as empty, so group a goes 285, 570 and group b goes 285, 570, 855.
        const int w = grid->groupWidth(grid->columnGroup(c));
        grid->setGroupWidth(grid->columnGroup(c), (w < 100 ? 0 : w) + 285);
    }
    EXPECT_EQ(grid->groupWidth(a), 570);
    EXPECT_EQ(grid->groupWidth(b), 855);
    // A group's width is spread evenly over its columns: 570/2 and 855/3 both give 285.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->columnWidth(c), 285);
    EXPECT_EQ(grid->groupCaption(b), QStringLiteral("Junioren"));
    show();
    // The extra height is the band that holds the group captions.
    EXPECT_GT(view()->horizontalHeader()->height(), 2 * view()->fontMetrics().height()) << "the band above";
    grid->removeAllGroups();
    EXPECT_EQ(grid->groupCount(), 0);
    // After all groups are removed, a column reports group -1.
    EXPECT_EQ(grid->columnGroup(0), -1);
}
