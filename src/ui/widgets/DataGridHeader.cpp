/*
 * Draws the grid's horizontal header and, while the grid reports any column groups, a band of
 * group captions above the column captions. sizeHint adds bandHeight to the height, and
 * paintSection pushes each column caption below the band. paintEvent draws one header-styled cell
 * per group, spanning that group's visible columns. groupsChanged recomputes the height and layout
 * after the groups change.
 */
#include "ui/widgets/DataGridHeader.h"

#include "ui/widgets/DataGrid.h"

#include <QPainter>
#include <QStyleOptionHeader>

DataGridHeader::DataGridHeader(const DataGrid* grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_grid(grid) {}

QSize DataGridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (hasBand())
        size.setHeight(size.height() + bandHeight());
    return size;
}

void DataGridHeader::groupsChanged() {
    updateGeometry();
    // Emitting geometriesChanged lets the owning view recompute its margins for the new header
    // height.
    emit geometriesChanged();
    viewport()->update();
}

bool DataGridHeader::hasBand() const {
    return m_grid->groupCount() > 0;
}

int DataGridHeader::bandHeight() const {
    // One line of the header font plus 6 pixels of padding.
    return fontMetrics().height() + 6;
}

// With a group band the column caption takes the lower part of the section.
void DataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!hasBand()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QHeaderView::paintSection(painter, rect.adjusted(0, bandHeight(), 0, 0), logicalIndex);
}

void DataGridHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    if (!hasBand())
        return;
    QPainter painter(viewport());
    // Each group spans from the left edge of its leftmost visible column to the right edge of its
    // rightmost one, even if other groups' columns lie between them. A group with no visible
    // column is skipped.
    for (int g = 0; g < m_grid->groupCount(); ++g) {
        int left = -1;
        int right = -1;
        for (int c = 0; c < count(); ++c) {
            if (isSectionHidden(c) || m_grid->columnGroup(c) != g)
                continue;
            const int x = sectionViewportPosition(c);
            left = left < 0 ? x : qMin(left, x);
            right = qMax(right, x + sectionSize(c));
        }
        if (left < 0 || right <= left)
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, 0, right - left, bandHeight());
        option.section = g;
        option.text = m_grid->groupCaption(g);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}
