#pragma once
// The table of a DataGrid (private to it). It hands keys, clicks and double-clicks to the grid, which keeps
// the current cell and opens and closes the cell editors; the table only shows what the grid decides.
#include <QTableView>

class DataGrid;
class QKeyEvent;

class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(DataGrid* grid);

    // Shows the grid's current cell (no cell for a negative row or column).
    void showCurrentCell(int row, int col);
    // Opens the editor of a cell / closes an open one without writing anything.
    void openEditor(const QModelIndex& index);
    void closeCellEditor(QWidget* editor);

    // The grid's current cell has a drop-down that may open.
    static bool currentHasDropDown(const DataGrid* grid);
    // The grid's current column is the last one that Tab reaches.
    static bool atLastTabColumn(const DataGrid* grid);
    // Keys that the current cell takes before the window's shortcuts: F4 opens its drop-down, Ctrl+A selects
    // its text (instead of the window's commands on those keys).
    static bool takesShortcutKey(const DataGrid* grid, const QKeyEvent* event);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    DataGrid* m_grid;
    bool m_opening = false;
};
