// The grid widgets under load, offscreen. Goals (medians, Release): 10,000 rows of 12 columns added with
// redraw off and shown when it comes on, under 40 ms; the refill a window does after each goal (30 rows
// through addRow, a row styler that styles every cell, one full paint), under 5 ms; opening a linked cell's
// list of 400 rows, under 20 ms.
#include "WidgetBenchMain.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Columns = 12;

// Each row's twelve texts differ from those of every other row; row 7 gives "r7c0" through
// "r7c11".
QStringList rowCells(int row) {
    QStringList fields;
    for (int c = 0; c < Columns; ++c)
        fields << QStringLiteral("r%1c%2").arg(row).arg(c);
    return fields;
}

// A shown grid of 12 columns with the five style sets of the event grids.
std::unique_ptr<DataGrid> newGrid() {
    auto grid = std::make_unique<DataGrid>();
    grid->setCaption(QStringLiteral("Strafen - Heimteam"));
    grid->setColumnCount(Columns);
    for (int c = 0; c < Columns; ++c) {
        grid->setColumnCaption(c, QStringLiteral("Spalte %1").arg(c));
        grid->setColumnWidth(c, 1244);
    }
    // Column 1 is locked, so the row styler in RefillAfterAGoal gives it the Locked style sets.
    grid->setColumnLocked(1, true);
    grid->addStyleSet({QStringLiteral("Normal"), vbColor(0), vbColor(0xFFFFFF), {}});
    QFont strike;
    strike.setStrikeOut(true);
    grid->addStyleSet({QStringLiteral("StrikeTrough"), vbColor(0), vbColor(0xFFFFFF), strike});
    grid->addStyleSet({QStringLiteral("Locked"), vbColor(0x828282), vbColor(0xC0C0C0), {}});
    grid->addStyleSet({QStringLiteral("LockedStrikeTrough"), vbColor(0x828282), vbColor(0xC0C0C0), strike});
    grid->addStyleSet({QStringLiteral("INCIDENT"), vbColor(0), vbColor(0xC0E0FF), {}});
    grid->resize(1100, 420);
    grid->show();
    // The grid is shown and its pending events are handled before it is returned, so the first
    // show is not counted in the timed work.
    QApplication::processEvents();
    return grid;
}

void AddItemTenThousandRows(benchmark::State& state) {
    // The 10,000 rows of text are built once, outside the timed loop, so formatting the strings is
    // not measured.
    QList<QStringList> texts;
    for (int r = 0; r < 10000; ++r)
        texts << rowCells(r);
    for (auto _ : state) {
        // Building the grid is paused out of the timing. The measured span is the addRow calls
        // with redraw off, turning redraw back on, and the event processing that shows the rows.
        state.PauseTiming();
        auto grid = newGrid();
        state.ResumeTiming();
        grid->setRedraw(false);
        for (const QStringList& cells : std::as_const(texts))
            grid->addRow(cells);
        grid->setRedraw(true);
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid->rows());
        // Destroying the 10,000-row grid is kept out of the timing.
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}

void RefillAfterAGoal(benchmark::State& state) {
    auto grid = newGrid();
    DataGrid* g = grid.get();
    // The styler reads and styles cells through the raw pointer g. The grid owning it lives for
    // the whole function.
    grid->setRowStyler([g](int row) {
        // A row counts as revoked when row % 7 == 3, which among the 30 rows means rows 3, 10, 17
        // and 24.
        const bool revoked = row % 7 == 3;
        for (int c = 0; c < Columns; ++c) {
            QString style = revoked ? QStringLiteral("StrikeTrough") : QStringLiteral("Normal");
            // The locked column 1 takes a Locked set. Every rowCells cell has text, so column 11
            // takes INCIDENT in every row, revoked or not.
            if (g->columnLocked(c))
                style = revoked ? QStringLiteral("LockedStrikeTrough") : QStringLiteral("Locked");
            else if (c == Columns - 1 && !g->text(row, c).isEmpty())
                style = QStringLiteral("INCIDENT");
            g->setCellStyleSet(row, c, style);
        }
    });
    QList<QStringList> texts;
    for (int r = 0; r < 30; ++r)
        texts << rowCells(r);
    for (auto _ : state) {
        // The current row is read before removeAll and set again afterwards. When there is none
        // (negative), row 5 is chosen.
        const int bookmark = grid->currentRow();
        grid->setRedraw(false);
        grid->removeAll();
        for (const QStringList& cells : std::as_const(texts))
            grid->addRow(cells);
        grid->setRedraw(true);
        grid->setCurrentRow(bookmark < 0 ? 5 : bookmark);
        // grab() renders the whole widget, which is the one full paint of each run.
        benchmark::DoNotOptimize(grid->grab());
    }
}

void OpenLinkedCellList(benchmark::State& state) {
    auto grid = newGrid();
    auto* players = new MultiColumnDropDown(grid.get());
    players->list()->setColumns({QStringLiteral("Name"), QStringLiteral("Nr")});
    // Only the name column shows. The hidden Nr column holds 4000 to 4399.
    players->list()->setColumnVisible(1, false);
    for (int p = 0; p < 400; ++p)
        players->list()->addRow(
            {QStringLiteral("%1 - Spieler Vorname %2").arg(p % 99).arg(p), QString::number(4000 + p)});
    grid->setColumnDropDown(3, players);
    grid->addRow(rowCells(0));
    // 4200 is the Nr of player 200 (4000 + 200), so the cell's value matches one of the 400 list
    // rows.
    grid->setCellValue(0, 3, 4200);
    grid->setFocus();
    grid->setCurrentRow(0);
    grid->setCurrentColumn(3);
    QApplication::processEvents();
    for (auto _ : state) {
        // Alt+Down is sent to the grid's view with column 3 current, to open the linked list.
        QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
        QApplication::sendEvent(grid->view(), &altDown);
        auto* editor = grid->view()->viewport()->findChild<QComboBox*>();
        // The editor is looked up as a QComboBox under the viewport. If it is missing or its list
        // is not visible, the benchmark stops with an error.
        if (!editor || !editor->view()->isVisible()) {
            state.SkipWithError("the list did not open");
            break;
        }
        QApplication::processEvents();
        // Closing is untimed. The list is hidden, Escape ends the edit, and deferred deletes are
        // flushed so the next findChild does not meet the previous editor.
        state.PauseTiming();
        editor->hidePopup();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &escape);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// Each benchmark runs five repetitions and reports only their aggregates. The medians among them
// are what the goals refer to.
BENCHMARK(AddItemTenThousandRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RefillAfterAGoal)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpenLinkedCellList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
