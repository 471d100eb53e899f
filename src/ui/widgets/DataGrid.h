#pragma once
// The editable grid of the windows: a caption above a table whose rows are added by code as row texts
// ("!a!,!b!") and read back by column index. A row number is the bookmark (0-based); rows() does not count
// the add-new line. Columns have a caption, a width in twips, visibility, a lock, an alignment, a cell style
// (text, check box, button), optional colours, an optional linked drop-down (the cell stores the list's value
// and shows the matching name) and an optional group. Cells are painted with named style sets; the row
// styler runs for a row before it is painted.
//
// A user's edit of a cell and a move to another row raise, in this order: before insert (the first key in
// the add-new line), before column update, after column update, before cell move, before update (leaving a
// row with changes), after insert or after update (one of the two), row/column change. Losing the focus to
// another control of the window, and updateRow() from code, run what is pending of that order; moves from
// code raise before cell move and row/column change. addItem, addRow, removeAll and setCellValue raise
// nothing. Handlers are connected directly; a bool& argument is the handler's Cancel. A column index out of
// range throws VbError 9.
#include "ui/widgets/GridText.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class DataGridDelegate;
class DataGridModel;
class DataGridView;
class MultiColumnDropDown;
class QLabel;
class QTableView;
class QTimer;

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // The grid.
    void setCaption(const QString& caption);
    QString caption() const;
    void setFontFamily(const QString& family);
    void setAllowAddNew(bool allow);
    bool allowAddNew() const;
    // Delete on a selected row raises before delete only while deleting is allowed.
    void setAllowDelete(bool allow);
    bool allowDelete() const { return m_allowDelete; }
    // A read-only grid takes no typing and selects whole rows.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // Columns.
    void setColumnCount(int count);
    int columnCount() const;
    int addColumn(const QString& caption = QString());
    void removeAllColumns();
    void setColumnCaption(int c, const QString& caption);
    QString columnCaption(int c) const;
    // A column's name, its key apart from the caption; columnIndex gives the first column of that name (in
    // any letter case), -1 when none has it.
    void setColumnName(int c, const QString& name);
    QString columnName(int c) const;
    int columnIndex(const QString& name) const;
    void setColumnWidth(int c, int twips);
    int columnWidth(int c) const;
    void setColumnVisible(int c, bool visible);
    bool columnVisible(int c) const;
    void setColumnLocked(int c, bool locked);
    bool columnLocked(int c) const;
    void setColumnAlignment(int c, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int c) const;
    void setColumnStyle(int c, ColumnStyle style);
    ColumnStyle columnStyle(int c) const;
    // Colours of a column; an invalid colour gives the grid's own.
    void setColumnForeColor(int c, const QColor& colour);
    QColor columnForeColor(int c) const;
    void setColumnBackColor(int c, const QColor& colour);
    QColor columnBackColor(int c) const;
    // Links a column to a drop-down (nullptr detaches it; the cells then show their raw values).
    void setColumnDropDown(int c, MultiColumnDropDown* dropDown);
    MultiColumnDropDown* columnDropDown(int c) const;
    // Column groups, shown as a band above the column captions; a group's width is that of its columns.
    int addGroup(const QString& caption, int widthTwips = 0);
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    void removeAllGroups();
    void setColumnGroup(int c, int group);
    int columnGroup(int c) const;
    QString groupCaption(int group) const;
    int groupWidth(int group) const;
    // Sets a group's width by giving the difference to its last visible column.
    void setGroupWidth(int group, int twips);

    // Rows. Rows of data are added as their cells (addRow); addItem reads a fixed row text ("!a!,!b!").
    void addItem(const QString& rowText, int at = -1);
    void addRow(const QStringList& fields, int at = -1);
    void removeAll();
    int rows() const;
    bool isAddNewRow(int row) const;
    // The first row whose value in the column equals the value (as text, in any letter case); -1 when none.
    int rowOfValue(int c, const QVariant& value) const;
    QVariant value(int row, int c) const;
    QString text(int row, int c) const;
    // Writes a cell directly: no edit, no changed flag, no event.
    void setCellValue(int row, int c, const QVariant& value);
    // The current row's cells, pending values included; Empty without a current row.
    QVariant value(int c) const;
    QString text(int c) const;
    // Writes a cell of the current row as part of its pending edit (the column is marked changed).
    void setValue(int c, const QVariant& value);
    void setText(int c, const QString& text);
    bool columnChanged(int c) const;
    bool rowChanged() const;
    // The cell being updated (inside before column update: the typed text and what the handler puts in),
    // else the current cell.
    QString activeText() const;
    // The value of the cell being updated (inside before column update), else the current cell's value.
    QVariant activeValue() const;
    void setActiveText(const QString& text);
    void setActiveValue(const QVariant& value);
    int currentRow() const { return m_row; }
    void setCurrentRow(int row);
    int currentColumn() const { return m_col; }
    void setCurrentColumn(int c);
    int firstVisibleRow() const;
    void setFirstVisibleRow(int row);
    int visibleRowCount() const;
    QList<int> selectedRows() const { return m_selected; }
    void selectRow(int row);
    void clearSelection();
    // Commits what is pending (an open editor first); False when a handler refused.
    bool updateRow();
    // Puts the row back as it was when its edit began (a pending new row disappears); raises nothing.
    void cancelUpdate();
    void setRedraw(bool on);
    // Restyles and repaints the rows (the row styler runs again); the rows stay.
    void refresh();
    // Adds a style set; a name given twice replaces the first. Names compare in any letter case.
    void addStyleSet(const GridStyleSet& set);
    QList<GridStyleSet> styleSets() const;
    void setCellStyleSet(int row, int c, const QString& name);
    // The style set of the current row's cells that have none of their own.
    void setCurrentRowStyleSet(const QString& name);
    // Runs for a row before it is painted ("row loaded"); it sets the row's cell styles.
    void setRowStyler(std::function<void(int row)> styler);

    // The table inside (for the look and for tests: cells, header, scrolling).
    QTableView* view() const;
    // With fitting on, columns wider than the table has room for share the room in proportion to their
    // stored widths; none goes below what its caption needs (or its stored width, when that is smaller), so
    // the table scrolls only when even that does not fit. The stored widths stay as they are.
    void setFitColumnsToWidth(bool fit);
    // The least width in pixels a column shows with, fitted or not (0: none), e.g. what its longest text
    // needs; the other columns give way, and the table scrolls when even that does not fit.
    void setColumnMinimumWidth(int col, int pixels);
    // Scrolls back to the first column, so that what names a row (its time, its player) is in sight.
    void scrollToFirstColumn();
    // With it on, Enter commits the cell and moves on as Tab does in every cell, also in a row without
    // changes (the grids of a window without a default button); otherwise Enter moves on only from the last
    // cell of an edited row.
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }

signals:
    void beforeColUpdate(int col, const QVariant& oldValue, bool& cancel);
    void afterColUpdate(int col);
    void beforeCellMove(bool& cancel);
    void rowColChange(int lastRow, int lastCol);
    void beforeInsert(bool& cancel);
    void beforeUpdate(bool& cancel);
    void afterInsert();
    void afterUpdate();
    void beforeDelete(bool& cancel);
    void afterDelete();
    void cellButtonClick(int col);
    void click();
    void dblClick();
    void headerClick(int col);
    // A typed character (8 Backspace, 13 Enter, 27 Esc); a handler that sets it to 0 swallows it.
    void keyPress(int& keyAscii);
    // Every key first; a handler that sets keyCode to 0 swallows the key.
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void gotFocus();
    void lostFocus();
    // A mouse press elsewhere in the grid's window on something that takes no focus (a label, the tab strip,
    // a toolbar button), while the grid has the focus and an edit is pending. A press on a control that takes
    // the focus commits through the loss of the focus instead.
    void pressElsewhere();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Watches the window's mouse presses while the grid has the focus (pressElsewhere).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DataGridView;
    friend class DataGridDelegate;
    enum class Move { User, Code };
    struct ActiveEdit {
        int col = -1;
        QVariant value;
        QString typed;
        QString text;
    };

    template <typename Emit> void raise(Emit&& emitSignal);
    bool stillSame(quint64 generation) const { return generation == m_generation; }

    // The order of events.
    bool moveTo(int row, int col, Move why);
    bool commitEditor();
    bool commitCell(int row, int c, QVariant value, QString typed, const QString& text);
    bool leaveRow();
    bool commitPending();
    void setCursor(int row, int col);
    void ensureRowEdit();
    bool beginNewRowIfAddNew();

    // Editing.
    bool cellEditable(int row, int c) const;
    bool startEdit(const QString& text, bool replace, bool openList);
    void closeEditor();
    QString editorText() const;
    void toggleCheck();
    void deleteSelected();

    // Input from the view and the editor (handled there when these return True).
    bool viewKey(QKeyEvent* event);
    bool editorKey(QKeyEvent* event);
    void cellPressed(int row, int col, const QPoint& pos);
    void cellDoubleClicked(int row, int col);
    void rowSelectorPressed(int row);
    void tabMove(bool forward);
    void moveRows(int step);
    void moveColumns(int step);
    int lastRowIndex() const;
    QList<int> tabColumns() const;
    bool overDropArrow(int row, int col, const QPoint& pos) const;
    bool showsDropArrow(int row, int col) const;
    void raiseDropDown(MultiColumnDropDown* dropDown);
    void focusMoved(QWidget* now);
    bool owns(const QWidget* widget) const;
    // Runs input handling from Qt: an error ends it with a log line instead of leaving through Qt.
    void guarded(const char* what, const std::function<void()>& action);
    void listChanged();

    // Look.
    void applyColumnLayout();
    QList<int> fittedWidths() const;
    void syncView();
    void fitRowHeight();

    // Created in the constructor's body, after every member below has its value: the view's header asks the
    // grid for its groups while it is being built.
    DataGridModel* m_model = nullptr;
    DataGridView* m_view = nullptr;
    DataGridDelegate* m_delegate = nullptr;
    QLabel* m_caption = nullptr;
    QTimer* m_clickToEdit = nullptr;

    struct Group {
        QString caption;
        int widthTwips = 0;
    };
    QList<Group> m_groups;

    int m_row = -1;
    int m_col = -1;
    QList<int> m_selected;
    QMetaObject::Connection m_focusConnection;
    bool m_applyingLayout = false;
    bool m_fitColumns = false;
    QHash<int, int> m_minimumWidths;
    bool m_allowDelete = false;
    bool m_hasFocus = false;
    bool m_enterMovesOn = false;
    // The time stamp of the last press reported by pressElsewhere: a press passed on to the parents of the
    // widget it hit is reported once.
    quint64 m_lastPressElsewhere = 0;
    int m_handlerDepth = 0;
    bool m_committingRow = false;
    quint64 m_generation = 0;
    ActiveEdit* m_active = nullptr;

    // The open editor of the current cell.
    QPointer<QWidget> m_editor;
    bool m_editorDirty = false;
    int m_editorChoice = -1;
};
