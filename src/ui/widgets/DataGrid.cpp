/*
 * Wraps a table view, its model and its delegate into one grid, with a bold caption above that
 * shows only when it has text. The grid keeps the cursor (m_row, m_col), the selected rows and one
 * open cell editor, and turns keys, clicks and focus changes into a fixed order of signals: before
 * and after column update, before cell move, before update, after insert or after update, then
 * row/column change. Every step that raises a signal first snapshots m_generation, which a refill
 * or a delete bumps, and stops when a handler changed it. Column widths are kept in twips and laid
 * out in pixels, optionally shared out by columnfit::Fit.
 */
#include "ui/widgets/DataGrid.h"

#include "core/VbError.h"
#include "core/cLogFile.h"
#include "ui/widgets/ColumnFit.h"
#include "ui/widgets/DataGridDelegate.h"
#include "ui/widgets/DataGridHeader.h"
#include "ui/widgets/DataGridModel.h"
#include "ui/widgets/DataGridView.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Counts the handlers of the grid that are running.
class DepthScope {
public:
    // The count goes up on construction and down on destruction, so it falls back even when a
    // handler throws; the scope holds a reference to the grid's own counter and must not outlive
    // it.
    explicit DepthScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthScope() { --m_depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& m_depth;
};

// Relies on Qt's codes for F1 to F35 being consecutive, so every function key up to F35 is caught.
bool isFunctionKey(int key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// Ctrl+Tab and Ctrl+PgUp/PgDn page through the window's tabs.
bool isWindowPaging(const QKeyEvent* event) {
    const int key = event->key();
    // With Alt also held the key is not counted as tab paging and stays with the grid.
    return (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier) &&
           (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp || key == Qt::Key_PageDown);
}

} // namespace

// Each signal of the grid goes out through here, so m_handlerDepth is above 0 while its handlers
// run; focusMoved and eventFilter then ignore the focus changes and presses that a handler's box
// causes.
template <typename Emit> void DataGrid::raise(Emit&& emitSignal) {
    const DepthScope depth(m_handlerDepth);
    emitSignal();
}

DataGrid::DataGrid(QWidget* parent) : QWidget(parent) {
    m_model = new DataGridModel(this);
    m_view = new DataGridView(this);
    m_delegate = new DataGridDelegate(this);
    m_caption = new QLabel(this);
    // A click on the current cell opens its editor only when this single-shot timer runs out after
    // the double-click interval; a double-click stops it first, so it opens no editor.
    m_clickToEdit = new QTimer(this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Mid);
    m_caption->setForegroundRole(QPalette::BrightText);
    m_caption->setContentsMargins(2, 2, 2, 2);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    m_caption->hide();

    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_clickToEdit->setSingleShot(true);
    m_clickToEdit->setInterval(QApplication::doubleClickInterval());
    // The delayed click opens the editor on the cell's present text, without replacing it and
    // without opening a list.
    connect(m_clickToEdit, &QTimer::timeout, this,
            [this] { guarded("Click", [this] { startEdit(text(m_col), false, false); }); });
    // The connection is kept so the destructor can drop it: focusChanged comes from the whole
    // application, not only from this grid.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        guarded("LostFocus", [this, now] { focusMoved(now); });
    });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { guarded("HeadClick", [this, c] { raise([&] { emit headerClick(c); }); }); });
    connect(m_view->verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int row) { guarded("Click", [this, row] { rowSelectorPressed(row); }); });
    // A user's drag stores the new pixel width back into the column as twips; m_applyingLayout is
    // set while applyColumnLayout itself resizes, so fitted widths never overwrite the stored
    // ones. Sections past the model's columns are ignored.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int px) {
        if (!m_applyingLayout && c < m_model->columns())
            m_model->column(c).widthTwips = pxToTwips(px, this);
    });
    // After a reset the sections are sized and hidden again from the stored columns, and the
    // current cell and selection are shown again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        syncView();
    });
    // The row height and the model's font follow the table's font from the start.
    fitRowHeight();
}

DataGrid::~DataGrid() {
    // The table and its editor go first, while the grid can still answer what they ask during their end.
    disconnect(m_focusConnection);
    // The application-wide filter is installed only while the grid has the focus; it must not
    // outlive the grid.
    qApp->removeEventFilter(this);
    delete m_view;
    // With m_view null, listChanged, closeEditor, applyColumnLayout, syncView and
    // scrollToFirstColumn do nothing during the rest of the destruction.
    m_view = nullptr;
}

// Runs one slot's work and logs any std::exception under the grid's object name and the slot's
// name, so it does not travel out of a Qt slot; other exceptions are not caught here.
void DataGrid::guarded(const char* what, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        LogWrite(objectName() + QStringLiteral(": ") + QLatin1String(what), e);
    }
}

// ---- The grid ----

void DataGrid::setCaption(const QString& caption) {
    m_caption->setText(caption);
    // An empty caption hides the label, so the table takes the grid's whole height.
    m_caption->setVisible(!caption.isEmpty());
}

QString DataGrid::caption() const {
    return m_caption->text();
}

void DataGrid::setFontFamily(const QString& family) {
    QFont font = m_view->font();
    font.setFamily(family);
    m_view->setFont(font);
    QFont captionFont = m_caption->font();
    captionFont.setFamily(family);
    m_caption->setFont(captionFont);
    // Both the cells and the caption take the family; the row height is fitted again to the new
    // font.
    fitRowHeight();
}

void DataGrid::setAllowAddNew(bool allow) {
    // An open editor is closed without storing what it holds before the add-new line may come or
    // go.
    closeEditor();
    m_model->setAllowAddNew(allow);
}

bool DataGrid::allowAddNew() const {
    return m_model->allowAddNew();
}

void DataGrid::setAllowDelete(bool allow) {
    m_allowDelete = allow;
}

