#pragma once
// The column captions of a DataGrid (private to it), with a band of group captions above them while the
// grid has column groups; each group spans the visible columns that belong to it.
#include <QHeaderView>

class DataGrid;

class DataGridHeader : public QHeaderView {
    Q_OBJECT
public:
    DataGridHeader(const DataGrid* grid, QWidget* parent);

    QSize sizeHint() const override;
    // Relays out the header after the groups changed.
    void groupsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool hasBand() const;
    int bandHeight() const;

    const DataGrid* m_grid;
};
