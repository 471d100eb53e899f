/*
 * Paints each grid cell according to its column's style and builds the cell editors that the grid
 * reads back itself. createEditor picks a CellCombo for a column with a drop-down, or else a
 * frameless line edit, and records it in the grid's m_editor. eventFilter uses that record to
 * route the editor's key presses to the grid's editorKey. paint sends Edit cells through
 * paintText, which reuses laid-out texts cached in m_texts by laidOut, and draws a drop arrow
 * where the grid asks for one. Check-box and button cells are drawn directly with the widget's
 * style.
 */
#include "ui/widgets/DataGridDelegate.h"

#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DataGridModel.h"
#include "ui/widgets/MultiColumnCombo.h"
#include "ui/widgets/MultiColumnDropDown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStaticText>

namespace {

// The editor of a linked cell: the combo box over the drop-down's list. The drop-down's handler fills the
// list before it opens; Delete edits the text; a disabled drop-down opens no list.
class CellCombo : public MultiColumnCombo {
public:
    // The drop-down is held through a QPointer, so listCanOpen reads false once the drop-down is
    // destroyed instead of touching it.
    CellCombo(MultiColumnDropDown* dropDown, std::function<void()> beforeOpen, QWidget* parent)
        : MultiColumnCombo(dropDown->list(), parent), m_dropDown(dropDown),
          m_beforeOpen(std::move(beforeOpen)) {
        setFrame(false);
    }

protected:
    // Runs the callback given at construction; an empty std::function is skipped, so the list then
    // opens as it already is.
    void beforeListOpens() override {
        if (m_beforeOpen)
            m_beforeOpen();
    }
    bool listCanOpen() const override { return m_dropDown && m_dropDown->isEnabled(); }
    bool deleteEmptiesBox() const override { return false; }

private:
    QPointer<MultiColumnDropDown> m_dropDown;
    std::function<void()> m_beforeOpen;
};

} // namespace

DataGridDelegate::DataGridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    // The column lookup throws through DataGridModel::column for a column out of range; a null
    // dropDown means a plain text column.
    MultiColumnDropDown* dropDown = m_grid->m_model->column(index.column()).dropDown;
    QWidget* editor = nullptr;
    if (dropDown) {
        // The grid pointer and a guarded drop-down pointer are captured by value because the
        // lambda outlives this const call inside the editor; if the drop-down is destroyed
        // meanwhile, opening the list skips raiseDropDown.
        DataGrid* grid = m_grid;
        QPointer<MultiColumnDropDown> guardedDropDown(dropDown);
        editor = new CellCombo(
            dropDown,
            [grid, guardedDropDown] {
                if (guardedDropDown)
                    grid->raiseDropDown(guardedDropDown);
            },
            parent);
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        editor = line;
    }
    // The grid's plain font: a struck-through or italic cell style is no way to type or to show a list.
    editor->setFont(option.font);
    // The grid keeps this editor so eventFilter can tell its key presses apart from those of any
    // other object.
    m_grid->m_editor = editor;
    return editor;
}

// The arrow is square, with its side equal to the cell height capped at 16, and sits flush with
// the right edge. A cell spanning x 100..179 and 20 high gives width 16 and left 179 - 16 + 1 =
// 164, so the arrow spans 164..179.
QRect DataGridDelegate::dropArrowRect(const QRect& cell) {
    const int width = qMin(cell.height(), 16);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // Edit cells go through the custom text painter. Every other style has its text and check
    // indicator stripped from the option, so CE_ItemViewItem draws only the background, selection
    // and focus, and the box or button is then drawn over it.
    const ColumnStyle kind = m_grid->m_model->column(index.column()).style;
    QStyleOptionViewItem cell(option);
    // initStyleOption fills the text, font, colours and check state from the model's roles for
    // this index.
    initStyleOption(&cell, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (kind == ColumnStyle::Edit) {
        paintText(painter, cell, index);
        if (m_grid->showsDropArrow(index.row(), index.column())) {
            QStyleOptionButton button;
            button.rect = dropArrowRect(cell.rect);
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            button.palette = cell.palette;
            style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, widget);
            QStyleOption arrow;
            // The arrow glyph is inset 3 pixels on each side so it does not touch the bevel's
            // edge.
            arrow.rect = button.rect.adjusted(3, 3, -3, -3);
            arrow.state = QStyle::State_Enabled;
            arrow.palette = cell.palette;
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
        }
        return;
    }
    // The text and check state are saved before the option is stripped, because the box and the
    // button need them afterwards.
    const QString text = cell.text;
    const bool checked = cell.checkState == Qt::Checked;
    cell.text.clear();
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    // Only the enabled bit is carried over, so the box and the button never look selected or
    // focused even when the cell is.
    const QStyle::State enabled = cell.state & QStyle::State_Enabled;
    if (kind == ColumnStyle::CheckBox) {
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
        QStyleOptionButton box;
        // Centres the indicator on the cell: a 13x13 indicator in a cell centred at (150, 40) gets
        // its top-left corner at (144, 34).
        box.rect = QRect(cell.rect.center().x() - w / 2, cell.rect.center().y() - h / 2, w, h);
        box.state = enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        box.palette = cell.palette;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        return;
    }
    // A button cell takes the back colour of its style as the button's colour.
    QStyleOptionButton button;
    // The one-pixel inset keeps the buttons of neighbouring cells from touching.
    button.rect = cell.rect.adjusted(1, 1, -1, -1);
    button.text = text;
    button.state = enabled | QStyle::State_Raised;
    button.palette = cell.palette;
    if (cell.backgroundBrush.style() != Qt::NoBrush)
        button.palette.setColor(QPalette::Button, cell.backgroundBrush.color());
    // The model's ForegroundRole colour, when it has one, becomes the button's text colour.
    if (const QVariant fore = index.data(Qt::ForegroundRole); fore.isValid())
        button.palette.setColor(QPalette::ButtonText, fore.value<QBrush>().color());
    // The button is measured and drawn with the cell's font rather than the widget's; save and
    // restore keep that font from reaching later cells.
    button.fontMetrics = QFontMetrics(cell.font);
    painter->save();
    painter->setFont(cell.font);
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    painter->restore();
}

