#pragma once
// The data behind a DataGrid (private to it): the columns and their settings, the committed rows, the one row
// whose edit is pending (with the row as it was and a changed flag per column), the add-new line, and the
// style name of each cell. A pending new row is the last stored row and takes the place of the add-new line
// until it is committed. While redraw is off, row changes are announced as one reset when it comes on.
#include "ui/widgets/GridText.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <utility>

class MultiColumnDropDown;

struct GridColumn {
    // The column's name (its key), for addressing it by name; empty when none.
    QString name;
    QString caption;
    int widthTwips = 1200;
    bool visible = true;
    bool locked = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    ColumnStyle style = ColumnStyle::Edit;
    QColor fore, back;
    QPointer<MultiColumnDropDown> dropDown;
    int group = -1;
};

struct GridCell {
    QVariant value;
    // The text of a linked cell that names no row of its list: shown instead of the (empty) value.
    QString typed;
    QString style;
};

struct GridRow {
    QList<GridCell> cells;
    int styledAt = -1;
};

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);

    // Columns; an index out of range throws VbError 9.
    int columns() const { return static_cast<int>(m_columns.size()); }
    const GridColumn& column(int c) const;
    GridColumn& column(int c);
    void checkColumn(int c) const;
    void setColumnCount(int count);
    int addColumn(const QString& caption);
    void removeAllColumns();
    // Repaints a column after a change of its settings.
    void columnChanged(int c);

    // Rows: rows() counts the committed rows; the add-new line (and a pending new row) has index rows().
    int rows() const { return static_cast<int>(m_rows.size()) - (m_pendingNew ? 1 : 0); }
    bool hasRow(int row) const { return row >= 0 && row < m_rows.size(); }
    bool isAddNewRow(int row) const { return m_allowAddNew && row == rows(); }
    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool allow);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Adds a row of texts at a position (-1 or past the end: after the last committed row).
    void insertRow(const QStringList& fields, int at);
    void removeAll();
    // Removes committed rows (a pending edit of one of them is dropped with it).
    void removeRows(QList<int> rows);

    QVariant value(int row, int c) const;
    QString text(int row, int c) const;
    // What a cell stores for a text: a linked column the value of the list row that the text names (none:
    // Null, the text kept to show); an empty text in a linked column Null; other columns the text.
    std::pair<QVariant, QString> valueOfText(int c, const QString& text) const;
    // The text a cell shows for a value and a kept text.
    QString shownText(int c, const QVariant& value, const QString& typed) const;
    // Writes a cell as it stands (no edit, no flag); an Empty value is stored as Null.
    void store(int row, int c, const QVariant& value, const QString& typed = QString());
    bool cellEditable(int row, int c) const;

    // The pending edit of one row.
    bool pending() const { return m_pendingRow >= 0; }
    int pendingRow() const { return m_pendingRow; }
    bool pendingNew() const { return m_pendingNew; }
    // Keeps the row as it is now, so that cancelPending can put it back; nothing when it is pending already.
    void beginEdit(int row);
    // The add-new line becomes a pending new row.
    void beginNewRow();
    void markChanged(int c);
    bool changed(int c) const;
    bool anyChanged() const { return pending() && m_changed.count(true) > 0; }
    void commitPending();
    void cancelPending();

    // Style sets and the rows' look.
    void addStyleSet(const GridStyleSet& set);
    QList<GridStyleSet> styleSets() const { return m_styles; }
    void setCellStyle(int row, int c, const QString& name);
    void setCurrentRowStyle(const QString& name);
    void setRowStyler(std::function<void(int)> styler);
    void setGridFont(const QFont& font) { m_gridFont = font; }
    // Runs the row styler again for every row before it is painted next.
    void restyle();
    // The current row of the grid: the active-row style and the row marker go there.
    void setCurrentRow(int row);

    // While on, row changes are gathered into one reset that ends when it is switched off.
    void setBatching(bool on);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void checkRow(int row) const;
    GridRow emptyRow() const;
    bool quietChange();
    void rowChanged(int row);
    void ensureStyled(int row) const;
    const GridStyleSet* styleFor(int row, int c) const;
    void resetModel(const std::function<void()>& change);

    QList<GridColumn> m_columns;
    QList<GridRow> m_rows;
    bool m_allowAddNew = false;
    bool m_readOnly = false;

    int m_pendingRow = -1;
    bool m_pendingNew = false;
    GridRow m_original;
    QBitArray m_changed;

    QList<GridStyleSet> m_styles;
    QHash<QString, int> m_styleIndex;
    QString m_currentRowStyle;
    std::function<void(int)> m_styler;
    QFont m_gridFont;
    int m_styleGeneration = 0;
    mutable bool m_inStyler = false;
    int m_currentRow = -1;

    bool m_batching = false;
    bool m_inReset = false;
};