void DataGrid::setReadOnly(bool readOnly) {
    if (readOnly)
        closeEditor();
    m_model->setReadOnly(readOnly);
    // A read-only grid selects whole rows; an editable one single cells.
    m_view->setSelectionBehavior(readOnly ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

bool DataGrid::isReadOnly() const {
    return m_model->readOnly();
}

// ---- Columns ----

void DataGrid::setColumnCount(int count) {
    closeEditor();
    m_model->setColumnCount(count);
    // A cursor column that no longer exists becomes -1, no column.
    if (m_col >= count)
        m_col = -1;
}

int DataGrid::columnCount() const {
    return m_model->columns();
}

int DataGrid::addColumn(const QString& caption) {
    closeEditor();
    const int c = m_model->addColumn(caption);
    // The new column gets its width and visibility in the header at once; the return value is its
    // index.
    applyColumnLayout();
    return c;
}

void DataGrid::removeAllColumns() {
    setColumnCount(0);
}

void DataGrid::setColumnCaption(int c, const QString& caption) {
    m_model->column(c).caption = caption;
    m_model->columnChanged(c);
}

QString DataGrid::columnCaption(int c) const {
    return m_model->column(c).caption;
}

// The name is not shown; columnIndex uses it to find the column.
void DataGrid::setColumnName(int c, const QString& name) {
    m_model->column(c).name = name;
}

QString DataGrid::columnName(int c) const {
    return m_model->column(c).name;
}

int DataGrid::columnIndex(const QString& name) const {
    // An empty name never matches, so unnamed columns are not found by an empty search; otherwise
    // the first column whose name matches, ignoring case, wins.
    if (name.isEmpty())
        return -1;
    for (int c = 0; c < m_model->columns(); ++c)
        if (m_model->column(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGrid::setColumnWidth(int c, int twips) {
    // A negative width is stored as 0.
    m_model->column(c).widthTwips = qMax(0, twips);
    applyColumnLayout();
}

int DataGrid::columnWidth(int c) const {
    return m_model->column(c).widthTwips;
}

void DataGrid::setColumnVisible(int c, bool visible) {
    m_model->column(c).visible = visible;
    // Hiding the current column closes its editor without storing it; the group headers follow,
    // since they span visible columns.
    if (!visible && c == m_col)
        closeEditor();
    m_view->setColumnHidden(c, !visible);
    static_cast<DataGridHeader*>(m_view->horizontalHeader())->groupsChanged();
}

bool DataGrid::columnVisible(int c) const {
    return m_model->column(c).visible;
}

void DataGrid::setColumnLocked(int c, bool locked) {
    m_model->column(c).locked = locked;
    m_model->columnChanged(c);
}

bool DataGrid::columnLocked(int c) const {
    return m_model->column(c).locked;
}

void DataGrid::setColumnAlignment(int c, Qt::Alignment alignment) {
    m_model->column(c).alignment = alignment;
    m_model->columnChanged(c);
}

Qt::Alignment DataGrid::columnAlignment(int c) const {
    return m_model->column(c).alignment;
}

void DataGrid::setColumnStyle(int c, ColumnStyle style) {
    m_model->column(c).style = style;
    m_model->columnChanged(c);
}

ColumnStyle DataGrid::columnStyle(int c) const {
    return m_model->column(c).style;
}

void DataGrid::setColumnForeColor(int c, const QColor& colour) {
    m_model->column(c).fore = colour;
    m_model->columnChanged(c);
}

QColor DataGrid::columnForeColor(int c) const {
    return m_model->column(c).fore;
}

void DataGrid::setColumnBackColor(int c, const QColor& colour) {
    m_model->column(c).back = colour;
    m_model->columnChanged(c);
}

QColor DataGrid::columnBackColor(int c) const {
    return m_model->column(c).back;
}

void DataGrid::setColumnDropDown(int c, MultiColumnDropDown* dropDown) {
    GridColumn& column = m_model->column(c);
    // The same list set again changes nothing and adds no connections.
    if (column.dropDown == dropDown)
        return;
    column.dropDown = dropDown;
    if (dropDown) {
        // A refilled list changes the names shown at the next paint.
        const MultiColumnList* list = dropDown->list();
        // Qt::UniqueConnection keeps one connection per list even when several columns share it.
        connect(list, &QAbstractItemModel::modelReset, this, &DataGrid::listChanged, Qt::UniqueConnection);
        connect(list, &QAbstractItemModel::rowsInserted, this, &DataGrid::listChanged, Qt::UniqueConnection);
        connect(list, &QAbstractItemModel::dataChanged, this, &DataGrid::listChanged, Qt::UniqueConnection);
    }
    m_model->columnChanged(c);
}

MultiColumnDropDown* DataGrid::columnDropDown(int c) const {
    return m_model->column(c).dropDown;
}

void DataGrid::listChanged() {
    // m_view is null once the destructor has run its first steps.
    if (m_view)
        m_view->viewport()->update();
}

int DataGrid::addGroup(const QString& caption, int widthTwips) {
    m_groups.append({caption, widthTwips});
    static_cast<DataGridHeader*>(m_view->horizontalHeader())->groupsChanged();
    // The new group's index is the last one; groups are only removed all together.
    return static_cast<int>(m_groups.size()) - 1;
}

void DataGrid::removeAllGroups() {
    m_groups.clear();
    // Every column leaves its group, so none keeps an index into the emptied list.
    for (int c = 0; c < m_model->columns(); ++c)
        m_model->column(c).group = -1;
    static_cast<DataGridHeader*>(m_view->horizontalHeader())->groupsChanged();
}

void DataGrid::setColumnGroup(int c, int group) {
    // -1 takes the column out of any group; any other value must name an existing group.
    if (group < -1 || group >= groupCount())
        throw VbError(VbErr::SubscriptOutOfRange);
    m_model->column(c).group = group;
    static_cast<DataGridHeader*>(m_view->horizontalHeader())->groupsChanged();
}

int DataGrid::columnGroup(int c) const {
    return m_model->column(c).group;
}

QString DataGrid::groupCaption(int group) const {
    if (group < 0 || group >= groupCount())
        throw VbError(VbErr::SubscriptOutOfRange);
    return m_groups.at(group).caption;
}

// A group with visible members is as wide as their twips together, e.g. members of 1000 and 500
// give 1500; only a group without visible members reports its stored width.
int DataGrid::groupWidth(int group) const {
    if (group < 0 || group >= groupCount())
        throw VbError(VbErr::SubscriptOutOfRange);
    int width = 0;
    bool members = false;
    for (int c = 0; c < m_model->columns(); ++c) {
        const GridColumn& column = m_model->column(c);
        if (column.group == group && column.visible) {
            width += column.widthTwips;
            members = true;
        }
    }
    return members ? width : m_groups.at(group).widthTwips;
}

void DataGrid::setGroupWidth(int group, int twips) {
    // groupWidth also checks the index, so it throws before m_groups is indexed with a bad group.
    const int current = groupWidth(group);
    m_groups[group].widthTwips = twips;
    // The whole difference goes to the last visible member, found from the right: a group of 1000
    // and 500 set to 1800 gives the last one 500 + 300 = 800. A member shrunk below 0 is held at
    // 0, so the group may end wider than asked; without visible members only the stored width
    // changes.
    for (int c = m_model->columns() - 1; c >= 0; --c) {
        GridColumn& column = m_model->column(c);
        if (column.group == group && column.visible) {
            column.widthTwips = qMax(0, column.widthTwips + twips - current);
            applyColumnLayout();
            return;
        }
    }
}

// ---- Rows ----

void DataGrid::addItem(const QString& rowText, int at) {
    addRow(gridtext::split(rowText), at);
}

void DataGrid::addRow(const QStringList& fields, int at) {
    // A negative or too large position appends the row.
    const int position = at < 0 || at > m_model->rows() ? m_model->rows() : at;
    m_model->insertRow(fields, position);
    // The cursor and the selected rows at or after the new row move down one, so they stay on the
    // same data: a cursor on row 3 with a row inserted at 2 goes to 4.
    if (m_row >= position) {
        ++m_row;
        m_model->setCurrentRow(m_row);
    }
    for (int& row : m_selected)
        if (row >= position)
            ++row;
}

void DataGrid::removeAll() {
    // The click timer and the editor go first, so neither acts on a row that is gone; the
    // generation bump ends any move or commit in progress when a handler called this.
    m_clickToEdit->stop();
    closeEditor();
    m_model->removeAll();
    ++m_generation;
    m_row = -1;
    m_selected.clear();
    syncView();
}

int DataGrid::rows() const {
    return m_model->rows();
}

bool DataGrid::isAddNewRow(int row) const {
    return m_model->isAddNewRow(row);
}

int DataGrid::rowOfValue(int c, const QVariant& value) const {
    m_model->checkColumn(c);
    // Cells are compared by their text form, ignoring case; an empty key finds nothing, even empty
    // cells.
    const QString key = gridtext::text(value);
    if (key.isEmpty())
        return -1;
    for (int row = 0; m_model->hasRow(row); ++row)
        if (gridtext::text(m_model->value(row, c)).compare(key, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

QVariant DataGrid::value(int row, int c) const {
    return m_model->value(row, c);
}

QString DataGrid::text(int row, int c) const {
    return m_model->text(row, c);
}

void DataGrid::setCellValue(int row, int c, const QVariant& value) {
    m_model->store(row, c, value);
}

QVariant DataGrid::value(int c) const {
    m_model->checkColumn(c);
    // A cursor on no stored row gives an empty QVariant.
    return m_model->hasRow(m_row) ? m_model->value(m_row, c) : QVariant();
}

QString DataGrid::text(int c) const {
    m_model->checkColumn(c);
    return m_model->hasRow(m_row) ? m_model->text(m_row, c) : QString();
}

void DataGrid::setValue(int c, const QVariant& value) {
    m_model->checkColumn(c);
    if (m_row < 0)
        return;
    // Code writing into no stored row changes nothing, except on the add-new line, where it begins
    // the new row.
    if (!m_model->hasRow(m_row)) {
        if (!m_model->isAddNewRow(m_row))
            return;
        // A write from code into the add-new line begins the new row without before insert.
        m_model->beginNewRow();
    }
    // The row is put into edit before the store, so the change becomes pending and later goes
    // through before update; the mark makes columnChanged and rowChanged report it.
    ensureRowEdit();
    m_model->store(m_row, c, value);
    m_model->markChanged(c);
}

void DataGrid::setText(int c, const QString& text) {
    // The text is turned into a value and, when there is one, a typed text kept with it; setValue
    // stores and marks the value, and the second store adds the typed text.
    const auto [value, typed] = m_model->valueOfText(c, text);
    setValue(c, value);
    if (!typed.isEmpty() && m_model->hasRow(m_row))
        m_model->store(m_row, c, value, typed);
}

bool DataGrid::columnChanged(int c) const {
    return m_model->changed(c);
}

bool DataGrid::rowChanged() const {
    return m_model->anyChanged();
}

QString DataGrid::activeText() const {
    // During a before column update handler the edit under decision answers first, then an open
    // editor with its live text, then the stored current cell.
    if (m_active)
        return m_active->text;
    if (m_editor)
        return editorText();
    return m_col >= 0 ? text(m_col) : QString();
}

QVariant DataGrid::activeValue() const {
    if (m_active)
        return m_active->value;
    return m_col >= 0 ? value(m_col) : QVariant();
}

void DataGrid::setActiveText(const QString& text) {
    // Inside a before column update handler the new text replaces the value that will be stored,
    // converted as if typed.
    if (m_active) {
        const auto [value, typed] = m_model->valueOfText(m_active->col, text);
        m_active->value = value;
        m_active->typed = typed;
        m_active->text = text;
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data())) {
        line->setText(text);
        // Changing an open editor's text counts as an edit, so commitEditor stores it.
        m_editorDirty = true;
        return;
    }
    if (auto* combo = qobject_cast<MultiColumnCombo*>(m_editor.data())) {
        combo->setText(text);
        m_editorDirty = true;
        return;
    }
    if (m_col >= 0)
        setText(m_col, text);
}

void DataGrid::setActiveValue(const QVariant& value) {
    if (m_active) {
        // An invalid value stands for gridtext::null(); the shown text is derived from the new
        // value, with no typed text.
        m_active->value = value.isValid() ? value : gridtext::null();
        m_active->typed.clear();
        m_active->text = m_model->shownText(m_active->col, m_active->value, QString());
        return;
    }
    // Outside a handler the editor is closed without storing what was typed, then the value goes
    // straight into the current cell.
    closeEditor();
    if (m_col >= 0)
        setValue(m_col, value);
}

void DataGrid::setCurrentRow(int row) {
    if (row < -1 || row >= m_model->rowCount())
        throw VbError(VbErr::SubscriptOutOfRange);
    if (row == m_row)
        return;
    if (row < 0) {
        // Leaving all rows first stores the current row; a refusal keeps the cursor where it is.
        if (!updateRow())
            return;
        closeEditor();
        setCursor(-1, m_col);
        return;
    }
    int col = m_col;
    // Without a valid cursor column the move takes the first visible unlocked column, else column
    // 0, else none.
    if (col < 0 || col >= m_model->columns()) {
        const QList<int> columns = tabColumns();
        col = columns.isEmpty() ? (m_model->columns() > 0 ? 0 : -1) : columns.first();
    }
    moveTo(row, col, Move::Code);
}

void DataGrid::setCurrentColumn(int c) {
    if (c != -1)
        m_model->checkColumn(c);
    if (c == m_col)
        return;
    // Without a current row, or when moving to no column, only the cursor column changes: no
    // commit and no events.
    if (m_row < 0 || c < 0) {
        closeEditor();
        m_col = c;
        m_view->showCurrentCell(m_row, m_col);
        return;
    }
    moveTo(m_row, c, Move::Code);
}

int DataGrid::firstVisibleRow() const {
    // The vertical scroll bar's value is read as the index of the top row.
    return m_model->rowCount() == 0 ? -1 : m_view->verticalScrollBar()->value();
}

void DataGrid::setFirstVisibleRow(int row) {
    if (row < 0 || row >= m_model->rowCount())
        throw VbError(VbErr::SubscriptOutOfRange);
    // The layout is brought up to date first, so the scroll bar's range includes rows just added
    // and the value is not cut to the old range.
    m_view->doItemsLayout();
    m_view->verticalScrollBar()->setValue(row);
}

int DataGrid::visibleRowCount() const {
    const int height = m_view->verticalHeader()->defaultSectionSize();
    // Whole rows only, at least 1: a 230-pixel viewport with 23-pixel rows gives 10.
    return height > 0 ? qMax(1, m_view->viewport()->height() / height) : 1;
}

void DataGrid::selectRow(int row) {
    if (!m_model->hasRow(row))
        throw VbError(VbErr::SubscriptOutOfRange);
    // A row already selected is not added twice.
    if (!m_selected.contains(row))
        m_selected.append(row);
    syncView();
}

void DataGrid::clearSelection() {
    m_selected.clear();
    syncView();
}

bool DataGrid::updateRow() {
    const quint64 generation = m_generation;
    // With no typed change in an editor and no changed column the row is left as it is and the
    // answer is yes.
    if (!(m_editor && m_editorDirty) && !m_model->anyChanged()) {
        closeEditor();
        return true;
    }
    // The editor's text is stored first; a refused or refilled grid answers no.
    if (!commitEditor() || !stillSame(generation))
        return false;
    // The editor's commit may have been refused silently or undone, leaving nothing to store.
    if (!m_model->anyChanged())
        return true;
    bool cancel = false;
    // Before cell move lets a handler keep the cursor in the row; then before update decides about
    // the row.
    raise([&] { emit beforeCellMove(cancel); });
    if (cancel || !stillSame(generation))
        return false;
    return commitPending();
}

void DataGrid::cancelUpdate() {
    // The pending changes are dropped; a dropped new row may leave the cursor past the end, so it
    // goes to the last row.
    closeEditor();
    m_model->cancelPending();
    if (m_row >= m_model->rowCount())
        setCursor(m_model->rowCount() - 1, m_col);
    m_view->viewport()->update();
}

void DataGrid::setRedraw(bool on) {
    // While redraw is off the model batches its changes and the view does not paint; switching it
    // on shows the cursor and selection again.
    m_model->setBatching(!on);
    m_view->setUpdatesEnabled(on);
    if (on)
        syncView();
}

void DataGrid::refresh() {
    m_model->restyle();
    m_view->viewport()->update();
    m_view->horizontalHeader()->viewport()->update();
}

void DataGrid::addStyleSet(const GridStyleSet& set) {
    m_model->addStyleSet(set);
    m_view->viewport()->update();
}

QList<GridStyleSet> DataGrid::styleSets() const {
    return m_model->styleSets();
}

void DataGrid::setCellStyleSet(int row, int c, const QString& name) {
    m_model->setCellStyle(row, c, name);
}

void DataGrid::setCurrentRowStyleSet(const QString& name) {
    m_model->setCurrentRowStyle(name);
}

void DataGrid::setRowStyler(std::function<void(int row)> styler) {
    m_model->setRowStyler(std::move(styler));
}

QTableView* DataGrid::view() const {
    return m_view;
}

// ---- The order of events ----

// Moves the cursor: commits an open editor (before and after column update), before cell move, leaving a
// row with changes (before update, after insert or after update), then row/column change. A refused step
// or a refill by a handler ends the move where it stands.
bool DataGrid::moveTo(int row, int col, Move why) {
    // Without a cursor the grid just takes the new place, with no commit; a user's move still
    // reports a change from (-1, -1).
    if (m_row < 0 || m_col < 0) {
        setCursor(row, col);
        if (why == Move::User)
            raise([&] { emit rowColChange(-1, -1); });
        return true;
    }
    if (row == m_row && col == m_col)
        return true;
    // Each raised signal below may refill the grid; the snapshot lets every step see that and
    // stop.
    const quint64 generation = m_generation;
    if (!commitEditor() || !stillSame(generation))
        return false;
    bool cancel = false;
    raise([&] { emit beforeCellMove(cancel); });
    if (cancel || !stillSame(generation))
        return false;
    // The old place is kept for the arguments of rowColChange.
    const int lastRow = m_row;
    const int lastCol = m_col;
    // Only a change of row leaves the row; moving between columns keeps it in edit.
    if (row != m_row && (!leaveRow() || !stillSame(generation)))
        return false;
    // Leaving the row may drop an untouched new row and shorten the grid, so the target is cut to
    // the last row.
    setCursor(qMin(row, m_model->rowCount() - 1), col);
    // In a read-only grid the user's move also selects the row reached.
    if (why == Move::User && isReadOnly() && m_row >= 0) {
        m_selected = {m_row};
        syncView();
    }
    raise([&] { emit rowColChange(lastRow, lastCol); });
    return true;
}

// Steps 2 and 3 for the open editor of the current cell, when something was typed or chosen in it.
bool DataGrid::commitEditor() {
    if (!m_editor)
        return true;
    // The text, the dirty flag and the list choice are read before closeEditor clears them.
    const QString typedText = editorText();
    const bool dirty = m_editorDirty;
    const int choice = m_editorChoice;
    closeEditor();
    // An untouched editor, or one on no stored row or column, closes without storing and without
    // events.
    if (!dirty || !m_model->hasRow(m_row) || m_col < 0)
        return true;
    auto [value, typed] = m_model->valueOfText(m_col, typedText);
    const MultiColumnDropDown* dropDown = m_model->column(m_col).dropDown;
    // A row chosen from the list whose shown text still matches the editor stores the list's own
    // value, e.g. the key behind a shown name, not the typed text.
    if (dropDown && choice >= 0 && choice < dropDown->list()->rows() &&
        dropDown->list()->displayText(choice) == typedText) {
        value = dropDown->list()->value(choice);
        typed.clear();
    }
    return commitCell(m_row, m_col, value, typed, typedText);
}

// Before column update (the handler may change the text or value, or cancel: the cell keeps its old value),
// then the value is stored, the column marked changed, and after column update.
bool DataGrid::commitCell(int row, int c, QVariant value, QString typed, const QString& text) {
    const quint64 generation = m_generation;
    // The edit under decision; handlers read and change it through activeText, activeValue and
    // their setters.
    ActiveEdit edit{c, std::move(value), std::move(typed), text};
    const QVariant oldValue = m_model->value(row, c);
    bool cancel = false;
    {
        // Commits can nest when a handler commits another cell; the outer edit comes back when
        // this one ends, even when a handler throws.
        ActiveEdit* outer = m_active;
        m_active = &edit;
        struct Restore {
            ActiveEdit*& active;
            ActiveEdit* outer;
            ~Restore() { active = outer; }
        } restore{m_active, outer};
        raise([&] { emit beforeColUpdate(c, oldValue, cancel); });
    }
    // A handler may have refilled the grid or removed the row or column.
    if (!stillSame(generation) || !m_model->hasRow(row) || c >= m_model->columns())
        return false;
    if (cancel) {
        // A refusal repaints the cell, so it shows its old value again.
        m_view->viewport()->update();
        return false;
    }
    // Only the current row is put into edit here; a cell of another row is stored directly.
    if (row == m_row)
        ensureRowEdit();
    m_model->store(row, c, edit.value, edit.typed);
    m_model->markChanged(c);
    raise([&] { emit afterColUpdate(c); });
    // The answer is no when an after column update handler refilled the grid.
    return stillSame(generation);
}

// Step 5 and 6 when the cursor leaves a row: nothing for a row without changes (an untouched new row is
// dropped), else the row's commit.
bool DataGrid::leaveRow() {
    // Nothing pending: nothing to do.
    if (!m_model->pending())
        return true;
    // A row in edit whose columns were not changed is dropped, so an untouched new row disappears
    // without events.
    if (!m_model->anyChanged()) {
        m_model->cancelPending();
        return true;
    }
    return commitPending();
}

// Before update (cancel: the row stays in edit), then after insert for a new row or after update.
bool DataGrid::commitPending() {
    // A before update handler that moves the cursor or stores the row reaches here again and is
    // answered no instead of a second commit.
    if (m_committingRow)
        return false;
    const quint64 generation = m_generation;
    bool cancel = false;
    {
        // The flag is cleared by the struct's destructor, even when a handler throws.
        m_committingRow = true;
        struct Clear {
            bool& flag;
            ~Clear() { flag = false; }
        } clear{m_committingRow};
        raise([&] { emit beforeUpdate(cancel); });
    }
    if (cancel || !stillSame(generation))
        return false;
    // A handler may itself have stored or cancelled the row.
    if (!m_model->pending())
        return true;
    // Read before the commit, which ends the pending state.
    const bool wasNew = m_model->pendingNew();
    m_model->commitPending();
    if (wasNew)
        raise([&] { emit afterInsert(); });
    else
        raise([&] { emit afterUpdate(); });
    return stillSame(generation);
}

void DataGrid::setCursor(int row, int col) {
    // Places the cursor without any event; the click timer stops so it cannot open an editor in
    // the new cell.
    m_clickToEdit->stop();
    m_row = row;
    m_col = col;
    m_model->setCurrentRow(row);
    m_view->showCurrentCell(row, col);
}

void DataGrid::ensureRowEdit() {
    // Only a stored row goes into edit, and only once: a row already pending is left as it is.
    if (!m_model->pending() && m_model->hasRow(m_row))
        m_model->beginEdit(m_row);
}

// The first key in the add-new line begins a new row, unless a before-insert handler refuses.
bool DataGrid::beginNewRowIfAddNew() {
    // Away from the add-new line, or with the new row already begun, there is nothing to ask.
    if (!m_model->isAddNewRow(m_row) || m_model->pendingNew())
        return true;
    const quint64 generation = m_generation;
    bool cancel = false;
    raise([&] { emit beforeInsert(cancel); });
    // A handler may have refused, refilled the grid or moved the cursor off the add-new line.
    if (cancel || !stillSame(generation) || !m_model->isAddNewRow(m_row))
        return false;
    m_model->beginNewRow();
    return true;
}

// ---- Editing ----

bool DataGrid::cellEditable(int row, int c) const {
    // A disabled grid edits nothing, whatever the model allows.
    return isEnabled() && m_model->cellEditable(row, c);
}

bool DataGrid::startEdit(const QString& text, bool replace, bool openList) {
    // Only one editor at a time, and only in editable cells of edit-style columns.
    if (m_editor || !cellEditable(m_row, m_col) || m_model->column(m_col).style != ColumnStyle::Edit)
        return false;
    if (!beginNewRowIfAddNew())
        return false;
    // The view opens its editor for the cell; when m_editor stays null afterwards no editor came
    // and nothing more happens.
    m_view->openEditor(m_model->index(m_row, m_col));
    if (!m_editor)
        return false;
    m_editorChoice = -1;
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data())) {
        line->setText(text);
        // textEdited fires for the user's changes only, not for setText, so opening the editor
        // does not make it dirty.
        connect(line, &QLineEdit::textEdited, this, [this] { m_editorDirty = true; });
    } else if (auto* combo = qobject_cast<MultiColumnCombo*>(m_editor.data())) {
        combo->setText(text);
        const MultiColumnList* list = combo->list();
        // The list's row is found by the shown text, else by the cell's stored value; not found
        // leaves -1.
        int row = list->rowOfText(text);
        if (row < 0 && m_model->hasRow(m_row))
            row = list->rowOfValue(m_model->value(m_row, m_col));
        combo->setCurrentRow(row);
        connect(combo, &MultiColumnCombo::change, this, [this] { m_editorDirty = true; });
        // A click in the list records the chosen row, which commitEditor uses in place of the text
        // when they still match.
        connect(combo, &MultiColumnCombo::click, this, [this, combo] {
            m_editorDirty = true;
            m_editorChoice = combo->currentRow();
        });
    }
    // An editor opened by a typed character counts as changed at once; one opened on the cell's
    // text only once something is typed or chosen.
    m_editorDirty = replace;
    m_editor->setFocus();
    if (openList)
        if (auto* combo = qobject_cast<MultiColumnCombo*>(m_editor.data()))
            combo->showPopup();
    return true;
}

void DataGrid::closeEditor() {
    if (!m_editor)
        return;
    // m_editor is cleared before the view closes the editor, so what happens during the close
    // finds no open editor; what was typed is not stored.
    QWidget* editor = m_editor;
    m_editor = nullptr;
    m_editorDirty = false;
    m_editorChoice = -1;
    // The grid's connections to the editor go, so its late signals cannot mark a closed edit
    // dirty.
    editor->disconnect(this);
    if (m_view)
        m_view->closeCellEditor(editor);
}

QString DataGrid::editorText() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data()))
        return line->text();
    if (auto* combo = qobject_cast<MultiColumnCombo*>(m_editor.data()))
        return combo->text();
    // Other editor types give an empty text.
    return QString();
}

// A check box changes as one complete cell edit, only while its column is unlocked.
void DataGrid::toggleCheck() {
    if (!cellEditable(m_row, m_col) || m_model->column(m_col).style != ColumnStyle::CheckBox)
        return;
    if (!beginNewRowIfAddNew())
        return;
    // The stored value is read as true or false and its opposite written as text; it goes through
    // before and after column update like a typed edit.
    const QString value = gridtext::truthText(!gridtext::isTrue(m_model->value(m_row, m_col)));
    commitCell(m_row, m_col, value, QString(), value);
}

// Before delete; a refusal keeps everything. Otherwise the selected rows go and after delete follows.
void DataGrid::deleteSelected() {
    const quint64 generation = m_generation;
    bool cancel = false;
    // The question that follows names the row: its first columns come into sight.
    scrollToFirstColumn();
    raise([&] { emit beforeDelete(cancel); });
    if (cancel || !stillSame(generation))
        return;
    // Only selected rows that still exist are deleted; with none the handler's consent changes
    // nothing.
    QList<int> doomed;
    for (const int row : std::as_const(m_selected))
        if (m_model->hasRow(row))
            doomed.append(row);
    if (doomed.isEmpty())
        return;
    closeEditor();
    // The cursor stays on its row, or goes to the row that took the place of a deleted one.
    int row = m_row;
    // Each deleted row above the cursor moves it up one: a cursor on 5 with rows 1 and 3 deleted
    // goes to 3. A deleted cursor row keeps its index and so lands on the row after it.
    for (const int gone : std::as_const(doomed))
        if (gone < m_row)
            --row;
    m_model->removeRows(doomed);
    // The bump ends any move or commit that called into this.
    ++m_generation;
    m_selected.clear();
    // Deleting the last rows cuts the cursor to the new last row.
    setCursor(qMin(row, m_model->rowCount() - 1), m_col);
    syncView();
    raise([&] { emit afterDelete(); });
}

// ---- Input ----

bool DataGrid::viewKey(QKeyEvent* event) {
    int keyCode = vbKeyCode(event);
    // A handler may zero the key code to swallow the key; true means the grid has handled the key,
    // false leaves it to the caller.
    raise([&] { emit keyDown(keyCode, event->modifiers()); });
    if (keyCode == 0)
        return true;
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->matches(QKeySequence::SelectAll)) {
        // The cell's text, selected in its editor, as in a text box.
        if (startEdit(text(m_col), false, false)) {
            if (auto* line = qobject_cast<QLineEdit*>(m_editor.data()))
                line->selectAll();
            else if (auto* combo = qobject_cast<QComboBox*>(m_editor.data()); combo && combo->lineEdit())
                combo->lineEdit()->selectAll();
        }
        return true;
    }
    // F4 opens the list only in a cell that has one.
    if (key == Qt::Key_F4 && event->modifiers() == Qt::NoModifier && DataGridView::currentHasDropDown(this)) {
        startEdit(text(m_col), false, true);
        return true;
    }
    // Function keys and tab paging belong to the window.
    if (isFunctionKey(key) || isWindowPaging(event))
        return false;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        tabMove(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Down:
        if (alt) {
            if (m_model->hasRow(m_row) || m_model->isAddNewRow(m_row))
                startEdit(text(m_col), false, true);
            return true;
        }
        moveRows(1);
        return true;
    case Qt::Key_Up:
        moveRows(-1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        // A page keeps one row of overlap: with 10 rows in sight it moves 9.
        moveRows((key == Qt::Key_PageDown ? 1 : -1) * qMax(1, visibleRowCount() - 1));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveColumns(key == Qt::Key_Right ? 1 : -1);
        return true;
    case Qt::Key_Delete:
        // Without delete permission or selected rows the key goes on.
        if (m_allowDelete && !m_selected.isEmpty()) {
            deleteSelected();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: {
        // A handler may zero the character; a swallowed Enter or Escape is handled, otherwise a
        // key that does not move on goes to the window.
        int keyAscii = vbKeyAscii(event);
        raise([&] { emit keyPress(keyAscii); });
        // Enter in the last cell of an edited row stores it and goes on, as Tab past it does; in a row
        // without changes it goes on to the window (a dialog's default button).
        if (keyAscii != 0 && key != Qt::Key_Escape &&
            (m_enterMovesOn || (DataGridView::atLastTabColumn(this) && m_model->pending()))) {
            tabMove(true);
            return true;
        }
        return keyAscii == 0;
    }
    default:
        break;
    }
    int keyAscii = vbKeyAscii(event);
    // A key without a character goes on to the caller.
    if (keyAscii == 0)
        return false;
    raise([&] { emit keyPress(keyAscii); });
    // A handler may have zeroed the character or taken the cursor away.
    if (keyAscii == 0 || m_col < 0 || m_row < 0)
        return true;
    const ColumnStyle style = m_model->column(m_col).style;
    if (style == ColumnStyle::CheckBox) {
        // Space ticks or clears a check box; other characters do nothing in it.
        if (keyAscii == 32)
            toggleCheck();
        return true;
    }
    if (style == ColumnStyle::Button)
        return true;
    // Backspace opens the editor on the cell's text less its last character: "abc" becomes "ab",
    // counted as changed.
    if (keyAscii == 8) {
        QString current = text(m_col);
        current.chop(1);
        startEdit(current, true, false);
        return true;
    }
    // Any other character starts the editor with that character replacing the cell's text.
    startEdit(QString(QChar(keyAscii)), true, false);
    return true;
}

bool DataGrid::editorKey(QKeyEvent* event) {
    // A handler may close the editor; the guarded pointer then turns null.
    const QPointer<QWidget> editor = m_editor;
    int keyCode = vbKeyCode(event);
    raise([&] { emit keyDown(keyCode, event->modifiers()); });
    if (keyCode == 0 || !editor)
        return true;
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Sends the key on to the grid's parent, marked as unhandled.
    const auto toWindow = [this, event] {
        event->ignore();
        if (QWidget* outside = parentWidget())
            QApplication::sendEvent(outside, event);
    };
    // In a list editor F4 opens the list; other editors treat it as a function key.
    if (key == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        if (auto* combo = qobject_cast<MultiColumnCombo*>(editor.data())) {
            combo->showPopup();
            return true;
        }
    }
    if (isFunctionKey(key) || isWindowPaging(event)) {
        toWindow();
        return true;
    }
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        tabMove(key == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter always commits the editor; it moves on under the same rule as in viewKey.
        const quint64 generation = m_generation;
        if (commitEditor() && stillSame(generation) &&
            (m_enterMovesOn || (DataGridView::atLastTabColumn(this) && m_model->pending())))
            tabMove(true);
        return true;
    }
    case Qt::Key_Escape:
        // Escape closes the editor without storing it.
        closeEditor();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Alt+Up and Alt+Down fall through to the editor, which opens its list.
        if (alt)
            break;
        moveRows(key == Qt::Key_Down ? 1 : -1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        moveRows((key == Qt::Key_PageDown ? 1 : -1) * qMax(1, visibleRowCount() - 1));
        return true;
    default:
        break;
    }
    int keyAscii = vbKeyAscii(event);
    if (keyAscii != 0) {
        const int typed = keyAscii;
        raise([&] { emit keyPress(keyAscii); });
        if (keyAscii == 0 || !editor)
            return true;
        // A handler that changed the character sends the editor a key event carrying the new
        // character instead.
        if (keyAscii != typed) {
            QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(keyAscii)));
            static_cast<QObject*>(editor.data())->event(&replaced);
            return true;
        }
    }
    // The editor gets the key; when it leaves it unhandled the key goes on to the window.
    event->accept();
    static_cast<QObject*>(editor.data())->event(event);
    if (!event->isAccepted())
        toWindow();
    return true;
}

void DataGrid::cellPressed(int row, int col, const QPoint& pos) {
    m_clickToEdit->stop();
    // Whether the cell was already current decides between delayed editing and moving.
    const bool wasCurrent = row == m_row && col == m_col;
    if (!wasCurrent && !moveTo(row, col, Move::User))
        return;
    // A refused move or a handler that put the cursor elsewhere ends the click here.
    if (row != m_row || col != m_col)
        return;
    // A click in a read-only grid selects its row; in an editable one it drops the selection.
    if (isReadOnly()) {
        m_selected = {row};
        syncView();
    } else if (!m_selected.isEmpty()) {
        clearSelection();
    }
    const ColumnStyle style = m_model->column(col).style;
    if (style == ColumnStyle::Button && m_model->hasRow(row))
        raise([&] { emit cellButtonClick(col); });
    else if (style == ColumnStyle::CheckBox)
        toggleCheck();
    else if (wasCurrent && overDropArrow(row, col, pos))
        startEdit(text(m_col), false, true);
    else if (overDropArrow(row, col, pos))
        // The click that made the cell current opens its list too, once the move has settled (opened
        // within the same press, the list closed again at once).
        QTimer::singleShot(0, this, [this, row, col] {
            // Only when the cursor stayed on the clicked cell and no editor opened in between.
            if (m_row == row && m_col == col && !m_editor)
                guarded("Click", [this] { startEdit(text(m_col), false, true); });
        });
    else if (wasCurrent && cellEditable(row, col))
        m_clickToEdit->start();
    raise([&] { emit click(); });
}

// A double-click makes the clicked cell current and opens no editor.
void DataGrid::cellDoubleClicked(int row, int col) {
    // The double-click stops the editor the first click's timer would have opened.
    m_clickToEdit->stop();
    if ((row != m_row || col != m_col) && !moveTo(row, col, Move::User))
        return;
    raise([&] { emit dblClick(); });
}

void DataGrid::rowSelectorPressed(int row) {
    // Without a cursor column the row is entered at its first visible unlocked column, else column
    // 0.
    int col = m_col;
    if (col < 0) {
        const QList<int> columns = tabColumns();
        col = columns.isEmpty() ? 0 : columns.first();
    }
    if (col >= m_model->columns() || !moveTo(row, col, Move::User) || row != m_row)
        return;
    // The row's own selector selects it alone, as long as it is a stored row, and scrolls back to
    // its first columns.
    if (m_model->hasRow(row)) {
        m_selected = {row};
        syncView();
        scrollToFirstColumn();
    }
}

// Tab and Shift+Tab go over the visible, unlocked columns, into the next or previous row at the ends; past
// the first or last row the focus goes on to the window's other controls.
void DataGrid::tabMove(bool forward) {
    // A read-only grid has no tab columns, so Tab always goes on to the window's next control.
    const QList<int> columns = tabColumns();
    if (m_row < 0 || columns.isEmpty()) {
        focusNextPrevChild(forward);
        return;
    }
    if (forward) {
        for (const int c : columns)
            if (c > m_col) {
                moveTo(m_row, c, Move::User);
                return;
            }
        // Past the last column the next row's first column, up to lastRowIndex.
        if (m_row < lastRowIndex())
            moveTo(m_row + 1, columns.first(), Move::User);
        else
            focusNextPrevChild(true);
        return;
    }
    for (auto it = columns.crbegin(); it != columns.crend(); ++it)
        if (*it < m_col) {
            moveTo(m_row, *it, Move::User);
            return;
        }
    if (m_row > 0)
        moveTo(m_row - 1, columns.last(), Move::User);
    else
        focusNextPrevChild(false);
}

void DataGrid::moveRows(int step) {
    const int last = lastRowIndex();
    // A grid with no rows has nowhere to go.
    if (last < 0)
        return;
    // Without a cursor any row key enters the grid at its first row.
    if (m_row < 0 || m_col < 0) {
        const QList<int> columns = tabColumns();
        const int col = m_col >= 0 ? m_col : (columns.isEmpty() ? 0 : columns.first());
        if (col < m_model->columns())
            moveTo(0, col, Move::User);
        return;
    }
    // The move stops at the ends: row 2 with a page of -9 goes to 0.
    const int row = qBound(0, m_row + step, last);
    if (row != m_row)
        moveTo(row, m_col, Move::User);
}

void DataGrid::moveColumns(int step) {
    if (m_row < 0)
        return;
    // Left and Right go over the visible unlocked columns only and stop at the ends; a read-only
    // grid has none, so they do nothing there.
    const QList<int> columns = tabColumns();
    if (step > 0) {
        for (const int c : columns)
            if (c > m_col) {
                moveTo(m_row, c, Move::User);
                return;
            }
    } else {
        for (auto it = columns.crbegin(); it != columns.crend(); ++it)
            if (*it < m_col) {
                moveTo(m_row, *it, Move::User);
                return;
            }
    }
}

// The last row the cursor can go to: a pending new row gives way to the add-new line when it is committed.
int DataGrid::lastRowIndex() const {
    // With 5 rows this gives 4, or 5 while a new row is pending and add-new is allowed.
    int last = m_model->rowCount() - 1;
    if (m_model->pendingNew() && m_model->allowAddNew())
        ++last;
    return last;
}

QList<int> DataGrid::tabColumns() const {
    QList<int> columns;
    // A read-only grid has no columns to tab to.
    if (isReadOnly())
        return columns;
    for (int c = 0; c < m_model->columns(); ++c) {
        const GridColumn& column = m_model->column(c);
        if (column.visible && !column.locked)
            columns.append(c);
    }
    return columns;
}

// Every cell of the current row that has a list shows its arrow, so that one click on it opens the list.
bool DataGrid::showsDropArrow(int row, int col) const {
    // Only the current row shows arrows, not while an editor is open, and only in editable cells.
    if (row != m_row || m_editor || !cellEditable(row, col))
        return false;
    const MultiColumnDropDown* dropDown = m_model->column(col).dropDown;
    return dropDown && dropDown->isEnabled();
}

bool DataGrid::overDropArrow(int row, int col, const QPoint& pos) const {
    // The click must fall inside the arrow's part of the cell's rectangle.
    return showsDropArrow(row, col) &&
           DataGridDelegate::dropArrowRect(m_view->visualRect(m_model->index(row, col))).contains(pos);
}

void DataGrid::raiseDropDown(MultiColumnDropDown* dropDown) {
    // The list's drop-down signal counts as a handler of the grid, so a box it shows does not
    // count as a loss of focus.
    raise([&] { emit dropDown->dropDown(); });
}

// The grid loses the focus when it goes to another control of its window (not to its own editor or list,
// and not while one of its handlers shows a box): what is pending is committed, then lost focus.
void DataGrid::focusMoved(QWidget* now) {
    // A focus change while a handler runs, typically a message box, is not a move of the grid's
    // focus.
    if (!now || m_handlerDepth > 0)
        return;
    // The grid, its table, its editor and anything parented under them keep the focus within the
    // grid; the first such change raises got focus and starts watching presses.
    if (owns(now)) {
        if (!m_hasFocus) {
            m_hasFocus = true;
            qApp->installEventFilter(this);
            raise([&] { emit gotFocus(); });
        }
        return;
    }
    // The focus leaving for another window keeps the grid focused.
    if (!m_hasFocus || now->window() != window())
        return;
    m_hasFocus = false;
    qApp->removeEventFilter(this);
    m_clickToEdit->stop();
    // Lost focus is raised only when the row could be stored; a refusal keeps the row in edit.
    if (updateRow())
        raise([&] { emit lostFocus(); });
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    // Presses matter only while the grid has the focus and no handler runs.
    if (event->type() != QEvent::MouseButtonPress || !m_hasFocus || m_handlerDepth > 0)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window() || owns(widget))
        return false;
    // With nothing pending, and no typed change in an editor, a press elsewhere needs no notice.
    if (!m_model->pending() && !(m_editor && m_editorDirty))
        return false;
    // A widget on the way up that takes the focus by a click gets it: the loss of the focus commits.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return false;
    // The application filter sees the same press once for each widget it passes through; the same
    // timestamp is reported only once. The press always goes on to its widget.
    const quint64 stamp = static_cast<QMouseEvent*>(event)->timestamp();
    if (stamp != 0 && stamp == m_lastPressElsewhere)
        return false;
    m_lastPressElsewhere = stamp;
    guarded("PressElsewhere", [this] { raise([&] { emit pressElsewhere(); }); });
    return false;
}

