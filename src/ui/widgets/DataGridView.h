#pragma once
// The table of a DataGrid (private to it). It hands keys, clicks and double-clicks to the grid, which keeps
// the current cell and opens and closes the cell editors; the table only shows what the grid decides.
#include <QTableView>

class DataGrid;

class DataGridView : public QTableView {
    Q_OBJECT
public:
    explicit DataGridView(DataGrid* grid);

    // Shows the grid's current cell (no cell for a negative row or column).
    void showCurrentCell(int row, int col);
    // Opens the editor of a cell / closes an open one without writing anything.
    void openEditor(const QModelIndex& index);
    void closeCellEditor(QWidget* editor);

protected:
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
