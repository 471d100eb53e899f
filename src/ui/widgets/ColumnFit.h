#pragma once
// The widths a grid's columns get when they share the room of a table narrower than their stored widths.
#include <QList>

namespace columnfit {

struct Column {
    int width = 0; // the stored width in pixels; a width below 0 counts as 0
    int floor = 0; // the least width the column keeps while the others shrink; never above its width
    bool shown = true;
};

// Shown columns wider together than the room share it in proportion to their widths; a column whose share
// would fall below its floor keeps its floor and leaves the rest to the others. When even the floors do not
// fit, every column keeps its floor (the table scrolls). Hidden columns keep their widths. No width comes
// back below 0, whatever the widths, floors and room are.
QList<int> Fit(const QList<Column>& columns, int room);

} // namespace columnfit