bool DataGrid::owns(const QWidget* widget) const {
    // The walk crosses window boundaries, so a popup parented under the grid counts as the grid's
    // own.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

// ---- Look ----

void DataGrid::setFitColumnsToWidth(bool fit) {
    m_fitColumns = fit;
    // Switching fitting on or off lays the columns out again at once.
    applyColumnLayout();
}

void DataGrid::setColumnMinimumWidth(int col, int pixels) {
    m_model->checkColumn(col);
    // The minimum is in pixels, at least 0, kept per column index; it raises both the width and
    // the fitting floor.
    m_minimumWidths[col] = std::max(0, pixels);
    applyColumnLayout();
}

void DataGrid::scrollToFirstColumn() {
    if (m_view)
        m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
}

void DataGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only fitted columns depend on the grid's width.
    if (m_fitColumns)
        applyColumnLayout();
}

// The pixel widths of the columns: the stored ones, or with fitting on those that share the table's room.
QList<int> DataGrid::fittedWidths() const {
    QList<int> widths;
    // A width below 0 (none stored, or a bad value) shows as 0.
    for (int c = 0; c < m_model->columns(); ++c)
        widths << std::max({0, twipsToPx(m_model->column(c).widthTwips, this), m_minimumWidths.value(c)});
    if (!m_fitColumns)
        return widths;
    // The room: the table's width less its row selectors, frame and a vertical scrollbar.
    const int room = m_view->width() - m_view->verticalHeader()->width() - 2 * m_view->frameWidth() -
                     m_view->verticalScrollBar()->sizeHint().width();
    const QFontMetrics metrics(m_view->horizontalHeader()->font());
    // The floor keeps room for a short time such as 00:00 plus padding.
    const int floorWidth = metrics.horizontalAdvance(QStringLiteral("00:00")) + 16;
    QList<columnfit::Column> columns;
    for (int c = 0; c < widths.size(); ++c) {
        const GridColumn& column = m_model->column(c);
        const int caption = metrics.horizontalAdvance(column.caption) + 12;
        // A column's floor is the largest of its caption, the time floor and its minimum; Fit
        // holds the floor to the width. With room 600, two shown columns of 400 and floors of 100
        // get 300 each.
        columns.append({widths[c], std::max({caption, floorWidth, m_minimumWidths.value(c)}), column.visible});
    }
    return columnfit::Fit(columns, room);
}