// A text cell: its back colour (or the selection), its text in its font and colour, cut with "…" when it is
// too wide, and the focus frame. The laid-out texts are kept, since a grid paints the same texts again and
// again (each refill, each scroll).
void DataGridDelegate::paintText(QPainter* painter, const QStyleOptionViewItem& cell,
                                 const QModelIndex& index) const {
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Picks the palette group: Disabled when the cell is not enabled, Normal when the window is
    // active, and Inactive otherwise. Both the highlight fill and the text colour read from this
    // group.
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const bool selected = cell.state & QStyle::State_Selected;
    painter->save();
    // Selection wins over the style's back colour; with neither, nothing is filled and the view's
    // background shows through.
    if (selected)
        painter->fillRect(cell.rect, cell.palette.brush(group, QPalette::Highlight));
    else if (cell.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(cell.rect, cell.backgroundBrush);
    if (!cell.text.isEmpty()) {
        // The text is inset horizontally by the focus-frame margin plus one, so it keeps clear of
        // the focus rectangle.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = cell.rect.adjusted(margin, 0, -margin, 0);
        const QVariant fore = index.data(Qt::ForegroundRole);
        // The pen colour is chosen in order: highlighted text when selected, else the model's
        // foreground colour, else the palette's text colour.
        painter->setPen(selected         ? cell.palette.color(group, QPalette::HighlightedText)
                        : fore.isValid() ? fore.value<QBrush>().color()
                                         : cell.palette.color(group, QPalette::Text));
        // Laid-out texts draw no strike-through of their own: the line is drawn here.
        QFont plain = cell.font;
        plain.setStrikeOut(false);
        painter->setFont(plain);
        // The reference points into m_texts and stays valid only until laidOut runs again, since
        // that call may clear or grow the hash.
        const QStaticText& text = laidOut(cell.text, plain, area.width());
        const QSizeF size = text.size();
        qreal x = area.left();
        // Alignment uses the laid-out, possibly cut, width. With an area spanning 10..109 and a
        // text 40 wide, right alignment gives x = 110 - 40 = 70, and centring gives 10 + (100 -
        // 40) / 2 = 40.
        if (cell.displayAlignment & Qt::AlignRight)
            x = area.right() + 1 - size.width();
        else if (cell.displayAlignment & Qt::AlignHCenter)
            x = area.left() + (area.width() - size.width()) / 2;
        const QPointF at(x, area.top() + (area.height() - size.height()) / 2);
        painter->setClipRect(area);
        painter->drawStaticText(at, text);
        if (cell.font.strikeOut()) {
            const QFontMetricsF metrics(plain);
            // The line's y is the baseline (top plus ascent) raised by the font's strike-out
            // offset. The line spans only the drawn text's width, not the whole cell.
            const qreal y = at.y() + metrics.ascent() - metrics.strikeOutPos();
            painter->setPen(QPen(painter->pen().color(), qMax<qreal>(1, metrics.lineWidth())));
            painter->drawLine(QPointF(x, y), QPointF(x + size.width(), y));
        }
    }
    // Restoring before the focus frame drops the clip, so the frame can cover the full cell
    // rectangle.
    painter->restore();
    if (cell.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies only the base QStyleOption part of the item option into the focus option.
        focus.QStyleOption::operator=(cell);
        focus.rect = cell.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = cell.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

const QStaticText& DataGridDelegate::laidOut(const QString& text, const QFont& font, int width) const {
    // The key joins font, width and text with a separator character, so the same text at another
    // width or in another font is laid out separately. Resizing a column therefore adds new
    // entries rather than reusing old ones.
    const QString key = font.key() + QChar(0x1F) + QString::number(width) + QChar(0x1F) + text;
    auto it = m_texts.find(key);
    if (it != m_texts.end())
        return *it;
    // Once more than 4000 entries are held, the whole cache is dropped rather than trimmed. This
    // bounds memory at the cost of laying out the visible texts again.
    if (m_texts.size() > 4000)
        m_texts.clear();
    const QFontMetrics metrics(font);
    // elidedText is called only when the full text is wider than the area, so a text that fits is
    // stored unchanged.
    QStaticText laid(metrics.horizontalAdvance(text) > width ? metrics.elidedText(text, Qt::ElideRight, width)
                                                             : text);
    // Plain-text format keeps characters such as < and & from being read as markup.
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    // Preparing with an identity transform and the font lays the text out now, so later
    // drawStaticText calls reuse that layout.
    laid.prepare(QTransform(), font);
    return *m_texts.insert(key, laid);
}

// Keys typed into the editor go to the grid, which hands the editor those it does not take itself.
bool DataGridDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the recorded editor are intercepted; other events and other objects pass
    // through untouched.
    if (event->type() == QEvent::KeyPress && watched == m_grid->m_editor) {
        auto* key = static_cast<QKeyEvent*>(event);
        m_grid->guarded("KeyDown", [&] { m_grid->editorKey(key); });
        // Taken here: what the editor and the window do not take goes no further up the grid.
        key->accept();
        return true;
    }
    return false;
}
