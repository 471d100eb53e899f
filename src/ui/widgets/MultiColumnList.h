#pragma once
// The rows of a multi-column drop-down or combo: named columns, one of them shown in a cell or box (the
// display column, 0 by default) and one given to a cell as its value (the value column, 1 by default).
// Rows of data are added as field lists (addRow); addItem reads a fixed row text ("!name!,!4711!"). Cells
// hold texts unless code writes other values. A column index out of range throws VbError 9.
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class MultiColumnList : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MultiColumnList(QObject* parent = nullptr);

    void setColumns(const QStringList& names);
    QStringList columns() const { return m_columns; }
    void setColumnVisible(int c, bool visible);
    bool columnVisible(int c) const;
    void setDisplayColumn(int c);
    int displayColumn() const { return m_displayColumn; }
    void setValueColumn(int c);
    int valueColumn() const { return m_valueColumn; }

    void addItem(const QString& rowText);
    void addRow(const QStringList& fields);
    void removeAll();
    int rows() const { return static_cast<int>(m_rows.size()); }

    QVariant cell(int row, int c) const;
    void setCell(int row, int c, const QVariant& value);
    // The shown text and the value of a row.
    QString displayText(int row) const;
    QVariant value(int row) const;

    // The first row whose value (rowOfValue) or shown text (rowOfText) equals the given one exactly, in any
    // letter case; -1 when none. Empty and Null match no row.
    int rowOfValue(const QVariant& value) const;
    int rowOfText(const QString& text) const;
    // The first row whose shown text begins with the text, in any letter case; -1 when none.
    int rowStartingWith(const QString& text) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The visibility of a column or the display column changed (views that show the rows follow).
    void layoutOfColumnsChanged();

private:
    void checkColumn(int c) const;
    void checkRow(int row) const;
    QList<QVariant> fitted(const QStringList& fields) const;
    int lookUp(QHash<QString, int>& index, int column, const QString& key) const;

    QStringList m_columns;
    QList<bool> m_visible;
    int m_displayColumn = 0;
    int m_valueColumn = 1;
    QList<QList<QVariant>> m_rows;
    // Lower-case value and shown text to the first row that has it; built on demand, dropped on change.
    mutable QHash<QString, int> m_byValue;
    mutable QHash<QString, int> m_byText;
};
