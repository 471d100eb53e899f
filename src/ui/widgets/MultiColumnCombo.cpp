/*
 * Keeps an editable combo box's text and current row under its own control instead of Qt's: m_text
 * and m_row hold that state, and keepText sets Qt's current index back to -1 and writes m_text
 * back into the line edit after each step in which QComboBox's own handling may have changed them.
 * The popup is a QTableView over the MultiColumnList. fitColumns sizes its columns once per change
 * of the list, and highlightCurrentRow selects the current row. The scorer reaches the state by a
 * choice in the list (chosen), by typing (typed) or by arrow keys (moveBy), which raise click or
 * change. m_inQtHandling marks calls into QComboBox, so that an activated emitted inside them
 * counts as no choice.
 */
#include "ui/widgets/MultiColumnCombo.h"

#include "app/VbError.h"
#include "ui/widgets/GridText.h"
#include "ui/widgets/MultiColumnList.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>

namespace {

// Sets a flag for the lifetime of the scope.
class FlagScope {
public:
    // Restores the previous value rather than clearing it, so a scope opened inside another leaves
    // the outer scope's true in place.
    explicit FlagScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// The rows of a list that the widths of its columns are measured on.
constexpr int MeasuredRows = 1000;

} // namespace

// The box creates its own list, parented to the box.
MultiColumnCombo::MultiColumnCombo(QWidget* parent) : QComboBox(parent), m_list(new MultiColumnList(this)) {
    setUp();
}

// Works on a list passed in; setUp treats it exactly like a list the box created.
MultiColumnCombo::MultiColumnCombo(MultiColumnList* list, QWidget* parent) : QComboBox(parent), m_list(list) {
    setUp();
}

// Completion and insertion are switched off, so the line edit changes only by typing and by
// keepText. The model column follows the list's display column.
void MultiColumnCombo::setUp() {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setModel(m_list);
    setModelColumn(m_list->displayColumn());
    // Created without a parent; setView gives the view to the combo box.
    m_view = new QTableView;
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setMinimumSectionSize(1);
    // Rows are one font line plus 4 pixels high; the minimum section size of 1 keeps the header
    // from making them taller.
    m_view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setView(m_view);
    // Lets typing keys pressed in the open list reach the box (see eventFilter).
    m_view->installEventFilter(this);

    connect(this, &QComboBox::activated, this, [this](int row) {
        // A row counts as chosen only outside Qt's own key and focus handling, and only if it
        // exists; otherwise Qt has merely moved its current item, and keepText undoes that.
        if (m_inQtHandling || row < 0 || row >= m_list->rows())
            keepText();
        else
            chosen(row);
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, &MultiColumnCombo::typed);
    // Qt's combo box puts the text of a row into the box when rows change; the box keeps its own text.
    const auto listChanged = [this] {
        // New or changed cells may change the widths, so the next opening measures again. A
        // current row past the end is dropped.
        m_columnsFitted = false;
        if (m_row >= m_list->rows())
            m_row = -1;
        keepText();
    };
    connect(m_list, &QAbstractItemModel::modelReset, this, [this, listChanged] {
        // A reset may replace every row, so no row stays current even when its index would still
        // be in range.
        m_row = -1;
        listChanged();
    });
    connect(m_list, &QAbstractItemModel::rowsInserted, this, listChanged);
    connect(m_list, &QAbstractItemModel::dataChanged, this, listChanged);
    connect(m_list, &MultiColumnList::layoutOfColumnsChanged, this, [this, listChanged] {
        // The shown column may have moved, so Qt's model column follows it before the text is
        // restored.
        setModelColumn(m_list->displayColumn());
        listChanged();
    });
    // m_text starts empty, so the box opens with an empty line edit and Qt's index at -1.
    keepText();
}

void MultiColumnCombo::setCurrentRow(int row) {
    if (row < -1 || row >= m_list->rows())
        throw VbError(VbErr::SubscriptOutOfRange);
    m_row = row;
    // Neither the text nor any signal changes here; only the open list's highlight follows.
    highlightCurrentRow();
}

QVariant MultiColumnCombo::columnValue(int c) const {
    if (c < 0 || c >= m_list->columnCount())
        throw VbError(VbErr::SubscriptOutOfRange);
    // The column is checked first, so a bad column throws even without a current row; with no
    // current row the answer is an invalid QVariant.
    return m_row < 0 ? QVariant() : m_list->cell(m_row, c);
}

QString MultiColumnCombo::columnText(int c) const {
    return gridtext::text(columnValue(c));
}

void MultiColumnCombo::setColumnValue(int c, const QVariant& value) {
    if (c < 0 || c >= m_list->columnCount())
        throw VbError(VbErr::SubscriptOutOfRange);
    if (m_row >= 0)
        m_list->setCell(m_row, c, value);
}

QString MultiColumnCombo::text() const {
    return m_text;
}

void MultiColumnCombo::setText(const QString& text) {
    // An equal text raises no change, but the line edit is still restored in case Qt altered it.
    if (text == m_text) {
        keepText();
        return;
    }
    showText(text);
    emit change();
}

void MultiColumnCombo::setListOpen(bool open) {
    if (open)
        showPopup();
    else
        hidePopup();
}

void MultiColumnCombo::setRedraw(bool on) {
    setUpdatesEnabled(on);
    m_view->setUpdatesEnabled(on);
}

void MultiColumnCombo::showPopup() {
    if (!listCanOpen())
        return;
    // The order matters. A subclass may refill the list here, and keepText restores the text
    // afterwards. Column visibility and widths are applied to the filled list, and only then does
    // Qt open the popup. Because Qt's showPopup selects its own item, the text and the highlight
    // are set again after it.
    beforeListOpens();
    keepText();
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_view->setColumnHidden(c, !m_list->columnVisible(c));
    fitColumns();
    {
        const FlagScope qt(m_inQtHandling);
        QComboBox::showPopup();
    }
    keepText();
    highlightCurrentRow();
}

void MultiColumnCombo::keyPressEvent(QKeyEvent* event) {
    // A keyDown handler may rewrite keyCode; 0 swallows the key before the box handles it in any
    // way.
    int keyCode = vbKeyCode(event);
    emit keyDown(keyCode, event->modifiers());
    if (keyCode == 0) {
        event->accept();
        return;
    }
    const int key = event->key();
    // Ignored so that function keys reach the window's shortcuts; F4 therefore does not open the
    // list here.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        event->ignore();
        return;
    }
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Without Alt these keys step the current row by exactly one, PageUp and PageDown included;
    // Alt+Down goes on to Qt, which opens the list.
    if ((key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) &&
        !alt) {
        moveBy(key == Qt::Key_Up || key == Qt::Key_PageUp ? -1 : 1);
        event->accept();
        return;
    }
    // Change is raised only if there was text to empty; the current row is cleared in either case.
    if (key == Qt::Key_Delete && deleteEmptiesBox()) {
        m_row = -1;
        highlightCurrentRow();
        if (!m_text.isEmpty()) {
            showText(QString());
            emit change();
        }
        event->accept();
        return;
    }
    {
        // Any other key goes to Qt. An activated from that handling is no choice, and keepText
        // undoes any text or index that Qt set.
        const FlagScope qt(m_inQtHandling);
        QComboBox::keyPressEvent(event);
    }
    keepText();
}

void MultiColumnCombo::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // Focus moving to or from the popup raises neither gotFocus nor lostFocus.
    if (event->reason() != Qt::PopupFocusReason)
        emit gotFocus();
}

