#include "ui/widgets/DataGridView.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DataGridHeader.h"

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

void DataGridView::showCurrentCell(int row, int col) {
    QModelIndex index;
    if (model() && row >= 0 && col >= 0 && row < model()->rowCount() && col < model()->columnCount())
        index = model()->index(row, col);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (index.isValid() && !isColumnHidden(col))
        scrollTo(index);
}

void DataGridView::openEditor(const QModelIndex& index) {
    m_opening = true;
    QTableView::edit(index);
    m_opening = false;
}

void DataGridView::closeCellEditor(QWidget* editor) {
    closeEditor(editor, QAbstractItemDelegate::NoHint);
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
    if (handled)
        event->accept();
    else
        event->ignore();
}

void DataGridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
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

void DataGridView::mouseReleaseEvent(QMouseEvent*) {}

void DataGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton)
        return;
    m_grid->guarded("DblClick", [&] { m_grid->cellDoubleClicked(index.row(), index.column()); });
}

// Getting the focus makes no cell current by itself.
void DataGridView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void DataGridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_grid->fitRowHeight();
}

// Editors open only when the grid opens them.
bool DataGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!m_opening)
        return false;
    return QTableView::edit(index, trigger, event);
}
