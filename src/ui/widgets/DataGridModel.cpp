/*
 * Holds the grid's columns, rows and style sets, and serves them to Qt views as a flat table. Each
 * cell keeps a value, the text typed into it and a style name, and a linked column turns values
 * into the names shown from its drop-down list. At most one row is pending at a time: beginEdit or
 * beginNewRow snapshots it, markChanged records edited columns, and commitPending or cancelPending
 * ends it. When adding is allowed, rowCount reports one empty add-new line past the stored rows.
 * While batching, changes are folded into one model reset that setBatching(false) closes.
 */
#include "ui/widgets/DataGridModel.h"

#include "app/VbError.h"
#include "app/VbHelpers.h"
#include "app/cLogFile.h"
#include "ui/widgets/MultiColumnDropDown.h"
#include "ui/widgets/MultiColumnList.h"

#include <QBrush>
#include <algorithm>

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Both overloads throw VbError SubscriptOutOfRange for a column outside 0..columns()-1.
const GridColumn& DataGridModel::column(int c) const {
    checkColumn(c);
    return m_columns.at(c);
}

GridColumn& DataGridModel::column(int c) {
    checkColumn(c);
    return m_columns[c];
}

void DataGridModel::checkColumn(int c) const {
    if (c < 0 || c >= m_columns.size())
        throw VbError(VbErr::SubscriptOutOfRange);
}

void DataGridModel::checkRow(int row) const {
    if (!hasRow(row))
        throw VbError(VbErr::SubscriptOutOfRange);
}

// A negative count becomes 0. The rows, the edit snapshot and the changed bits are all resized
// with the columns inside one reset, so views never see rows with the wrong number of cells.
void DataGridModel::setColumnCount(int count) {
    count = qMax(0, count);
    resetModel([&] {
        while (m_columns.size() > count)
            m_columns.removeLast();
        while (m_columns.size() < count)
            m_columns.append(GridColumn());
        for (auto& row : m_rows)
            row.cells.resize(count, GridCell{QString(), QString(), QString()});
        m_original.cells.resize(count);
        m_changed.resize(count);
    });
}

int DataGridModel::addColumn(const QString& caption) {
    const int c = columns();
    // setColumnCount resets the model before the caption is set, so the new caption is signalled
    // separately.
    setColumnCount(c + 1);
    m_columns[c].caption = caption;
    emit headerDataChanged(Qt::Horizontal, c, c);
    return c;
}

void DataGridModel::removeAllColumns() {
    setColumnCount(0);
}

void DataGridModel::columnChanged(int c) {
    // Inside a batched reset, views reread everything when the reset ends, so per-column signals
    // are skipped.
    if (m_inReset)
        return;
    emit headerDataChanged(Qt::Horizontal, c, c);
    if (rowCount() > 0)
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
}

void DataGridModel::setAllowAddNew(bool allow) {
    if (allow == m_allowAddNew)
        return;
    resetModel([&] { m_allowAddNew = allow; });
}

void DataGridModel::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (!m_inReset && rowCount() > 0 && columns() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns() - 1));
}

GridRow DataGridModel::emptyRow() const {
    GridRow row;
    row.cells.resize(m_columns.size(), GridCell{QString(), QString(), QString()});
    return row;
}

// True while redraw is off: the change is then covered by one reset that ends when redraw comes on.
bool DataGridModel::quietChange() {
    // Without batching, this only reports whether a reset is already open. With batching, the
    // first change opens the reset and later changes join it until setBatching(false) closes it.
    if (!m_batching)
        return m_inReset;
    if (!m_inReset) {
        beginResetModel();
        m_inReset = true;
    }
    return true;
}

void DataGridModel::resetModel(const std::function<void()>& change) {
    // A quiet change runs inside the open reset; any other change gets its own begin/end reset
    // pair.
    if (quietChange()) {
        change();
        return;
    }
    beginResetModel();
    change();
    endResetModel();
}