void MultiColumnCombo::focusOutEvent(QFocusEvent* event) {
    {
        const FlagScope qt(m_inQtHandling);
        QComboBox::focusOutEvent(event);
    }
    keepText();
    if (event->reason() != Qt::PopupFocusReason)
        emit lostFocus();
}

// While the list is open, typing still goes into the box.
bool MultiColumnCombo::eventFilter(QObject* watched, QEvent* event) {
    // Printable keys (vbKeyAscii of 32 or more) and the editing keys are sent to the box, so they
    // run through keyPressEvent into the line edit and never reach the view. Up, Down, Enter and
    // Escape stay with the view.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool typing = vbKeyAscii(key) >= 32 || key->key() == Qt::Key_Backspace ||
                            key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left ||
                            key->key() == Qt::Key_Right;
        if (typing) {
            QApplication::sendEvent(this, key);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// Sets the row and the row's shown text, then raises click only; change is not raised for a
// choice.
void MultiColumnCombo::chosen(int row) {
    m_row = row;
    showText(m_list->displayText(row));
    emit click();
}

// The typed text stays as typed and is not replaced by the row's text. For example, typing "ab"
// over rows "Xy", "Abc", "abd" makes row 1 current and leaves "ab" in the box. A text that matches
// no row keeps the previous row.
void MultiColumnCombo::typed(const QString& text) {
    m_text = text;
    if (text.isEmpty()) {
        m_row = -1;
    } else {
        const int row = m_list->rowStartingWith(text);
        if (row >= 0)
            m_row = row;
    }
    keepText();
    highlightCurrentRow();
    emit change();
}

void MultiColumnCombo::moveBy(int step) {
    const int rows = m_list->rows();
    if (rows == 0)
        return;
    // With no current row, a step down picks row 0 and a step up picks nothing. With 5 rows and
    // row 4 current, a step down is bounded to 4, equal to m_row, so no click is raised.
    const int row = m_row < 0 ? (step > 0 ? 0 : -1) : qBound(0, m_row + step, rows - 1);
    if (row >= 0 && row != m_row)
        chosen(row);
}

void MultiColumnCombo::showText(const QString& text) {
    m_text = text;
    keepText();
}

// Qt's combo box has its own current item and writes its text into the box; ours stays in charge.
void MultiColumnCombo::keepText() {
    // Both writes are made with signals blocked: resetting the index raises no index signals, and
    // writing the line edit raises no textChanged.
    if (QComboBox::currentIndex() != -1) {
        const QSignalBlocker block(this);
        QComboBox::setCurrentIndex(-1);
    }
    if (lineEdit()->text() != m_text) {
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(m_text);
    }
}

void MultiColumnCombo::highlightCurrentRow() {
    // Only an open list is updated; showPopup calls this again once the list is open.
    if (!m_view->isVisible())
        return;
    if (m_row < 0) {
        m_view->selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_list->index(m_row, m_list->displayColumn());
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

// Each visible column as wide as its widest text, and the list at least as wide as the box.
void MultiColumnCombo::fitColumns() {
    // Measured once until listChanged clears the flag. Only the first MeasuredRows rows are
    // measured, so wider text further down is not taken into account.
    if (m_columnsFitted)
        return;
    const QFontMetrics metrics = m_view->fontMetrics();
    const int rows = qMin(m_list->rows(), MeasuredRows);
    int total = 0;
    for (int c = 0; c < m_list->columnCount(); ++c) {
        if (!m_list->columnVisible(c))
            continue;
        int width = metrics.horizontalAdvance(m_list->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < rows; ++r)
            width = qMax(width, metrics.horizontalAdvance(gridtext::text(m_list->cell(r, c))));
        // 16 pixels of padding per column.
        width += 16;
        m_view->setColumnWidth(c, width);
        total += width;
    }
    // For example, columns of 80 and 40 with a frame of 1 and a scroll bar extent of 16 give 120 +
    // 2 + 16 + 4 = 142; a box 200 wide makes the list 200 wide.
    total += 2 * m_view->frameWidth() + m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    m_view->setMinimumWidth(qMax(total, width()));
    m_columnsFitted = true;
}