void DataGrid::applyColumnLayout() {
    if (!m_view)
        return;
    // Set while the sections are resized, so the resize handler does not take fitted widths as the
    // user's.
    m_applyingLayout = true;
    QHeaderView* header = m_view->horizontalHeader();
    const QList<int> widths = fittedWidths();
    for (int c = 0; c < m_model->columns(); ++c) {
        const GridColumn& column = m_model->column(c);
        header->resizeSection(c, widths[c]);
        m_view->setColumnHidden(c, !column.visible);
    }
    m_applyingLayout = false;
    // Group headers span their members and follow the new widths.
    if (!m_groups.isEmpty())
        static_cast<DataGridHeader*>(header)->groupsChanged();
}

// Shows the current cell and the selected rows again (after a reset of the rows).
void DataGrid::syncView() {
    if (!m_view)
        return;
    // The cursor row is cut to the last row; selected rows past the end stay in m_selected but are
    // not shown.
    if (m_row >= m_model->rowCount())
        m_row = m_model->rowCount() - 1;
    m_model->setCurrentRow(m_row);
    m_view->showCurrentCell(m_row, m_col);
    QItemSelection selection;
    for (const int row : std::as_const(m_selected))
        if (row < m_model->rowCount() && m_model->columns() > 0)
            selection.select(m_model->index(row, 0), m_model->index(row, m_model->columns() - 1));
    // The selection shown is replaced by the grid's own list of whole rows.
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void DataGrid::fitRowHeight() {
    // The row is the font's height plus 6 pixels of padding.
    const int height = QFontMetrics(m_view->font()).height() + 6;
    // A minimum of 1 keeps a small font's height from being raised to the header's own minimum.
    m_view->verticalHeader()->setMinimumSectionSize(1);
    m_view->verticalHeader()->setDefaultSectionSize(height);
    m_model->setGridFont(m_view->font());
}