void DataGridModel::insertRow(const QStringList& fields, int at) {
    const int committed = rows();
    // Any position outside 0..rows() appends, so passing -1 adds the row at the end. Fields beyond
    // the column count are dropped, and missing fields stay empty.
    if (at < 0 || at > committed)
        at = committed;
    GridRow row = emptyRow();
    for (qsizetype c = 0; c < row.cells.size() && c < fields.size(); ++c)
        row.cells[c].value = fields.at(c);
    const bool quiet = quietChange();
    if (!quiet)
        beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, std::move(row));
    // A pending row at or after the insertion point moves down one, so the edit stays on the same
    // record.
    if (m_pendingRow >= at)
        ++m_pendingRow;
    if (!quiet)
        endInsertRows();
}

void DataGridModel::removeAll() {
    resetModel([&] {
        m_rows.clear();
        m_pendingRow = -1;
        m_pendingNew = false;
        m_changed.fill(false);
        m_currentRow = -1;
    });
}

void DataGridModel::removeRows(QList<int> rows) {
    // Sorting in descending order and dropping duplicates keeps the lower indices still to be
    // removed valid: {2, 5, 2} removes row 5, then row 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows) {
        if (!hasRow(row))
            continue;
        // A pending new row is removed by cancelling it. A pending existing row loses its edit
        // state before it is removed.
        if (m_pendingNew && row == m_pendingRow) {
            cancelPending();
            continue;
        }
        if (row == m_pendingRow) {
            m_pendingRow = -1;
            m_changed.fill(false);
        }
        const bool quiet = quietChange();
        if (!quiet)
            beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        // The pending and current indices above the removed row shift down, so they keep pointing
        // at the same records.
        if (m_pendingRow > row)
            --m_pendingRow;
        if (m_currentRow > row)
            --m_currentRow;
        if (!quiet)
            endRemoveRows();
    }
}

QVariant DataGridModel::value(int row, int c) const {
    checkColumn(c);
    // The add-new line, at index rows(), reads as an invalid value instead of throwing; any other
    // row outside the stored rows throws through checkRow.
    if (row == rows() && !m_pendingNew && m_allowAddNew)
        return QVariant();
    checkRow(row);
    return m_rows.at(row).cells.at(c).value;
}

QString DataGridModel::text(int row, int c) const {
    checkColumn(c);
    if (row == rows() && !m_pendingNew && m_allowAddNew)
        return QString();
    checkRow(row);
    const GridCell& cell = m_rows.at(row).cells.at(c);
    return shownText(c, cell.value, cell.typed);
}

// Maps text back to a value plus any leftover typed text. Without a drop-down, the text is the
// value, and empty text gives null. Text found in the list gives that list row's value. Text not
// found gives null, with the text kept as typed so shownText can still show it.
std::pair<QVariant, QString> DataGridModel::valueOfText(int c, const QString& text) const {
    const MultiColumnDropDown* dropDown = column(c).dropDown;
    if (!dropDown)
        return {text, QString()};
    if (text.isEmpty())
        return {gridtext::null(), QString()};
    const MultiColumnList* list = dropDown->list();
    const int row = list->rowOfText(text);
    if (row < 0)
        return {gridtext::null(), text};
    return {list->value(row), QString()};
}

// A linked cell shows the name of its value in the list; a value not in the list shows as it is, except
// 0, Null and "", which show blank.
QString DataGridModel::shownText(int c, const QVariant& value, const QString& typed) const {
    const MultiColumnDropDown* dropDown = m_columns.at(c).dropDown;
    if (!dropDown)
        return gridtext::text(value);
    // Typed text that matched no list row is shown as typed, ahead of any lookup.
    if (!typed.isEmpty())
        return typed;
    const MultiColumnList* list = dropDown->list();
    const int row = list->rowOfValue(value);
    if (row >= 0)
        return list->displayText(row);
    const auto number = Vb::ToNumber(value);
    if (Vb::IsNull(value) || (number && *number == 0))
        return QString();
    return gridtext::text(value);
}

void DataGridModel::store(int row, int c, const QVariant& value, const QString& typed) {
    checkColumn(c);
    checkRow(row);
    GridCell& cell = m_rows[row].cells[c];
    // An invalid QVariant is stored as gridtext::null(). Resetting styledAt makes the row styler
    // run again before the next paint.
    cell.value = value.isValid() ? value : gridtext::null();
    cell.typed = typed;
    m_rows[row].styledAt = -1;
    if (!m_inReset)
        emit dataChanged(index(row, 0), index(row, columns() - 1));
}

