/*
 * The table of a DataGrid, with Qt's own editing, selection and header selection turned off. Keys,
 * presses and double-clicks go to the grid through its guarded call under an event name. An editor
 * opens only through openEditor, which sets m_opening around Qt's edit so that the overriding edit
 * lets that one call through.
 */
#include "ui/widgets/DataGridView.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DataGridHeader.h"
#include "ui/widgets/DataGridModel.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnDropDown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

DataGridView::DataGridView(DataGrid* grid) : QTableView(grid), m_grid(grid) {
    setHorizontalHeader(new DataGridHeader(grid, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setFixedWidth(18);
    // The grid decides what a press on a row selector or a caption does.
    disconnect(verticalHeader(), SIGNAL(sectionPressed(int)), this, SLOT(selectRow(int)));
    disconnect(verticalHeader(), SIGNAL(sectionEntered(int)), this, SLOT(_q_selectRow(int)));
    disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
}

// An out-of-range cell leaves the index invalid, which clears Qt's current index, so row 5 of a
// 3-row grid shows no current cell. NoUpdate leaves the selection alone.
void DataGridView::showCurrentCell(int row, int col) {
    QModelIndex index;
    if (model() && row >= 0 && col >= 0 && row < model()->rowCount() && col < model()->columnCount())
        index = model()->index(row, col);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (index.isValid() && !isColumnHidden(col))
        scrollTo(index);
}

// Qt's edit(index) calls the virtual edit below, which passes only while this flag is set.
void DataGridView::openEditor(const QModelIndex& index) {
    m_opening = true;
    QTableView::edit(index);
    m_opening = false;
}

void DataGridView::closeCellEditor(QWidget* editor) {
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Only an editable text cell counts. The drop-down is held by QPointer, so one that was deleted
// reads as null.
bool DataGridView::currentHasDropDown(const DataGrid* grid) {
    const int row = grid->m_row;
    const int col = grid->m_col;
    if (!grid->cellEditable(row, col) || grid->m_model->column(col).style != ColumnStyle::Edit)
        return false;
    const MultiColumnDropDown* dropDown = grid->m_model->column(col).dropDown;
    return dropDown && dropDown->isEnabled();
}

bool DataGridView::atLastTabColumn(const DataGrid* grid) {
    const QList<int> columns = grid->tabColumns();
    return grid->m_row >= 0 && !columns.isEmpty() && grid->m_col == columns.last();
}

bool DataGridView::takesShortcutKey(const DataGrid* grid, const QKeyEvent* event) {
    if (grid->m_row < 0 || grid->m_col < 0)
        return false;
    // F4 counts only without modifiers, and an open multi-column combo takes it even in a column
    // without a drop-down. Select All is taken whenever an editor is open, and otherwise only by
    // an editable text cell.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)
        return currentHasDropDown(grid) || qobject_cast<MultiColumnCombo*>(grid->m_editor.data());
    if (event->matches(QKeySequence::SelectAll))
        return grid->m_editor || (grid->cellEditable(grid->m_row, grid->m_col) &&
                                  grid->m_model->column(grid->m_col).style == ColumnStyle::Edit);
    return false;
}

bool DataGridView::event(QEvent* event) {
    // The current cell's keys come before the window's shortcuts, also from its editor (a child of the
    // table, whose unclaimed shortcut keys come up here).
    if (event->type() == QEvent::ShortcutOverride &&
        takesShortcutKey(m_grid, static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as a key press instead of firing the
        // window's shortcut.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void DataGridView::keyPressEvent(QKeyEvent* event) {
    // A key that reaches the table while its editor is open belongs to the editor.
    if (QWidget* editor = m_grid->m_editor) {
        QApplication::sendEvent(editor, event);
        event->accept();
        return;
    }
    bool handled = false;
    m_grid->guarded("KeyDown", [&] { handled = m_grid->viewKey(event); });
    // An unhandled key is ignored, so Qt passes it on to the parent.
    if (handled)
        event->accept();
    else
        event->ignore();
}

void DataGridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The base handler never runs, so a press neither moves Qt's current index nor starts an edit.
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    m_grid->guarded("Click",
                    [&] { m_grid->cellPressed(index.row(), index.column(), event->position().toPoint()); });
}

void DataGridView::mouseMoveEvent(QMouseEvent* event) {
    // No drag selection: cells become current by a press only.
    if (event->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(event);
}

// Releases do nothing; the grid has already acted on the press.
void DataGridView::mouseReleaseEvent(QMouseEvent*) {}

// Skipping the base handler means a double-click never opens an editor by Qt's own trigger.
void DataGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    m_grid->guarded("DblClick", [&] { m_grid->cellDoubleClicked(index.row(), index.column()); });
}

// Getting the focus makes no cell current by itself.
void DataGridView::focusInEvent(QFocusEvent* event) {
    // QAbstractItemView's handler is skipped because it would pick a current index.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void DataGridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // A new font changes the text height, so the rows are fitted again.
    if (event->type() == QEvent::FontChange)
        m_grid->fitRowHeight();
}

// Editors open only when the grid opens them.
bool DataGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!m_opening)
        return false;
    return QTableView::edit(index, trigger, event);
}
