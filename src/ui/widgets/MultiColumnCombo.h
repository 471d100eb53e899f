#pragma once
// An editable combo box over a multi-column list: the box shows a free text, the list shows the visible
// columns, and one row is the current row (-1 when none). A choice from the list makes its row current and
// puts its shown text into the box (click). Typing keeps the typed text and moves the current row to the
// first row whose shown text begins with it, in any letter case; no such row leaves the current row as it
// was, an empty text leaves none (change). Moving the current row from code leaves the text alone. Typing
// and Enter never add rows; Delete empties the box and leaves no current row, without touching the list.
// Alt+Down or the arrow open the list (F4 is left to the window's shortcuts).
#include <QComboBox>

class MultiColumnList;
class QTableView;

class MultiColumnCombo : public QComboBox {
    Q_OBJECT
public:
    explicit MultiColumnCombo(QWidget* parent = nullptr);

    MultiColumnList* list() const { return m_list; }
    int currentRow() const { return m_row; }
    // -1 for none; a row out of range throws VbError 9.
    void setCurrentRow(int row);
    // A field of the current row; Empty (and "") without a current row. A column out of range throws
    // VbError 9; writing without a current row does nothing.
    QVariant columnValue(int c) const;
    QString columnText(int c) const;
    void setColumnValue(int c, const QVariant& value);
    // The box's text; setting it raises change() when it differs.
    QString text() const;
    void setText(const QString& text);
    void setListOpen(bool open);
    void setRedraw(bool on);

    void showPopup() override;

signals:
    void click();
    void change();
    // Before the box handles a key; a handler that sets keyCode to 0 swallows it.
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void gotFocus();
    void lostFocus();

protected:
    // A box over a list that someone else owns (a grid's cell over a drop-down's list).
    MultiColumnCombo(MultiColumnList* list, QWidget* parent);
    // Runs before the list opens; the text of the box is kept whatever it does to the list.
    virtual void beforeListOpens() {}
    virtual bool listCanOpen() const { return true; }
    // Delete empties the whole box (a cell editor edits its text instead).
    virtual bool deleteEmptiesBox() const { return true; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();
    void chosen(int row);
    void typed(const QString& text);
    void moveBy(int step);
    void showText(const QString& text);
    void keepText();
    void highlightCurrentRow();
    void fitColumns();

    MultiColumnList* m_list;
    QTableView* m_view = nullptr;
    int m_row = -1;
    QString m_text;
    // Qt's own reaction to a key or a focus change is running: an "activated" from it is no choice.
    bool m_inQtHandling = false;
    bool m_columnsFitted = false;
};
