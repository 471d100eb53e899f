#pragma once
// Paints the cells of a DataGrid and makes their editors (private to it): a line edit for a text cell, a
// combo box over the drop-down's list for a linked cell; check-box and button cells are painted. The editor's
// keys go to the grid first; the editor writes nothing by itself, the grid reads it when it commits.
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class DataGrid;

class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DataGridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The arrow of a linked cell that opens its list.
    static QRect dropArrowRect(const QRect& cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintText(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index) const;
    const QStaticText& laidOut(const QString& text, const QFont& font, int width) const;

    DataGrid* m_grid;
    mutable QHash<QString, QStaticText> m_texts;
};
