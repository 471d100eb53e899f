#include "ui/widgets/ColumnFit.h"

#include <algorithm>

namespace columnfit {

QList<int> Fit(const QList<Column>& columns, int room) {
    QList<int> widths;
    QList<int> floors;
    QList<qsizetype> free;
    qint64 total = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const int width = std::max(0, columns[c].width);
        widths << width;
        floors << std::clamp(columns[c].floor, 0, width);
        if (columns[c].shown) {
            free << c;
            total += width;
        }
    }
    if (free.isEmpty() || room <= 0 || total <= room)
        return widths;
    // Columns held at their floor leave the rest of the room to the others, in proportion.
    qint64 left = room;
    for (bool clamped = true; clamped && !free.isEmpty();) {
        clamped = false;
        qint64 share = 0;
        for (const qsizetype c : std::as_const(free))
            share += widths[c];
        // Columns without width have nothing to share the room by: they keep their width of 0.
        if (share <= 0)
            break;
        for (qsizetype i = 0; i < free.size(); ++i) {
            const qsizetype c = free[i];
            if (widths[c] * left / share < floors[c]) {
                left -= floors[c];
                widths[c] = floors[c];
                free.removeAt(i);
                clamped = true;
                break;
            }
        }
        if (!clamped) {
            qint64 given = 0;
            QList<int> shares;
            for (const qsizetype c : std::as_const(free)) {
                shares << int(widths[c] * left / share);
                given += shares.last();
            }
            // What rounding leaves goes a pixel at a time to the columns still below their widths, the last
            // first (the room left is smaller than the widths it is shared by, so it all finds a place).
            for (qint64 rest = left - given; rest > 0;) {
                const qint64 before = rest;
                for (qsizetype i = free.size() - 1; i >= 0 && rest > 0; --i)
                    if (shares[i] < widths[free[i]]) {
                        ++shares[i];
                        --rest;
                    }
                if (rest == before)
                    break;
            }
            for (qsizetype i = 0; i < free.size(); ++i)
                widths[free[i]] = shares[i];
        }
    }
    return widths;
}

} // namespace columnfit
