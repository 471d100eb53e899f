// Esc in an entry grid drops the row being typed: nothing is stored and the grid keeps its rows.
#include "ui/main/GridEditFixture.h"

class GridEscape : public GridEditTest {};

TEST_F(GridEscape, EscDropsTheRowBeingTyped) {
    const auto shooter = player(true);
    ASSERT_TRUE(shooter);
    const QString nr = QString::number(shooter->SpielerNr());
    struct Case {
        DataGrid* grid;
        DataGrid* other;                  // the other side's grid of the page
        QList<QPair<int, QString>> cells; // typed in this order
        const char* table;
    };
    // Each row complete enough to be stored if it were committed.
    const Case cases[] = {{form->grdToreHeim, form->grdToreGast, {{0, "1000"}, {3, nr}}, "tbTor"},
                          {form->grdStrafenHeim, form->grdStrafenGast, {{0, "1000"}, {3, nr}}, "tbStrafe"},
                          {form->grdSoGHeim, form->grdSoGGast, {{1, nr}, {2, "3"}}, "tbSoG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid->objectName().toStdString());
        const int before = c.grid->rows();
        const QString count =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Spiel = %2").arg(QLatin1String(c.table)).arg(game);
        const int stored = openDemo()->value(count).toInt();
        for (const auto& [col, text] : c.cells)
            typeCell(c.grid, before, col, text);
        QTest::keyClick(c.grid->view(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Leaving the grid commits nothing.
        clickCell(c.other, 0, 1);
        EXPECT_EQ(c.grid->rows(), before);
        EXPECT_EQ(openDemo()->value(count).toInt(), stored);
    }
}