bool DataGridModel::cellEditable(int row, int c) const {
    // The add-new line counts as a row here, since rowCount includes it; hidden and locked columns
    // are never editable.
    if (m_readOnly || c < 0 || c >= columns() || row < 0 || row >= rowCount())
        return false;
    const GridColumn& col = m_columns.at(c);
    return col.visible && !col.locked;
}

void DataGridModel::beginEdit(int row) {
    // A second begin while a row is pending is ignored, so the first snapshot is kept.
    if (pending())
        return;
    checkRow(row);
    m_pendingRow = row;
    m_original = m_rows.at(row);
    m_changed = QBitArray(columns());
}

void DataGridModel::beginNewRow() {
    if (pending() || !m_allowAddNew)
        return;
    // Appending the row while setting m_pendingNew removes the add-new line from rowCount. With 3
    // stored rows, the count is 4 before and after, so only the last row's contents and header
    // change.
    m_rows.append(emptyRow());
    m_pendingNew = true;
    m_pendingRow = static_cast<int>(m_rows.size()) - 1;
    m_original = m_rows.last();
    m_changed = QBitArray(columns());
    rowChanged(m_pendingRow);
}

void DataGridModel::markChanged(int c) {
    checkColumn(c);
    if (pending())
        m_changed.setBit(c);
}

bool DataGridModel::changed(int c) const {
    checkColumn(c);
    return pending() && c < m_changed.size() && m_changed.testBit(c);
}

void DataGridModel::commitPending() {
    if (!pending())
        return;
    const int row = m_pendingRow;
    if (m_pendingNew) {
        // The add-new line comes back below the new row.
        const bool quiet = quietChange();
        const int line = static_cast<int>(m_rows.size());
        if (!quiet)
            beginInsertRows(QModelIndex(), line, line);
        m_pendingNew = false;
        m_pendingRow = -1;
        if (!quiet)
            endInsertRows();
    }
    m_pendingRow = -1;
    m_changed.fill(false);
    rowChanged(row);
}

void DataGridModel::cancelPending() {
    if (!pending())
        return;
    const int row = m_pendingRow;
    // A new row is simply removed, which brings the add-new line back at the same index. An
    // existing row gets its snapshot back and is marked for restyling.
    if (m_pendingNew) {
        m_rows.removeLast();
        m_pendingNew = false;
    } else {
        m_rows[row] = m_original;
        m_rows[row].styledAt = -1;
    }
    m_pendingRow = -1;
    m_changed.fill(false);
    rowChanged(row);
}

