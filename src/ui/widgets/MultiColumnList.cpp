/*
 * Stores rows as lists of QVariants, each padded or cut to the column count, and serves them as a
 * Qt table model. Each change to rows or cells drops both case-folded lookup hashes, and lookUp
 * rebuilds one on its next query. Column changes emit layoutOfColumnsChanged, so views re-read
 * which columns show. The display and value columns are indices that may lie past the last column;
 * readers then answer empty instead of throwing.
 */
#include "ui/widgets/MultiColumnList.h"

#include "app/VbError.h"
#include "ui/widgets/GridText.h"

MultiColumnList::MultiColumnList(QObject* parent) : QAbstractTableModel(parent) {}

void MultiColumnList::setColumns(const QStringList& names) {
    beginResetModel();
    m_columns = names;
    m_visible = QList<bool>(names.size(), true);
    // Existing rows keep the fields of columns that remain; new columns get invalid QVariants, not
    // the empty strings that fitted gives. Every column becomes visible.
    for (auto& row : m_rows)
        row.resize(names.size());
    m_byValue.clear();
    m_byText.clear();
    endResetModel();
    emit layoutOfColumnsChanged();
}

void MultiColumnList::setColumnVisible(int c, bool visible) {
    checkColumn(c);
    m_visible[c] = visible;
    // Emits only the signal; the model is not reset.
    emit layoutOfColumnsChanged();
}

bool MultiColumnList::columnVisible(int c) const {
    checkColumn(c);
    return m_visible.at(c);
}

void MultiColumnList::setDisplayColumn(int c) {
    checkColumn(c);
    m_displayColumn = c;
    // Only the text index depends on the display column.
    m_byText.clear();
    emit layoutOfColumnsChanged();
}

void MultiColumnList::setValueColumn(int c) {
    checkColumn(c);
    m_valueColumn = c;
    // Only the value index depends on this column; no signal is emitted.
    m_byValue.clear();
}

void MultiColumnList::addItem(const QString& rowText) {
    // The text is split by gridtext::split, then padded or cut as in addRow.
    addRow(gridtext::split(rowText));
}

void MultiColumnList::addRow(const QStringList& fields) {
    const int row = rows();
    // Appended between beginInsertRows and endInsertRows so that views, the combo's rowsInserted
    // handler among them, see the new row.
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(fitted(fields));
    m_byValue.clear();
    m_byText.clear();
    endInsertRows();
}

void MultiColumnList::removeAll() {
    beginResetModel();
    m_rows.clear();
    m_byValue.clear();
    m_byText.clear();
    endResetModel();
}

QVariant MultiColumnList::cell(int row, int c) const {
    checkColumn(c);
    checkRow(row);
    return m_rows.at(row).at(c);
}

void MultiColumnList::setCell(int row, int c, const QVariant& value) {
    checkColumn(c);
    checkRow(row);
    // An invalid value is stored as gridtext::null() instead.
    m_rows[row][c] = value.isValid() ? value : gridtext::null();
    m_byValue.clear();
    m_byText.clear();
    emit dataChanged(index(row, c), index(row, c));
}

QString MultiColumnList::displayText(int row) const {
    checkRow(row);
    return m_displayColumn < m_columns.size() ? gridtext::text(m_rows.at(row).at(m_displayColumn))
                                              : QString();
}

QVariant MultiColumnList::value(int row) const {
    checkRow(row);
    return m_valueColumn < m_columns.size() ? m_rows.at(row).at(m_valueColumn) : QVariant();
}

int MultiColumnList::rowOfValue(const QVariant& value) const {
    return lookUp(m_byValue, m_valueColumn, gridtext::text(value));
}

int MultiColumnList::rowOfText(const QString& text) const {
    return lookUp(m_byText, m_displayColumn, text);
}

int MultiColumnList::rowStartingWith(const QString& text) const {
    // A linear scan, since the hashes hold only whole texts; the first match wins.
    if (text.isEmpty() || m_displayColumn >= m_columns.size())
        return -1;
    for (int r = 0; r < rows(); ++r)
        if (gridtext::text(m_rows.at(r).at(m_displayColumn)).startsWith(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

int MultiColumnList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows();
}

int MultiColumnList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant MultiColumnList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows() || index.column() >= m_columns.size())
        return QVariant();
    // Display and edit roles both give the cell's text, not the stored QVariant.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return gridtext::text(m_rows.at(index.row()).at(index.column()));
    return QVariant();
}

QVariant MultiColumnList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void MultiColumnList::checkColumn(int c) const {
    if (c < 0 || c >= m_columns.size())
        throw VbError(VbErr::SubscriptOutOfRange);
}

void MultiColumnList::checkRow(int row) const {
    if (row < 0 || row >= rows())
        throw VbError(VbErr::SubscriptOutOfRange);
}

// Fewer fields than columns leave the rest empty; more fields are dropped.
QList<QVariant> MultiColumnList::fitted(const QStringList& fields) const {
    QList<QVariant> row;
    row.reserve(m_columns.size());
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        row.append(c < fields.size() ? fields.at(c) : QString());
    return row;
}

int MultiColumnList::lookUp(QHash<QString, int>& index, int column, const QString& key) const {
    if (key.isEmpty() || column >= m_columns.size())
        return -1;
    if (index.isEmpty()) {
        // Filled from the last row upward, so for repeated texts the earlier row overwrites the
        // later one. For example, rows "Ann" and "ann" both fold to "ann"; row 1 goes in first,
        // then row 0 replaces it, so "ANN" gives 0.
        for (int r = rows() - 1; r >= 0; --r)
            index.insert(gridtext::text(m_rows.at(r).at(column)).toCaseFolded(), r);
    }
    return index.value(key.toCaseFolded(), -1);
}