void DataGridModel::rowChanged(int row) {
    // Rows out of range, including -1, are ignored, so callers can pass a current or pending row
    // that is unset.
    if (m_inReset || row < 0 || row >= rowCount() || columns() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columns() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

void DataGridModel::addStyleSet(const GridStyleSet& set) {
    // Style-set names match without regard to case; adding a name that already exists replaces
    // that set in place and keeps its index.
    const QString key = set.name.toCaseFolded();
    const auto it = m_styleIndex.constFind(key);
    if (it != m_styleIndex.constEnd()) {
        m_styles[*it] = set;
    } else {
        m_styleIndex.insert(key, static_cast<int>(m_styles.size()));
        m_styles.append(set);
    }
}

void DataGridModel::setCellStyle(int row, int c, const QString& name) {
    checkColumn(c);
    checkRow(row);
    m_rows[row].cells[c].style = name;
    // Inside the styler the row is about to be painted anyway, so per-cell signals are skipped
    // there.
    if (!m_inStyler && !m_inReset)
        emit dataChanged(index(row, c), index(row, c));
}

void DataGridModel::setCurrentRowStyle(const QString& name) {
    m_currentRowStyle = name;
    rowChanged(m_currentRow);
}

void DataGridModel::setRowStyler(std::function<void(int)> styler) {
    m_styler = std::move(styler);
    restyle();
}

void DataGridModel::restyle() {
    // Bumping the generation marks every row as unstyled at once without touching the rows;
    // ensureStyled compares each row's styledAt against it.
    ++m_styleGeneration;
    if (!m_inReset && rowCount() > 0 && columns() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns() - 1));
}

void DataGridModel::setCurrentRow(int row) {
    if (row == m_currentRow)
        return;
    const int last = m_currentRow;
    m_currentRow = row;
    rowChanged(last);
    rowChanged(row);
}

void DataGridModel::setBatching(bool on) {
    m_batching = on;
    // Turning batching off closes the reset opened by the first quiet change; if nothing changed
    // while batching, no reset is sent.
    if (!on && m_inReset) {
        m_inReset = false;
        endResetModel();
    }
}

// The row styler runs once for a row before the row is painted (again after a change or a restyle).
void DataGridModel::ensureStyled(int row) const {
    // The const_cast lets a const data() call record the styling. styledAt is set before the
    // styler runs, so a styler that throws, or reads data() again, does not run twice for the row.
    // m_inStyler blocks re-entry.
    if (!m_styler || m_inStyler || !hasRow(row) || m_rows.at(row).styledAt == m_styleGeneration)
        return;
    const_cast<GridRow&>(m_rows.at(row)).styledAt = m_styleGeneration;
    m_inStyler = true;
    try {
        m_styler(row);
    } catch (const std::exception& e) {
        // A styler exception is logged under the parent's object name and then dropped, so
        // painting goes on.
        LogWrite(parent()->objectName() + QStringLiteral(": RowLoaded"), e);
    }
    m_inStyler = false;
}

// The cell's own style set; without one, the active-row style on the current row.
const GridStyleSet* DataGridModel::styleFor(int row, int c) const {
    // The add-new line has no cells, so only the current-row style can apply to it.
    QString name = hasRow(row) ? m_rows.at(row).cells.at(c).style : QString();
    if (name.isEmpty() && row == m_currentRow)
        name = m_currentRowStyle;
    if (name.isEmpty())
        return nullptr;
    const auto it = m_styleIndex.constFind(name.toCaseFolded());
    return it == m_styleIndex.constEnd() ? nullptr : &m_styles.at(*it);
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_rows.size()) + (m_allowAddNew && !m_pendingNew ? 1 : 0);
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int c = index.column();
    if (!index.isValid() || c >= columns() || row >= rowCount())
        return QVariant();
    const GridColumn& col = m_columns.at(c);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Check-box cells show no text, and the add-new line shows blank.
        if (col.style == ColumnStyle::CheckBox || !hasRow(row))
            return QVariant();
        return text(row, c);
    case Qt::CheckStateRole:
        if (col.style != ColumnStyle::CheckBox)
            return QVariant();
        return hasRow(row) && gridtext::isTrue(m_rows.at(row).cells.at(c).value) ? Qt::Checked
                                                                                 : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // The column's horizontal alignment is kept, and vertical centring is always added.
        return static_cast<int>((col.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        ensureStyled(row);
        // The style set's colour, else the column's, else the grid's own.
        const bool fore = role == Qt::ForegroundRole;
        const GridStyleSet* set = styleFor(row, c);
        std::optional<QColor> colour;
        if (set)
            colour = fore ? set->fore : set->back;
        // A set without this colour leaves the optional empty, so the column's colour is the
        // fallback.
        if (!colour)
            colour = fore ? col.fore : col.back;
        return colour->isValid() ? QVariant(QBrush(*colour)) : QVariant();
    }
    case Qt::FontRole: {
        ensureStyled(row);
        const GridStyleSet* set = styleFor(row, c);
        if (set && set->font)
            return set->font->resolve(m_gridFont);
        return QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columns() ? QVariant(m_columns.at(section).caption) : QVariant();
    // The record selector: the current row, a row in edit, the add-new line.
    if (section == m_pendingRow)
        return QStringLiteral("\u270E");
    if (section == m_currentRow)
        return QStringLiteral("\u25B8");
    if (m_allowAddNew && !m_pendingNew && section == rows())
        return QStringLiteral("*");
    return QString();
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only Edit and CheckBox columns gain the editable or checkable flag; other styles stay
    // enabled and selectable only.
    if (cellEditable(index.row(), index.column())) {
        const ColumnStyle style = m_columns.at(index.column()).style;
        if (style == ColumnStyle::Edit)
            flags |= Qt::ItemIsEditable;
        else if (style == ColumnStyle::CheckBox)
            flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}
